// Dates and times as the class library keeps them, and FormatDateTime. Layer: platform/rtl.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <cmath>

namespace {

// Converts between calendar values, QDateTime and TDateTime day numbers, and writes dates and
// times as text by letter patterns. Reading a TDateTime goes through Split, which yields whole
// days from Epoch and milliseconds of the day; the encoding functions build the number the other
// way. The text functions reduce their value to a QDate and a QTime and hand both to a
// TDateFormatter. Its Run walks the pattern from left to right and calls itself for letters that
// stand for a whole configured format, taking names, separators and those formats from
// FormatSettings().
const QDate Epoch(1899, 12, 30);
constexpr double MillisecondsPerDay = 86400000.0;

// Splits a TDateTime into whole days and milliseconds of the day. Before the epoch the
// class library keeps the time as a positive fraction after the minus sign.
void Split(TDateTime value, qint64& days, qint64& milliseconds)
{
    days = qint64(std::trunc(value));
    const double fraction = std::fabs(value - double(days));
    milliseconds = qint64(std::llround(fraction * MillisecondsPerDay));
    // Rounding can reach a full day: 1.9999999999 gives 86400000 ms, which is carried into day 2
    // at 0 ms. Callers rely on the milliseconds staying below a day, because QTime has no value
    // for 24:00.
    if (milliseconds >= qint64(MillisecondsPerDay)) {
        milliseconds -= qint64(MillisecondsPerDay);
        days += value < 0 ? -1 : 1;
    }
}

// The width is a minimum: a number with more digits is written whole, not cut.
QString Padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

class TDateFormatter {
public:
    // A date and a time of day, never a moment: no time zone may shift what is shown.
    TDateFormatter(const QDate& date, const QTime& time)
        : FDate(date)
        , FTime(time)
    {
    }

    // Every branch of the loop must move i past the text it handled, or the loop does not end. The
    // depth counts nested calls: a configured format may itself contain "ddddd", "t" or "c", so
    // from depth 2 on these patterns are skipped and write nothing.
    QString Run(const QString& format, int depth = 0)
    {
        QString out;
        const TFormatSettings& fs = FormatSettings();
        // The clock is settled before the loop because the marker usually follows the hour, as in
        // "h:nn am/pm". A nested Run looks only at its own format, so a marker in the outer one
        // does not reach it.
        const bool twelveHour = UsesTwelveHour(format);
        const QDate& date = FDate;
        const QTime& time = FTime;
        QChar lastToken;
        const qsizetype n = format.size();
        qsizetype i = 0;
        // Measures the run of one letter in either case from i and moves i behind it: at "YyYy-MM"
        // it returns 4 and leaves i on the "-".
        auto count = [&](QChar letter) {
            qsizetype j = i;
            while (j < n && format.at(j).toUpper() == letter)
                ++j;
            const int c = int(j - i);
            i = j;
            return c;
        };
        while (i < n) {
            const QChar c = format.at(i);
            const QChar letter = c.toUpper();
            // Quoted text is copied without its quotes, and the other kind of quote may stand
            // inside it. Without a closing quote the rest of the format is literal.
            if (c == u'\'' || c == u'"') {
                const qsizetype end = format.indexOf(c, i + 1);
                out += format.mid(i + 1, (end < 0 ? n : end) - i - 1);
                i = end < 0 ? n : end + 1;
                continue;
            }
            if (c == u'/') {
                out += fs.DateSeparator;
                ++i;
                continue;
            }
            if (c == u':') {
                out += fs.TimeSeparator;
                ++i;
                continue;
            }
            // Every letter is remembered, a pattern or not; "m" right after an hour is minutes.
            QChar token = letter;
            if (letter >= u'A' && letter <= u'Z') {
                // Separators and quoted text leave lastToken alone, so in "hh:mm" the "mm" still
                // follows an hour. It is then remembered as N, which makes the second "mm" of
                // "hh:mm mm" the month again. The cases below count the letter, not the token: the
                // text holds "m", so counting "N" would give 0 and i would stand still.
                if (letter == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            if (token == u'A') {
                const QString rest = format.mid(i);
                const bool pm = time.hour() >= 12;
                // The word is cut out of the format itself and so keeps its case: at 14:00 "AM/PM"
                // writes "PM" and "am/pm" writes "pm". Only "ampm" takes the configured strings.
                if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                    const QString word = pm ? rest.mid(3, 2) : rest.left(2);
                    out += word;
                    i += 5;
                } else if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                    out += pm ? rest.mid(2, 1) : rest.left(1);
                    i += 3;
                } else if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                    out += pm ? fs.TimePMString : fs.TimeAMString;
                    i += 4;
                } else {
                    out += c;
                    ++i;
                }
                continue;
            }
            switch (token.unicode()) {
            // One or two letters give the year within its century, 2023 as "23"; three or more
            // give at least four digits.
            case u'Y': {
                const int k = count(letter);
                out += k <= 2 ? Padded(date.year() % 100, 2) : Padded(date.year(), 4);
                break;
            }
            case u'M': {
                const int k = count(letter);
                if (k <= 2)
                    out += Padded(date.month(), k);
                else if (k == 3)
                    out += fs.ShortMonthNames.value(date.month() - 1);
                else
                    out += fs.LongMonthNames.value(date.month() - 1);
                break;
            }
            // Qt numbers the days from Monday as 1 to Sunday as 7, and the remainder by 7 turns
            // Sunday into 0, so the lists of day names have to begin with Sunday.
            case u'D': {
                const int k = count(letter);
                if (k <= 2)
                    out += Padded(date.day(), k);
                else if (k == 3)
                    out += fs.ShortDayNames.value(date.dayOfWeek() % 7);
                else if (k == 4)
                    out += fs.LongDayNames.value(date.dayOfWeek() % 7);
                else if (depth < 2)
                    out += Run(k == 5 ? fs.ShortDateFormat : fs.LongDateFormat, depth + 1);
                break;
            }
            case u'H': {
                const int k = count(letter);
                int hour = time.hour();
                // On the 12-hour clock 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHour) {
                    hour %= 12;
                    if (hour == 0)
                        hour = 12;
                }
                out += Padded(hour, qMin(k, 2));
                break;
            }
            case u'N':
                out += Padded(time.minute(), qMin(count(letter), 2));
                break;
            case u'S':
                out += Padded(time.second(), qMin(count(letter), 2));
                break;
            // One or two letters write the plain number and three or more pad it: 7 ms is "7" or
            // "007".
            case u'Z': {
                const int k = count(letter);
                out += k >= 3 ? Padded(time.msec(), 3) : QString::number(time.msec());
                break;
            }
            case u'T': {
                const int k = count(letter);
                if (depth < 2)
                    out += Run(k == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, depth + 1);
                break;
            }
            // The count is dropped and serves only to step over the run, so "cc" writes the date
            // and time once.
            case u'C': {
                count(letter);
                if (depth < 2) {
                    out += Run(fs.ShortDateFormat, depth + 1);
                    if (time != QTime(0, 0))
                        out += QLatin1Char(' ') + Run(fs.LongTimeFormat, depth + 1);
                }
                break;
            }
            default:
                out += c;
                ++i;
                continue;
            }
        }
        return out;
    }

