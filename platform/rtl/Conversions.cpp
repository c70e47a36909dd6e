// Conversions between numbers and text. Layer: platform/rtl.
#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <limits>

namespace {

// Parses a whole integer text the class library's way; false on anything else.
bool ParseInteger(const QString& text, qint64 minimum, qint64 maximum, qint64& result)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Skips leading blanks and control characters such as tabs. Trailing ones are not skipped, so
    // " 12" parses and "12 " fails.
    while (i < n && text.at(i) <= QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    // The sign comes before the prefix: "-$10" is -16, while "$-10" fails.
    if (i < n && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0'
        && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // Rejects a text with no digits left, such as "", "-", "$" or "0x".
    if (i >= n)
        return false;
    // The magnitude is gathered unsigned and the sign applied at the end. In the negative limit,
    // adding 1 before negating avoids overflow at the 64-bit minimum; for int it gives 2147483647
    // + 1.
    quint64 value = 0;
    // Hexadecimal texts may use the whole unsigned range and wrap: "$FFFFFFFF" is -1.
    quint64 limit = negative ? quint64(-(minimum + 1)) + 1 : quint64(maximum);
    // For int this is 4294967295. A text with a minus sign keeps the signed limit, so "-$FFFFFFFF"
    // fails.
    if (base == 16 && !negative)
        limit = quint64(maximum) * 2 + 1;
    for (; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        int digit = -1;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        // Letters count as 10 to 15, so this also turns them away in decimal texts.
        if (digit < 0 || digit >= base)
            return false;
        // Tested before multiplying, so value cannot wrap. For int, after 214748364 a 7 passes
        // because (2147483647 - 7) / 10 is 214748364, but an 8 gives 214748363 and fails.
        if (value > (limit - quint64(digit)) / quint64(base))
            return false;
        value = value * quint64(base) + quint64(digit);
    }
    // For int, "$FFFFFFFF" is 4294967295 minus 4294967296, which wraps to all ones and reads as
    // -1. For qint64 the subtracted amount itself wraps to 0, and the cast below yields the
    // negative number.
    if (base == 16 && !negative && value > quint64(maximum))
        value -= (quint64(maximum) + 1) * 2;
    // Negating while unsigned also works for the 64-bit minimum, whose magnitude does not fit in
    // qint64.
    result = negative ? qint64(0 - value) : qint64(value);
    return true;
}

[[noreturn]] void InvalidInteger(const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

}

QString IntToStr(qint64 value) { return QString::number(value); }

QString IntToHex(qint64 value, int digits)
{
    // Negative numbers appear as 64-bit two's complement, so -1 gives sixteen F's. digits is a
    // minimum and never shortens: 255 with 4 gives "00FF", 4096 with 2 gives "1000".
    QString s = QString::number(quint64(value), 16).toUpper();
    while (s.size() < digits)
        s.prepend(QLatin1Char('0'));
    return s;
}

namespace {

template <typename T> bool TryStrToInteger(const QString& text, T& value)
{
    qint64 v = 0;
    // The limits of T are enforced while parsing, so the cast below loses nothing. On failure the
    // caller's value stays untouched.
    if (!ParseInteger(text, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), v))
        return false;
    value = T(v);
    return true;
}

template <typename T> T StrToInteger(const QString& text)
{
    T v = 0;
    if (!TryStrToInteger(text, v))
        InvalidInteger(text);
    return v;
}

template <typename T> T StrToIntegerDef(const QString& text, T defaultValue)
{
    T v = 0;
    // The default stands in for numbers out of range as well as for malformed text.
    return TryStrToInteger(text, v) ? v : defaultValue;
}

}

bool TryStrToInt(const QString& text, int& value) { return TryStrToInteger(text, value); }

int StrToInt(const QString& text) { return StrToInteger<int>(text); }

int StrToIntDef(const QString& text, int defaultValue)
{
    return StrToIntegerDef(text, defaultValue);
}

bool TryStrToInt64(const QString& text, qint64& value) { return TryStrToInteger(text, value); }

qint64 StrToInt64(const QString& text) { return StrToInteger<qint64>(text); }

qint64 StrToInt64Def(const QString& text, qint64 defaultValue)
{
    return StrToIntegerDef(text, defaultValue);
}

bool TryStrToFloat(const QString& text, double& value)
{
    // Unlike the integer parser, this accepts blanks at both ends.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Only the plain decimal forms: no hexadecimal floats, no "inf"/"nan" words.
    for (const QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'-' && c != u'+' && c != u'e'
            && c != u'E')
            return false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Turns away numbers too large for a double, such as "1e999".
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double defaultValue)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : defaultValue;
}

QString BoolToStr(bool value, bool useBoolStrings)
{
    // TryStrToBool reads both forms back: the words directly, and "-1" as a nonzero number.
    if (useBoolStrings)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

bool TryStrToBool(const QString& text, bool& value)
{
    const QString t = text.trimmed();
    // Words are compared whole and without regard to case, so "Y" is true but "yep" matches
    // nothing and fails as a number too.
    for (const char* yes : { "true", "t", "yes", "y" }) {
        if (t.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0) {
            value = true;
            return true;
        }
    }
    for (const char* no : { "false", "f", "no", "n" }) {
        if (t.compare(QLatin1String(no), Qt::CaseInsensitive) == 0) {
            value = false;
            return true;
        }
    }
    double number = 0;
    if (TryStrToFloat(t, number)) {
        // Any nonzero number is true: "2" and "-1" are true, "0.0" is false.
        value = number != 0;
        return true;
    }
    return false;
}

bool StrToBool(const QString& text)
{
    bool v = false;
    if (!TryStrToBool(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    return v;
}

bool StrToBoolDef(const QString& text, bool defaultValue)
{
    bool v = false;
    return TryStrToBool(text, v) ? v : defaultValue;
}
