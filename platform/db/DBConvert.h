// What the data sets add to the runtime library's conversions: Null, the variant-to-text
// conversion, the ISO and short-date texts that rows and filters carry, and the row store's naive
// date stamps. Layer: platform/db.
//
// A Null value is an invalid QVariant. Numbers, Booleans and dates become text through the
// runtime library (FloatToStr, BoolToStr, DateToStr, ...), so they follow the workstation's
// notation.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace DBConvert {

inline bool IsNull(const QVariant& v) { return !v.isValid() || v.typeId() == QMetaType::Nullptr; }

// The platform's variant-to-text conversion: integers in decimal, floats with up to 15
// significant digits, Booleans "True"/"False", dates, times and date-times as DateToStr,
// TimeToStr and DateTimeToStr; Null and invalid dates give empty text.
QString VarToStr(const QVariant& v);

// Dates year first with "/", "-" or "." between (the short date format under either company
// separator) or as eight digits, an optional time with am/pm, and ISO forms
// (1994-09-14T10:20:30.5).
bool TryStrToDateTime(QStringView text, QDateTime& value);
bool TryStrToDate(QStringView text, QDate& value);
bool TryStrToTime(QStringView text, QTime& value);

// Naive date-time values, the way the row store keeps them: the Julian day times 86 400 000
// plus the milliseconds of the day, so no time zone or daylight saving ever shifts them.
qint64 DateTimeToStamp(const QDateTime& value);
QDateTime StampToDateTime(qint64 stamp);
qint64 DateToStamp(const QDate& date);
QDate StampToDate(qint64 stamp);

}
