// What the data sets add to the runtime library's conversions. Layer: platform/db.
#include "platform/db/DBConvert.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateTime.h"

namespace {

// Turns variants into text, text into dates and times, and dates into whole millisecond stamps.
// The two Part parsers read from a position and advance it, so the TryStr functions can chain them
// and judge what is left over. Those functions trim the text first and write their result only on
// success.
constexpr qint64 MsPerDay = 86400000;

// Reads up to maxDigits digits at pos; false when there is none.
bool ReadNumber(QStringView s, qsizetype& pos, int maxDigits, int& out)
{
    int n = 0;
    int digits = 0;
    // The digit limit splits numbers that run together: "19940914" read with limits 4, 2 and 2
    // gives 1994, 9 and 14.
    while (pos < s.size() && digits < maxDigits && s[pos].isDigit()) {
        n = n * 10 + s[pos].digitValue();
        ++pos;
        ++digits;
    }
    out = n;
    return digits > 0;
}

bool ParseTimePart(QStringView s, qsizetype& pos, QTime& time)
{
    int h = 0, m = 0, sec = 0, ms = 0;
    if (!ReadNumber(s, pos, 2, h))
        return false;
    if (pos >= s.size() || s[pos] != u':')
        return false;
    ++pos;
    if (!ReadNumber(s, pos, 2, m))
        return false;
    if (pos < s.size() && s[pos] == u':') {
        ++pos;
        if (!ReadNumber(s, pos, 2, sec))
            return false;
        if (pos < s.size() && (s[pos] == u'.' || s[pos] == u',')) {
            ++pos;
            const qsizetype start = pos;
            int frac = 0;
            // Nine digits still fit an int. The loops below scale them to milliseconds and the
            // cast cuts the rest: ".5" becomes 500 and ".1239" becomes 123. A point with no digits
            // after it counts as zero.
            ReadNumber(s, pos, 9, frac);
            const qsizetype digits = pos - start;
            double scaled = frac;
            for (qsizetype i = digits; i < 3; ++i)
                scaled *= 10;
            for (qsizetype i = 3; i < digits; ++i)
                scaled /= 10;
            ms = int(scaled);
        }
    }
    qsizetype p = pos;
    while (p < s.size() && s[p] == u' ')
        ++p;
    // Spaces are consumed only when a marker follows them; otherwise pos stays right after the
    // time.
    if (p + 1 < s.size()
        && (s.mid(p, 2).compare(u"PM", Qt::CaseInsensitive) == 0
            || s.mid(p, 2).compare(u"AM", Qt::CaseInsensitive) == 0)) {
        const bool pm = s[p].toUpper() == u'P';
        // Twelve counts as zero before the afternoon's 12 is added: "12:30 AM" is 0:30, "12:30 PM"
        // is 12:30 and "1:05 PM" is 13:05. "13:00 PM" gives hour 25, which QTime rejects below.
        if (h == 12)
            h = 0;
        if (pm)
            h += 12;
        pos = p + 2;
    }
    time = QTime(h, m, sec, ms);
    return time.isValid();
}

bool ParseDatePart(QStringView s, qsizetype& pos, QDate& date)
{
    int y = 0, m = 0, d = 0;
    const qsizetype start = pos;
    if (!ReadNumber(s, pos, 4, y))
        return false;
    if (pos - start == 4 && (pos >= s.size() || s[pos].isDigit() || s[pos] == u'T')) {
        // Compact yyyymmdd.
        if (!ReadNumber(s, pos, 2, m) || !ReadNumber(s, pos, 2, d))
            return false;
    } else {
        auto separator = [&] {
            if (pos >= s.size() || (s[pos] != u'/' && s[pos] != u'-' && s[pos] != u'.'))
                return false;
            ++pos;
            return true;
        };
        if (!separator() || !ReadNumber(s, pos, 2, m) || !separator() || !ReadNumber(s, pos, 4, d))
            return false;
    }
    date = QDate(y, m, d);
    return date.isValid();
}

}

namespace DBConvert {

QString VarToStr(const QVariant& v)
{
    if (IsNull(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return BoolToStr(v.toBool());
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    // A QVariant that holds an invalid QDate is itself valid, so IsNull lets it through and the
    // date must be tested here. The same goes for the next two cases.
    case QMetaType::QDate: {
        const QDate date = v.toDate();
        return date.isValid() ? DateToStr(date) : QString();
    }
    case QMetaType::QTime: {
        const QTime time = v.toTime();
        return time.isValid() ? TimeToStr(time) : QString();
    }
    case QMetaType::QDateTime: {
        const QDateTime dateTime = v.toDateTime();
        return dateTime.isValid() ? DateTimeToStr(dateTime) : QString();
    }
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
    // Items are converted recursively, and a Null item leaves an empty place: 1, Null, 3 gives
    // "1,,3".
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant& item : v.toList())
            parts << VarToStr(item);
        return parts.join(u',');
    }
    default:
        return v.toString();
    }
}

bool TryStrToDate(QStringView text, QDate& value)
{
    text = text.trimmed();
    qsizetype pos = 0;
    QDate d;
    if (!ParseDatePart(text, pos, d) || pos != text.size())
        return false;
    value = d;
    return true;
}

bool TryStrToTime(QStringView text, QTime& value)
{
    text = text.trimmed();
    qsizetype pos = 0;
    QTime t;
    if (!ParseTimePart(text, pos, t) || pos != text.size())
        return false;
    value = t;
    return true;
}

bool TryStrToDateTime(QStringView text, QDateTime& value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    qsizetype pos = 0;
    QDate d;
    if (!ParseDatePart(text, pos, d)) {
        QTime t;
        // The failed date attempt may have moved pos: "10:20" is read as year 10 before the
        // separator test fails.
        pos = 0;
        if (!ParseTimePart(text, pos, t) || pos != text.size())
            return false;
        // A time alone is placed on 30 December 1899, the day that TDateTime counts as zero.
        value = QDateTime(QDate(1899, 12, 30), t);
        return true;
    }
    // A date without a time means midnight. A "T" with nothing after it fails, because a time must
    // follow.
    QTime t(0, 0);
    if (pos < text.size()) {
        if (text[pos] != u'T' && text[pos] != u' ')
            return false;
        while (pos < text.size() && (text[pos] == u'T' || text[pos] == u' '))
            ++pos;
        if (!ParseTimePart(text, pos, t))
            return false;
        // A time-zone suffix is accepted and ignored: values are kept as written.
        if (pos < text.size() && (text[pos] == u'Z' || text[pos] == u'+' || text[pos] == u'-'))
            pos = text.size();
        if (pos != text.size())
            return false;
    }
    value = QDateTime(d, t);
    return true;
}

// ---- naive stamps ----

qint64 DateToStamp(const QDate& date) { return date.toJulianDay() * MsPerDay; }

QDate StampToDate(qint64 stamp) { return QDate::fromJulianDay(stamp / MsPerDay); }

qint64 DateTimeToStamp(const QDateTime& value)
{
    return value.date().toJulianDay() * MsPerDay + value.time().msecsSinceStartOfDay();
}

QDateTime StampToDateTime(qint64 stamp)
{
    // The quotient is the Julian day and the remainder the time of day, at most 86 399 999, so the
    // cast to int cannot overflow. The stamp must not be negative, or the remainder would be no
    // time of day.
    return QDateTime(QDate::fromJulianDay(stamp / MsPerDay),
        QTime::fromMSecsSinceStartOfDay(int(stamp % MsPerDay)));
}

}
