// Rich text export: rows of text as paragraphs with tab stops. Layer: platform/report.
#include "platform/report/export/TQRRTFExportFilter.h"

#include "platform/report/export/TQRPageTextRuns.h"
#include "platform/rtl/Big5.h"

#include <QHash>

#include <cmath>

namespace {
// Twips (1/1440 inch) of a length in page units (1/254 inch).
int Twips(double units) { return int(std::lround(units * 1440.0 / PageUnits::PerInch)); }

// Text in RTF: the specials escaped, non-ASCII as \uN? (N a signed 16-bit code unit).
QByteArray Escape(const QString& text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            // The space ends the control word and is not part of the text.
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            // Other control characters, line breaks included, are dropped.
            continue;
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

// A font name: ASCII as it is, otherwise its Big5 bytes as \'hh (the table declares charset 136).
QByteArray FontName(const QString& family)
{
    bool ascii = true;
    for (const QChar c : family)
        if (c.unicode() >= 0x80)
            ascii = false;
    if (ascii)
        return Escape(family);
    QByteArray out;
    for (const char b : Big5::Encode(family)) {
        const uchar u = uchar(b);
        // The second byte of a Big5 character can be a backslash or a brace, as in A5 5C, which
        // becomes \'a5\'5c. A bare semicolon would end the font table entry.
        if (u >= 0x80 || u == '\\' || u == '{' || u == '}' || u == ';')
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            out += char(u);
    }
    return out;
}
}

// Works in two passes, because the font and colour tables stand before the text in RTF: the first
// collects the rows and numbers their fonts and colours, the second writes the paragraphs with
// those numbers.
void TQRRTFExportFilter::Write(const TQRPageStore& store, int first, int last, QIODevice& out)
{
    // Fonts and colours of the pages written.
    QList<quint32> fonts;
    QHash<quint32, int> fontIndex;
    QList<QRgb> colors { qRgb(0, 0, 0) };
    // Colour numbers start at 1, as the table opens with an empty entry 0, the automatic colour.
    // Black is 1, so the first other colour gets 2.
    QHash<QRgb, int> colorIndex { { qRgb(0, 0, 0) | 0xff000000u, 1 } };
    QList<QList<TQRTextRow>> pages;
    for (int p = first; p <= last; ++p) {
        pages.append(TQRPageTextRuns::Rows(store, p));
        for (const TQRTextRow& row : pages.last())
            for (const TQRTextRun& run : row.Runs) {
                if (!fontIndex.contains(run.Font)) {
                    fontIndex.insert(run.Font, int(fonts.size()));
                    fonts.append(run.Font);
                }
                // Alpha is forced to opaque so that colours differing in alpha alone share an
                // entry; the lookup in the second pass must do the same.
                const QRgb c = run.Color | 0xff000000u;
                if (!colorIndex.contains(c)) {
                    colorIndex.insert(c, int(colors.size()) + 1);
                    colors.append(c);
                }
            }
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg950\\deff0\\uc1\r\n{\\fonttbl";
    // Pages without text still need a font 0, which \deff0 refers to.
    if (fonts.isEmpty())
        rtf += "{\\f0\\fnil\\fcharset0 Arial;}";
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        const TPageFont& f = store.Font(fonts[i]);
        // Escaping changes any non-ASCII name, so equality picks the plain ASCII ones.
        const bool ascii = Escape(f.Family) == f.Family.toLatin1();
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (ascii ? "0 " : "136 ")
            + FontName(f.Family) + ";}";
    }
    rtf += "}\r\n{\\colortbl;";
    for (const QRgb c : colors)
        rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c))
            + "\\blue" + QByteArray::number(qBlue(c)) + ";";
    rtf += "}\r\n";
    // The first page's size serves the whole document. With zero margins, tab stops and spacing
    // count from the paper's edge, as the page coordinates do. An empty range has no page to ask.
    if (first <= last) {
        const QSizeF size = store.PageSize(first);
        rtf += "\\paperw" + QByteArray::number(Twips(size.width())) + "\\paperh"
            + QByteArray::number(Twips(size.height()))
            + "\\margl0\\margr0\\margt0\\margb0\\widowctrl0\r\n";
    }

    for (qsizetype p = 0; p < pages.size(); ++p) {
        if (p > 0)
            rtf += "\\page\r\n";
        double bottom = 0; // of the previous row, page units
        for (const TQRTextRow& row : pages[p]) {
            const double height = row.Bottom - row.Top;
            // The gap above a row becomes space before, 0 where rows overlap; the negative \sl
            // sets an exact line height. A row from 100 to 150 after one ending at 60 gives \sb227
            // and \sl-283. The height stays at least 1 because \sl0 would mean automatic spacing.
            rtf += "\\pard\\plain\\sb" + QByteArray::number(qMax(0, Twips(row.Top - bottom)))
                + "\\sa0\\sl-" + QByteArray::number(qMax(1, Twips(height)));
            // One tab stop for each run but a first one at the left edge; kinds follow alignment.
            struct Stop {
                int At;
                const char* Kind;
            };
            QList<Stop> stops;
            for (const TQRTextRun& run : row.Runs) {
                const Qt::Alignment h = run.Alignment & Qt::AlignHorizontal_Mask;
                if (h & Qt::AlignRight)
                    stops.append({ Twips(run.Rect.right()), "\\tqr" });
                else if (h & Qt::AlignHCenter)
                    stops.append({ Twips(run.Rect.center().x()), "\\tqc" });
                else
                    stops.append({ Twips(run.Rect.left()), "" });
            }
            int previous = -1;
            for (Stop& s : stops) {
                // Stops must rise strictly, since each \tab moves on to the next one: two runs at
                // 500 get 500 and 501. A negative position becomes 0, and only the first stop can
                // be 0.
                s.At = qMax(s.At, previous + 1);
                previous = s.At;
                if (s.At > 0)
                    rtf += QByteArray(s.Kind) + "\\tx" + QByteArray::number(s.At);
            }
            rtf += ' ';
            for (qsizetype i = 0; i < row.Runs.size(); ++i) {
                const TQRTextRun& run = row.Runs[i];
                const TPageFont& f = store.Font(run.Font);
                // Must match the test that wrote the stops: a run at 0 has no stop, and a tab
                // there would shift the whole row.
                if (stops[i].At > 0)
                    rtf += "\\tab";
                // The group keeps the run's formatting from leaking into the next run. \fs counts
                // half points, so 10.5 points is 21.
                rtf += "{\\f" + QByteArray::number(fontIndex.value(run.Font)) + "\\fs"
                    + QByteArray::number(int(std::lround(f.Size * 2))) + "\\cf"
                    + QByteArray::number(colorIndex.value(run.Color | 0xff000000u));
                if (f.Bold)
                    rtf += "\\b";
                if (f.Italic)
                    rtf += "\\i";
                if (f.Underline)
                    rtf += "\\ul";
                if (f.StrikeOut)
                    rtf += "\\strike";
                // The space ends the last control word, so leading spaces of the text itself
                // survive.
                rtf += ' ' + Escape(run.Text) + '}';
            }
            rtf += "\\par\r\n";
            bottom = row.Bottom;
        }
    }
    rtf += "}\r\n";
    out.write(rtf);
}
