// The class library's Format over a list of variants. Layer: platform/rtl.
#include "platform/rtl/Format.h"

#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"

#include <cmath>

namespace {

// Expands a format text by walking it once, copying plain characters and replacing each specifier
// with one converted argument. Run hands its position by reference to Specifier, which reads
// index, sign, width and precision in that order, fetches the argument and pads what Convert
// returns. Number and Specifier draw from the same argument cursor, so the reading order decides
// which argument goes where. KindOf sorts the variants into kinds, and Convert refuses a kind that
// does not suit the type letter; errors leave as EConvertError.
enum class TArgKind { Integer, Unsigned, Float, Text, Other };

TArgKind KindOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return TArgKind::Integer;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return TArgKind::Unsigned;
    case QMetaType::Double:
    case QMetaType::Float:
        return TArgKind::Float;
    case QMetaType::QString:
    case QMetaType::QChar:
    // A plain char is text, while signed char and unsigned char count as numbers.
    case QMetaType::Char:
    case QMetaType::QByteArray:
        return TArgKind::Text;
    // Booleans and invalid variants land here, and no type letter accepts this kind.
    default:
        return TArgKind::Other;
    }
}

// Whether the integer argument is 64 bits wide (for %u and %x of negative values).
bool IsWide(const QVariant& v)
{
    const int id = v.metaType().id();
    // long has 32 or 64 bits depending on the platform. Enumerations passed through
    // FormatDetail::Arg arrive as qint64 and so are wide.
    return id == QMetaType::LongLong || id == QMetaType::ULongLong
        || ((id == QMetaType::Long || id == QMetaType::ULong) && sizeof(long) == 8);
}

class TFormatter {
public:
    // Keeps references only, so the format and the list must outlive the formatter. FNext is not
    // reset, so one object serves one Run.
    TFormatter(const QString& format, const QVariantList& args)
        : FFormat(format)
        , FArgs(args)
    {
    }

    QString Run()
    {
        QString out;
        const qsizetype n = FFormat.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = FFormat.at(i);
            if (c != u'%') {
                out += c;
                ++i;
                continue;
            }
            ++i;
            // A lone "%" at the end of the text is an error, not a literal.
            if (i >= n)
                Invalid();
            if (FFormat.at(i) == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            out += Specifier(i);
        }
        return out;
    }

private:
    [[noreturn]] void Invalid() const
    {
        throw EConvertError(
            QStringLiteral("Format '%1' invalid or incompatible with argument").arg(FFormat));
    }
    [[noreturn]] void Missing() const
    {
        throw EConvertError(QStringLiteral("No argument for format '%1'").arg(FFormat));
    }

    const QVariant& NextArg()
    {
        if (FNext >= FArgs.size())
            Missing();
        return FArgs.at(FNext++);
    }

    // A number in the specifier, or "*" taken from the arguments; -1 when absent.
    int Number(qsizetype& i)
    {
        const qsizetype n = FFormat.size();
        if (i < n && FFormat.at(i) == u'*') {
            // A "*" uses up an argument, so "%*.*f" takes the width, the precision and then the
            // value.
            ++i;
            const QVariant& v = NextArg();
            if (KindOf(v) != TArgKind::Integer && KindOf(v) != TArgKind::Unsigned)
                Invalid();
            return int(v.toLongLong());
        }
        return Digits(i);
    }

    int Digits(qsizetype& i) const
    {
        // Starting at -1 tells "no digits" from a written 0.
        int value = -1;
        while (i < FFormat.size() && FFormat.at(i).unicode() >= u'0'
            && FFormat.at(i).unicode() <= u'9') {
            value = (value < 0 ? 0 : value * 10) + (FFormat.at(i).unicode() - u'0');
            ++i;
        }
        return value;
    }

