// Making the field of a field type, and the registration of the data-set classes.
// Layer: platform/db.
#pragma once

#include "platform/db/DBTypes.h"

class TComponent;
class TField;
class TFieldDef;
class QMetaObject;

namespace FieldFactory {
// The field class the class library uses for the type (TStringField for ftString ...).
const QMetaObject* FieldClassOf(TFieldType type);
TField* Create(TFieldType type, TComponent* owner);
// Whether a field of that type keeps the definition's size (strings, bytes, BCD scale).
bool HasSize(TFieldType type);
// Copies precision, scale, currency and similar settings of the definition into the field.
void ApplyDefinition(TField* field, const TFieldDef& def);
// Whether a persistent field of one type can be bound to a column of the other.
bool Compatible(TFieldType fieldType, TFieldType columnType);
}
