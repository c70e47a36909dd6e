// The base of the export filters: a filter writes the pages of a page store as one file.
// Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QIODevice>
#include <QString>

class TQRExportFilter {
public:
    explicit TQRExportFilter(const QString& fileName)
        : FFileName(fileName)
    {
    }
    virtual ~TQRExportFilter() = default;
    TQRExportFilter(const TQRExportFilter&) = delete;
    TQRExportFilter& operator=(const TQRExportFilter&) = delete;

    const QString& FileName() const { return FFileName; }
    // The filter's name as the save dialog shows it ("Text file"); see TQRExportTexts.h.
    virtual QString Description() const = 0;
    // The file extension without the dot ("txt").
    virtual QString Extension() const = 0;

    // Writes pages firstPage ... lastPage (numbers from 1; 0 for either end means the first or
    // the last page) to FileName, whole, through QSaveFile. Raises EFCreateError when the file
    // cannot be written.
    void Export(const TQRPageStore& store, int firstPage = 0, int lastPage = 0);

    // Writes pages [first, last] (0-based, inclusive) to a device: what each filter does.
    virtual void Write(const TQRPageStore& store, int first, int last, QIODevice& out) = 0;

private:
    QString FFileName;
};
