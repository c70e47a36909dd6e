// Unit conversions, page fonts and text measuring of the report engine. Layer: platform/report.
#include "platform/report/engine/QRUnits.h"

#include "platform/controls/graphics/TFont.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <cmath>

namespace QRUnits {

namespace {
    // Turns a zoom in percent into a factor, so 150 gives 1.5. A zoom of zero or below counts as
    // 100, which keeps the division in FromPixels away from zero.
    double Scale(double zoom) { return (zoom > 0 ? zoom : 100.0) / 100.0; }
}

double FromPixels(double pixels, double zoom)
{
    // At zoom 50, 48 pixels are one inch of paper, so they give the same page units as 96 pixels
    // at zoom 100.
    return pixels * PageUnits::PerInch / ScreenDpi / Scale(zoom);
}

double ToPixelsF(double tenths, double zoom)
{
    return tenths * ScreenDpi / PageUnits::PerInch * Scale(zoom);
}

// Rounding drops up to half a pixel, so converting back with FromPixels need not return the same
// page units. Use ToPixelsF where distances are added up.
int ToPixels(double tenths, double zoom) { return int(std::lround(ToPixelsF(tenths, zoom))); }

// The zoom affects Pixels alone; the other units measure paper. FromUnits mirrors each case, so a
// change to one must be made in both.
double ToUnits(double tenths, QuickRpt::TQRUnit unit, double zoom, bool vertical)
{
    switch (unit) {
    case QuickRpt::MM:
        return tenths / PageUnits::PerMillimetre;
    case QuickRpt::Inches:
        return tenths / PageUnits::PerInch;
    case QuickRpt::Pixels:
        return ToPixelsF(tenths, zoom);
    case QuickRpt::Characters:
        // A character cell is a tenth of an inch wide and a sixth of an inch high, whatever the
        // font.
        return tenths / (PageUnits::PerInch / (vertical ? 6.0 : 10.0));
    case QuickRpt::Native:
        return tenths;
    }
    return tenths;
}

double FromUnits(double value, QuickRpt::TQRUnit unit, double zoom, bool vertical)
{
    switch (unit) {
    case QuickRpt::MM:
        return value * PageUnits::PerMillimetre;
    case QuickRpt::Inches:
        return value * PageUnits::PerInch;
    case QuickRpt::Pixels:
        return FromPixels(value, zoom);
    case QuickRpt::Characters:
        return value * (PageUnits::PerInch / (vertical ? 6.0 : 10.0));
    case QuickRpt::Native:
        return value;
    }
    return value;
}

// The sign of Height is dropped, so -13 and 13 at 96 an inch both give 9.75 points. A missing font
// or a zero height gives 10 points.
double FontPoints(const TFont* font)
{
    if (!font)
        return 10.0;
    const int ppi = font->PixelsPerInch() > 0 ? font->PixelsPerInch() : 96;
    const double points = std::abs(double(font->Height())) * 72.0 / ppi;
    return points > 0 ? points : 10.0;
}

TPageFont PageFont(const TFont* font)
{
    TPageFont f;
    if (!font)
        return f;
    f.Family = font->Name();
    f.Size = FontPoints(font);
    const TFontStyles style = font->Style();
    f.Bold = style.testFlag(fsBold);
    f.Italic = style.testFlag(fsItalic);
    f.Underline = style.testFlag(fsUnderline);
    f.StrikeOut = style.testFlag(fsStrikeOut);
    return f;
}

QRgb FontColor(const TFont* font)
{
    // Without a font the text is opaque black; the leading ff is the alpha byte.
    if (!font)
        return 0xff000000;
    return ToQColor(font->Color()).rgba();
}

double TextWidth(const TFont* font, const QString& text)
{
    return TQRTextLayout::TextWidth(PageFont(font), text);
}

double TextHeight(const TFont* font, const QString& text, double wrapWidth)
{
    // The last argument turns wrapping on. With a width of 0 it is off, and only the text's own
    // lines count.
    return TQRTextLayout::Measure(PageFont(font), text, wrapWidth, wrapWidth > 0).height();
}

double LineHeight(const TFont* font) { return TQRTextLayout::LineHeight(PageFont(font)); }

}
