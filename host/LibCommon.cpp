// The text, number and date helpers. Layer: host.
#include "host/LibCommon.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TextFunctions.h"

#include <cmath>

// Splits delimited text into fields, rounds numbers by way of their decimal text, and turns dates
// from entered to stored to shown form. GetToken and TokenCount consume a copy of the text through
// CutToken, which shortens its argument in place, and RoundDecimal rests on TruncDecimal, so a
// change to either helper reaches its callers. The functions keep no state between calls.
QString CutToken(QString& text, const QString& separator)
{
    // An empty separator counts as not found: indexOf would answer 0, the text would never get
    // shorter and TokenCount would not end.
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    QString head;
    if (p < 0) {
        head = text;
        text.clear();
    } else {
        head = text.left(p);
        text = text.mid(p + separator.size());
    }
    return head;
}

QString GetToken(const QString& text, const QString& separator, int n)
{
    QString rest = text;
    for (int field = 1;; ++field) {
        // Noted before the cut, because CutToken empties the rest at the last field. It ends the
        // loop when n is below 1 or past the last field.
        const bool last = separator.isEmpty() || !rest.contains(separator);
        const QString head = CutToken(rest, separator);
        if (field == n)
            return head;
        if (last)
            return QString();
    }
}

int TokenCount(const QString& text, const QString& separator)
{
    QString rest = text;
    int count = 0;
    while (!rest.isEmpty()) {
        CutToken(rest, separator);
        ++count;
    }
    return count;
}

qint64 TruncDecimal(double value)
{
    // The rounded text absorbs binary error: 1.005 * 100 + 0.5 lies just under 101, prints as
    // 101.000 and gives 101, where a cast would give 100.
    const QString text = Format(QStringLiteral("%.3f"), value);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? text : text.left(dot);
    // The count includes a minus sign; nine characters or fewer fit in 32 bits.
    if (whole.size() > 9)
        return StrToInt64(whole);
    return StrToIntDef(whole, 0);
}

double RoundDecimal(int digits, double value)
{
    const double factor = std::pow(10.0, digits);
    const qint64 whole
        = value >= 0 ? TruncDecimal(value * factor + 0.5) : TruncDecimal(value * factor - 0.5);
    const double result = double(whole) / factor;
    return std::fabs(result) < 0.00001 ? 0.0 : result;
}

QString DateTextToStorage(const QString& text, bool roc)
{
    QString cleaned = text;
    cleaned.remove(QLatin1Char('/'));
    cleaned.remove(QLatin1Char('-'));
    cleaned = Trim(cleaned);
    if (cleaned.isEmpty())
        return QString();
    try {
        int yearDigits = 4;
        int offset = 0;
        if (roc) {
            // With the flag set, a text of one or two digits is a whole year: "95" gives 95 + 1911
            // = 2006.
            yearDigits = cleaned.size() <= 2 ? int(cleaned.size()) : 3;
            offset = 1911;
        }
        // The zeros fill a short year from the right, so "20" without the flag becomes 2000.
        const int year
            = StrToIntDef(QString(cleaned + QStringLiteral("0000")).left(yearDigits), 0) + offset;
        QString result = Format(QStringLiteral("%.4d"), year);
        for (qsizetype i = yearDigits; i < cleaned.size(); ++i) {
            const QChar c = cleaned.at(i);
            result += c.unicode() >= u'0' && c.unicode() <= u'9' ? c : QChar(u'0');
        }
        return result;
    } catch (const Exception&) {
        return cleaned;
    }
}

QString DateStorageToText(const QString& stored, bool roc, const QString& separator)
{
    const QString trimmed = Trim(stored);
    if (trimmed.size() <= 3)
        return trimmed;
    // The padding makes missing parts read as zero: "202303" gives month 3 and day 0, so the day
    // test fails and the month form is used.
    const QString padded = trimmed + QStringLiteral("00000000");
    int year = StrToIntDef(padded.mid(0, 4), -1);
    const int month = StrToIntDef(padded.mid(4, 2), -1);
    const int day = StrToIntDef(padded.mid(6, 2), -1);
    int digits = 4;
    if (roc) {
        year -= 1911;
        digits = 3;
    }
    // The precision pads the year with zeros: 2006 with the flag is 95 and shows as "095".
    if (day > 0)
        return Format(
            QStringLiteral("%.*d%s%.2d%s%.2d"), digits, year, separator, month, separator, day);
    if (month > 0)
        return Format(QStringLiteral("%.*d%s%.2d"), digits, year, separator, month);
    if (year > 0)
        return Format(QStringLiteral("%.*d"), digits, year);
    return trimmed;
}

namespace {

// A text of decimal digits only, as a number; -1 otherwise.
int Digits(const QString& text)
{
    if (text.isEmpty())
        return -1;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return -1;
    }
    return text.toInt();
}

}

bool IsValidDateText(const QString& text, int expectedLength)
{
    if (text.size() != expectedLength)
        return false;
    QString full;
    switch (text.size()) {
    case 0:
        return true;
    case 4:
        // Short forms are completed to a first day so that one calendar check serves all lengths:
        // "202313" becomes 20231301 and fails on its month.
        full = text + QStringLiteral("0101");
        break;
    case 6:
        full = text + QStringLiteral("01");
        break;
    case 8:
        full = text;
        break;
    default:
        return false;
    }
    return IsValidDate(Digits(full.mid(0, 4)), Digits(full.mid(4, 2)), Digits(full.mid(6, 2)));
}

bool IsValidTimeText(const QString& text)
{
    if (text.isEmpty())
        return true;
    if (text.size() < 4 || text.left(4).contains(QLatin1Char(' ')))
        return false;
    const int hours = StrToIntDef(text.mid(0, 2), 0);
    const int minutes = StrToIntDef(text.mid(2, 2), 0);
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}
