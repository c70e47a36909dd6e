// TWriter: components, properties, references and defined properties. Layer: platform/classes.
#include "platform/classes/streaming/TWriter.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/streaming/TCollection.h"

#include <cstring>
#include <memory>

namespace {

// Turns live components into text blocks that hold what differs from a reference: a given ancestor
// or a fresh instance of the class. WriteComponent and WriteDescendent set the roots, WriteBlock
// goes down the children, and WriteProperties compares values and turns them into text. It then
// lets the object call DefineProperty, which appends to the list in FProperties under FPrefix.
// FWriting holds the objects in progress and stops cycles; FDefaults keeps the fresh instances
// until End frees them. MaxDepth bounds both recursions: WriteBlock throws beyond it,
// WriteProperties just stops.
constexpr int MaxDepth = 64;

// The integer of an enumeration's or flag's value, whatever the size of its type.
qint64 OrdinalOf(const QVariant& v)
{
    const void* d = v.constData();
    // The variant holds as many bytes as the enumeration's type has. Reading a one-byte value as
    // an int would take in three bytes that are not part of it.
    switch (v.metaType().sizeOf()) {
    case 1:
        return *static_cast<const qint8*>(d);
    case 2:
        return *static_cast<const qint16*>(d);
    case 8:
        return *static_cast<const qint64*>(d);
    default:
        return *static_cast<const qint32*>(d);
    }
}

bool SameValue(const QMetaProperty& p, TTypeKind kind, const QVariant& a, const QVariant& b)
{
    // The types are compared first because QVariant's own comparison converts numbers: an int 1
    // equals a double 1.0, yet they are different values in the text.
    if (a.metaType() != b.metaType())
        return false;
    if (p.isEnumType() || p.isFlagType())
        return OrdinalOf(a) == OrdinalOf(b);
    if (kind == TTypeKind::tkVariant) {
        const QVariant ia = a.value<QVariant>();
        const QVariant ib = b.value<QVariant>();
        return ia.metaType() == ib.metaType() && ia == ib;
    }
    return a == b;
}

// Answers false when the value has no text form; the caller then leaves the property out.
bool ToTextValue(const QMetaProperty& p, TTypeKind kind, const QVariant& v, TTextValue* out)
{
    switch (kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
        *out = TTextValue::FromInteger(v.toLongLong());
        return true;
    // The cast to uchar keeps codes above 127 intact: a signed char of -23 becomes 233 and not a
    // negative number.
    case TTypeKind::tkChar:
        *out = TTextValue::FromString(QString(QChar(uchar(v.value<char>()))));
        return true;
    case TTypeKind::tkWChar:
        *out = TTextValue::FromString(QString(v.toChar()));
        return true;
    case TTypeKind::tkEnumeration: {
        if (p.metaType().id() == QMetaType::Bool) {
            *out = TTextValue::FromIdentifier(
                v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            return true;
        }
        const qint64 ordinal = OrdinalOf(v);
        // A value without a name is written as its integer, a form the reader accepts within the
        // range of the named values.
        const QString name = TypInfo::EnumNameOf(p.enumerator(), int(ordinal));
        *out = name.isEmpty() ? TTextValue::FromInteger(ordinal) : TTextValue::FromIdentifier(name);
        return true;
    }
    // Empty parts are dropped because splitting an empty text gives one empty string, which would
    // turn an empty set into a set with one nameless member.
    case TTypeKind::tkSet:
        *out = TTextValue::FromSet(TypInfo::SetToString(p.enumerator(), int(OrdinalOf(v)), false)
                                       .split(u',', Qt::SkipEmptyParts));
        return true;
    case TTypeKind::tkFloat:
        *out = TTextValue::FromFloat(v.toDouble());
        return true;
    case TTypeKind::tkString:
        *out = TTextValue::FromString(v.toString());
        return true;
    case TTypeKind::tkVariant: {
        const QVariant inner = v.value<QVariant>();
        // An unassigned variant is left out of the text instead of being written as a value.
        if (!inner.isValid())
            return false;
        switch (inner.metaType().id()) {
        case QMetaType::Nullptr:
            *out = TTextValue::FromIdentifier(QStringLiteral("Null"));
            return true;
        case QMetaType::Bool:
            *out = TTextValue::FromIdentifier(
                inner.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            return true;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            *out = TTextValue::FromInteger(inner.toLongLong());
            return true;
        case QMetaType::Double:
        case QMetaType::Float:
            *out = TTextValue::FromFloat(inner.toDouble());
            return true;
        default:
            // A null value of another type becomes Null; without this test it would be written as
            // an empty string.
            if (inner.isNull()) {
                *out = TTextValue::FromIdentifier(QStringLiteral("Null"));
                return true;
            }
            *out = TTextValue::FromString(inner.toString());
            return true;
        }
    }
    case TTypeKind::tkUnknown:
        if (p.metaType() == QMetaType::fromType<QByteArray>()) {
            *out = TTextValue::FromBinary(v.toByteArray());
            return true;
        }
        if (p.metaType() == QMetaType::fromType<QStringList>()) {
            QList<TTextValue> items;
            for (const QString& s : v.toStringList())
                items.append(TTextValue::FromString(s));
            *out = TTextValue::FromList(items);
            return true;
        }
        return false;
    case TTypeKind::tkClass:
    case TTypeKind::tkMethod:
        return false;
    }
    return false;
}

}

TWriter::~TWriter() { End(); }

void TWriter::Begin(TComponent* root)
{
    FRoot = root;
    FLookupRoot = FLookupRootOverride ? FLookupRootOverride : root;
    FAncestor = nullptr;
    // A write that ended in an exception can leave entries in FWriting, and a component still
    // listed there would be left out of the next write.
    FWriting.clear();
}

void TWriter::End()
{
    // The map is emptied before the deletes, so no lookup can meet a freed instance. Null entries,
    // for classes that gave no instance, are harmless to delete.
    const auto defaults = FDefaults;
    FDefaults.clear();
    for (TComponent* d : defaults)
        delete d;
}

TTextBlock TWriter::WriteComponent(TComponent* component)
{
    if (!component)
        throw EWriteError(QStringLiteral("No component to write"));
    Begin(component);
    TTextBlock block;
    try {
        // A fresh instance is what the reader starts from: when it has components of its own (a
        // form that reads its descriptions), those are written as "inherited" blocks.
        TComponent* fresh = DefaultInstance(component->metaObject());
        // Names in the fresh instance are worked out against its own root, so equal references and
        // handlers compare as equal. It is null when the class could not be created, and then
        // nothing is compared at the root.
        FAncestorRoot = fresh;
        block = WriteBlock(component, fresh, TTextBlockKind::Object, fresh, 0);
    } catch (...) {
        End();
        throw;
    }
    End();
    return block;
}

TTextBlock TWriter::WriteDescendent(TComponent* root, TComponent* ancestor)
{
    if (!root)
        throw EWriteError(QStringLiteral("No component to write"));
    Begin(root);
    FAncestorRoot = ancestor;
    TTextBlock block;
    try {
        // Without an ancestor the block is an "object" one, and WriteBlock compares the root's
        // properties with a fresh instance instead.
        block = WriteBlock(root, ancestor,
            ancestor ? TTextBlockKind::Inherited : TTextBlockKind::Object, ancestor, 0);
    } catch (...) {
        End();
        throw;
    }
    End();
    return block;
}

// Writes one component and, through itself, its children. The ancestor is the component's
// counterpart; ancestorRoot is where counterparts of the children are sought.
TTextBlock TWriter::WriteBlock(TComponent* component, TComponent* ancestor, TTextBlockKind kind,
    TComponent* ancestorRoot, int depth)
{
    if (depth > MaxDepth)
        throw EWriteError(
            QStringLiteral("Components nested too deep at %1").arg(component->Name()));
    TTextBlock block;
    block.Kind = kind;
    block.Name = component->Name();
    block.ClassName = component->ClassName();
    // A component without a counterpart is measured against its class's defaults. If there is no
    // such instance either, its values are written without comparison.
    TComponent* reference = ancestor ? ancestor : DefaultInstance(component->metaObject());
    // Compared with a fresh instance (not a reference instance standing under the same parent):
    // values that depend on the parent are written so that they read back under any parent.
    FFreshReference = !reference || reference == FDefaults.value(component->metaObject());
    WriteProperties(component, reference, QString(), block.Properties, 0);
    // WriteProperties already resets the flag when it starts; this covers the case where it
    // returns before that.
    FFreshReference = false;

    // A frame's components belong to the frame and are compared with the reference frame's.
    TComponent* childRoot = FRoot;
    TComponent* childAncestorRoot = ancestorRoot;
    // For a frame that is new on a form, the reference is a fresh frame. An Edit1 inside both gets
    // an "inherited" block with just its changes.
    if (kind == TTextBlockKind::Inline) {
        childRoot = component;
        childAncestorRoot = reference;
    }
    QList<TComponent*> children;
    // Marks the component while its children are written, so a child list that leads back to it
    // does not recurse without end.
    FWriting.insert(component);
    // The children are gathered first and written afterwards, so no writing happens while the
    // component is enumerating them.
    component->GetChildren([&children](TComponent* child) { children.append(child); }, childRoot);
    for (TComponent* child : children) {
        // A component without a name is one its owner makes itself (a form's packet decoder):
        // the reader could only make a second one.
        if (!child || FWriting.contains(child) || child->Name().isEmpty())
            continue;
        const bool isInline = child->ComponentState().testFlag(TComponent::csInline);
        // Counterparts are matched by name among the components of the ancestor's root, not by
        // parent. A component moved to another parent still finds its own.
        TComponent* ancestorChild
            = childAncestorRoot ? childAncestorRoot->FindComponent(child->Name()) : nullptr;
        if (ancestorChild) {
            TTextBlock b = WriteBlock(child, ancestorChild,
                isInline ? TTextBlockKind::Inline : TTextBlockKind::Inherited, childAncestorRoot,
                depth + 1);
            // An unchanged inherited child adds nothing and is left out. An inline one keeps its
            // block even when empty.
            if (isInline || !b.Properties.isEmpty() || !b.Children.isEmpty())
                block.Children.append(b);
        } else {
            // The ancestor root is still passed down: an inherited component placed inside a new
            // panel is then found again by name one level deeper.
            block.Children.append(WriteBlock(child, nullptr,
                isInline ? TTextBlockKind::Inline : TTextBlockKind::Object, childAncestorRoot,
                depth + 1));
        }
    }
    FWriting.remove(component);
    return block;
}

// Appends the properties that differ, each under prefix plus name. It calls itself for sub-objects
// with depth + 1, so a font's colour ends up as "Font.Color" in the same list as the component's
// own values.
void TWriter::WriteProperties(QObject* instance, QObject* ancestor, const QString& prefix,
    QList<TTextProperty>& properties, int depth)
{
    // A sub-object that refers back to an object being written is dropped here. At depth 0 the
    // test does not apply, as the component was asked for by WriteBlock.
    if (!instance || depth > MaxDepth || (depth > 0 && FWriting.contains(instance)))
        return;
    FWriting.insert(instance);
    const bool isComponent = qobject_cast<TComponent*>(instance) != nullptr;
    // Taken into a local and reset at once, so that sub-objects and collection items written from
    // here do not inherit the flag.
    const bool freshReference = FFreshReference && depth == 0;
    FFreshReference = false;
    for (const QMetaProperty& p : TypInfo::PublishedProperties(instance)) {
        const QString name = QString::fromLatin1(p.name());
        // The name is already in the block's header.
        if (isComponent && name == QLatin1String("Name"))
            continue;
        if (!IsStored(instance, p))
            continue;
        // A value taken from the parent (Font under ParentFont, Color under ParentColor) is the
        // parent's, not the component's: it is not written. One of its own is written whole when
        // the comparison is with a fresh instance, which has no parent to take it from.
        const ParentLink parentLink = depth == 0 ? ParentLinkOf(instance, name) : ParentLink::None;
        if (parentLink == ParentLink::Taken)
            continue;
        const bool ownValue = freshReference && parentLink == ParentLink::Own;
        const TTypeKind kind = TypInfo::KindOf(p);
        // An own value gets no counterpart on purpose, which makes compare false and the value
        // written. Otherwise a Font equal to the default would be missing and the reader would
        // leave ParentFont's effect in place.
        const QMetaProperty ap = ancestor && !ownValue
            ? TypInfo::FindProperty(ancestor->metaObject(), name)
            : QMetaProperty();
        // A property of the same name but of another kind is treated as having no counterpart.
        const bool compare = ap.isValid() && TypInfo::KindOf(ap) == kind;
        const QString path = prefix + name;

        if (kind == TTypeKind::tkClass) {
            QObject* value = p.read(instance).value<QObject*>();
            QObject* ancestorValue = compare ? ap.read(ancestor).value<QObject*>() : nullptr;
            auto* component = qobject_cast<TComponent*>(value);
            if (qobject_cast<TCollection*>(value)) {
                TTextValue v;
                if (WriteCollection(value, compare ? ancestorValue : nullptr, &v))
                    properties.append(TTextProperty { path, v, 0 });
                continue;
            }
            // This stands before the test for writable, because a read-only sub-object can still
            // have writable properties of its own.
            if (value && (!component || component->Name().isEmpty())) {
                // A sub-object (a font; an unnamed component that is part of this one): its own
                // properties under the path. Another unnamed component cannot be named: left out.
                if (!component || component->Owner() == instance || component->parent() == instance)
                    WriteProperties(value, ancestorValue, path + u'.', properties, depth + 1);
                continue;
            }
            if (!p.isWritable())
                continue;
            const QString ref = ReferenceName(component, FLookupRoot);
            if (component && ref.isEmpty())
                continue;
            // With a counterpart, a reference that was removed differs from the ancestor's and is
            // written as nil. Without one, an empty reference is the normal state and is left out.
            if (compare) {
                // The reference instance's own root stands for the written root (its name may
                // differ: "frmFax_1" beside "frmFax").
                auto* ancestorComponent = qobject_cast<TComponent*>(ancestorValue);
                const QString ancestorRef = ancestorComponent && ancestorComponent == FAncestorRoot
                    ? ReferenceName(FLookupRoot, FLookupRoot)
                    : ReferenceName(ancestorComponent, FAncestorRoot);
                if (ref.compare(ancestorRef, Qt::CaseInsensitive) == 0)
                    continue;
            } else if (!component) {
                continue;
            }
            properties.append(TTextProperty {
                path, TTextValue::FromIdentifier(component ? ref : QStringLiteral("nil")), 0 });
            continue;
        }
        if (kind == TTypeKind::tkMethod) {
            // A sub-object's event (a font's OnChange) is wiring of its owner, not a handler.
            if (depth > 0 && !qobject_cast<TCollectionItem*>(instance))
                continue;
            const TMethod method = p.read(instance).value<TMethod>();
            const QString handler = MethodName(method, FLookupRoot);
            if (handler.isEmpty() && !method.IsEmpty())
                continue; // a handler of another object cannot be named
            // Handlers are compared by name, since the two methods sit on different roots. An
            // event cleared against its ancestor is written as nil.
            if (compare) {
                const TMethod am = ap.read(ancestor).value<TMethod>();
                if (handler == MethodName(am, FAncestorRoot))
                    continue;
            } else if (handler.isEmpty()) {
                continue;
            }
            properties.append(TTextProperty { path,
                TTextValue::FromIdentifier(handler.isEmpty() ? QStringLiteral("nil") : handler),
                0 });
            continue;
        }
        // The reader could not set such a property, so a line for it would fail on reading.
        if (!p.isWritable())
            continue;
        const QVariant value = p.read(instance);
        if (compare && SameValue(p, kind, value, ap.read(ancestor)))
            continue;
        TTextValue v;
        if (ToTextValue(p, kind, value, &v))
            properties.append(TTextProperty { path, v, 0 });
    }

    if (auto* persistent = qobject_cast<TPersistent*>(instance)) {
        // These three fields tell DefineProperty where to write. They are saved and put back on
        // both ways out, so a nested call does not redirect the outer one.
        TPersistent* const savedAncestor = FAncestor;
        const QString savedPrefix = FPrefix;
        QList<TTextProperty>* const savedProperties = FProperties;
        FAncestor = qobject_cast<TPersistent*>(ancestor);
        FPrefix = prefix;
        FProperties = &properties;
        try {
            persistent->DefineProperties(this);
        } catch (...) {
            FAncestor = savedAncestor;
            FPrefix = savedPrefix;
            FProperties = savedProperties;
            FWriting.remove(instance);
            throw;
        }
        FAncestor = savedAncestor;
        FPrefix = savedPrefix;
        FProperties = savedProperties;
    }
    FWriting.remove(instance);
}

// Answers whether the collection has to be written. The reader clears a collection before filling
// it, so a difference in one item means writing them all; an emptied collection is written as an
// empty one.
bool TWriter::WriteCollection(QObject* instance, QObject* ancestor, TTextValue* value)
{
    auto collectionValue = [this](TCollection* collection) {
        TTextValue v = TTextValue::FromCollection({});
        for (int i = 0; i < collection->Count(); ++i) {
            TTextCollectionItem item;
            std::unique_ptr<TCollectionItem> fresh(collection->CreateItem());
            // Items hold just their differences from a newly created item. Depth 1 keeps the
            // parent links out of it, while the test for events lets collection items through.
            WriteProperties(collection->Items(i), fresh.get(), QString(), item.Properties, 1);
            v.CollectionItems.append(item);
        }
        return v;
    };
    auto* collection = qobject_cast<TCollection*>(instance);
    *value = collectionValue(collection);
    if (auto* other = qobject_cast<TCollection*>(ancestor))
        return !(collectionValue(other) == *value);
    return !value->CollectionItems.isEmpty();
}

// Looks for a boolean property named "Parent" plus the name: for Font, ParentFont. True means the
// value is taken from the parent, false that the object has its own.
TWriter::ParentLink TWriter::ParentLinkOf(QObject* instance, const QString& name)
{
    const QMetaObject* meta = instance->metaObject();
    const int index = meta->indexOfProperty(("Parent" + name).toLatin1().constData());
    if (index < 0)
        return ParentLink::None;
    const QMetaProperty link = meta->property(index);
    if (link.metaType().id() != QMetaType::Bool)
        return ParentLink::None;
    return link.read(instance).toBool() ? ParentLink::Taken : ParentLink::Own;
}

bool TWriter::IsStored(QObject* instance, const QMetaProperty& property) const
{
    if (!property.isStored())
        return false;
    // A property can be switched off at run time by a method of this exact form without arguments:
    // for Color it is IsColorStored(). No such method, or one that does not return bool, means
    // stored.
    const QByteArray signature = "Is" + QByteArray(property.name()) + "Stored()";
    const int index = instance->metaObject()->indexOfMethod(signature.constData());
    if (index < 0)
        return true;
    const QMetaMethod method = instance->metaObject()->method(index);
    if (method.returnMetaType() != QMetaType::fromType<bool>())
        return true;
    bool stored = true;
    // The direct connection runs the method at once, so the answer is there when the call returns.
    method.invoke(instance, Qt::DirectConnection, Q_RETURN_ARG(bool, stored));
    return stored;
}

QString TWriter::ReferenceName(const TComponent* component, const TComponent* lookupRoot) const
{
    if (!component || component->Name().isEmpty())
        return QString();
    // The root and the components it owns go by their plain name. Those of another named owner
    // become "DM.Q_Person", with the owner's name in front.
    if (component == lookupRoot || (lookupRoot && component->Owner() == lookupRoot))
        return component->Name();
    const TComponent* owner = component->Owner();
    if (owner && !owner->Name().isEmpty())
        return owner->Name() + u'.' + component->Name();
    return component->Name();
}

QString TWriter::MethodName(const TMethod& method, const QObject* lookupRoot) const
{
    // The text can name a handler on the lookup root only, so one on another object answers an
    // empty name. With no lookup root given, the object is not checked.
    if (method.IsEmpty() || (lookupRoot && method.Data() != lookupRoot))
        return QString();
    return QString::fromLatin1(method.MethodName());
}

// Creates the class's fresh instance on first demand and keeps it for the whole write. It has no
// owner, so End is what frees it.
TComponent* TWriter::DefaultInstance(const QMetaObject* cls)
{
    auto it = FDefaults.constFind(cls);
    if (it != FDefaults.constEnd())
        return it.value();
    TComponent* instance = nullptr;
    if (TClassRegistry::IsRegistered(cls)) {
        try {
            instance = TClassRegistry::Create(cls, nullptr);
        } catch (const Exception&) {
            instance = nullptr;
        }
    }
    // Failures are stored as well: a null entry saves a second attempt for each further component
    // of that class.
    FDefaults.insert(cls, instance);
    return instance;
}

void TWriter::DefineProperty(
    const QString& name, const TReaderProc& readData, const TWriterProc& writeData, bool hasData)
{
    Q_UNUSED(readData);
    // FProperties is set while WriteProperties is calling DefineProperties; at other times the
    // definition is ignored.
    if (!hasData || !writeData || !FProperties)
        return;
    // A stack of open levels, the bottom one for the property's value. Writing the list (1 2 3)
    // opens a second level, collects three values there, and WriteListEnd folds them into one
    // value at the bottom.
    FValues = { QList<TTextValue>() };
    writeData(this);
    // Exactly one level must remain, holding at most one value. Two values without a list around
    // them, or a list left open, cannot be written as one property.
    if (FValues.size() != 1 || FValues.first().size() > 1) {
        FValues.clear();
        throw EWriteError(QStringLiteral("Property %1 was written unbalanced").arg(FPrefix + name));
    }
    // A write procedure that wrote nothing is no error; the property is left out.
    if (!FValues.first().isEmpty())
        FProperties->append(TTextProperty { FPrefix + name, FValues.first().first(), 0 });
    FValues.clear();
}

void TWriter::DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
    const TBinaryWriteProc& writeData, bool hasData)
{
    Q_UNUSED(readData);
    if (!hasData || !writeData || !FProperties)
        return;
    FProperties->append(TTextProperty { FPrefix + name, TTextValue::FromBinary(writeData()), 0 });
}

void TWriter::Append(const TTextValue& value)
{
    if (FValues.isEmpty())
        throw EWriteError(QStringLiteral("No defined property is being written"));
    FValues.last().append(value);
}

void TWriter::WriteListBegin()
{
    if (FValues.isEmpty())
        throw EWriteError(QStringLiteral("No defined property is being written"));
    FValues.append(QList<TTextValue>());
}

void TWriter::WriteListEnd()
{
    // The bottom level belongs to DefineProperty, so at least two levels must be there before one
    // can be closed.
    if (FValues.size() < 2)
        throw EWriteError(QStringLiteral("List end without a list"));
    // The level is removed before Append, so the finished list lands in the level around it.
    // Nested lists become items of their outer list this way.
    const QList<TTextValue> items = FValues.takeLast();
    Append(TTextValue::FromList(items));
}

void TWriter::WriteString(const QString& value) { Append(TTextValue::FromString(value)); }
void TWriter::WriteInteger(qint64 value) { Append(TTextValue::FromInteger(value)); }
void TWriter::WriteFloat(double value) { Append(TTextValue::FromFloat(value)); }
void TWriter::WriteBoolean(bool value)
{
    // Booleans have no kind of their own in the text; these are the two identifiers that the
    // reader's ReadBoolean looks for.
    Append(TTextValue::FromIdentifier(value ? QStringLiteral("True") : QStringLiteral("False")));
}
void TWriter::WriteIdent(const QString& value) { Append(TTextValue::FromIdentifier(value)); }
void TWriter::WriteBinary(const QByteArray& value) { Append(TTextValue::FromBinary(value)); }
void TWriter::WriteValue(const TTextValue& value) { Append(TTextValue(value)); }
