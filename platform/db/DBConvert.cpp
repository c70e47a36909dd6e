// Conversions between field values and text. Layer: platform/db.
#include "platform/db/DBConvert.h"

#include <QList>

#include <cmath>
#include <limits>

namespace DBConvert {

namespace {

constexpr qint64 MsPerDay = 86400000;

QString TwoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

}

QString FloatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    // "1e+20" -> "1E20", "1.5e-07" -> "1.5E-7": the class library's exponent form.
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    bool negative = exponent.startsWith(u'-');
    if (exponent.startsWith(u'+') || negative)
        exponent.remove(0, 1);
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return mantissa + u'E' + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString DateToStr(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return QString::number(date.year()).rightJustified(4, u'0') + u'/' + TwoDigits(date.month()) + u'/'
        + TwoDigits(date.day());
}

QString TimeToStr(const QTime& time)
{
    if (!time.isValid())
        return QString();
    return TwoDigits(time.hour()) + u':' + TwoDigits(time.minute()) + u':' + TwoDigits(time.second());
}

QString DateTimeToStr(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QTime t = dateTime.time();
    if (t == QTime(0, 0))
        return DateToStr(dateTime.date());
    return DateToStr(dateTime.date()) + u' ' + TimeToStr(t);
}

QString VarToStr(const QVariant& v)
{
    if (IsNull(v))
        return QString();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble());
    case QMetaType::QDate:
        return DateToStr(v.toDate());
    case QMetaType::QTime:
        return TimeToStr(v.toTime());
    case QMetaType::QDateTime:
        return DateTimeToStr(v.toDateTime());
    case QMetaType::QByteArray:
        return QString::fromLatin1(v.toByteArray());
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

bool TryStrToInt64(QStringView text, qint64& value)
{
    text = text.trimmed();
    if (text.startsWith(u'+'))
        text = text.mid(1);
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (ok)
        value = v;
    return ok;
}

bool TryStrToFloat(QStringView text, double& value)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    bool ok = false;
    double v = text.toDouble(&ok);
    if (!ok) {
        // Thousands separators are allowed when typed ("1,234.5").
        QString plain = text.toString();
        plain.remove(u',');
        v = plain.toDouble(&ok);
    }
    if (ok)
        value = v;
    return ok;
}

