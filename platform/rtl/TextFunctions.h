// Text functions of the class library: trimming, comparing, quoting. Layer: platform/rtl.
#pragma once

#include <QString>

// Remove the characters up to and including the blank (controls and " ") at the ends.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

// Compare without regard to letter case.
bool SameText(const QString& a, const QString& b);
int CompareText(const QString& a, const QString& b);
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);

// The text in single quotes with each inner single quote doubled: the one way a value is put
// into an SQL literal. QuotedStr("O'Neil") is "'O''Neil'".
QString QuotedStr(const QString& text);
// Undoes QuotedStr: a text starting with the quote loses the quotes and its doubled quotes
// become single; any other text comes back unchanged.
QString DequotedStr(const QString& text, QChar quote = u'\'');
