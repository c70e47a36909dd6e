// The base of the export filters. Layer: platform/report.
#include "platform/report/export/TQRExportFilter.h"

#include "platform/rtl/Exceptions.h"

#include <QSaveFile>

// Turns the 1-based page range into the 0-based one Write takes and runs Write on a QSaveFile, so
// an existing file is replaced only when commit succeeds.
void TQRExportFilter::Export(const TQRPageStore& store, int firstPage, int lastPage)
{
    const int count = store.PageCount();
    const int first = firstPage <= 0 ? 0 : firstPage - 1;
    // With 5 pages, 0 and 9 both give 4; an empty store gives -1, a range without pages.
    const int last = lastPage <= 0 ? count - 1 : qMin(lastPage, count) - 1;
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, file.errorString()));
    try {
        Write(store, first, last, file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, file.errorString()));
}
