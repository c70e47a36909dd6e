// PDF export: the pages painted through QPdfWriter, so texts stay vector text with their
// Unicode (Chinese extractable), page sizes kept. Layer: platform/report.
#pragma once

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/export/TQRExportTexts.h"

class TQRPDFExportFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    QString Description() const override { return QRExportText::Pdf(); }
    QString Extension() const override { return QStringLiteral("pdf"); }
    void SetTitle(const QString& title) { FTitle = title; }
    void Write(const TQRPageStore& store, int first, int last, QIODevice& out) override;

private:
    QString FTitle;
};
