// HTML export: absolutely positioned texts per page, XHTML. Layer: platform/report.
#include "platform/report/export/TQRHTMLExportFilter.h"

#include "platform/report/pages/TQRTextLayout.h"
#include "platform/rtl/Big5.h"

#include <QBuffer>
#include <QFileInfo>

namespace {
// Writes report pages as one XHTML document in which a page is a div and its items are boxes
// placed by millimetre coordinates. Write walks the pages and their items in stored order, so
// later items lie over earlier ones, looks up fonts, pens, brushes, layouts and images in the page
// store, and has the helpers turn them into CSS and escaped text. The charset is chosen once at
// the start and has to agree in three places: the declarations, Escape and the final encoding.
QString Mm(double units)
{
    // QString::number ignores the locale, so the decimal separator is the dot that CSS requires.
    return QString::number(units / PageUnits::PerMillimetre, 'f', 2) + QStringLiteral("mm");
}

// The alpha part is dropped: the result is #rrggbb.
QString Css(QRgb c) { return QColor::fromRgba(c).name(QColor::HexRgb); }

// Markup escaping; characters the charset cannot hold become character references.
QString Escape(const QString& text, bool big5)
{
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        default:
            // Control characters other than the tab are dropped, line breaks included; XML 1.0
            // does not allow most of them. This break leaves the switch, so the append below is
            // skipped.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                break;
            if (big5 && c.unicode() >= 0x80) {
                // A surrogate pair is one character and becomes one reference: D83D DE00 gives
                // &#128512;. The extra step of i skips the low half. For UTF-8 both halves are
                // appended as they are.
                if (c.isHighSurrogate() && i + 1 < text.size()) {
                    out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text[i + 1]));
                    ++i;
                    break;
                }
                if (!Big5::CanEncode(QString(c))) {
                    out += QStringLiteral("&#%1;").arg(c.unicode());
                    break;
                }
            }
            out += c;
        }
    }
    return out;
}

QString FontCss(const TPageFont& f)
{
    QString family = f.Family;
    // The name is put between apostrophes below, and one inside it would end the quoted name
    // early.
    family.remove(QLatin1Char('\''));
    QString css = QStringLiteral("font-family:'%1',serif;font-size:%2pt;").arg(family).arg(f.Size);
    if (f.Bold)
        css += QStringLiteral("font-weight:bold;");
    if (f.Italic)
        css += QStringLiteral("font-style:italic;");
    // Both lines have to go into one declaration, since a second text-decoration would replace the
    // first.
    if (f.Underline || f.StrikeOut)
        css += QStringLiteral("text-decoration:%1;")
                   .arg(f.Underline && f.StrikeOut ? QStringLiteral("underline line-through")
                           : f.Underline           ? QStringLiteral("underline")
                                                   : QStringLiteral("line-through"));
    return css;
}

QString Box(const QRectF& r)
{
    // CSS rejects a negative width or height and would ignore the declaration, so these are held
    // at zero.
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
        .arg(Mm(r.left()), Mm(r.top()), Mm(qMax(0.0, r.width())), Mm(qMax(0.0, r.height())));
}

QString PenCss(const TPagePen& pen)
{
    // A pen width of 0 stands for a hairline, which gets a visible width of 0.26mm.
    const double width = pen.Width > 0 ? pen.Width : 2.6458; // one pixel at 96 dpi
    // Other pen styles come out solid, Qt::NoPen too, so the box shapes test for it before they
    // call this.
    const char* style
        = pen.Style == Qt::DashLine ? "dashed" : (pen.Style == Qt::DotLine ? "dotted" : "solid");
    return QStringLiteral("%1 %2 %3").arg(Mm(width), QLatin1String(style), Css(pen.Color));
}
}

