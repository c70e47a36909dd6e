// The items of a page's display list and the styles they share. Layer: platform/report.
//
// Page units are tenths of a millimetre (the unit of the engine's Size.Values and Page.Values),
// held as double: every value the layout files store is exact, and finer positions (pixel
// values converted at 96 dpi) are kept unrounded. A page of 210 mm is 2100 units wide.
#pragma once

#include <QColor>
#include <QHashFunctions>
#include <QRectF>
#include <QString>

#include <cstdint>

namespace PageUnits {
constexpr double PerMillimetre = 10.0;
constexpr double PerInch = 254.0;
constexpr double PerPoint = 254.0 / 72.0;
// Device pixels per page unit at a resolution in dots per inch.
constexpr double Scale(double dpi) { return dpi / PerInch; }
constexpr double FromPixels(double pixels, double dpi) { return pixels * PerInch / dpi; }
constexpr double ToPixels(double units, double dpi) { return units * dpi / PerInch; }
constexpr double FromPoints(double points) { return points * PerPoint; }
}

// A font as the page keeps it: family, size in points, style. The character set is not kept;
// texts are Unicode and the font's family decides the glyphs.
struct TPageFont {
    QString Family;
    double Size = 10.0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    friend bool operator==(const TPageFont&, const TPageFont&) = default;
};

// A pen: colour, width in page units (0 = the thinnest line the device draws), style.
struct TPagePen {
    QRgb Color = 0xff000000;
    double Width = 0.0;
    Qt::PenStyle Style = Qt::SolidLine;

    friend bool operator==(const TPagePen&, const TPagePen&) = default;
};

// A brush: colour and style (Qt::NoBrush = shapes are not filled).
struct TPageBrush {
    QRgb Color = 0xffffffff;
    Qt::BrushStyle Style = Qt::SolidPattern;

    friend bool operator==(const TPageBrush&, const TPageBrush&) = default;
};

inline size_t qHash(const TPageFont& f, size_t seed = 0)
{
    return qHashMulti(seed, f.Family, f.Size, f.Bold, f.Italic, f.Underline, f.StrikeOut);
}
inline size_t qHash(const TPagePen& p, size_t seed = 0)
{
    return qHashMulti(seed, p.Color, p.Width, int(p.Style));
}
inline size_t qHash(const TPageBrush& b, size_t seed = 0)
{
    return qHashMulti(seed, b.Color, int(b.Style));
}

enum class TPageItemKind : quint8 {
    Text, // a text run in a rectangle
    Line, // a straight line from Rect.topLeft() to Rect.bottomRight() (not normalised)
    Frame, // some or all sides of a rectangle, drawn with the pen
    Rectangle, // shapes: outlined with the pen, filled with the brush
    Ellipse,
    RoundRect,
    Fill, // a rectangle filled with the brush, no outline (band and label colours)
    Image, // a picture in a rectangle
};

// Option bits of an item (TPageItem::Flags); their meaning depends on the kind.
namespace PageItemFlag {
// Text
constexpr quint8 WordWrap = 0x01; // break lines at the rectangle's width
constexpr quint8 Clip = 0x02; // nothing outside the rectangle is drawn
// Frame: the sides drawn
constexpr quint8 FrameLeft = 0x01;
constexpr quint8 FrameTop = 0x02;
constexpr quint8 FrameRight = 0x04;
constexpr quint8 FrameBottom = 0x08;
constexpr quint8 FrameAll = 0x0f;
// Image
constexpr quint8 Stretch = 0x01; // fill the rectangle
constexpr quint8 KeepAspect = 0x02; // with Stretch: as large as fits, proportions kept
constexpr quint8 Center = 0x04; // centred in the rectangle (natural or fitted size)
}

// One display-list entry. Styles, texts and pictures live once in the page store's tables and
// items refer to them by index, so a thousand pages of the same layout stay small.
struct TPageItem {
    TPageItemKind Kind = TPageItemKind::Fill;
    quint8 Flags = 0;
    quint16 Alignment = 0; // Text: Qt::Alignment (horizontal | vertical)
    quint32 Font = 0; // Text: index into the store's fonts
    quint32 Pen = 0; // Line, Frame, shapes: index into the store's pens
    quint32 Brush = 0; // shapes, Fill: index into the store's brushes
    quint32 Data = 0; // Text: index into the store's texts; Image: into its images
    QRgb Color = 0; // Text: the text colour
    float Radius = 0; // RoundRect: corner radius in page units
    QRectF Rect; // page units

    Qt::Alignment TextAlignment() const { return Qt::Alignment(Alignment); }
    bool Has(quint8 flag) const { return (Flags & flag) != 0; }
};
