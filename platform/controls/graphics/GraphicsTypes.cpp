// Colour conversions. Layer: platform/controls.
#include "platform/controls/graphics/GraphicsTypes.h"

#include "platform/classes/TypInfo.h"
#include "platform/rtl/Exceptions.h"

#include <QMetaEnum>

namespace {

QMetaEnum ColorEnum() { return QMetaEnum::fromType<TColor>(); }

// The classic system palette, for system colours (index = low byte).
const int kSystemColors[] = {
    0xC8C8C8,
    0x000000,
    0xD1B499,
    0xDBCDBF,
    0xF0F0F0,
    0xFFFFFF,
    0x646464,
    0x000000,
    0x000000,
    0x000000,
    0xB4B4B4,
    0xFCF7F4,
    0xABABAB,
    0xFF9933,
    0xFFFFFF,
    0xF0F0F0,
    0xA0A0A0,
    0x6D6D6D,
    0x000000,
    0x000000,
    0xFFFFFF,
    0x696969,
    0xE3E3E3,
    0x000000,
    0xE1FFFF,
    0x000000,
    0xCC6600,
    0xEAD1B9,
    0xF2E4D7,
    0xFF9933,
    0xF0F0F0,
};

}

QString ColorToString(TColor color)
{
    const QString name = TypInfo::EnumNameOf(ColorEnum(), int(color));
    if (!name.isEmpty())
        return name;
    // Eight digits, zero-padded: 0xDFD8D2 becomes "$00DFD8D2".
    return QStringLiteral("$%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool IdentToColor(const QString& ident, TColor* color)
{
    int value = 0;
    // On failure the caller's colour is left untouched.
    if (!TypInfo::EnumValueOf(ColorEnum(), ident, &value))
        return false;
    *color = TColor(value);
    return true;
}

TColor StringToColor(const QString& text)
{
    const QString t = text.trimmed();
    TColor color = clBlack;
    // Names are tried before numbers, so the numeric parsing below sees only text that is not a
    // known identifier.
    if (IdentToColor(t, &color))
        return color;
    bool ok = false;
    qint64 value = 0;
    if (t.startsWith(u'$'))
        value = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = t.mid(2).toLongLong(&ok, 16);
    else
        value = t.toLongLong(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    // Parsing in 64 bits and narrowing through quint32 lets "$FF00000F" become the negative value
    // that system colours have.
    return TColor(int(quint32(value)));
}

int ColorToRGB(TColor color)
{
    const quint32 c = quint32(color);
    // A high byte of FF marks a system colour: clBtnFace is -16777201, or 0xFF00000F, hence index
    // 15. An index past the table yields 0.
    if ((c & 0xFF000000u) == 0xFF000000u) {
        const quint32 index = c & 0xFFu;
        return index < sizeof(kSystemColors) / sizeof(kSystemColors[0]) ? kSystemColors[index] : 0;
    }
    return int(c & 0x00FFFFFFu);
}

QColor ToQColor(TColor color)
{
    // Must precede ColorToRGB, which would mask clNone (0x1FFFFFFF) down to 0xFFFFFF, plain white.
    if (color == clNone)
        return QColor(Qt::transparent);
    const int rgb = ColorToRGB(color);
    // Red sits in the low byte: clSkyBlue, 0xF0CAA6, gives red 0xA6, green 0xCA and blue 0xF0.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color)
{
    // Only full transparency maps to clNone; a partial alpha is dropped.
    if (color.alpha() == 0)
        return clNone;
    return TColor(color.red() | (color.green() << 8) | (color.blue() << 16));
}
