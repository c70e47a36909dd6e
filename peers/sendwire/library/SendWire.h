// The send-out library's component: the send-out interface over the fax and e-mail jobs, with
// the settings of SendWire.ini beside the library. Layer: peers/sendwire.
#pragma once

#include "platform/classes/TComponent.h"
#include "report/SendOutIntf.h"

class TSendWireComponent : public TComponent, public ISendOut {
    Q_OBJECT
    Q_INTERFACES(ISendOut)
public:
    explicit TSendWireComponent(TComponent* owner = nullptr);

    int QueryInterface(const QString& iid, void** object) override;
    int _AddRef() override;
    int _Release() override;
    void SendOut(TQuickRep* report, const QString& title, TStrings* recipients, quint8 mode,
        const QString& tempFolder, TQRExportFilter* htmlFilter, const TSendOutHookProvider& hooks,
        const QString& program, bool flag, QString& logText) override;

private:
    int FReferences = 0;
};

extern "C" __attribute__((visibility("default"))) TComponent* GetSendOutComp();
