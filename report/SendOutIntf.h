// The send-out interface between a report form and the send-out library: the library's export
// GetSendOutComp makes a component, the report form asks it for ISendOut by its identifier and
// calls SendOut once. Header only: the library includes it without linking the report layer.
// Layer: report.
#pragma once

#include "platform/classes/TMethod.h"

#include <QString>
#include <QtPlugin>

#include <functional>

class TComponent;
class TQuickRep;
class TStrings;
class TQRExportFilter;

// The identifier the report form asks the library's component for.
#define SENDOUT_INTERFACE_ID "{187D7700-73FD-4478-B7B4-6F008959BD1C}"

// The three operations every interface begins with: asked for another interface by its
// identifier (0 when the object has it), and the reference count.
class IInterface {
public:
    virtual int QueryInterface(const QString& iid, void** object) = 0;
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    ~IInterface() = default;
};

// Gives the report form's two send-out hooks (its SendOutFirstHook and SendOutSecondHook).
using TSendOutHookProvider = std::function<void(TMethod& firstHook, TMethod& secondHook)>;

// Send-out modes of the fourth argument.
namespace SendOutMode {
constexpr quint8 EMail = 0;
constexpr quint8 Fax = 1;
}

class ISendOut : public IInterface {
public:
    // Sends the generated pages of the report to the recipients, lines of
    // key "=" e-mail "|" fax "|" page numbers ("1,2"). For e-mail, htmlFilter is an HTML export
    // filter set to write tempFolder + title + ".HTM"; for fax none. logText receives one line
    // for the send log; empty means nothing to log.
    virtual void SendOut(TQuickRep* report, const QString& title, TStrings* recipients, quint8 mode,
        const QString& tempFolder, TQRExportFilter* htmlFilter, const TSendOutHookProvider& hooks,
        const QString& program, bool flag, QString& logText)
        = 0;

protected:
    ~ISendOut() = default;
};

Q_DECLARE_INTERFACE(ISendOut, SENDOUT_INTERFACE_ID)

// The library's export: a new component implementing ISendOut; the caller frees it.
using TGetSendOutComp = TComponent* (*)();
