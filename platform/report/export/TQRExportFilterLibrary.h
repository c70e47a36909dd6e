// The export filter library: the filters registered by name, in registration order, and the
// save-dialog filter text built from them. Layer: platform/report.
//
// Filters come in by TQRExportFilterLibrary::Register (by the filter components placed on a
// report form, see TQRFilterComponents.h, or directly); a filter registered twice is counted,
// and stays until it has been unregistered as often.
#pragma once

#include "platform/report/export/TQRExportFilter.h"

#include <QStringList>

#include <functional>
#include <memory>

using TQRExportFilterFactory
    = std::function<std::unique_ptr<TQRExportFilter>(const QString& fileName)>;

struct TQRExportFilterEntry {
    QString Description; // "Text file"
    QString Extension; // "txt"
    TQRExportFilterFactory Create;
};

class TQRExportFilterLibrary {
public:
    static void Register(const TQRExportFilterEntry& entry);
    static void Unregister(const QString& description);
    template <class TFilter> static void Register()
    {
        const TFilter probe { QString() };
        Register({ probe.Description(), probe.Extension(),
            [](const QString& fileName) -> std::unique_ptr<TQRExportFilter> {
                return std::make_unique<TFilter>(fileName);
            } });
    }

    static int Count();
    // Entries from 0, in the order they were registered.
    static const TQRExportFilterEntry& Entry(int index);
    // The index of the filter with exactly that description; -1 when none.
    static int IndexOf(const QString& description);
    // A new filter of that entry for the file; none for an unknown description or index.
    static std::unique_ptr<TQRExportFilter> Create(
        const QString& description, const QString& fileName);
    static std::unique_ptr<TQRExportFilter> Create(int index, const QString& fileName);

    // The save-dialog filter text: "|"-separated pairs of a name and a pattern, the page file
    // first, then every registered filter:
    // "Report file (*.QRP)|*.QRP|Text file (*.txt)|*.txt|RTF document (*.rtf)|*.rtf|..."
    static QString SaveDialogFilter();
    // The same pairs as Qt name filters ("Text file (*.txt)"), for QFileDialog.
    static QStringList QtNameFilters(const QString& saveDialogFilter);
};

// Registers the filter components (TQRTextFilter, TQRRTFFilter, TQRExcelFilter, TQRHTMLFilter,
// TQRPDFFilter) in the class registry, so layout and form files can name them.
void RegisterExportFiltersModule();
