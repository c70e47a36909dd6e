// The text fields. Layer: platform/db.
#include "platform/db/fields/TStringField.h"

#include "platform/db/DBConvert.h"

#include <QUuid>

// Converts incoming values to text and sets each text type's data type and size. A derived
// constructor runs after its base, so its own type and size are set last.
TStringField::TStringField(TComponent* owner)
    : TField(owner)
{
    SetDataTypeForClass(ftString);
    SetSize(20);
}

void TStringField::SetFixedChar(bool value)
{
    FFixedChar = value;
    SetDataTypeForClass(value ? ftFixedChar : ftString);
}

QVariant TStringField::ToNative(const QVariant& value) const
{
    if (value.typeId() == QMetaType::QString)
        return value;
    return DBConvert::VarToStr(value);
}

TWideStringField::TWideStringField(TComponent* owner)
    : TStringField(owner)
{
    SetDataTypeForClass(ftWideString);
}

TGuidField::TGuidField(TComponent* owner)
    : TStringField(owner)
{
    SetDataTypeForClass(ftGuid);
    SetSize(38);
}

QVariant TGuidField::ToNative(const QVariant& value) const
{
    // A QUuid becomes upper-case text in braces; text passes through unchanged, in whatever case
    // and form it has.
    if (value.typeId() == QMetaType::QUuid)
        return value.toUuid().toString(QUuid::WithBraces).toUpper();
    return TStringField::ToNative(value);
}
