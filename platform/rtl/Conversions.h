// Conversions between numbers and text in the class library's forms. Layer: platform/rtl.
// Integer texts may carry blanks in front (not behind), a sign, and "$" or "0x" for hexadecimal.
#pragma once

#include "platform/rtl/FloatFormat.h"

#include <QString>

QString IntToStr(qint64 value);
// Upper-case hexadecimal, zero-padded to at least digits characters.
QString IntToHex(qint64 value, int digits);

// Raises EConvertError "'%s' is not a valid integer value" for a text that is not a 32-bit integer.
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
bool TryStrToInt(const QString& text, int& value);
qint64 StrToInt64(const QString& text);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);
bool TryStrToInt64(const QString& text, qint64& value);

// Decimal point ".", optional exponent, blanks around allowed; no thousand separators, no "INF"
// or "NAN". Raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(const QString& text);
double StrToFloatDef(const QString& text, double defaultValue);
bool TryStrToFloat(const QString& text, double& value);

// "True"/"False"; StrToBool also takes, in any case and with blanks around, "T"/"F", "Yes"/"No",
// "Y"/"N" and numbers in StrToFloat's form (0 is false, any other number true).
QString BoolToStr(bool value, bool useBoolStrings = true);
bool StrToBool(const QString& text);
bool StrToBoolDef(const QString& text, bool defaultValue);
bool TryStrToBool(const QString& text, bool& value);