    QString Specifier(qsizetype& i)
    {
        const qsizetype n = FFormat.size();
        // index ":"
        {
            // Looks ahead on a copy of the position: in "%10d" no ":" follows, so i stays put and
            // the 10 is read again as the width.
            qsizetype j = i;
            const int index = Digits(j);
            if (index >= 0 && j < n && FFormat.at(j) == u':') {
                FNext = index;
                i = j + 1;
            }
        }
        bool left = false;
        if (i < n && FFormat.at(i) == u'-') {
            left = true;
            ++i;
        }
        int width = Number(i);
        int precision = -1;
        if (i < n && FFormat.at(i) == u'.') {
            ++i;
            precision = Number(i);
            // A bare "." or a negative "*" counts as precision 0, so "%.f" shows no decimals; -1
            // is left to mean that no precision was given.
            if (precision < 0)
                precision = 0;
        }
        // A specifier cut off before its type letter is reported as invalid before an argument is
        // fetched.
        if (i >= n)
            Invalid();
        const QChar type = FFormat.at(i).toLower();
        ++i;
        const QVariant& arg = NextArg();
        QString text = Convert(type, arg, precision);
        // Width only pads and does not cut; a negative width from "*" has no effect.
        if (width > text.size()) {
            const QString pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        return text;
    }

    QString Convert(QChar type, const QVariant& arg, int precision)
    {
        const TArgKind kind = KindOf(arg);
        switch (type.unicode()) {
        case u'd':
        case u'u':
        case u'x': {
            if (kind != TArgKind::Integer && kind != TArgKind::Unsigned)
                Invalid();
            QString digits;
            bool negative = false;
            if (type == u'd') {
                if (kind == TArgKind::Unsigned) {
                    // Read as unsigned, so values above the signed 64-bit range keep their size.
                    digits = QString::number(arg.toULongLong());
                } else {
                    const qint64 v = arg.toLongLong();
                    negative = v < 0;
                    // Dropping the minus from the text also works for the smallest 64-bit value,
                    // which has no positive counterpart. The sign returns after the zero padding:
                    // -5 with "%.3d" is "-005".
                    digits = QString::number(v).remove(QLatin1Char('-'));
                }
            } else {
                quint64 v
                    = kind == TArgKind::Unsigned ? arg.toULongLong() : quint64(arg.toLongLong());
                // Widening a negative int fills the upper 32 bits with ones; masking them makes -1
                // under "%x" read "FFFFFFFF", while a 64-bit -1 shows sixteen F.
                if (!IsWide(arg))
                    v &= 0xFFFFFFFFu;
                digits = type == u'u' ? QString::number(v) : QString::number(v, 16).toUpper();
            }
            while (digits.size() < precision)
                digits.prepend(QLatin1Char('0'));
            return negative ? QLatin1Char('-') + digits : digits;
        }
        case u'e':
        case u'f':
        case u'g':
        case u'n': {
            // Integers are not converted: "%f" with an int argument raises the error.
            if (kind != TArgKind::Float)
                Invalid();
            const double v = arg.toDouble();
            switch (type.unicode()) {
            case u'e':
                return FloatToStrF(v, ffExponent, precision < 0 ? 15 : precision, 3);
            case u'f':
                // The 18 has no effect in the fixed forms; the last argument sets the decimals,
                // two by default.
                return FloatToStrF(v, ffFixed, 18, precision < 0 ? 2 : precision);
            case u'g':
                return FloatToStrF(v, ffGeneral, precision < 0 ? 15 : qMax(1, precision), 0);
            default:
                return FloatToStrF(v, ffNumber, 18, precision < 0 ? 2 : precision);
            }
        }
        case u's': {
            if (kind != TArgKind::Text)
                Invalid();
            QString text;
            // Bytes are decoded before the cut below, so precision counts QString characters and
            // cannot split a two-byte Big5 character.
            if (arg.metaType().id() == QMetaType::QByteArray)
                text = Big5::Decode(arg.toByteArray());
            else if (arg.metaType().id() == QMetaType::Char)
                text = QString(QLatin1Char(arg.value<char>()));
            else
                text = arg.toString();
            return precision >= 0 ? text.left(precision) : text;
        }
        default:
            // Invalid does not return, which is why the function may end without a value here.
            Invalid();
        }
    }

    const QString& FFormat;
    const QVariantList& FArgs;
    qsizetype FNext = 0;
};

}

QString Format(const QString& format, const QVariantList& args)
{
    return TFormatter(format, args).Run();
}
