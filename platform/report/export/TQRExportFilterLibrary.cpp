// The export filter library. Layer: platform/report.
#include "platform/report/export/TQRExportFilterLibrary.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/report/export/TQRExportTexts.h"
#include "platform/report/export/TQRFilterComponents.h"
#include "platform/report/pages/TQRPageFile.h"

#include <QList>

namespace {
// Keeps one process-wide list of export filters, each with a use count and found by its exact
// description. Register adds an entry or raises its count, and Unregister lowers the count and
// removes the entry at zero, so the two calls have to be paired. Create looks an entry up and
// calls its factory, while the dialog functions turn the list into filter text for save dialogs
// and for Qt.
struct Registered {
    TQRExportFilterEntry Entry;
    int Uses = 0;
};

// The process-wide library of the engine (one per process, like the class registry).
QList<Registered>& Library()
{
    // Built on the first call, so registration does not depend on the order in which static
    // objects are initialised.
    static QList<Registered> library;
    return library;
}
}

void TQRExportFilterLibrary::Register(const TQRExportFilterEntry& entry)
{
    for (Registered& r : Library())
        if (r.Entry.Description == entry.Description) {
            // The first entry stays as it is; the extension and factory of the later one are
            // dropped.
            ++r.Uses;
            return;
        }
    Library().append({ entry, 1 });
}

void TQRExportFilterLibrary::Unregister(const QString& description)
{
    QList<Registered>& library = Library();
    for (qsizetype i = 0; i < library.size(); ++i)
        if (library[i].Entry.Description == description) {
            // Removing an entry moves the later ones down by one, so an index is good only until
            // the next removal.
            if (--library[i].Uses <= 0)
                library.removeAt(i);
            return;
        }
}

int TQRExportFilterLibrary::Count() { return int(Library().size()); }

const TQRExportFilterEntry& TQRExportFilterLibrary::Entry(int index)
{
    return Library().at(index).Entry;
}

int TQRExportFilterLibrary::IndexOf(const QString& description)
{
    const QList<Registered>& library = Library();
    for (qsizetype i = 0; i < library.size(); ++i)
        if (library[i].Entry.Description == description)
            return int(i);
    return -1;
}

std::unique_ptr<TQRExportFilter> TQRExportFilterLibrary::Create(
    const QString& description, const QString& fileName)
{
    // An unknown description arrives as -1, which the overload by index answers with null.
    return Create(IndexOf(description), fileName);
}

std::unique_ptr<TQRExportFilter> TQRExportFilterLibrary::Create(int index, const QString& fileName)
{
    if (index < 0 || index >= Count())
        return nullptr;
    return Entry(index).Create(fileName);
}

QString TQRExportFilterLibrary::SaveDialogFilter()
{
    const auto pair = [](const QString& name, const QString& ext) -> QString {
        return name + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
    };
    QString text = pair(QRExportText::PageFile(), TQRPageFile::Extension());
    for (const Registered& r : Library())
        text += QLatin1Char('|') + pair(r.Entry.Description, r.Entry.Extension);
    return text;
}

QStringList TQRExportFilterLibrary::QtNameFilters(const QString& saveDialogFilter)
{
    const QStringList items = saveDialogFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Items go in pairs; a last name without a pattern is left out.
    for (qsizetype i = 0; i + 1 < items.size(); i += 2) {
        // For example, "Web" with the pattern "*.htm;*.html" becomes "Web (*.htm *.html)".
        QString name = items[i];
        // Qt reads the patterns from the last parentheses; put them there when the name lacks them.
        if (!name.contains(QLatin1Char('(')))
            name += QStringLiteral(" (")
                + QString(items[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                + QLatin1Char(')');
        filters << name;
    }
    return filters;
}

void RegisterExportFiltersModule()
{
    RegisterClass<TQRTextFilter>();
    RegisterClass<TQRRTFFilter>();
    RegisterClass<TQRExcelFilter>();
    RegisterClass<TQRHTMLFilter>();
    RegisterClass<TQRPDFFilter>();
}
