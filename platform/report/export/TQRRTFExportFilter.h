// Rich text export: each page's text lines as paragraphs with tab stops at their columns, in
// their fonts; non-ASCII text as \uN escapes, pages separated by page breaks. Layer: platform/report.
#pragma once

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/export/TQRExportTexts.h"

class TQRRTFExportFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    QString Description() const override { return QRExportText::RichText(); }
    QString Extension() const override { return QStringLiteral("rtf"); }
    void Write(const TQRPageStore& store, int first, int last, QIODevice& out) override;
};
