// The send-out library's export and component. Layer: peers/sendwire.
#include "peers/sendwire/library/SendWire.h"

#include "peers/sendwire/core/TFaxSendOut.h"
#include "peers/sendwire/core/TMailSendOut.h"
#include "platform/classes/TStrings.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/DynamicLibrary.h"

#include <QDir>
#include <QFileInfo>

namespace {

// BIN/ of the installation holds the library and its SendWire.ini.
QString LibraryFolder()
{
    // The address of a function in this library is what gets looked up, so the path found is that
    // of the library, not of the program that loaded it. An empty name falls back to the current
    // directory.
    const QString file = ModuleFileName(reinterpret_cast<const void*>(&GetSendOutComp));
    return file.isEmpty() ? QDir::currentPath() : QFileInfo(file).absolutePath();
}

}

TSendWireComponent::TSendWireComponent(TComponent* owner)
    : TComponent(owner)
{
}

// The lookup goes through Qt's meta-object, which knows the class name and, through Q_INTERFACES,
// the interface's id. An unknown name leaves a null pointer in object and returns -1. No reference
// is counted here.
int TSendWireComponent::QueryInterface(const QString& iid, void** object)
{
    *object = qt_metacast(iid.toLatin1().constData());
    return *object ? 0 : -1;
}

int TSendWireComponent::_AddRef() { return ++FReferences; }

// Reaching zero does not delete the object; the counter is only bookkeeping, so its lifetime
// belongs to the owner or the creator.
int TSendWireComponent::_Release() { return --FReferences; }

void TSendWireComponent::SendOut(TQuickRep* report, const QString& title, TStrings* recipients,
    quint8 mode, const QString& /*tempFolder*/, TQRExportFilter* htmlFilter,
    const TSendOutHookProvider& /*hooks*/, const QString& program, bool /*flag*/, QString& logText)
{
    logText.clear();
    // The log is already cleared, so a missing report or list ends with an empty log.
    if (!report || !recipients)
        return;
    const TQRPageStore& store = *report->QRPrinter()->Pages();
    QStringList lines;
    for (int i = 0; i < recipients->Count(); ++i)
        lines.append(recipients->Strings(i));
    const QList<TSendWireRecipient> list = ParseRecipients(lines);
    const QString bin = LibraryFolder();
    const TSendWireSettings settings
        = TSendWireSettings::Read(QDir(bin).filePath(QStringLiteral("SendWire.ini")),
            QDir(bin).filePath(QStringLiteral("..")));
    // Any mode other than Fax goes out as mail.
    if (mode == SendOutMode::Fax) {
        logText = TFaxSendOut(settings).Run(store, list, title, program).LogText();
    } else {
        QByteArray charset("UTF-8");
        // The cast gives null for a null filter as well as for another filter type; both keep
        // UTF-8.
        if (auto* html = dynamic_cast<TQRHTMLExportFilter*>(htmlFilter))
            charset = html->Charset();
        logText = TMailSendOut(settings).Run(store, list, title, program, charset).LogText();
    }
}

// The component is created without an owner, so the caller must dispose of it.
TComponent* GetSendOutComp() { return new TSendWireComponent(); }
