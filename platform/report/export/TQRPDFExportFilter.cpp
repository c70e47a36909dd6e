// Export filter (being written). Layer: platform/report.
#include "platform/report/export/TQRPDFExportFilter.h"

#include "platform/rtl/Exceptions.h"

void TQRPDFExportFilter::Write(const TQRPageStore&, int, int, QIODevice&)
{
    throw EInvalidOperation(QStringLiteral("Export filter not available yet"));
}
