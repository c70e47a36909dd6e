// Conversions between field values and text, as the data sets and their filters make them.
// Layer: platform/db.
//
// A Null value is an invalid QVariant. Dates are shown with the short date format
// "yyyy/mm/dd" and times with "hh:nn:ss"; numbers with "." as the decimal separator.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace DBConvert {

inline bool IsNull(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

// The platform's variant-to-text conversion: integers in decimal, floats with up to 15
// significant digits, Booleans "True"/"False", dates, times and date-times as DateToStr,
// TimeToStr and DateTimeToStr; Null gives empty text.
QString VarToStr(const QVariant& v);
QString FloatToStr(double value);
QString DateToStr(const QDate& date);
QString TimeToStr(const QTime& time);
// Date and time; the time is left off at midnight.
QString DateTimeToStr(const QDateTime& dateTime);

bool TryStrToInt64(QStringView text, qint64& value);
bool TryStrToFloat(QStringView text, double& value);
// Accepts the short date format with an optional time, and ISO forms (1994-09-14T10:20:30.5).
bool TryStrToDateTime(QStringView text, QDateTime& value);
bool TryStrToDate(QStringView text, QDate& value);
bool TryStrToTime(QStringView text, QTime& value);
// "True"/"False" without regard to case, "T"/"F", "Y"/"N", "1"/"0", "-1".
bool TryStrToBool(QStringView text, bool& value);

// The class library's number pictures: "0" and "#" digits, "." decimal point, "," thousands,
// "E+"/"E-" exponents, quoted literals, and up to three ";"-separated sections
// (positive;negative;zero). An empty format gives FloatToStr.
QString FormatFloat(const QString& format, double value);
// Date pictures: yyyy yy mm m dd d hh h nn n ss s zzz ampm am/pm c ddddd tt, "/" and ":" and
// quoted literals. An empty format gives DateTimeToStr.
QString FormatDateTime(const QString& format, const QDateTime& value);

// Naive date-time values, the way the row store keeps them: the Julian day times 86 400 000
// plus the milliseconds of the day, so no time zone or daylight saving ever shifts them.
qint64 DateTimeToStamp(const QDateTime& value);
QDateTime StampToDateTime(qint64 stamp);
qint64 DateToStamp(const QDate& date);
QDate StampToDate(qint64 stamp);

}
