// Text file export: the page laid out in character cells, one text line a row, pages separated
// by a form feed. Layer: platform/report.
#pragma once

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/export/TQRExportTexts.h"

#include <QSizeF>

class TQRTextExportFilter : public TQRExportFilter {
public:
    using TQRExportFilter::TQRExportFilter;
    QString Description() const override { return QRExportText::TextFile(); }
    QString Extension() const override { return QStringLiteral("txt"); }

    // The character cell in page units: 2.54 mm x 4.23 mm (10 characters an inch, 6 lines an
    // inch) unless set. A text starts in column round(left / cell width) and sits in row
    // round(baseline / cell height) - 1 (rows and columns from 0). Characters of East Asian
    // width (Chinese) take two cells.
    void SetCharacterSize(const QSizeF& cell) { FCell = cell; }
    QSizeF CharacterSize() const { return FCell; }
    // The byte form: "UTF-8" (default) or a code page name such as "Big5".
    void SetEncoding(const QByteArray& name) { FEncoding = name; }
    // Lines end with CR LF (default) or LF.
    void SetCrLf(bool value) { FCrLf = value; }

    // The page as lines of text (no line ends), for tests and other text users.
    QStringList PageLines(const TQRPageStore& store, int page) const;

    void Write(const TQRPageStore& store, int first, int last, QIODevice& out) override;

private:
    QSizeF FCell { 25.4, 254.0 / 6.0 };
    QByteArray FEncoding { "UTF-8" };
    bool FCrLf = true;
};
