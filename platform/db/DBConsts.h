// The data sets' message texts, as the class library words them. Layer: platform/db.
#pragma once

#include <QString>

namespace DBConsts {
// Supplies message templates, each built on demand from a literal. The numbered places are filled
// by the caller through QString::arg, so their number and order are part of each function's
// contract. In the field messages %1 is mostly the field's name, while in the conversion messages
// it is the text that failed to convert.
inline QString FieldNotFound() { return QStringLiteral("Field '%1' not found"); }
inline QString NotEditing() { return QStringLiteral("Dataset not in edit or insert mode"); }
inline QString DataSetClosed()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}
inline QString DataSetOpen()
{
    return QStringLiteral("Cannot perform this operation on an open dataset");
}
inline QString DataSetEmpty()
{
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}
inline QString DataSetReadOnly() { return QStringLiteral("Cannot modify a read-only dataset"); }
inline QString FieldReadOnly() { return QStringLiteral("Field '%1' cannot be modified"); }
inline QString FieldRequired() { return QStringLiteral("Field '%1' must have a value"); }
inline QString FieldTypeMismatch()
{
    return QStringLiteral("Type mismatch for field '%1', expecting: %2 actual: %3");
}
inline QString FieldRangeError()
{
    // Here %1 is the value and %2 the field, as in "12 is not a valid value for field 'Qty'. The
    // allowed range is 1 to 10". Passing all four to one arg call keeps a value that itself
    // contains "%2" from being substituted again.
    return QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4");
}
inline QString FieldUnsupportedType()
{
    return QStringLiteral("Field '%1' is of an unsupported type");
}
inline QString FieldAccessError() { return QStringLiteral("Cannot access field '%1' as type %2"); }
inline QString InvalidInteger() { return QStringLiteral("'%1' is not a valid integer value"); }
inline QString InvalidFloat() { return QStringLiteral("'%1' is not a valid floating point value"); }
inline QString InvalidDateTime() { return QStringLiteral("'%1' is not a valid date and time"); }
inline QString InvalidDate() { return QStringLiteral("'%1' is not a valid date"); }
inline QString InvalidTime() { return QStringLiteral("'%1' is not a valid time"); }
inline QString InvalidBoolean() { return QStringLiteral("'%1' is not a valid boolean value"); }
inline QString DuplicateFieldName() { return QStringLiteral("Duplicate field name '%1'"); }
// Same wording as NoProvider, so the message text alone does not tell the two conditions apart.
inline QString NoFieldDefs() { return QStringLiteral("Missing data provider or data packet"); }
inline QString InvalidBookmark() { return QStringLiteral("Record not found"); }
inline QString IndexNotFound() { return QStringLiteral("Index '%1' not found"); }
inline QString CircularDataLink() { return QStringLiteral("Circular datalinks are not allowed"); }
inline QString NoProvider() { return QStringLiteral("Missing data provider or data packet"); }
inline QString ProviderNotFound() { return QStringLiteral("Provider '%1' not found"); }
}