private:
    // Quoted text is passed over in the same way as in Run, so a literal 'a/p' does not switch the
    // clock. Five characters are enough to hold the longest marker.
    static bool UsesTwelveHour(const QString& format)
    {
        QChar quote;
        for (qsizetype i = 0; i < format.size(); ++i) {
            const QChar c = format.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == u'\'' || c == u'"') {
                quote = c;
                continue;
            }
            const QString rest = format.mid(i, 5);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)
                || rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)
                || rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive))
                return true;
        }
        return false;
    }

    QDate FDate;
    QTime FTime;
};

}

bool IsValidDate(int year, int month, int day)
{
    // QDate accepts years outside 1 to 9999, so the range is tested separately.
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value)
{
    if (!IsValidDate(year, month, day))
        return false;
    // Day numbers count from Epoch, so 1900-01-01 becomes 2. On a refused date the caller's value
    // stays as it was.
    value = double(Epoch.daysTo(QDate(year, month, day)));
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime value = 0;
    if (!TryEncodeDate(year, month, day, value))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return value;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& value)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59
        || millisecond < 0 || millisecond > 999)
        return false;
    // The ranges above keep the result at 0 or more and below 1, so it can be added to a day
    // number from EncodeDate that is not negative. 06:00 is 21600000 ms, which gives 0.25.
    value = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / MillisecondsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    TDateTime value = 0;
    if (!TryEncodeTime(hour, minute, second, millisecond, value))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return value;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    qint64 days = 0;
    qint64 ms = 0;
    // DecodeTime rounds through the same Split, so a date and a time decoded from one value belong
    // together even where rounding carries into the next day.
    Split(value, days, ms);
    Epoch.addDays(days).getDate(&year, &month, &day);
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond)
{
    qint64 days = 0;
    qint64 ms = 0;
    Split(value, days, ms);
    hour = int(ms / 3600000);
    // For 14:07:09.007 ms is 50829007: 847 whole minutes leave 7 after the hours, and 50829 whole
    // seconds leave 9 after the minutes.
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    millisecond = int(ms % 1000);
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    qint64 days = 0;
    qint64 ms = 0;
    Split(value, days, ms);
    return QDateTime(Epoch.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime QDateTimeToDateTime(const QDateTime& value)
{
    const double days = double(Epoch.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / MillisecondsPerDay;
    // Before the epoch the fraction is subtracted, as Split takes it without its sign. Day -1 at
    // 06:00 becomes -1.25; adding would give -0.75, which Split reads as day 0 at 18:00.
    return days >= 0 ? days + fraction : days - fraction;
}

TDateTime Now() { return QDateTimeToDateTime(QDateTime::currentDateTime()); }

TDateTime Date() { return double(Epoch.daysTo(QDate::currentDate())); }

QString FormatDateTime(const QString& format, const QDateTime& value)
{
    TDateFormatter formatter(value.date(), value.time());
    return formatter.Run(format.isEmpty() ? QStringLiteral("c") : format);
}

QString FormatDateTime(const QString& format, TDateTime value)
{
    return FormatDateTime(format, DateTimeToQDateTime(value));
}

QString DateToStr(const QDate& date)
{
    return TDateFormatter(date, QTime(0, 0)).Run(FormatSettings().ShortDateFormat);
}

QString DateToStr(TDateTime value) { return DateToStr(DateTimeToQDateTime(value).date()); }

QString TimeToStr(const QTime& time)
{
    // Epoch only fills the date's place; a date letter in the long time format would show that
    // day.
    return TDateFormatter(Epoch, time).Run(FormatSettings().LongTimeFormat);
}

QString TimeToStr(TDateTime value) { return TimeToStr(DateTimeToQDateTime(value).time()); }

QString DateTimeToStr(const QDateTime& value) { return FormatDateTime(QString(), value); }

QString DateTimeToStr(TDateTime value) { return DateTimeToStr(DateTimeToQDateTime(value)); }
