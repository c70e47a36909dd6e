// The fractional-number fields. Layer: platform/db.
#include "platform/db/fields/TFloatField.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/FloatFormat.h"

// Turns written values into a double within the field's limits and formats it for display or
// editing. TField::SetValue calls ToNative, so a bad value raises an error before it reaches the
// data set. Derived constructors run after the base one and overwrite its defaults.
TFloatField::TFloatField(TComponent* owner)
    : TNumericField(owner)
{
    SetDataTypeForClass(ftFloat);
}

QVariant TFloatField::ToNative(const QVariant& value) const
{
    double d = 0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (!TryStrToFloat(text, d))
            throw EConvertError(DBConsts::InvalidFloat().arg(text));
    } else if (value.typeId() == QMetaType::Bool) {
        d = value.toBool() ? 1 : 0;
    } else {
        bool ok = false;
        d = value.toDouble(&ok);
        if (!ok)
            throw EConvertError(DBConsts::InvalidFloat().arg(DBConvert::VarToStr(value)));
    }
    // Both limits at 0 mean no limits. Otherwise both apply: with a maximum of 10 and the minimum
    // left at 0, -1 is refused.
    if ((FMinValue != 0 || FMaxValue != 0) && (d < FMinValue || d > FMaxValue))
        DatabaseError(DBConsts::FieldRangeError().arg(
            FloatToStr(d), DisplayLabel(), FloatToStr(FMinValue), FloatToStr(FMaxValue)));
    return QVariant(d);
}

void TFloatField::SetAsString(const QString& text)
{
    // Blank text stores Null instead of failing as a number.
    if (text.trimmed().isEmpty())
        Clear();
    else
        SetValue(text);
}

QString TFloatField::DefaultText(bool displayText) const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return QString();
    // Edit text prefers EditFormat and falls back to DisplayFormat; display text uses
    // DisplayFormat only.
    const QString format = displayText || EditFormat().isEmpty() ? DisplayFormat() : EditFormat();
    if (!format.isEmpty())
        return FormatFloat(format, v.toDouble());
    // Reached only when no format applies. 1234.5 shows as 1,234.50 where comma and point are the
    // separators.
    if (displayText && FCurrency)
        return FormatFloat(QStringLiteral("#,##0.00"), v.toDouble());
    return AsString();
}

TCurrencyField::TCurrencyField(TComponent* owner)
    : TFloatField(owner)
{
    SetDataTypeForClass(ftCurrency);
    SetCurrency(true);
}

TBCDField::TBCDField(TComponent* owner)
    : TFloatField(owner)
{
    SetDataTypeForClass(ftBCD);
    SetPrecision(18);
    SetSize(4);
}

TFMTBCDField::TFMTBCDField(TComponent* owner)
    : TBCDField(owner)
{
    SetDataTypeForClass(ftFMTBcd);
    // Precision stays at the 18 set by the TBCDField constructor.
    SetSize(8);
}
