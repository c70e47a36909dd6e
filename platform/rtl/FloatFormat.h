// Floating-point to text in the class library's forms: FloatToStr, FloatToStrF, FormatFloat.
// Layer: platform/rtl. Rounding is half away from zero on the decimal digits of the value.
#pragma once

#include <QString>

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// ffGeneral: shortest of fixed and scientific with precision significant digits, scientific when
// the number needs more integer digits than the precision or is below 0.0001;
// ffExponent: "d.dddE+ddd" with precision significant digits and at least digits exponent digits;
// ffFixed: digits decimals; ffNumber: as ffFixed with thousand separators.
// "NAN", "INF" and "-INF" for values that are not finite.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
// General form with 15 significant digits: 0.1 -> "0.1", 1e15 -> "1E15", 1/3 ->
// "0.333333333333333".
QString FloatToStr(double value);
// Picture formats: "0" digit, "#" optional digit, "." decimal point, "," thousands, "E+00"
// scientific, '...' or "..." literal text, up to three sections "positive;negative;zero".
QString FormatFloat(const QString& format, double value);
