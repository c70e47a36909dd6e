// The date and time fields. Layer: platform/db.
#include "platform/db/fields/TDateTimeField.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/rtl/DateTime.h"

// Converts what is written to a date or time column into one native type and turns the stored
// value back into text. TField::SetValue calls ToNative for input that is not Null; the date and
// time classes accept their own type at once and otherwise narrow the result of
// TDateTimeField::ToNative.
TDateTimeField::TDateTimeField(TComponent* owner)
    : TField(owner)
{
    SetDataTypeForClass(ftDateTime);
}

QVariant TDateTimeField::ToNative(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value;
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // A time alone is placed on 1899-12-30, the day TField::AsDateTime also uses, so 08:30
        // becomes 1899-12-30 08:30.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default: {
        QDateTime dt;
        const QString text = DBConvert::VarToStr(value);
        if (!DBConvert::TryStrToDateTime(text, dt))
            throw EConvertError(DBConsts::InvalidDateTime().arg(text));
        return dt;
    }
    }
}

void TDateTimeField::SetAsString(const QString& text)
{
    // Blank text means Null; passed on to ToNative it would have to parse as a date.
    if (text.trimmed().isEmpty())
        Clear();
    else
        SetValue(text);
}

QString TDateTimeField::DefaultText(bool displayText) const
{
    const QVariant v = Value();
    if (DBConvert::IsNull(v))
        return QString();
    // AsDateTime widens a stored QDate or QTime, so this one call serves the derived classes too.
    if (displayText && !FDisplayFormat.isEmpty())
        return FormatDateTime(FDisplayFormat, AsDateTime());
    return AsString();
}

TDateField::TDateField(TComponent* owner)
    : TDateTimeField(owner)
{
    SetDataTypeForClass(ftDate);
}

QVariant TDateField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QDate)
        return value;
    return TDateTimeField::ToNative(value).toDateTime().date();
}

TTimeField::TTimeField(TComponent* owner)
    : TDateTimeField(owner)
{
    SetDataTypeForClass(ftTime);
}

QVariant TTimeField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QTime)
        return value;
    // Time-only text is tried first; other text goes on to the full date-time parse, which raises
    // EConvertError if it fails too.
    if (value.typeId() == QMetaType::QString) {
        QTime t;
        if (DBConvert::TryStrToTime(value.toString(), t))
            return t;
    }
    return TDateTimeField::ToNative(value).toDateTime().time();
}

TSQLTimeStampField::TSQLTimeStampField(TComponent* owner)
    : TDateTimeField(owner)
{
    SetDataTypeForClass(ftTimeStamp);
}
