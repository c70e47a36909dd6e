// Export filter (being written). Layer: platform/report.
#include "platform/report/export/TQRRTFExportFilter.h"

#include "platform/rtl/Exceptions.h"

void TQRRTFExportFilter::Write(const TQRPageStore&, int, int, QIODevice&)
{
    throw EInvalidOperation(QStringLiteral("Export filter not available yet"));
}
