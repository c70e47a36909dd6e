// Text runs laid out in page units. Layer: platform/report.
#include "platform/report/pages/TQRTextLayout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace {
// A paint device of 254 dots per inch: one device pixel is one page unit, so fonts resolve to
// their size in page units and layouts come out in page units.
QPaintDevice* PageDevice()
{
    // One static one-dot image serves every call, because only its resolution matters: 10000 dots
    // per metre is 254 dpi, so a 72-point font comes out 254 units high and a 10-point one about
    // 35.3.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(10000);
        image.setDotsPerMeterY(10000);
        return image;
    }();
    return &device;
}

// Stands for "no limit" as a line width: ten million tenths of a millimetre is a kilometre.
constexpr double NoWrapWidth = 1.0e7;

// The pair has to be replaced before the lone carriage return, or "\r\n" would become two breaks.
// "a\r\nb\rc" becomes "a\nb\nc".
QString Paragraphs(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}
}

// A size of zero or less falls back to 10 points, since Qt does not accept such a point size.
QFont TQRTextLayout::PageQFont(const TPageFont& font)
{
    QFont f(font.Family);
    f.setPointSizeF(font.Size > 0 ? font.Size : 10.0);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// Differs from PageQFont only in hinting; the fallback size and the disabled kerning carry over.
QFont TQRTextLayout::DeviceQFont(const TPageFont& font)
{
    QFont f = PageQFont(font);
    f.setHintingPreference(QFont::PreferDefaultHinting);
    return f;
}

// Works in two passes: the first breaks every paragraph into lines and sums their heights, the
// second places the lines and takes their glyphs. Vertical alignment needs the total height, so no
// line can be placed finally before all are broken.
TQRTextLayout TQRTextLayout::Make(const QString& text, const TPageFont& font, const QSizeF& box,
    Qt::Alignment alignment, bool wordWrap)
{
    TQRTextLayout result;
    const QFont qfont = PageQFont(font);
    const QFontMetricsF metrics(qfont, PageDevice());
    const QStringList paragraphs = Paragraphs(text).split(QLatin1Char('\n'));
    // A box of zero or negative width still gets one unit, so wrapping always has a positive width
    // to break against.
    const double lineWidth = wordWrap ? qMax(box.width(), 1.0) : NoWrapWidth;
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask;

    QTextOption option;
    option.setWrapMode(wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    // Right and centred text is also laid out left-aligned and shifted by dx in the second pass.
    // Without wrapping the line is NoWrapWidth wide, so Qt's own alignment would push the text far
    // outside the box.
    option.setAlignment(
        horizontal == Qt::AlignJustify && wordWrap ? Qt::AlignJustify : Qt::AlignLeft);
    option.setUseDesignMetrics(true);

    // Layouts kept alive until their glyph runs were taken.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // The raw pointer stays valid while the layouts vector grows, because only the unique_ptrs
    // move. Last marks the end of a paragraph, which is not reported at full width when justified.
    struct Placed {
        QTextLayout* Layout;
        int Line;
        bool Last;
    };
    std::vector<Placed> placed;
    double y = 0;
    double widest = 0;
    for (const QString& paragraph : paragraphs) {
        auto layout = std::make_unique<QTextLayout>(paragraph, qfont, PageDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            // y runs on across paragraphs, so each one starts below the one before and y ends as
            // the total height.
            y += line.height();
            widest = qMax(widest, line.naturalTextWidth());
        }
        layout->endLayout();
        for (int i = 0; i < layout->lineCount(); ++i)
            placed.push_back({ layout.get(), i, i == layout->lineCount() - 1 });
        layouts.push_back(std::move(layout));
    }

    // With a box 100 high and text 40 high, dy is 60 for bottom and 30 for centre. Text taller
    // than the box gives a negative dy and starts above it.
    double dy = 0;
    if (alignment & Qt::AlignBottom)
        dy = box.height() - y;
    else if (alignment & Qt::AlignVCenter)
        dy = (box.height() - y) / 2;

    for (const Placed& p : placed) {
        QTextLine line = p.Layout->lineAt(p.Line);
        const double natural = line.naturalTextWidth();
        double dx = 0;
        if (horizontal & Qt::AlignRight)
            dx = box.width() - natural;
        else if (horizontal & Qt::AlignHCenter)
            dx = (box.width() - natural) / 2;
        // The position must be set before glyphRuns() is called, because the runs carry the line's
        // position in their glyph positions.
        line.setPosition(QPointF(dx, line.y() + dy));
        const bool justified = horizontal == Qt::AlignJustify && wordWrap && !p.Last;
        TQRTextLine out;
        out.Text = p.Layout->text().mid(line.textStart(), line.textLength());
        // Wrapping leaves the space at the break on the upper line; it is dropped from the text
        // except on justified lines.
        while (out.Text.endsWith(QLatin1Char(' ')) && !justified)
            out.Text.chop(1);
        out.Rect = QRectF(dx, line.y(), justified ? lineWidth : natural, line.height());
        out.Baseline = line.y() + line.ascent();
        result.Lines.append(out);
        QList<QGlyphRun> runs = line.glyphRuns();
        for (QGlyphRun& run : runs) {
            if (run.glyphIndexes().isEmpty())
                continue;
            // Decorations are drawn from the line boxes: a glyph run's own ones land elsewhere
            // once the run is drawn at an offset.
            run.setUnderline(false);
            run.setStrikeOut(false);
            run.setOverline(false);
            result.Glyphs.append(run);
        }
        // A line that is empty after trimming gets no decoration, so blank lines show no
        // underline.
        if ((font.Underline || font.StrikeOut) && !out.Text.isEmpty()) {
            const double x1 = dx;
            const double x2 = dx + natural;
            if (font.Underline) {
                const double y = out.Baseline + metrics.underlinePos();
                result.Decorations.append(QLineF(x1, y, x2, y));
            }
            if (font.StrikeOut) {
                const double y = out.Baseline - metrics.strikeOutPos();
                result.Decorations.append(QLineF(x1, y, x2, y));
            }
        }
    }
    result.DecorationWidth = metrics.lineWidth();
    // Size depends on the lines alone; the box height and the vertical alignment do not enter it.
    result.Size = QSizeF(widest, y);
    return result;
}

// The zero box height does no harm, since top alignment never reads it.
QSizeF TQRTextLayout::Measure(
    const TPageFont& font, const QString& text, double width, bool wordWrap)
{
    return Make(text, font, QSizeF(width, 0), Qt::AlignLeft | Qt::AlignTop, wordWrap).Size;
}

// The text is not split at breaks as in Make, so it should be a single line.
double TQRTextLayout::TextWidth(const TPageFont& font, const QString& text)
{
    QTextLayout layout(text, PageQFont(font), PageDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return 0;
    }
    line.setLineWidth(NoWrapWidth);
    layout.endLayout();
    return line.naturalTextWidth();
}

// Goes through Make so that the result includes the leading, just as the line steps of a real
// layout do.
double TQRTextLayout::LineHeight(const TPageFont& font)
{
    return Make(
        QStringLiteral("W"), font, QSizeF(NoWrapWidth, 0), Qt::AlignLeft | Qt::AlignTop, false)
        .Size.height();
}

double TQRTextLayout::Ascent(const TPageFont& font)
{
    return QFontMetricsF(PageQFont(font), PageDevice()).ascent();
}
