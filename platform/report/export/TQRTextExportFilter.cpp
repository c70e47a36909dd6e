// Text file export: the page in character cells. Layer: platform/report.
#include "platform/report/export/TQRTextExportFilter.h"

#include "platform/report/export/TQRPageTextRuns.h"
#include "platform/rtl/Big5.h"

#include <QStringEncoder>

#include <cmath>

namespace {
// Characters that take two cells: East Asian wide and full-width forms.
bool IsWide(char32_t c)
{
    // Takes whole code points, so ideographs beyond the BMP are recognised. Half-width forms such
    // as U+FF71 fall outside the ranges and take one cell.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E)
        || (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF)
        || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF)
        || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60)
        || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// One row of cells; a wide character fills its first cell, its second holds nothing.
struct CellRow {
    // A null cell is free and prints as a space. The second cell of a wide character must not be
    // null, or it would look free and add a space.
    QList<QString> Cells;
    QList<double> Baselines; // of the runs placed in this row
    bool Free(int from, int width) const
    {
        // Cells past the end of the row count as free.
        for (int i = from; i < from + width && i < Cells.size(); ++i)
            if (!Cells[i].isNull())
                return false;
        return true;
    }
    void Put(int at, const QString& ch, int width)
    {
        // Grows the row as needed but does not check for occupied cells; callers test with Free
        // first.
        if (Cells.size() < at + width)
            Cells.resize(at + width);
        Cells[at] = ch;
        if (width == 2)
            Cells[at + 1] = QString(QLatin1String(""));
    }
    QString Text() const
    {
        QString s;
        for (const QString& c : Cells)
            s += c.isNull() ? QStringLiteral(" ") : c;
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    }
};

struct Glyph {
    QString Text;
    int Width;
};

// Splits text into characters with their cell widths. A surrogate pair becomes one glyph, an
// unpaired surrogate stays a glyph of its own, and a tab becomes a single space.
QList<Glyph> Glyphs(const QString& text)
{
    QList<Glyph> out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        QString one(text[i]);
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            one += text[++i];
        }
        if (c == '\t')
            one = QStringLiteral(" ");
        out.append({ one, IsWide(c) ? 2 : 1 });
    }
    return out;
}
}

// Places each run at the cell nearest its position, then resolves collisions: down for a different
// baseline, right for the same one.
QStringList TQRTextExportFilter::PageLines(const TQRPageStore& store, int page) const
{
    QList<CellRow> rows;
    const double cellW = FCell.width() > 0 ? FCell.width() : 25.4;
    const double cellH = FCell.height() > 0 ? FCell.height() : 254.0 / 6.0;
    for (const TQRTextRow& textRow : TQRPageTextRuns::Rows(store, page)) {
        for (const TQRTextRun& run : textRow.Runs) {
            const QList<Glyph> glyphs = Glyphs(run.Text);
            int width = 0;
            for (const Glyph& g : glyphs)
                width += g.Width;
            // With the default cell, baseline 85 gives round(2.01) - 1, row 1, and left 254 gives
            // column 10. Text near the top edge would give -1 and is held at row 0.
            int row = qMax(0, int(std::lround(run.Baseline / cellH)) - 1);
            int col = qMax(0, int(std::lround(run.Rect.left() / cellW)));
            // A line of another baseline already there (small fonts) pushes this one down.
            while (row < rows.size()) {
                bool other = false;
                // Baselines within a quarter of a cell height count as the same line, so those
                // runs stay together in the row.
                for (double b : rows[row].Baselines)
                    if (std::abs(b - run.Baseline) > cellH / 4)
                        other = true;
                // A row with another baseline is still used if the cells wanted are free.
                if (!other || rows[row].Free(col, width))
                    break;
                ++row;
            }
            // Rows skipped here stay empty and become blank lines, which keeps the vertical
            // spacing.
            if (rows.size() <= row)
                rows.resize(row + 1);
            CellRow& cells = rows[row];
            // Ends at the latest past the row's last cell, where everything is free. Text is thus
            // moved right rather than overwritten.
            while (!cells.Free(col, width))
                ++col;
            for (const Glyph& g : glyphs) {
                cells.Put(col, g.Text, g.Width);
                col += g.Width;
            }
            cells.Baselines.append(run.Baseline);
        }
    }
    QStringList lines;
    for (const CellRow& r : rows)
        lines << r.Text();
    return lines;
}

void TQRTextExportFilter::Write(const TQRPageStore& store, int first, int last, QIODevice& out)
{
    const QString eol = FCrLf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (int page = first; page <= last; ++page) {
        // The form feed goes between pages, so none follows the last.
        if (page > first)
            text += QLatin1Char('\f');
        for (const QString& line : PageLines(store, page))
            text += line + eol;
    }
    // The text is encoded as a whole once all pages are joined, line ends and form feeds included.
    QByteArray bytes;
    if (FEncoding.compare("UTF-8", Qt::CaseInsensitive) == 0)
        bytes = text.toUtf8();
    else if (FEncoding.compare("Big5", Qt::CaseInsensitive) == 0
        || FEncoding.compare("CP950", Qt::CaseInsensitive) == 0)
        bytes = Big5::Encode(text);
    else
        bytes = EncodeCodePage(text, FEncoding.constData());
    out.write(bytes);
}
