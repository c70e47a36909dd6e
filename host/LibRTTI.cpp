// LibRTTI: published properties by name over the platform's type information. Layer: host.
#include "host/LibRTTI.h"

#include "platform/classes/TypInfo.h"

namespace {

// Reads and writes a component's properties by name, checking the kind before touching the value.
// The getters and setters go through FindOfKind, which calls Find and drops a property that the
// given predicate refuses, so a mismatch ends in an empty value or no write instead of a
// conversion. Find answers an unfilled record for a null component, an empty name or an unknown
// property, and callers tell it apart with IsValid.
TPropInfo Find(TObject* component, const QString& name)
{
    TPropInfo info;
    if (!component || name.isEmpty())
        return info;
    const QMetaProperty property = TypInfo::FindProperty(component->metaObject(), name);
    if (!property.isValid())
        return info;
    info.Instance = component;
    info.Property = property;
    info.Kind = TypInfo::KindOf(property);
    return info;
}

// These kinds are handed to GetOrdProp and SetOrdProp as a qint64, so a kind added here must be
// one that both can handle.
bool IsOrdinal(TTypeKind kind)
{
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration:
    case TTypeKind::tkSet:
    case TTypeKind::tkInt64:
        return true;
    default:
        return false;
    }
}

// The property as the type information resolves it, when it is of the wanted kind.
TPropInfo FindOfKind(TObject* component, const QString& name, bool (*wanted)(TTypeKind))
{
    const TPropInfo info = Find(component, name);
    return info.IsValid() && wanted(info.Kind) ? info : TPropInfo();
}

bool IsString(TTypeKind kind) { return kind == TTypeKind::tkString; }
bool IsMethod(TTypeKind kind) { return kind == TTypeKind::tkMethod; }

}

TMethod GetMethodProperty(TObject* component, const QString& name)
{
    const TPropInfo info = FindOfKind(component, name, IsMethod);
    // A QVariant holding some other type yields an empty TMethod here.
    return info.IsValid() ? info.Property.read(info.Instance).value<TMethod>() : TMethod();
}

QString GetStringProperty(TObject* component, const QString& name)
{
    const TPropInfo info = FindOfKind(component, name, IsString);
    return info.IsValid() ? info.Property.read(info.Instance).toString() : QString();
}

qint64 GetOrdinalProperty(TObject* component, const QString& name)
{
    const TPropInfo info = FindOfKind(component, name, IsOrdinal);
    // A stored zero and a missing property give the same answer; HasProperty can tell whether the
    // name exists.
    return info.IsValid() ? TypInfo::GetOrdProp(info.Instance, info.Name()) : 0;
}

void SetMethodProperty(TObject* component, const QString& name, const TMethod& method)
{
    const TPropInfo info = FindOfKind(component, name, IsMethod);
    // A read-only property is passed over, and the result of the write is not reported; a caller
    // that must know has to read the value back.
    if (info.IsValid() && info.IsWritable())
        info.Property.write(info.Instance, QVariant::fromValue(method));
}

void SetStringProperty(TObject* component, const QString& name, const QString& value)
{
    const TPropInfo info = FindOfKind(component, name, IsString);
    if (info.IsValid() && info.IsWritable())
        info.Property.write(info.Instance, value);
}

void SetOrdinalProperty(TObject* component, const QString& name, qint64 value)
{
    const TPropInfo info = FindOfKind(component, name, IsOrdinal);
    if (info.IsValid() && info.IsWritable())
        TypInfo::SetOrdProp(info.Instance, info.Name(), value);
}

bool HasProperty(TObject* component, const QString& name)
{
    return Find(component, name).IsValid();
}
