// Conversions between the engine's page units (tenths of a millimetre), screen pixels at a
// zoom, and the report's measuring units; fonts as the page store keeps them, and text measuring
// in page units. Layer: platform/report.
#pragma once

#include "platform/report/engine/QRTypes.h"
#include "platform/report/pages/TQRPageItem.h"

#include <QString>

class TFont;

namespace QRUnits {

// Controls stand on the report at 96 pixels an inch times Zoom / 100.
constexpr double ScreenDpi = 96.0;

// Page units (tenths of a millimetre) of a pixel distance at a zoom in percent.
double FromPixels(double pixels, double zoom);
// The pixel distance of page units at a zoom, rounded to the nearest pixel.
int ToPixels(double tenths, double zoom);
// The same without rounding.
double ToPixelsF(double tenths, double zoom);

// Measuring units: MM, Inches, Pixels (96 an inch times zoom / 100), Characters (10 an inch
// across, 6 an inch down) and Native (page units themselves). `vertical` picks the axis.
double ToUnits(double tenths, QuickRpt::TQRUnit unit, double zoom, bool vertical = false);
double FromUnits(double value, QuickRpt::TQRUnit unit, double zoom, bool vertical = false);

// A control font as the page store keeps it: its height in pixels at the font's pixels per inch
// becomes points (Height -21 at 96 an inch is 15.75 points).
TPageFont PageFont(const TFont* font);
// The point size the engine prints a font with.
double FontPoints(const TFont* font);
// The text colour of a font (system colours resolved).
QRgb FontColor(const TFont* font);

// Text measured in page units (tenths of a millimetre), with the one text layout every output
// uses. TextWidth is the advance of one line (the letter "W" gives the width of a W); TextHeight
// the height of the text's lines, broken at `wrapWidth` when it is above 0.
double TextWidth(const TFont* font, const QString& text);
double TextHeight(const TFont* font, const QString& text, double wrapWidth = 0);
// The height of one line of the font.
double LineHeight(const TFont* font);

}
