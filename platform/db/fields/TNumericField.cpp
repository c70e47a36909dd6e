// The whole-number fields. Layer: platform/db.
#include "platform/db/fields/TNumericField.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/FloatFormat.h"

#include <cmath>

// Turns a whole-number field's values into text and incoming values into stored integers.
// DefaultText picks a format and applies it to the current value. ToNative converts by source
// type, then checks the range through the virtual TypeMin and TypeMax, so the smaller and larger
// types need little more than their own limits and data type.
TNumericField::TNumericField(TComponent* owner)
    : TField(owner)
{
    SetSize(0);
}

void TNumericField::SetDisplayFormat(const QString& format)
{
    FDisplayFormat = format;
    if (DataSet())
        DataSet()->DataEvent(deLayoutChange);
}

QString TNumericField::DefaultText(bool displayText) const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return QString();
    // The condition groups as (displayText || FEditFormat.isEmpty()), so editing falls back to the
    // display format when there is no edit format.
    const QString& format = displayText || FEditFormat.isEmpty() ? FDisplayFormat : FEditFormat;
    if (format.isEmpty())
        return AsString();
    return FormatFloat(format, v.toDouble());
}

TIntegerField::TIntegerField(TComponent* owner)
    : TNumericField(owner)
{
    SetDataTypeForClass(ftInteger);
}

QVariant TIntegerField::ToNative(const QVariant& value) const
{
    qint64 n = 0;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (!TryStrToInt64(text, n))
            throw EConvertError(DBConsts::InvalidInteger().arg(text));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float:
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        n = std::llround(value.toDouble());
        break;
    case QMetaType::Bool:
        n = value.toBool() ? 1 : 0;
        break;
    default: {
        bool ok = false;
        n = value.toLongLong(&ok);
        if (!ok)
            throw EConvertError(DBConsts::InvalidInteger().arg(DBConvert::VarToStr(value)));
    }
    }
    // Setting one bound brings the other's 0 into force: MinValue -5 alone allows -5 to 0.
    const bool ranged = FMinValue != 0 || FMaxValue != 0;
    const qint64 lo = ranged ? FMinValue : TypeMin();
    const qint64 hi = ranged ? FMaxValue : TypeMax();
    if (n < lo || n > hi)
        DatabaseError(DBConsts::FieldRangeError().arg(n).arg(DisplayLabel()).arg(lo).arg(hi));
    if (DataType() == ftLargeint)
        return QVariant(qlonglong(n));
    return QVariant(int(n));
}

void TIntegerField::SetAsString(const QString& text)
{
    // Blank text clears the field instead of being passed on as a number to convert.
    if (text.trimmed().isEmpty())
        Clear();
    else
        SetValue(text);
}

TSmallintField::TSmallintField(TComponent* owner)
    : TIntegerField(owner)
{
    SetDataTypeForClass(ftSmallint);
}

TWordField::TWordField(TComponent* owner)
    : TIntegerField(owner)
{
    SetDataTypeForClass(ftWord);
}

TAutoIncField::TAutoIncField(TComponent* owner)
    : TIntegerField(owner)
{
    SetDataTypeForClass(ftAutoInc);
}

TLargeintField::TLargeintField(TComponent* owner)
    : TIntegerField(owner)
{
    SetDataTypeForClass(ftLargeint);
}

QVariant TLargeintField::ToNative(const QVariant& value) const
{
    // Widens whatever the base returns, so the result is a qlonglong whatever DataType says.
    return QVariant(qlonglong(TIntegerField::ToNative(value).toLongLong()));
}
