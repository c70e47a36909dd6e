// Export filter (being written). Layer: platform/report.
#include "platform/report/export/TQRTextExportFilter.h"

#include "platform/rtl/Exceptions.h"

void TQRTextExportFilter::Write(const TQRPageStore&, int, int, QIODevice&)
{
    throw EInvalidOperation(QStringLiteral("Export filter not available yet"));
}