// The document is built as one string and encoded in one go at the end, so memory use grows with
// the page range and its embedded images. When last is less than first the result is a valid frame
// without pages.
void TQRHTMLExportFilter::Write(const TQRPageStore& store, int first, int last, QIODevice& out)
{
    const bool big5 = FCharset.compare("Big5", Qt::CaseInsensitive) == 0;
    const QString charset = big5 ? QStringLiteral("Big5") : QStringLiteral("UTF-8");
    // completeBaseName cuts only the last extension: "list.2.html" gives the title "list.2".
    const QString title = FTitle.isEmpty() ? QFileInfo(FileName()).completeBaseName() : FTitle;
    QString html;
    html += QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\r\n").arg(charset);
    html += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
                           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n");
    html += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n");
    html += QStringLiteral(
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\" />\r\n")
                .arg(charset);
    html += QStringLiteral("<title>%1</title>\r\n").arg(Escape(title, big5));
    // The relative position of div.page makes the absolute boxes inside it count from that page's
    // corner, and its hidden overflow clips what sticks out. For texts, "pre" keeps runs of spaces
    // and stops the browser from wrapping lines that the layout has already broken.
    html += QStringLiteral(
        "<style type=\"text/css\">\r\n"
        "body { background: #808080; margin: 0; padding: 8px; }\r\n"
        "div.page { position: relative; overflow: hidden; background: #ffffff; margin: 0 auto 8px "
        "auto; }\r\n"
        "div.page div, div.page img { position: absolute; margin: 0; padding: 0; }\r\n"
        "div.page div.t { white-space: pre; line-height: 1; }\r\n"
        "</style>\r\n</head>\r\n<body>\r\n");
    for (int p = first; p <= last; ++p) {
        const TQRPage& page = store.Page(p);
        html += QStringLiteral(
            "<div class=\"page\" id=\"page%1\" style=\"width:%2;height:%3;\">\r\n")
                    .arg(p + 1)
                    .arg(Mm(page.Size.width()), Mm(page.Size.height()));
        for (const TPageItem& item : page.Items) {
            switch (item.Kind) {
            case TPageItemKind::Text: {
                const TQRTextLayout& layout = store.Layout(item);
                const QString font = FontCss(store.Font(item.Font)) + QStringLiteral("color:")
                    + Css(item.Color) + QLatin1Char(';');
                for (const TQRTextLine& line : layout.Lines) {
                    // Skipping an empty line moves nothing, as each line has its own position.
                    if (line.Text.isEmpty())
                        continue;
                    // The layout's line rectangles count from the item's corner; the shift makes
                    // them page coordinates.
                    const QRectF r = line.Rect.translated(item.Rect.topLeft());
                    // The three texts go in by one arg call, which replaces in a single pass. With
                    // chained calls a "%1" in the report's text could be taken for a placeholder.
                    html += QStringLiteral("<div class=\"t\" style=\"%1%2\">%3</div>\r\n")
                                .arg(Box(r), font, Escape(line.Text, big5));
                }
                break;
            }
            case TPageItemKind::Fill:
                html += QStringLiteral("<div style=\"%1background:%2;\"></div>\r\n")
                            .arg(Box(item.Rect), Css(store.Brush(item.Brush).Color));
                break;
            case TPageItemKind::Frame: {
                const QString pen = PenCss(store.Pen(item.Pen));
                QString borders;
                if (item.Has(PageItemFlag::FrameLeft))
                    borders += QStringLiteral("border-left:") + pen + QLatin1Char(';');
                if (item.Has(PageItemFlag::FrameTop))
                    borders += QStringLiteral("border-top:") + pen + QLatin1Char(';');
                if (item.Has(PageItemFlag::FrameRight))
                    borders += QStringLiteral("border-right:") + pen + QLatin1Char(';');
                if (item.Has(PageItemFlag::FrameBottom))
                    borders += QStringLiteral("border-bottom:") + pen + QLatin1Char(';');
                // border-box keeps the borders inside the item's rectangle.
                html += QStringLiteral("<div style=\"%1box-sizing:border-box;%2\"></div>\r\n")
                            .arg(Box(item.Rect), borders);
                break;
            }
            case TPageItemKind::Rectangle:
            case TPageItemKind::Ellipse:
            case TPageItemKind::RoundRect: {
                const TPageBrush& brush = store.Brush(item.Brush);
                // Without border-box the pen would be added outside: a box 50 mm wide with a 1 mm
                // pen would take 52 mm.
                QString css = Box(item.Rect) + QStringLiteral("box-sizing:border-box;");
                if (store.Pen(item.Pen).Style != Qt::NoPen)
                    css += QStringLiteral("border:") + PenCss(store.Pen(item.Pen))
                        + QLatin1Char(';');
                if (brush.Style != Qt::NoBrush)
                    css += QStringLiteral("background:") + Css(brush.Color) + QLatin1Char(';');
                if (item.Kind == TPageItemKind::Ellipse)
                    css += QStringLiteral("border-radius:50%;");
                else if (item.Kind == TPageItemKind::RoundRect)
                    css += QStringLiteral("border-radius:") + Mm(item.Radius) + QLatin1Char(';');
                html += QStringLiteral("<div style=\"%1\"></div>\r\n").arg(css);
                break;
            }
            case TPageItemKind::Line: {
                // A line drawn leftwards or upwards has a negative width or height; normalizing
                // makes the tests below hold for it.
                const QRectF r = item.Rect.normalized();
                const TPagePen& pen = store.Pen(item.Pen);
                if (r.width() > 0 && r.height() > 0)
                    break; // sloping lines have no plain box form
                const double w = pen.Width > 0 ? pen.Width : 2.6458;
                // The line becomes a filled box centred on its path: a horizontal line at y = 100
                // with a width of 4 covers 98 to 102.
                const QRectF box = r.height() == 0
                    ? QRectF(r.left(), r.top() - w / 2, r.width(), w)
                    : QRectF(r.left() - w / 2, r.top(), w, r.height());
                html += QStringLiteral("<div style=\"%1background:%2;\"></div>\r\n")
                            .arg(Box(box), Css(pen.Color));
                break;
            }
            case TPageItemKind::Image: {
                // The image is embedded as base64 PNG data, so the export stays a single file with
                // nothing to keep beside it.
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                store.Image(item.Data).save(&buffer, "PNG");
                html += QStringLiteral(
                    "<img alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\" />\r\n")
                            .arg(Box(item.Rect), QString::fromLatin1(png.toBase64()));
                break;
            }
            }
        }
        html += QStringLiteral("</div>\r\n");
    }
    html += QStringLiteral("</body>\r\n</html>\r\n");
    // For Big5 this relies on Escape having turned the characters that Big5 lacks into references,
    // in the title and in the texts.
    out.write(big5 ? Big5::Encode(html) : html.toUtf8());
}
