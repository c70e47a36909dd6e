// The text, number and date helpers the data module and the forms share. Layer: host.
// Stored dates are eight digits YYYYMMDD; shown dates may count years of the Republic of China
// calendar (year - 1911) when the ROC flag is set.
#pragma once

#include <QString>
#include <QVariant>

// The text up to the first separator; text keeps what follows the separator. Without a
// separator the head is the whole text and text becomes empty.
QString CutToken(QString& text, const QString& separator);
// Field n (counted from 1) of the text; empty when the text has fewer fields.
// "a;b;c": field 2 is "b", field 3 "c", field 4 empty; "a;;c": field 2 is empty.
QString GetToken(const QString& text, const QString& separator, int n);
// The number of CutToken calls that empty the text: "a;b" and "a;b;" both count 2, "" 0.
int TokenCount(const QString& text, const QString& separator);

// The integer part of the number's three-decimal text, so 2.9996 gives 3. A part longer than
// nine characters is read as a 64-bit integer (EConvertError when invalid), a shorter one as
// a 32-bit integer with 0 for an invalid text.
qint64 TruncDecimal(double value);
// Rounds half away from zero to that many decimals (1.005 -> 1.01, -2.5 -> -3); results below
// 0.00001 in size become 0.
double RoundDecimal(int digits, double value);

// An entered date ("2023-03-05", or "112/03/05" with the ROC flag) to "20230305".
QString DateTextToStorage(const QString& text, bool roc);
// A stored date to its display text: "20230305" -> "2023/03/05" ("112/03/05" with the ROC
// flag), "202303" -> "2023/03", "2023" -> "2023"; texts of up to three characters unchanged.
QString DateStorageToText(const QString& stored, bool roc, const QString& separator);
// Whether the text is a real date YYYY (length 4), YYYYMM (6) or YYYYMMDD (8) of exactly the
// expected length; an empty text with length 0 is valid.
bool IsValidDateText(const QString& text, int expectedLength);
// Whether the text is a real time HHMM; empty is valid, a blank in the first four characters
// or a text shorter than four characters is not.
bool IsValidTimeText(const QString& text);

template <class T> T ChooseValue(bool condition, const T& ifTrue, const T& ifFalse)
{
    return condition ? ifTrue : ifFalse;
}
inline QString ChooseValue(bool condition, const QString& ifTrue, const QString& ifFalse)
{
    return condition ? ifTrue : ifFalse;
}