namespace {

// Reads up to maxDigits digits at pos; false when there is none.
bool ReadNumber(QStringView s, qsizetype& pos, int maxDigits, int& out)
{
    int n = 0;
    int digits = 0;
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
    if (p + 1 < s.size() && (s.mid(p, 2).compare(u"PM", Qt::CaseInsensitive) == 0
                                || s.mid(p, 2).compare(u"AM", Qt::CaseInsensitive) == 0)) {
        const bool pm = s[p].toUpper() == u'P';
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
        if (pos >= s.size() || (s[pos] != u'/' && s[pos] != u'-' && s[pos] != u'.'))
            return false;
        ++pos;
        if (!ReadNumber(s, pos, 2, m))
            return false;
        if (pos >= s.size() || (s[pos] != u'/' && s[pos] != u'-' && s[pos] != u'.'))
            return false;
        ++pos;
        if (!ReadNumber(s, pos, 4, d))
            return false;
    }
    date = QDate(y, m, d);
    return date.isValid();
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
        pos = 0;
        if (!ParseTimePart(text, pos, t) || pos != text.size())
            return false;
        value = QDateTime(QDate(1899, 12, 30), t);
        return true;
    }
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

bool TryStrToBool(QStringView text, bool& value)
{
    text = text.trimmed();
    if (text.compare(u"True", Qt::CaseInsensitive) == 0 || text.compare(u"T", Qt::CaseInsensitive) == 0
        || text.compare(u"Y", Qt::CaseInsensitive) == 0 || text.compare(u"Yes", Qt::CaseInsensitive) == 0
        || text == u"1" || text == u"-1") {
        value = true;
        return true;
    }
    if (text.compare(u"False", Qt::CaseInsensitive) == 0 || text.compare(u"F", Qt::CaseInsensitive) == 0
        || text.compare(u"N", Qt::CaseInsensitive) == 0 || text.compare(u"No", Qt::CaseInsensitive) == 0
        || text == u"0") {
        value = false;
        return true;
    }
    return false;
}

// ---- FormatFloat ----

namespace {

struct FloatSection {
    QString Text;
};

QList<QString> SplitSections(const QString& format)
{
    QList<QString> sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

QString FormatSection(const QString& fmt, double value)
{
    // Scan the picture: digit placeholders before and after the decimal point, thousands, exponent.
    int intZeros = 0, intDigits = 0, fracZeros = 0, fracDigits = 0;
    bool seenPoint = false, thousands = false, scientific = false;
    bool expPlus = false;
    int expDigits = 0;
    QChar quote;
    qsizetype firstDigit = -1, lastDigit = -1;
    for (qsizetype i = 0; i < fmt.size(); ++i) {
        const QChar c = fmt[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (scientific)
            continue;
        if (c == u'0' || c == u'#') {
            if (firstDigit < 0)
                firstDigit = i;
            lastDigit = i;
            if (seenPoint) {
                ++fracDigits;
                if (c == u'0')
                    fracZeros = fracDigits;
            } else {
                ++intDigits;
                if (c == u'0' || intZeros > 0)
                    ++intZeros;
            }
        } else if (c == u'.') {
            if (!seenPoint) {
                seenPoint = true;
                if (firstDigit < 0)
                    firstDigit = i;
                lastDigit = i;
            }
        } else if (c == u',') {
            if (!seenPoint && firstDigit >= 0)
                thousands = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < fmt.size() && (fmt[i + 1] == u'+' || fmt[i + 1] == u'-')) {
            scientific = true;
            expPlus = fmt[i + 1] == u'+';
            qsizetype j = i + 2;
            while (j < fmt.size() && fmt[j] == u'0') {
                ++expDigits;
                ++j;
            }
            lastDigit = j - 1;
            if (firstDigit < 0)
                firstDigit = i;
        }
    }
    if (firstDigit < 0) {
        // No placeholders: the literal text alone.
        QString out;
        QChar q;
        for (QChar c : fmt) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == u'"' || c == u'\'') {
                q = c;
            } else {
                out += c;
            }
        }
        return out;
    }

    QString number;
    const double absValue = std::fabs(value);
    if (scientific) {
        int exponent = 0;
        double mantissa = absValue;
        if (mantissa != 0) {
            exponent = int(std::floor(std::log10(mantissa)));
            exponent -= std::max(intDigits, 1) - 1;
            mantissa = absValue / std::pow(10.0, exponent);
        }
        QString m = QString::number(mantissa, 'f', fracDigits);
        if (fracDigits > fracZeros && m.contains(u'.')) {
            while (m.endsWith(u'0') && m.size() - m.indexOf(u'.') - 1 > fracZeros)
                m.chop(1);
            if (m.endsWith(u'.'))
                m.chop(1);
        }
        QString e = QString::number(std::abs(exponent)).rightJustified(std::max(expDigits, 1), u'0');
        number = m + u'E' + (exponent < 0 ? QStringLiteral("-") : (expPlus ? QStringLiteral("+") : QString())) + e;
    } else {
        QString s = QString::number(absValue, 'f', fracDigits);
        QString intPart = s;
        QString fracPart;
        const qsizetype dot = s.indexOf(u'.');
        if (dot >= 0) {
            intPart = s.left(dot);
            fracPart = s.mid(dot + 1);
        }
        while (fracPart.size() > fracZeros && fracPart.endsWith(u'0'))
            fracPart.chop(1);
        if (intPart == u"0" && intZeros == 0)
            intPart.clear();
        while (intPart.size() < intZeros)
            intPart.prepend(u'0');
        if (thousands && intPart.size() > 3) {
            QString grouped;
            int count = 0;
            for (qsizetype i = intPart.size() - 1; i >= 0; --i) {
                grouped.prepend(intPart[i]);
                if (++count % 3 == 0 && i > 0)
                    grouped.prepend(u',');
            }
            intPart = grouped;
        }
        number = intPart;
        if (!fracPart.isEmpty())
            number += u'.' + fracPart;
        if (number.isEmpty())
            number = QStringLiteral("0");
    }

    // Literal text before the first placeholder and after the last one stays where it stands.
    auto literal = [](QStringView part) {
        QString out;
        QChar q;
        for (QChar c : part) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == u'"' || c == u'\'') {
                q = c;
            } else if (c != u'#' && c != u'0' && c != u',') {
                out += c;
            }
        }
        return out;
    };
    return literal(QStringView(fmt).left(firstDigit)) + number + literal(QStringView(fmt).mid(lastDigit + 1));
}

}

