// The reference host's main window: the application's main form, whose published events the
// plug-in's packet decoder finds by name: OnLoadData (data, versions and messages), OnLoadForm
// (the host's lookup windows) and onAppExcep (the application's exception handler).
// Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostOptions.h"
#include "platform/controls/TCustomForm.h"

class THostMainForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMethod OnLoadData MEMBER FOnLoadData)
    Q_PROPERTY(TMethod OnLoadForm MEMBER FOnLoadForm)
    Q_PROPERTY(TMethod onAppExcep MEMBER FonAppExcep)
public:
    THostMainForm(
        THostDataService& service, const THostOptions& options, TComponent* owner = nullptr);

    // The handlers behind the three events.
    Q_INVOKABLE void LoadData(TComponent* Sender, int Kind, const QString& Packet, QString& Answer);
    Q_INVOKABLE void LoadForm(const QString& FormName, TComponent* Sender, QString& Result,
        const QString& Values, int Mode);
    Q_INVOKABLE void AppException(TObject* Sender, Exception& E);

    // Requests answered so far, by kind (0, 1, 8, 9), for the host's own checks.
    int RequestCount(int kind) const { return FRequestCounts.value(kind); }

    TMethod FOnLoadData, FOnLoadForm, FonAppExcep;

protected:
    // The window is the frame of the plug-in's child windows (an MDI area fills it).
    void InitWidget(QWidget* widget) override;

private:
    THostDataService& FService;
    const THostOptions& FOptions;
    QHash<int, int> FRequestCounts;
};
