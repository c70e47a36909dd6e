// Floating-point to text: general, exponent, fixed, number and picture formats. Layer:
// platform/rtl.
#include "platform/rtl/FloatFormat.h"

#include "platform/rtl/FormatSettings.h"

#include <cmath>
#include <cstdio>

namespace {

// A finite value as decimal digits: value = (Negative ? -1 : 1) * 0.Digits * 10^Exponent.
struct TDecimal {
    bool Negative = false;
    QByteArray Digits; // no leading or trailing zeros; empty for zero
    // Places the point that many digits after the start of Digits: 1234.5 is "12345" with 4,
    // 0.0625 is "625" with -1. Zero keeps 0 here.
    int Exponent = 0;
};

// Restores the form TDecimal promises after digits were cut or rounded. Dropping trailing zeros
// leaves Exponent alone, because the value is read as 0.Digits; when nothing remains the number is
// zero and its exponent goes back to 0.
void StripTrailingZeros(TDecimal& d)
{
    while (!d.Digits.isEmpty() && d.Digits.endsWith('0'))
        d.Digits.chop(1);
    if (d.Digits.isEmpty())
        d.Exponent = 0;
}

// The value must be finite: the text of an infinity or a NaN has no exponent to cut at.
// FloatToStrF and FormatFloat turn such values away first.
TDecimal ToDecimal(double value)
{
    TDecimal d;
    // Negative zero has its sign bit set but counts as plain zero.
    d.Negative = std::signbit(value) && value != 0;
    if (value == 0)
        return d;
    // Forty digits after the first: rounding at any place a format asks for then sees the value's
    // own digits. Seventeen would round twice (0.49140640688990749... to ...9075, then up).
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.40e", std::fabs(value));
    const QByteArray text(buffer);
    const int e = text.indexOf('e');
    // Joins the digit before the point with those between the point and the "e". The printed form
    // has one digit before the point and TDecimal has none, hence the + 1 below: "1.2345...e+03"
    // becomes 0.12345 * 10^4.
    d.Digits = text.left(1) + text.mid(2, e - 2);
    d.Exponent = text.mid(e + 1).toInt() + 1;
    StripTrailingZeros(d);
    return d;
}

// Keeps count digits (count >= 0), rounding half away from zero.
void KeepDigits(TDecimal& d, int count)
{
    if (count < 0) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    if (d.Digits.size() <= count)
        return;
    // The first dropped digit alone decides: 5 or more means at least half a unit. The sign is
    // kept apart, so raising the magnitude moves away from zero.
    const bool up = d.Digits.at(count) >= '5';
    d.Digits.truncate(count);
    if (up) {
        int i = count - 1;
        // The carry runs left through the nines: 999.6 kept to three digits turns "999" into
        // "000", and the prepended 1 with the raised exponent gives 0.1 * 10^4, which is 1000.
        while (i >= 0 && d.Digits.at(i) == '9') {
            d.Digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            d.Digits[i] = char(d.Digits.at(i) + 1);
        } else {
            d.Digits.prepend('1');
            ++d.Exponent;
        }
    }
    StripTrailingZeros(d);
}

void RoundToSignificant(TDecimal& d, int precision) { KeepDigits(d, precision); }

// Turns a number of decimals into a number of digits to keep: 2.125 is "2125" with exponent 1, so
// two decimals keep 1 + 2 = 3 digits and the dropped 5 makes it 2.13. A carry can lengthen the
// integer part, so round before splitting the number into integer and fraction.
void RoundToDecimals(TDecimal& d, int decimals)
{
    if (d.Digits.isEmpty())
        return;
    const int keep = d.Exponent + decimals;
    // The first digit lies at least two places behind the last kept one, so the value is less than
    // a tenth of a unit there and becomes zero.
    if (keep < 0) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    if (keep == 0) {
        // Only the rounding digit decides: 0.5 rounds to 1.
        const bool up = d.Digits.at(0) >= '5';
        // Rounding up leaves one unit of the last kept place: 0.0078125 to two decimals has
        // exponent -2 and becomes "1" with exponent -1, which is 0.01.
        d.Digits = up ? QByteArray("1") : QByteArray();
        d.Exponent = up ? d.Exponent + 1 : 0;
        return;
    }
    KeepDigits(d, keep);
}

// Positions outside the stored digits read as zero: negative ones are the zeros between the point
// and a small value's first digit, those past the end are the trailing zeros that were stripped.
char DigitAt(const TDecimal& d, int index) // index 0 is the first digit
{
    return index >= 0 && index < d.Digits.size() ? d.Digits.at(index) : '0';
}

QString IntegerDigits(const TDecimal& d)
{
    if (d.Exponent <= 0)
        return QStringLiteral("0");
    QString s;
    for (int i = 0; i < d.Exponent; ++i)
        s += QLatin1Char(DigitAt(d, i));
    return s;
}

// For 0.0625 the exponent is -1, so the first decimal is index -1, a zero, and the second is the
// 6.
QString FractionDigits(const TDecimal& d, int decimals)
{
    QString s;
    for (int i = 0; i < decimals; ++i)
        s += QLatin1Char(DigitAt(d, d.Exponent + i));
    return s;
}

// A separator follows a digit when a non-zero multiple of three digits remains: "1234567" becomes
// "1,234,567", and "123" gets none.
QString Group(const QString& digits, QChar separator)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        out += digits.at(i);
        const qsizetype left = n - 1 - i;
        if (left > 0 && left % 3 == 0)
            out += separator;
    }
    return out;
}

