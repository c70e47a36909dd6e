// Text runs laid out in page units: the one text layout that painting, measuring and the exports
// share, so that every output breaks and places the lines alike. Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageItem.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QSizeF>

// One line of a laid-out text, relative to the item's rectangle (page units).
struct TQRTextLine {
    QString Text; // the characters of the line (without the break)
    QRectF Rect; // the line's ink box: left of its first glyph, top of the line, width, height
    double Baseline; // y of the baseline within the item's rectangle
};

class TQRTextLayout {
public:
    QList<TQRTextLine> Lines;
    // The glyphs of all lines, positioned relative to the item's rectangle (page units).
    QList<QGlyphRun> Glyphs;
    // Underlines and strike-out lines (the font's), drawn with DecorationWidth.
    QList<QLineF> Decorations;
    double DecorationWidth = 0;
    // Height of all lines and width of the widest.
    QSizeF Size;

    // Lays out a text item's text in its rectangle (alignment, word wrap from the item).
    static TQRTextLayout Make(const QString& text, const TPageFont& font, const QSizeF& box,
        Qt::Alignment alignment, bool wordWrap);

    // ---- measuring in page units, as the engine needs it for stretching and auto-size
    // The size the text takes: with wordWrap, lines are broken at width.
    static QSizeF Measure(const TPageFont& font, const QString& text, double width, bool wordWrap);
    // The advance width of one line of text (for example of the letter "W").
    static double TextWidth(const TPageFont& font, const QString& text);
    // The distance from one line's top to the next one's (the height of a one-line text).
    static double LineHeight(const TPageFont& font);
    // The ascent (top of the line to the baseline).
    static double Ascent(const TPageFont& font);

    // The QFont that lays text out in page units: its point size against a 254-dpi device
    // gives a pixel size of points x 254 / 72 page units; unhinted, so that a layout made once
    // scales to every device.
    static QFont PageQFont(const TPageFont& font);
    // The font at a device's resolution (used by exports that need a real point size).
    static QFont DeviceQFont(const TPageFont& font);
};
