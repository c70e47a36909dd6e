// PDF export through QPdfWriter. Layer: platform/report.
#include "platform/report/export/TQRPDFExportFilter.h"

#include "platform/report/pages/TQRPagePainter.h"
#include "platform/rtl/Exceptions.h"

#include <QPageSize>
#include <QPdfWriter>

void TQRPDFExportFilter::Write(const TQRPageStore& store, int first, int last, QIODevice& out)
{
    const auto sizeOf = [&](int page) {
        const QSizeF s = store.PageSize(page);
        return QPageSize(
            QSizeF(s.width() / PageUnits::PerMillimetre, s.height() / PageUnits::PerMillimetre),
            QPageSize::Millimeter);
    };
    QPdfWriter writer(&out);
    // One device unit is one page unit: pages paint unscaled.
    writer.setResolution(int(PageUnits::PerInch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setCreator(QStringLiteral("Report engine"));
    if (!FTitle.isEmpty())
        writer.setTitle(FTitle);
    if (first > last) {
        // An empty report still makes a valid document of one blank page.
        QPainter painter(&writer);
        return;
    }
    writer.setPageSize(sizeOf(first));
    QPainter painter;
    if (!painter.begin(&writer))
        throw EWriteError(QStringLiteral("The PDF document cannot be written"));
    for (int page = first; page <= last; ++page) {
        if (page > first) {
            writer.setPageSize(sizeOf(page));
            writer.newPage();
        }
        TQRPagePainter::Paint(painter, store, page, 1.0, 1.0);
    }
    painter.end();
}