// minDigits only pads; a longer exponent is kept whole. A negative exponent shows its minus
// whatever plusSign says. RenderPicture relies on "E" being the first character, which it replaces
// with the picture's own letter.
QString ExponentText(int exponent, int minDigits, bool plusSign)
{
    QString s = QString::number(std::abs(exponent));
    while (s.size() < minDigits)
        s.prepend(QLatin1Char('0'));
    if (exponent < 0)
        s.prepend(QLatin1Char('-'));
    else if (plusSign)
        s.prepend(QLatin1Char('+'));
    return QLatin1Char('E') + s;
}

QString SpecialText(double value)
{
    // NaN has to be tested first: it compares as not less than zero and would come out as "INF".
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The minus sign of a value that does not round to zero.
QString Signed(const TDecimal& d, QString text)
{
    // After rounding to two decimals -0.001 has no digits left, so it shows as "0.00" without a
    // minus.
    if (d.Negative && !d.Digits.isEmpty())
        text.prepend(QLatin1Char('-'));
    return text;
}

// "d.ddd" with decimals digits after the point (zeros past the value's digits), then the exponent.
QString Scientific(const TDecimal& d, int decimals, int exponentDigits, bool plusSign)
{
    QString s(QLatin1Char(DigitAt(d, 0)));
    if (decimals > 0) {
        s += FormatSettings().DecimalSeparator;
        for (int i = 1; i <= decimals; ++i)
            s += QLatin1Char(DigitAt(d, i));
    }
    // The mantissa has one digit before the point where TDecimal has none, so the shown exponent
    // is one lower. Zero would give -1 that way and is set to 0.
    return s + ExponentText(d.Digits.isEmpty() ? 0 : d.Exponent - 1, exponentDigits, plusSign);
}

QString Fixed(double value, int decimals, bool thousands)
{
    const TFormatSettings& fs = FormatSettings();
    TDecimal d = ToDecimal(value);
    RoundToDecimals(d, decimals);
    QString s = IntegerDigits(d);
    if (thousands)
        s = Group(s, fs.ThousandSeparator);
    if (decimals > 0)
        s += fs.DecimalSeparator + FractionDigits(d, decimals);
    return Signed(d, s);
}

QString Exponent(double value, int precision, int digits)
{
    TDecimal d = ToDecimal(value);
    RoundToSignificant(d, precision);
    // One of the precision digits stands before the point, which leaves precision - 1 decimals.
    return Signed(d, Scientific(d, precision - 1, digits, true));
}

QString General(double value, int precision, int digits)
{
    TDecimal d = ToDecimal(value);
    RoundToSignificant(d, precision);
    if (d.Digits.isEmpty())
        return QStringLiteral("0");
    // Tested after rounding, as a carry can move the exponent. With precision 15, 1e14 has
    // exponent 15 and is written out, while 1e15 has 16 and becomes "1E15"; 0.0001 has -3 and
    // stays fixed, 0.00001 has -4 and becomes "1E-5".
    if (d.Exponent > precision || d.Exponent < -3)
        return Signed(d, Scientific(d, int(d.Digits.size()) - 1, digits, false));
    QString s = IntegerDigits(d);
    // Digits left over after the integer part: 123.5 has 4 - 3 = 1. For 1500, held as "15" with
    // exponent 4, the result is negative and no point is written.
    const int decimals = int(d.Digits.size()) - d.Exponent;
    if (decimals > 0)
        s += FormatSettings().DecimalSeparator + FractionDigits(d, decimals);
    return Signed(d, s);
}

// One section of a picture format, taken apart.
struct TPicture {
    // Under "#,##0.0#" there are four integer placeholders, FirstZero is 3, MinDecimals 1,
    // MaxDecimals 2, and Thousands is set.
    int IntegerPlaceholders = 0;
    int FirstZero = -1; // index among the integer placeholders of the first "0"
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Thousands = false;
    bool Scientific = false;
    bool ExponentPlus = false;
    int ExponentDigits = 0;
};

// Reads a section by the same rules as the drawing loop in RenderPicture. Change quoting, exponent
// or point handling in both, or the counts no longer fit the placeholders that are drawn.
TPicture Analyse(const QString& section)
{
    TPicture p;
    bool afterPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = section.indexOf(c, i + 1);
            // An unclosed quote makes the rest of the section literal.
            i = end < 0 ? section.size() : end;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
            && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            p.Scientific = true;
            p.ExponentPlus = section.at(i + 1) == u'+';
            i += 2;
            while (i < section.size() && section.at(i) == u'0') {
                ++p.ExponentDigits;
                ++i;
            }
            // Steps back because the loop's own increment would otherwise skip the character after
            // the exponent.
            --i;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                ++p.MaxDecimals;
                // The last "0" after the point sets the minimum, so "0.#0" shows two decimals even
                // for a whole number.
                if (c == u'0')
                    p.MinDecimals = p.MaxDecimals;
            } else {
                if (c == u'0' && p.FirstZero < 0)
                    p.FirstZero = p.IntegerPlaceholders;
                ++p.IntegerPlaceholders;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            p.Thousands = true;
        }
    }
    return p;
}

