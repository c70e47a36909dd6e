// HTML export: every page a block of absolutely positioned texts, frames and fills, in XHTML,
// UTF-8 unless another charset (Big5) is asked for. Layer: platform/report.
#pragma once

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/export/TQRExportTexts.h"

class TQRHTMLExportFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    QString Description() const override { return QRExportText::Html(); }
    QString Extension() const override { return QStringLiteral("htm"); }
    // "UTF-8" (default) or "Big5": the bytes written and the charset the document declares.
    void SetCharset(const QByteArray& name) { FCharset = name; }
    QByteArray Charset() const { return FCharset; }
    // The document title (the report title); empty gives the file's base name.
    void SetTitle(const QString& title) { FTitle = title; }
    void Write(const TQRPageStore& store, int first, int last, QIODevice& out) override;

private:
    QByteArray FCharset { "UTF-8" };
    QString FTitle;
};
