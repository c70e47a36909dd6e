// Which kind of value a QVariant holds, as the filters and the report expressions see it.
// Layer: platform/db.
#pragma once

#include <QVariant>

namespace VariantKinds {

// True for the integer and floating-point types a field or an expression can produce.
inline bool IsNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}