// The quotes stay in the sections because Analyse and RenderPicture parse them again; a ";" inside
// quotes does not split. The result has at least one entry, even for an empty format.
QStringList SplitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// Rounds the magnitude as the section asks, prepares the integer and fraction texts, then walks
// the section and puts digits in place of the placeholders. The sign of magnitude is not looked
// at; the caller asks for a minus through withMinus.
QString RenderPicture(const QString& section, double magnitude, bool withMinus)
{
    const TFormatSettings& fs = FormatSettings();
    const TPicture p = Analyse(section);
    TDecimal d = ToDecimal(magnitude);
    int exponent = 0;
    if (p.Scientific) {
        const int integerDigits = qMax(1, p.IntegerPlaceholders);
        RoundToSignificant(d, integerDigits + p.MaxDecimals);
        if (!d.Digits.isEmpty()) {
            // Moves the point so that integerDigits digits stand before it: 12345 under "0.00E+00"
            // rounds to "123" with exponent 5, gives 5 - 1 = 4 and shows as "1.23E+04".
            exponent = d.Exponent - integerDigits;
            d.Exponent = integerDigits;
        }
    } else {
        RoundToDecimals(d, p.MaxDecimals);
    }
    // Integer digits, padded with zeros from the first "0" placeholder on. A scientific picture
    // always shows its mantissa's digit, so zero is "0E0" under "#.###E-0".
    QString integer = d.Exponent > 0 ? IntegerDigits(d) : QString();
    if (p.Scientific && integer.isEmpty())
        integer = QStringLiteral("0");
    // Counts the placeholders from the first "0" up to the point: "#,##0" forces one digit, so
    // zero shows as "0", while a lone "#" shows nothing for it.
    const int forced = p.FirstZero < 0 ? 0 : p.IntegerPlaceholders - p.FirstZero;
    while (integer.size() < forced)
        integer.prepend(QLatin1Char('0'));
    QString fraction = FractionDigits(d, p.MaxDecimals);
    // Optional decimals vanish from the right only: under "0.0#" the fraction of 1.5 ends as "5"
    // and that of 2 as "0".
    while (fraction.size() > p.MinDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out;
    if (withMinus && (!d.Digits.isEmpty()))
        out += QLatin1Char('-');
    int placeholder = 0;
    int decimalIndex = 0;
    bool afterPoint = false;
    const qsizetype digitCount = integer.size();
    // Same grouping rule as Group, applied digit by digit because literal text may stand between
    // the placeholders.
    auto emitDigit = [&](qsizetype index) {
        out += integer.at(index);
        const qsizetype left = digitCount - 1 - index;
        if (p.Thousands && left > 0 && left % 3 == 0)
            out += fs.ThousandSeparator;
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = section.indexOf(c, i + 1);
            out += section.mid(i + 1, (end < 0 ? section.size() : end) - i - 1);
            i = end < 0 ? section.size() : end;
        } else if ((c == u'E' || c == u'e') && i + 1 < section.size()
            && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            QString e = ExponentText(exponent, p.ExponentDigits, p.ExponentPlus);
            e[0] = c;
            out += e;
            i += 2;
            while (i < section.size() && section.at(i) == u'0')
                ++i;
            --i;
        } else if (c == u'0' || c == u'#') {
            if (afterPoint) {
                if (decimalIndex < fraction.size())
                    out += fraction.at(decimalIndex);
                ++decimalIndex;
            } else {
                // Placeholders are matched from the right, and the first one also takes all
                // surplus digits. 12345 under "#,##0" has j = 5 - 4 + 0 = 1, so the first "#"
                // writes "12," and the others 3, 4 and 5. For 7, j stays negative until the last
                // placeholder.
                const qsizetype j = digitCount - p.IntegerPlaceholders + placeholder;
                if (placeholder == 0) {
                    for (qsizetype k = 0; k <= j; ++k)
                        emitDigit(k);
                } else if (j >= 0) {
                    emitDigit(j);
                }
                ++placeholder;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
            // A picture such as ".00" has no place for integer digits, so they are written just
            // before the point: 12.5 gives "12.50".
            if (p.IntegerPlaceholders == 0)
                for (qsizetype k = 0; k < digitCount; ++k)
                    emitDigit(k);
            // With no decimals left the point goes too: 3 under "0.##" is "3".
            if (!fraction.isEmpty())
                out += fs.DecimalSeparator;
        } else if (c == u',' && !afterPoint) {
            // grouping is done with the digits
        } else {
            out += c;
        }
    }
    return out;
}

}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    if (!std::isfinite(value))
        return SpecialText(value);
    // The lower bound keeps Exponent from asking for -1 decimals. ffFixed and ffNumber do not use
    // precision.
    precision = qBound(1, precision, 18);
    switch (format) {
    case ffExponent:
        return Exponent(value, precision, digits);
    case ffFixed:
        return Fixed(value, qMax(0, digits), false);
    case ffNumber:
        return Fixed(value, qMax(0, digits), true);
    case ffGeneral:
    default:
        return General(value, precision, digits);
    }
}

