// Excel export: a BIFF8 workbook with one worksheet; every text line of the pages is a row and
// its texts are cells from left to right (reading order), Unicode strings. Layer: platform/report.
#pragma once

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/export/TQRExportTexts.h"

class TQRXLSExportFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    QString Description() const override { return QRExportText::Excel(); }
    QString Extension() const override { return QStringLiteral("xls"); }
    void Write(const TQRPageStore& store, int first, int last, QIODevice& out) override;

    // The cells the workbook holds: rows of texts, as written (for callers that want them).
    static QList<QStringList> Cells(const TQRPageStore& store, int first, int last);
};
