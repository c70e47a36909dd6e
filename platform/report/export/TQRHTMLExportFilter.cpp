// Export filter (being written). Layer: platform/report.
#include "platform/report/export/TQRHTMLExportFilter.h"

#include "platform/rtl/Exceptions.h"

void TQRHTMLExportFilter::Write(const TQRPageStore&, int, int, QIODevice&)
{
    throw EInvalidOperation(QStringLiteral("Export filter not available yet"));
}