QString FloatToStr(double value) { return FloatToStrF(value, ffGeneral, 15, 0); }

QString FormatFloat(const QString& format, double value)
{
    if (!std::isfinite(value))
        return SpecialText(value);
    const QStringList sections = SplitSections(format);
    if (format.isEmpty())
        return FloatToStr(value);
    const double magnitude = std::fabs(value);
    // The zero section applies to values that show as zero in the first section.
    const TPicture first = Analyse(sections.at(0));
    // Rounds just as RenderPicture would with the first section, so 0.001 under
    // "0.00;-0.00;'none'" counts as zero and shows "none".
    TDecimal probe = ToDecimal(magnitude);
    if (first.Scientific)
        RoundToSignificant(probe, qMax(1, first.IntegerPlaceholders) + first.MaxDecimals);
    else
        RoundToDecimals(probe, first.MaxDecimals);
    // The zero section is drawn with 0, not with the value: 0.25 under "0;-0;0.00" shows "0.00".
    // When that section is absent or empty, the choice falls to the tests below.
    if (probe.Digits.isEmpty() && sections.size() >= 3 && !sections.at(2).isEmpty())
        return RenderPicture(sections.at(2), 0, false);
    // A negative section brings its own sign, so -3.5 under "0.00;(0.00)" is "(3.50)". Without
    // one, the first section is drawn with a minus.
    if (value < 0 && sections.size() >= 2 && !sections.at(1).isEmpty())
        return RenderPicture(sections.at(1), magnitude, false);
    return RenderPicture(sections.at(0), magnitude, value < 0);
}