QString FormatFloat(const QString& format, double value)
{
    if (format.isEmpty())
        return FloatToStr(value);
    const QList<QString> sections = SplitSections(format);
    QString section = sections.value(0);
    bool negativeSection = false;
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        negativeSection = true;
    }
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty())
        return FormatSection(sections[2], 0);
    QString text = FormatSection(section, value);
    if (value < 0 && !negativeSection) {
        // A value that rounds to zero shows no sign.
        bool allZero = true;
        for (QChar c : text)
            if (c.isDigit() && c != u'0')
                allZero = false;
        if (!allZero)
            text.prepend(u'-');
    }
    return text;
}

// ---- FormatDateTime ----

QString FormatDateTime(const QString& format, const QDateTime& value)
{
    if (format.isEmpty())
        return DateTimeToStr(value);
    const QDate d = value.date();
    const QTime t = value.time();
    const bool ampm = format.contains(QStringLiteral("am/pm"), Qt::CaseInsensitive)
        || format.contains(QStringLiteral("ampm"), Qt::CaseInsensitive) || format.contains(QStringLiteral("a/p"), Qt::CaseInsensitive);
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    auto count = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < format.size() && format[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            qsizetype j = i + 1;
            while (j < format.size() && format[j] != c)
                out += format[j++];
            i = j + 1;
            continue;
        }
        if (lc == u'y') {
            const qsizetype n = count(u'y');
            out += n <= 2 ? TwoDigits(d.year() % 100) : QString::number(d.year()).rightJustified(4, u'0');
            i += n;
        } else if (lc == u'm') {
            const qsizetype n = count(u'm');
            int v = lastWasHour ? t.minute() : d.month();
            if (lastWasHour || n <= 2)
                out += n == 1 ? QString::number(v) : TwoDigits(v);
            else
                out += n == 3 ? QLocale::c().monthName(d.month(), QLocale::ShortFormat) : QLocale::c().monthName(d.month());
            i += n;
            lastWasHour = false;
            continue;
        } else if (lc == u'd') {
            const qsizetype n = count(u'd');
            if (n == 1)
                out += QString::number(d.day());
            else if (n == 2)
                out += TwoDigits(d.day());
            else if (n == 3)
                out += QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += QLocale::c().dayName(d.dayOfWeek());
            else
                out += DateToStr(d);
            i += n;
        } else if (lc == u'h') {
            const qsizetype n = count(u'h');
            int h = t.hour();
            if (ampm) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += n == 1 ? QString::number(h) : TwoDigits(h);
            i += n;
            lastWasHour = true;
            continue;
        } else if (lc == u'n') {
            const qsizetype n = count(u'n');
            out += n == 1 ? QString::number(t.minute()) : TwoDigits(t.minute());
            i += n;
        } else if (lc == u's') {
            const qsizetype n = count(u's');
            out += n == 1 ? QString::number(t.second()) : TwoDigits(t.second());
            i += n;
        } else if (lc == u'z') {
            const qsizetype n = count(u'z');
            out += n == 1 ? QString::number(t.msec()) : QString::number(t.msec()).rightJustified(3, u'0');
            i += n;
        } else if (lc == u't') {
            const qsizetype n = count(u't');
            // "tt" is the long time format; a lone "t" the short one.
            out += n >= 2 ? TimeToStr(t) : TwoDigits(t.hour()) + u':' + TwoDigits(t.minute());
            i += n;
        } else if (lc == u'c') {
            out += DateTimeToStr(value);
            ++i;
        } else if (lc == u'a' && format.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (lc == u'a' && format.mid(i, 4).compare(u"ampm", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 4;
        } else if (lc == u'a' && format.mid(i, 3).compare(u"a/p", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
            i += 3;
        } else {
            out += c;
            ++i;
        }
        lastWasHour = false;
    }
    return out;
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
    return QDateTime(QDate::fromJulianDay(stamp / MsPerDay), QTime::fromMSecsSinceStartOfDay(int(stamp % MsPerDay)));
}

}
