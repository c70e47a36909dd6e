// Dates and times as the class library keeps them: TDateTime is days since 1899-12-30, the
// fraction the time of day. Encoding, decoding, the clock and FormatDateTime. Layer: platform/rtl.
#pragma once

#include <QDateTime>
#include <QString>

using TDateTime = double;

// Raise EConvertError "Invalid argument to date encode" / "... time encode" for impossible values.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);
bool TryEncodeDate(int year, int month, int day, TDateTime& value);
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value);
bool IsValidDate(int year, int month, int day);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

TDateTime Now();
TDateTime Date(); // today, no time part

QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime& value);

// The class library's date patterns, letters in any case: y yy yyyy, m mm mmm mmmm (minutes when
// right after an hour), d dd ddd dddd ddddd (short date) dddddd (long date), h hh, n nn, s ss,
// z zzz, t (short time) tt (long time), c, am/pm a/p ampm (12-hour clock), "/" and ":" the
// separators, '...' and "..." literal. Example: "YYYY-MM-DD hh:nn:ss" -> "2023-03-05 14:07:09".
QString FormatDateTime(const QString& format, TDateTime value);
QString FormatDateTime(const QString& format, const QDateTime& value);

// The short date format ("ddddd"), the long time format ("tt"), and both ("c": the time is left off
// at midnight), with the workstation's separators.
QString DateToStr(TDateTime value);
QString DateToStr(const QDate& date);
QString TimeToStr(TDateTime value);
QString TimeToStr(const QTime& time);
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(const QDateTime& value);
