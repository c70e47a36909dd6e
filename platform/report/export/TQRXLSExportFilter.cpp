// Export filter (being written). Layer: platform/report.
#include "platform/report/export/TQRXLSExportFilter.h"

#include "platform/rtl/Exceptions.h"

void TQRXLSExportFilter::Write(const TQRPageStore&, int, int, QIODevice&)
{
    throw EInvalidOperation(QStringLiteral("Export filter not available yet"));
}
