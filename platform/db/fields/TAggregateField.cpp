// TAggregateField. Layer: platform/db.
#include "platform/db/fields/TAggregateField.h"

#include "platform/db/DBConvert.h"
#include "platform/rtl/FloatFormat.h"

// Holds a summary value that is handed in from outside, typed as float by default, and turns it
// into text; the display format applies only to display text, and a null value gives an empty
// string.
TAggregateField::TAggregateField(TComponent* owner)
    : TField(owner)
{
    SetFieldKind(fkAggregate);
    SetDataTypeForClass(ftFloat);
}

QString TAggregateField::DefaultText(bool displayText) const
{
    if (DBConvert::IsNull(FValue))
        return QString();
    if (displayText && !FDisplayFormat.isEmpty())
        return FormatFloat(FDisplayFormat, FValue.toDouble());
    return DBConvert::VarToStr(FValue);
}
