// Run-time type information over Qt's meta-object system. Layer: platform/classes.
#include "platform/classes/TypInfo.h"

#include "platform/classes/TPersistent.h"

namespace TypInfo {

namespace {

    // Reads and writes published properties by name or by dotted path. GetPropInfo walks the path
    // to the object that holds the last property, and Require turns a failed walk into
    // EPropertyError. Most setters end in Write, which checks, converts and stores the value,
    // while enumerations, flags and object pointers are built in their own type and written
    // directly. Enumeration and set texts are turned into integers and back by the helpers at the
    // end, and pass through GetOrdProp and SetOrdProp.
    [[noreturn]] void PropertyError(const QString& path, const QString& why)
    {
        throw EPropertyError(QStringLiteral("Property %1: %2").arg(path, why));
    }

    // For callers that cannot go on without the property. An unknown name, a step that is not an
    // object and an empty object along the path all raise the same error.
    TPropInfo Require(QObject* instance, const QString& path)
    {
        TPropInfo info = GetPropInfo(instance, path);
        if (!info.IsValid())
            PropertyError(path, QStringLiteral("does not exist"));
        return info;
    }

    void Write(const TPropInfo& info, const QString& path, const QVariant& value)
    {
        if (!info.Property.isWritable())
            PropertyError(path, QStringLiteral("is read-only"));
        QVariant v = value;
        const QMetaType target = info.Property.metaType();
        // Conversion is tried only when the types differ. The message uses the original value,
        // because a failed convert does not preserve the content of v.
        if (v.metaType() != target && !v.convert(target))
            PropertyError(path, QStringLiteral("cannot take the value %1").arg(value.toString()));
        if (!info.Property.write(info.Instance, v))
            PropertyError(path, QStringLiteral("cannot be written"));
    }

}

TTypeKind KindOf(const QMetaProperty& property)
{
    if (!property.isValid())
        return TTypeKind::tkUnknown;
    // Flags are tested first, because a flag property also answers true to isEnumType and would be
    // taken for an enumeration.
    if (property.isFlagType())
        return TTypeKind::tkSet;
    if (property.isEnumType())
        return TTypeKind::tkEnumeration;
    const QMetaType t = property.metaType();
    // TMethod is registered at run time and has no constant id, so it cannot be a case of the
    // switch below.
    if (t == QMetaType::fromType<TMethod>())
        return TTypeKind::tkMethod;
    if (t.flags() & QMetaType::PointerToQObject)
        return TTypeKind::tkClass;
    switch (t.id()) {
    case QMetaType::Bool:
        // A Bool counts as an enumeration but has no QMetaEnum, which is why GetEnumProp and
        // SetEnumProp treat it separately.
        return TTypeKind::tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
        return TTypeKind::tkInteger;
    case QMetaType::Char:
        return TTypeKind::tkChar;
    case QMetaType::QChar:
        return TTypeKind::tkWChar;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return TTypeKind::tkInt64;
    case QMetaType::Double:
    case QMetaType::Float:
        return TTypeKind::tkFloat;
    case QMetaType::QString:
        return TTypeKind::tkString;
    case QMetaType::QVariant:
        return TTypeKind::tkVariant;
    default:
        return TTypeKind::tkUnknown;
    }
}

QList<QMetaProperty> PublishedProperties(const QMetaObject* meta)
{
    QList<QMetaProperty> list;
    if (!meta)
        return list;
    // A class that declares a property again (to change STORED, say) hides its ancestor's: keep
    // the most derived one, in the place of the first declaration.
    const int first = QObject::staticMetaObject.propertyCount();
    // Qt numbers the properties from the base class down. Starting after those of QObject leaves
    // out objectName, and a later match is the more derived one.
    for (int i = first; i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        bool replaced = false;
        for (QMetaProperty& known : list) {
            if (qstrcmp(known.name(), p.name()) == 0) {
                known = p;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            list.append(p);
    }
    // A class may take an ancestor's property out of its published ones by declaring it again
    // as not designable.
    list.removeIf([](const QMetaProperty& p) { return !p.isDesignable(); });
    return list;
}

QList<QMetaProperty> PublishedProperties(const QObject* instance)
{
    return instance ? PublishedProperties(instance->metaObject()) : QList<QMetaProperty>();
}

QMetaProperty FindProperty(const QMetaObject* meta, const QString& name)
{
    if (!meta || name.isEmpty())
        return QMetaProperty();
    const QByteArray latin = name.toLatin1();
    // The most derived declaration counts; one that is not designable is not published.
    const int exact = meta->indexOfProperty(latin.constData());
    // An index below this bound means no exact match or one of QObject's own properties. Both go
    // on to the search without regard to case, which leaves QObject's properties out as well.
    if (exact >= QObject::staticMetaObject.propertyCount()) {
        const QMetaProperty p = meta->property(exact);
        return p.isDesignable() ? p : QMetaProperty();
    }
    const int first = QObject::staticMetaObject.propertyCount();
    // Counting down meets the most derived class first. The first match decides, even when it is
    // not designable, so a hidden property does not reappear through its ancestor.
    for (int i = meta->propertyCount() - 1; i >= first; --i) {
        const QMetaProperty p = meta->property(i);
        if (qstricmp(p.name(), latin.constData()) == 0)
            return p.isDesignable() ? p : QMetaProperty();
    }
    return QMetaProperty();
}

// Follows the path one step at a time. For "Font.Color" the first step reads the object in Font,
// and the second finds Color in that object's class; Instance is then the font, not the object the
// path began with. The result is invalid, without an exception, when a step fails.
TPropInfo GetPropInfo(QObject* instance, const QString& path)
{
    TPropInfo info;
    if (!instance || path.isEmpty())
        return info;
    QObject* object = instance;
    const QStringList steps = path.split(u'.');
    for (int i = 0; i < steps.size(); ++i) {
        const QMetaProperty p = FindProperty(object->metaObject(), steps.at(i).trimmed());
        if (!p.isValid())
            return TPropInfo();
        if (i + 1 == steps.size()) {
            info.Instance = object;
            info.Property = p;
            info.Kind = KindOf(p);
            return info;
        }
        // Only an object property can be followed by a further step.
        if (KindOf(p) != TTypeKind::tkClass)
            return TPropInfo();
        object = p.read(object).value<QObject*>();
        // An empty object in the middle of a path ends the search, as there is no class to look
        // the next step up in.
        if (!object)
            return TPropInfo();
    }
    return info;
}

bool IsPublishedProp(const QObject* instance, const QString& path)
{
    // The cast only fits the signature of GetPropInfo, which itself writes nothing; getters along
    // the path do run.
    return GetPropInfo(const_cast<QObject*>(instance), path).IsValid();
}

bool PropIsType(QObject* instance, const QString& path, TTypeKind kind)
{
    const TPropInfo info = GetPropInfo(instance, path);
    // A path that leads nowhere answers false instead of raising.
    return info.IsValid() && info.Kind == kind;
}

QVariant GetPropValue(QObject* instance, const QString& path)
{
    const TPropInfo info = Require(instance, path);
    return info.Property.read(info.Instance);
}

void SetPropValue(QObject* instance, const QString& path, const QVariant& value)
{
    Write(Require(instance, path), path, value);
}

QString GetStrProp(QObject* instance, const QString& path)
{
    const TPropInfo info = Require(instance, path);
    return info.Property.read(info.Instance).toString();
}

void SetStrProp(QObject* instance, const QString& path, const QString& value)
{
    Write(Require(instance, path), path, value);
}

qint64 GetOrdProp(QObject* instance, const QString& path)
{
    const TPropInfo info = Require(instance, path);
    const QVariant v = info.Property.read(info.Instance);
    // A QChar is answered as its UTF-16 code, so 'A' gives 65.
    if (info.Kind == TTypeKind::tkWChar)
        return v.toChar().unicode();
    if (info.Property.isEnumType() || info.Property.isFlagType()) {
        // Enumerations and flags read as their own types; their integer is the ordinal.
        QVariant copy = v;
        // convert changes the variant in place, so it works on a copy and leaves v as it was read.
        if (copy.convert(QMetaType::fromType<qint64>()))
            return copy.toLongLong();
        return *static_cast<const int*>(v.constData());
    }
    return v.toLongLong();
}

void SetOrdProp(QObject* instance, const QString& path, qint64 value)
{
    const TPropInfo info = Require(instance, path);
    if (info.Kind == TTypeKind::tkWChar) {
        // Only the low 16 bits of the value are kept.
        Write(info, path, QVariant::fromValue(QChar(char16_t(value))));
        return;
    }
    if (info.Property.isEnumType() || info.Property.isFlagType()) {
        if (!info.Property.isWritable())
            PropertyError(path, QStringLiteral("is read-only"));
        // Build the enumeration's own value from its integer, whatever its registered type.
        QVariant v(info.Property.metaType(), nullptr);
        const int size = info.Property.metaType().sizeOf();
        // The integer is stored in the width of the enumeration's type; writing four bytes into a
        // one-byte value would run past it. A value too large for the width loses its upper bits:
        // 257 in one byte becomes 1.
        if (size == 1)
            *static_cast<qint8*>(v.data()) = qint8(value);
        else if (size == 2)
            *static_cast<qint16*>(v.data()) = qint16(value);
        else if (size == 8)
            *static_cast<qint64*>(v.data()) = value;
        else
            *static_cast<qint32*>(v.data()) = qint32(value);
        if (!info.Property.write(info.Instance, v))
            PropertyError(path, QStringLiteral("cannot be written"));
        return;
    }
    if (info.Property.metaType().id() == QMetaType::Bool)
        Write(info, path, value != 0);
    else
        Write(info, path, value);
}

double GetFloatProp(QObject* instance, const QString& path)
{
    // A value that QVariant cannot turn into a number reads as 0; only a missing property raises.
    return GetPropValue(instance, path).toDouble();
}

void SetFloatProp(QObject* instance, const QString& path, double value)
{
    SetPropValue(instance, path, value);
}

QObject* GetObjectProp(QObject* instance, const QString& path)
{
    const TPropInfo info = GetPropInfo(instance, path);
    // Null is the answer for a missing property, for one that is not an object and for an empty
    // one; callers that must tell them apart can use GetPropInfo.
    if (!info.IsValid() || info.Kind != TTypeKind::tkClass)
        return nullptr;
    return info.Property.read(info.Instance).value<QObject*>();
}

void SetObjectProp(QObject* instance, const QString& path, QObject* value)
{
    const TPropInfo info = Require(instance, path);
    if (info.Kind != TTypeKind::tkClass)
        PropertyError(path, QStringLiteral("is not an object property"));
    const QMetaType t = info.Property.metaType();
    // The check has to come before the variant is built, because that step takes the pointer's
    // bits as the property's type without looking at the object. Null passes and empties the
    // property.
    if (value && t.metaObject() && !value->metaObject()->inherits(t.metaObject()))
        PropertyError(path,
            QStringLiteral("cannot take a %1")
                .arg(QString::fromLatin1(value->metaObject()->className())));
    // A QObject pointer of any registered subclass type has the same representation.
    QVariant v(t, &value);
    if (!info.Property.write(info.Instance, v))
        PropertyError(path, QStringLiteral("cannot be written"));
}

TMethod GetMethodProp(QObject* instance, const QString& path)
{
    const TPropInfo info = GetPropInfo(instance, path);
    // A missing property or one that is not an event reads as an empty reference, the same as an
    // event without a handler.
    if (!info.IsValid() || info.Kind != TTypeKind::tkMethod)
        return TMethod();
    return info.Property.read(info.Instance).value<TMethod>();
}

void SetMethodProp(QObject* instance, const QString& path, const TMethod& value)
{
    const TPropInfo info = Require(instance, path);
    if (info.Kind != TTypeKind::tkMethod)
        PropertyError(path, QStringLiteral("is not an event"));
    // An empty TMethod is written like any other value and so removes the handler.
    Write(info, path, QVariant::fromValue(value));
}

QString GetEnumProp(QObject* instance, const QString& path)
{
    const TPropInfo info = Require(instance, path);
    if (info.Property.metaType().id() == QMetaType::Bool)
        return info.Property.read(info.Instance).toBool() ? QStringLiteral("True")
                                                          : QStringLiteral("False");
    // A value that matches no member gives an empty string.
    return EnumNameOf(info.Enumerator(), int(GetOrdProp(instance, path)));
}

void SetEnumProp(QObject* instance, const QString& path, const QString& memberName)
{
    const TPropInfo info = Require(instance, path);
    if (info.Property.metaType().id() == QMetaType::Bool) {
        if (memberName.compare(u"True", Qt::CaseInsensitive) == 0)
            Write(info, path, true);
        else if (memberName.compare(u"False", Qt::CaseInsensitive) == 0)
            Write(info, path, false);
        else
            PropertyError(path, QStringLiteral("has no value %1").arg(memberName));
        return;
    }
    int value = 0;
    // The name is resolved before anything is written, so an unknown one leaves the property
    // unchanged.
    if (!EnumValueOf(info.Enumerator(), memberName, &value))
        PropertyError(path, QStringLiteral("has no value %1").arg(memberName));
    SetOrdProp(instance, path, value);
}

QString GetSetProp(QObject* instance, const QString& path, bool brackets)
{
    const TPropInfo info = Require(instance, path);
    return SetToString(info.Enumerator(), int(GetOrdProp(instance, path)), brackets);
}

void SetSetProp(QObject* instance, const QString& path, const QString& members)
{
    const TPropInfo info = Require(instance, path);
    // The new set replaces the old one as a whole. StringToSet raises on an unknown member before
    // SetOrdProp is called.
    SetOrdProp(instance, path, StringToSet(info.Enumerator(), members));
}

bool EnumValueOf(const QMetaEnum& e, const QString& name, int* value)
{
    if (!e.isValid())
        return false;
    // Names match without regard to case or surrounding blanks. When none matches, the caller's
    // variable is left untouched.
    const QByteArray key = name.trimmed().toLatin1();
    for (int i = 0; i < e.keyCount(); ++i) {
        if (qstricmp(e.key(i), key.constData()) == 0) {
            *value = e.value(i);
            return true;
        }
    }
    return false;
}

QString EnumNameOf(const QMetaEnum& e, int value)
{
    if (!e.isValid())
        return QString();
    // When several members share a value, the first declared one names it.
    for (int i = 0; i < e.keyCount(); ++i)
        if (e.value(i) == value)
            return QString::fromLatin1(e.key(i));
    return QString();
}

QString SetToString(const QMetaEnum& e, int value, bool brackets)
{
    QStringList names;
    for (int i = 0; e.isValid() && i < e.keyCount(); ++i) {
        const int bit = e.value(i);
        // Only members of exactly one bit are listed, so zero members and combinations are
        // skipped. With A=1, C=4 and AC=5 the value 5 gives "[A,C]": for AC, 5 & 4 is 4, not 0.
        // Bits without a member of their own do not appear in the text.
        if (bit != 0 && (value & bit) == bit && (bit & (bit - 1)) == 0)
            names.append(QString::fromLatin1(e.key(i)));
    }
    const QString text = names.join(u',');
    return brackets ? u'[' + text + u']' : text;
}

int StringToSet(const QMetaEnum& e, const QString& text)
{
    QString body = text.trimmed();
    // The brackets are optional, so both forms that SetToString produces can be read back.
    if (body.startsWith(u'['))
        body.remove(0, 1);
    if (body.endsWith(u']'))
        body.chop(1);
    int result = 0;
    for (const QString& part : body.split(u',', Qt::SkipEmptyParts)) {
        int bit = 0;
        if (!EnumValueOf(e, part, &bit))
            throw EPropertyError(QStringLiteral("Invalid set member %1").arg(part.trimmed()));
        // With A=1 and C=4 the text "[A, C]" gives 1 | 4 = 5; "[]" leaves no parts and gives 0. A
        // repeated member changes nothing.
        result |= bit;
    }
    return result;
}

}
