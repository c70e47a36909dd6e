// TReader: components, properties, references and Loaded. Layer: platform/classes.
#include "platform/classes/streaming/TReader.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TWeak.h"
#include "platform/classes/TypInfo.h"
#include "platform/classes/streaming/TCollection.h"

namespace {

// Turns parsed text blocks into live components. A public read call resets the per-read state in
// Begin, walks the blocks through ReadData and ReadChild, and sends property lines to
// ReadPropValue or, for a name that is not a published property, through the object's
// DefineProperties back into DefineProperty. References wait in FFixups because their targets may
// stand later in the text; Finish sets them and then calls Loaded(). These steps share FOwner,
// FParent, FLoaded and FCursors, so one reader handles one read at a time. If a step throws,
// Abandon drops the pending work before the exception goes on.
std::function<TComponent*(const QString&)>& GlobalFinder()
{
    // A local static is built on first use, so a finder can be installed even while other static
    // objects are still being initialised.
    static std::function<TComponent*(const QString&)> finder;
    return finder;
}

// Being noreturn is part of the contract: ReadBoolean and the cases of ReadPropValue end in this
// call without a return or break after it.
[[noreturn]] void InvalidValue(const QString& detail = QString())
{
    throw EReadError(detail.isEmpty() ? QStringLiteral("Invalid property value")
                                      : QStringLiteral("Invalid property value %1").arg(detail));
}

// The first half of the "Label1.Foo" in error texts. An unnamed component, or an object that is no
// component, goes by its class name. The object must not be null.
QString NameOf(const QObject* object)
{
    if (const auto* c = qobject_cast<const TComponent*>(object))
        if (!c->Name().isEmpty())
            return c->Name();
    return QString::fromLatin1(object->metaObject()->className());
}

// The published method of that name on the object (compared without regard to case).
// A text may nest a component's block inside its own or a child's ("inherited A" within
// "inherited A"): that would make a cycle of parents.
void CheckParent(const TComponent* component, const TComponent* parent)
{
    int steps = 0;
    // The walk starts at the new parent itself, so a component given as its own parent is caught
    // on the first step. The step limit ends the walk when the chain already loops without passing
    // through the component.
    for (const TComponent* p = parent; p && steps < 100000; p = p->GetParentComponent(), ++steps)
        if (p == component)
            throw EReadError(QStringLiteral(
                "A component cannot have itself or one of its children as its parent (%1)")
                                 .arg(component->Name()));
}

// Whether an integer is a value of the enumeration's type: a named value, or one inside the bit
// range of its named values (an enumeration without a fixed type holds no other; colours hold any
// colour there).
bool FitsEnumeration(const QMetaEnum& e, qint64 value)
{
    if (!e.isValid())
        return false;
    // Both bounds start at 0, so zero lies inside the range even when no named value reaches it.
    qint64 low = 0;
    qint64 high = 0;
    for (int i = 0; i < e.keyCount(); ++i) {
        if (e.value(i) == value)
            return true;
        low = qMin<qint64>(low, e.value(i));
        high = qMax<qint64>(high, e.value(i));
    }
    // The limit is the smallest power of two that covers the named values. Names 0 to 5 give 8, so
    // 0 to 7 are accepted; names -1 to 2 give 4, so -4 to 3 are accepted.
    qint64 limit = 1;
    while (limit <= high || -limit > low)
        limit <<= 1;
    return low < 0 ? value >= -limit && value < limit : value >= 0 && value < limit;
}

// Resolves an event's handler name. An empty TMethod means not found, and the caller decides
// whether that is an error or a skipped line.
TMethod FindMethod(QObject* root, const QString& name)
{
    if (!root)
        return TMethod();
    const QByteArray wanted = name.toLatin1();
    const QMetaObject* meta = root->metaObject();
    int found = -1;
    // Qt numbers inherited methods first, so counting down meets the most derived class's methods
    // before those of its bases.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        // A signal of the same name is no handler and must not hide a slot further down.
        if (m.methodType() == QMetaMethod::Signal)
            continue;
        if (m.name() == wanted)
            return TMethod(root, i);
        // A match that differs in case is only remembered, because an exact match may still
        // follow. The first one found is kept, which is the most derived.
        if (found < 0 && qstricmp(m.name().constData(), wanted.constData()) == 0)
            found = i;
    }
    return found >= 0 ? TMethod(root, found) : TMethod();
}

}

void TReader::SetGlobalComponentFinder(std::function<TComponent*(const QString& name)> finder)
{
    // Replaces the previous finder. An empty function switches the lookup off, since FindReference
    // tests it before calling.
    GlobalFinder() = std::move(finder);
}

void TReader::ReadRootComponent(const TTextBlock& block, TComponent* root)
{
    ReadRootComponent(QList<TTextBlock> { block }, root);
}

void TReader::ReadRootComponent(const QList<TTextBlock>& blocks, TComponent* root)
{
    if (!root)
        throw EReadError(QStringLiteral("No component to read into"));
    Begin(root);
    try {
        for (const TTextBlock& block : blocks) {
            // Repeated for each block but effective once, as MarkLoading ignores a component it
            // already lists. The root is listed before its children, so its Loaded() runs before
            // theirs.
            MarkLoading(root);
            if (!root->IsDesigning() && !block.Name.isEmpty())
                SetRootName(block.Name);
            // Every block starts again from the root as owner and with no outer parent, whatever
            // the block before it left behind.
            FOwner = root;
            FParent = nullptr;
            ReadData(block, root, 0);
        }
        Finish();
    } catch (...) {
        Abandon();
        throw;
    }
}

TComponent* TReader::ReadComponent(const TTextBlock& block, TComponent* owner)
{
    // Created before the try block: an unknown class ends the call with nothing to clean up.
    // SetSkipUnknown has no effect on this outermost class, only on nested blocks.
    TComponent* component = CreateComponent(block.ClassName, owner);
    // The new component becomes the root, so nested blocks are owned by it and names are looked up
    // in it unless a lookup root was set.
    Begin(component);
    try {
        MarkLoading(component);
        QString name = block.Name;
        if (OnSetName)
            OnSetName(this, component, name);
        component->SetName(name);
        FOwner = component;
        ReadData(block, component, 0);
        Finish();
    } catch (...) {
        // Abandon runs while the components still exist, so that it can end their loading state;
        // only then is the new component freed.
        Abandon();
        delete component;
        throw;
    }
    return component;
}

QList<TComponent*> TReader::ReadComponents(
    const TTextBlock& block, TComponent* owner, TComponent* parent)
{
    QList<TComponent*> result;
    if (!owner)
        throw EReadError(QStringLiteral("No owner to read into"));
    Begin(owner);
    try {
        for (const TTextBlock& child : block.Children) {
            FOwner = owner;
            // Passing create as true makes a new component even for an "inherited" block. A
            // skipped block answers null and leaves no gap in the result. If a later child fails,
            // the components completed before it stay with the owner.
            if (TComponent* read = ReadChild(child, parent, true, 1))
                result.append(read);
        }
        Finish();
    } catch (...) {
        Abandon();
        throw;
    }
    return result;
}

// The lists of skipped lines and unresolved references are cleared here and not in Finish, so the
// caller can query them until the next read starts.
void TReader::Begin(TComponent* root)
{
    FRoot = root;
    FLookupRoot = FLookupRootOverride ? FLookupRootOverride : root;
    FOwner = root;
    FParent = nullptr;
    FLoaded.clear();
    FFixups.clear();
    FUnresolved.clear();
    FSkipped.clear();
}

// The second phase of a read. References go first, so that a Loaded() override already finds its
// component properties set.
void TReader::Finish()
{
    // Works on a copy with the member emptied, so the list being walked does not change if a
    // property setter leads back into the reader.
    const QList<Fixup> fixups = FFixups;
    FFixups.clear();
    for (const Fixup& f : fixups) {
        // The guarded pointer is null when the object holding the property was freed after its
        // line was read, for example an item of a collection that was cleared by a later block.
        if (!f.Instance)
            continue;
        TComponent* target = FindReference(f.Name);
        if (!target) {
            // A name that leads nowhere is not an error: the property keeps its value and the line
            // is reported through UnresolvedReferences().
            FUnresolved.append(f.Where + u'=' + f.Name);
            continue;
        }
        try {
            TypInfo::SetObjectProp(f.Instance, QString::fromLatin1(f.Property), target);
        } catch (const Exception& e) {
            throw EReadError(QStringLiteral("Error reading %1: %2").arg(f.Where, e.Message()));
        }
    }
    // Loaded in reading order; a component freed meanwhile is skipped.
    const QList<TWeak<TComponent>> loaded = FLoaded;
    // Emptied before the calls, so that Abandon, which runs if one of them throws, does not go
    // through the same components again.
    FLoaded.clear();
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        if (!loaded.at(i))
            continue;
        try {
            loaded.at(i)->Loaded();
        } catch (...) {
            // The components after the one that failed get the base class's Loaded, called by its
            // qualified name. This ends their loading state without running overrides that may
            // rely on the failed one.
            for (qsizetype j = i + 1; j < loaded.size(); ++j)
                if (loaded.at(j))
                    loaded.at(j)->TComponent::Loaded();
            throw;
        }
    }
}

void TReader::Abandon()
{
    // Nothing half-read stays marked as loading; Loaded's own work is not done for them.
    for (const TWeak<TComponent>& c : FLoaded)
        if (c)
            c->TComponent::Loaded();
    FLoaded.clear();
    FFixups.clear();
    FPropName.clear();
    FCursors.clear();
}

// The list is searched first because a component can be reached more than once, as when several
// blocks change the same one. BeginLoading and the later Loaded() thus stay paired, one of each.
void TReader::MarkLoading(TComponent* component)
{
    for (const TWeak<TComponent>& c : FLoaded)
        if (c == component)
            return;
    component->BeginLoading();
    FLoaded.append(component);
}

// If the owner already has another "Form1", the loop tries "Form1_1", then "Form1_2". The suffix
// goes on the original name, so suffixes do not pile up. The root finding itself under the name is
// no clash.
void TReader::SetRootName(const QString& name)
{
    QString unique = name;
    if (TComponent* owner = FRoot->Owner()) {
        for (int i = 1;; ++i) {
            TComponent* other = owner->FindComponent(unique);
            if (!other || other == FRoot)
                break;
            unique = QStringLiteral("%1_%2").arg(name).arg(i);
        }
    }
    // The callback comes after the name was made unique, and what it answers is not checked again.
    if (OnSetName)
        OnSetName(this, FRoot, unique);
    FRoot->SetName(unique);
}

void TReader::ReadData(const TTextBlock& block, TComponent* instance, int depth)
{
    // Properties come before nested blocks, so the children are created inside a component that
    // already has its own values.
    for (const TTextProperty& property : block.Properties)
        ReadProperty(instance, property);
    TComponent* const owner = FOwner;
    for (const TTextBlock& child : block.Children) {
        ReadChild(child, instance, false, depth + 1);
        FOwner = owner;
    }
}

// Finds or creates the component for one nested block, then reads the block into it. With create
// false, "inherited" and "inline" blocks first look for an existing component in the owner;
// "object" blocks make a new one.
TComponent* TReader::ReadChild(const TTextBlock& block, TComponent* parent, bool create, int depth)
{
    TComponent* const owner = FOwner;
    TComponent* component = nullptr;
    bool created = false;
    if (!create && block.Kind != TTextBlockKind::Object)
        component = owner->FindComponent(block.Name);
    // Tested before the missing-ancestor error, so in skipping mode an "inherited" block of an
    // unknown class is passed over as well. Returning here drops the block's properties and all
    // its nested blocks.
    if (!component && SkipUnknownClass(block))
        return nullptr;
    if (!component && !create && block.Kind == TTextBlockKind::Inherited)
        throw EReadError(QStringLiteral("Ancestor for '%1' not found").arg(block.Name));
    if (!component) {
        component = CreateComponent(block.ClassName, owner);
        created = true;
    }
    // The block's own lines or its children may lead to the component being freed. The guard tells
    // the handler below whether there is still something to delete.
    TWeak<TComponent> guard(component);
    try {
        MarkLoading(component);
        // An existing component keeps its name; it was found by that very name.
        if (created) {
            QString name = block.Name;
            if (OnSetName)
                OnSetName(this, component, name);
            component->SetName(name);
        }
        TComponent* const outer = FParent;
        FParent = parent;
        if (parent) {
            // Must come before SetParentComponent: once a cycle exists, later walks up the parents
            // would not end by themselves.
            CheckParent(component, parent);
            component->SetParentComponent(parent);
        }
        // The components inside a frame belong to the frame.
        if (block.Kind == TTextBlockKind::Inline)
            FOwner = component;
        ReadData(block, component, depth);
        FParent = outer;
        FOwner = owner;
    } catch (...) {
        FOwner = owner;
        // Only a component made by this call is freed; one that was already there keeps whatever
        // was read into it. It leaves FLoaded first, so Abandon has nothing to do for it.
        if (created && guard) {
            FLoaded.removeAll(guard);
            delete component;
        }
        throw;
    }
    return component;
}

bool TReader::SkipUnknownClass(const TTextBlock& block)
{
    if (!FSkipUnknown || TClassRegistry::FindClass(block.ClassName))
        return false;
    FSkipped.append(QStringLiteral("Line %1: %2: %3 skipped: class not found")
                        .arg(block.Line)
                        .arg(block.Name, block.ClassName));
    return true;
}

TComponent* TReader::CreateComponent(const QString& className, TComponent* owner)
{
    // Made as any new component is (constructed, AfterConstruction, in design when its owner is);
    // a frame reads its own description there, and the block then changes it.
    return TClassRegistry::Create(TClassRegistry::GetClass(className), owner);
}

// Adds the place to any error from below. Collection items go straight to ReadPropertyInto, so an
// error inside an item is wrapped once, with the name of the outer property.
void TReader::ReadProperty(TComponent* component, const TTextProperty& property)
{
    const QString where = NameOf(component) + u'.' + property.Path;
    try {
        ReadPropertyInto(component, property.Path, property.Value, where);
    } catch (const Exception& e) {
        // The fault may have come from within a read procedure; without this, its name and cursors
        // would still be there when the next property is defined.
        FPropName.clear();
        FCursors.clear();
        throw EReadError(QStringLiteral("Error reading %1: %2").arg(where, e.Message()));
    }
}

void TReader::ReadPropertyInto(
    QObject* instance, const QString& path, const TTextValue& value, const QString& where)
{
    const QStringList steps = path.split(u'.');
    QObject* target = instance;
    // Follows all steps but the last through object properties. For "Font.Color" it reads Font and
    // leaves Color to be set on the object found. A path without a dot skips the loop.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        const QMetaProperty p = TypInfo::FindProperty(target->metaObject(), steps.at(i));
        if (!p.isValid())
            throw EReadError(QStringLiteral("Property %1 does not exist").arg(path));
        if (TypInfo::KindOf(p) != TTypeKind::tkClass)
            throw EReadError(
                QStringLiteral("Property %1 is not an object").arg(steps.mid(0, i + 1).join(u'.')));
        QObject* next = p.read(target).value<QObject*>();
        if (!next)
            throw EReadError(
                QStringLiteral("Property %1 is not assigned").arg(steps.mid(0, i + 1).join(u'.')));
        target = next;
    }
    const QString last = steps.last();
    const QMetaProperty p = TypInfo::FindProperty(target->metaObject(), last);
    // A published property takes precedence over a defined one of the same name.
    if (p.isValid()) {
        ReadPropValue(target, p, value, where);
        return;
    }
    // The object is asked to define all its properties; DefineProperty acts on the one that
    // matches FPropName and sets FPropHandled. If none matches, the name is unknown.
    if (auto* persistent = qobject_cast<TPersistent*>(target)) {
        FPropName = last;
        FPropValue = &value;
        FPropHandled = false;
        persistent->DefineProperties(this);
        FPropName.clear();
        FPropValue = nullptr;
        if (FPropHandled)
            return;
    }
    throw EReadError(QStringLiteral("Property %1 does not exist").arg(path));
}

// Chooses by the property's type and then checks that the text's value is of a kind that fits it.
// A mismatch throws before the property is touched.
void TReader::ReadPropValue(
    QObject* instance, const QMetaProperty& property, const TTextValue& value, const QString& where)
{
    const QString name = QString::fromLatin1(property.name());
    const TTypeKind kind = TypInfo::KindOf(property);
    const QMetaType type = property.metaType();
    switch (kind) {
    case TTypeKind::tkMethod: {
        if (value.Kind != TTextValueKind::Identifier)
            InvalidValue();
        TMethod method;
        if (!value.IsIdentifier(u"nil")) {
            method = FindMethod(FLookupRoot, value.Text);
            // In skipping mode the event keeps its current handler; it is not set to nil.
            if (method.IsEmpty() && FSkipUnknown) {
                FSkipped.append(QStringLiteral("Line %1: %2 = %3 skipped: no such method")
                                    .arg(value.Line)
                                    .arg(where, value.Text));
                return;
            }
            if (method.IsEmpty())
                throw EReadError(QStringLiteral("Method %1 not found").arg(value.Text));
        }
        TypInfo::SetMethodProp(instance, name, method);
        return;
    }
    case TTypeKind::tkClass:
        if (value.Kind == TTextValueKind::Identifier) {
            if (value.IsIdentifier(u"nil")) {
                TypInfo::SetObjectProp(instance, name, nullptr);
                return;
            }
            // Checked now, so that the error comes at the property's own line and not in Finish
            // after the whole text was read.
            if (!property.isWritable())
                throw EReadError(QStringLiteral("Property %1 is read-only").arg(name));
            FFixups.append(Fixup { instance, property.name(), value.Text, where });
            return;
        }
        if (value.Kind == TTextValueKind::Collection) {
            ReadCollection(property.read(instance).value<QObject*>(), value, where);
            return;
        }
        InvalidValue();
    case TTypeKind::tkEnumeration:
        if (type.id() == QMetaType::Bool) {
            if (value.IsIdentifier(u"True"))
                TypInfo::SetOrdProp(instance, name, 1);
            else if (value.IsIdentifier(u"False"))
                TypInfo::SetOrdProp(instance, name, 0);
            else if (value.Kind == TTextValueKind::Integer)
                TypInfo::SetOrdProp(instance, name, value.Integer != 0);
            else
                InvalidValue(value.Text);
            return;
        }
        if (value.Kind == TTextValueKind::Identifier) {
            int ordinal = 0;
            if (!TypInfo::EnumValueOf(property.enumerator(), value.Text, &ordinal))
                InvalidValue(value.Text);
            TypInfo::SetOrdProp(instance, name, ordinal);
            return;
        }
        if (value.Kind == TTextValueKind::Integer) {
            if (!FitsEnumeration(property.enumerator(), value.Integer))
                InvalidValue(QString::number(value.Integer));
            TypInfo::SetOrdProp(instance, name, value.Integer);
            return;
        }
        InvalidValue();
    case TTypeKind::tkSet:
        if (value.Kind == TTextValueKind::Set) {
            // Members contribute their enumeration value as a mask, not as a bit position: members
            // with values 1 and 4 give 5. Naming one twice changes nothing.
            qint64 bits = 0;
            for (const QString& member : value.Members) {
                int bit = 0;
                if (!TypInfo::EnumValueOf(property.enumerator(), member, &bit))
                    InvalidValue(member);
                bits |= bit;
            }
            TypInfo::SetOrdProp(instance, name, bits);
            return;
        }
        if (value.Kind == TTextValueKind::Integer) {
            TypInfo::SetOrdProp(instance, name, value.Integer);
            return;
        }
        InvalidValue();
    case TTypeKind::tkInteger:
    case TTypeKind::tkInt64:
        if (value.Kind != TTextValueKind::Integer)
            InvalidValue(value.Kind == TTextValueKind::Identifier ? value.Text : QString());
        TypInfo::SetOrdProp(instance, name, value.Integer);
        return;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        if (value.Kind == TTextValueKind::Integer)
            TypInfo::SetOrdProp(instance, name, value.Integer);
        else if (value.Kind == TTextValueKind::String && value.Text.size() == 1)
            TypInfo::SetOrdProp(instance, name, value.Text.at(0).unicode());
        else
            InvalidValue();
        return;
    case TTypeKind::tkFloat:
        if (value.Kind == TTextValueKind::Float)
            TypInfo::SetFloatProp(instance, name, value.Float);
        else if (value.Kind == TTextValueKind::Integer)
            TypInfo::SetFloatProp(instance, name, double(value.Integer));
        else
            InvalidValue();
        return;
    case TTypeKind::tkString:
        if (value.Kind != TTextValueKind::String)
            InvalidValue(value.Kind == TTextValueKind::Identifier ? value.Text : QString());
        TypInfo::SetStrProp(instance, name, value.Text);
        return;
    case TTypeKind::tkVariant: {
        QVariant v;
        switch (value.Kind) {
        case TTextValueKind::Integer:
            // An integer that fits an int is stored as one: 5 becomes an int, 3000000000 stays
            // 64-bit. The type counts, because the writer treats variants of different types as
            // different.
            v = value.Integer == qint64(int(value.Integer)) ? QVariant(int(value.Integer))
                                                            : QVariant(value.Integer);
            break;
        case TTextValueKind::Float:
            v = value.Float;
            break;
        case TTextValueKind::String:
            v = value.Text;
            break;
        case TTextValueKind::Identifier:
            if (value.IsIdentifier(u"True") || value.IsIdentifier(u"False"))
                v = value.IsIdentifier(u"True");
            else if (value.IsIdentifier(u"Null"))
                v = QVariant::fromValue(nullptr);
            else if (!value.IsIdentifier(u"Unassigned"))
                InvalidValue(value.Text);
            break;
        default:
            InvalidValue();
        }
        // A property of type QVariant is handed the variant itself.
        if (!property.isWritable() || !property.write(instance, v))
            InvalidValue();
        return;
    }
    case TTypeKind::tkUnknown:
        // Bytes may also be given as a quoted string, which is stored in UTF-8.
        if (type == QMetaType::fromType<QByteArray>()
            && (value.Kind == TTextValueKind::Binary || value.Kind == TTextValueKind::String)) {
            TypInfo::SetPropValue(instance, name,
                value.Kind == TTextValueKind::Binary ? value.Binary : value.Text.toUtf8());
            return;
        }
        if (type == QMetaType::fromType<QStringList>() && value.Kind == TTextValueKind::List) {
            QStringList list;
            for (const TTextValue& item : value.Items) {
                if (item.Kind != TTextValueKind::String)
                    InvalidValue();
                list.append(item.Text);
            }
            TypInfo::SetPropValue(instance, name, list);
            return;
        }
        InvalidValue();
    }
}

void TReader::ReadCollection(QObject* object, const TTextValue& value, const QString& where)
{
    auto* collection = qobject_cast<TCollection*>(object);
    if (!collection)
        InvalidValue();
    collection->BeginUpdate();
    try {
        // The text's items replace those the collection had, such as items from an ancestor's
        // description; they are not merged.
        collection->Clear();
        for (const TTextCollectionItem& item : value.CollectionItems) {
            TCollectionItem* added = collection->Add();
            for (const TTextProperty& p : item.Properties)
                ReadPropertyInto(added, p.Path, p.Value, where + u'.' + p.Path);
        }
    } catch (...) {
        // BeginUpdate has to be balanced on failure too. The items added up to then remain.
        collection->EndUpdate();
        throw;
    }
    collection->EndUpdate();
}

TComponent* TReader::FindReference(const QString& name) const
{
    const QStringList steps = name.split(u'.');
    auto sameName = [](const TComponent* c, const QString& n) {
        return c && !c->Name().isEmpty() && c->Name().compare(n, Qt::CaseInsensitive) == 0;
    };
    TComponent* base = nullptr;
    qsizetype next = 0;
    // A plain name is tried on the lookup root, its components, the root and then its components.
    // The global finder is not asked for it.
    if (steps.size() == 1) {
        if (sameName(FLookupRoot, name))
            return FLookupRoot;
        if (TComponent* c = FLookupRoot->FindComponent(name))
            return c;
        if (sameName(FRoot, name))
            return FRoot;
        return FRoot->FindComponent(name);
    }
    if (sameName(FLookupRoot, steps.first()))
        base = FLookupRoot;
    else if (sameName(FRoot, steps.first()))
        base = FRoot;
    else if (GlobalFinder())
        base = GlobalFinder()(steps.first());
    next = 1;
    // Each further step searches the component found before it, so "DM.Q_Person" looks for
    // Q_Person in the root found for DM. A step that finds nothing ends the loop with null.
    for (; base && next < steps.size(); ++next)
        base = base->FindComponent(steps.at(next));
    return base;
}

void TReader::DefineProperty(
    const QString& name, const TReaderProc& readData, const TWriterProc& writeData, bool hasData)
{
    Q_UNUSED(writeData);
    Q_UNUSED(hasData);
    if (FPropName.isEmpty() || !readData || FPropName.compare(name, Qt::CaseInsensitive) != 0)
        return;
    // Cleared before the call, so a second definition of the same name within one DefineProperties
    // is ignored.
    FPropName.clear();
    FCursors = { Cursor { FPropValue, 1, 0 } };
    readData(this);
    // The read procedure must take exactly the one value and close each list it opened. Leaving it
    // unread, or leaving a list open, is an error.
    if (FCursors.size() != 1 || FCursors.first().Index != 1)
        InvalidValue();
    FCursors.clear();
    FPropHandled = true;
}

void TReader::DefineBinaryProperty(const QString& name, const TBinaryReadProc& readData,
    const TBinaryWriteProc& writeData, bool hasData)
{
    Q_UNUSED(writeData);
    Q_UNUSED(hasData);
    if (FPropName.isEmpty() || !readData || FPropName.compare(name, Qt::CaseInsensitive) != 0)
        return;
    FPropName.clear();
    if (FPropValue->Kind != TTextValueKind::Binary)
        InvalidValue();
    readData(FPropValue->Binary);
    FPropHandled = true;
}

// The reference points into the parsed text and not into FCursors, so it stays valid when
// ReadListBegin appends a cursor.
const TTextValue& TReader::TakeValue()
{
    if (FCursors.isEmpty() || FCursors.last().Index >= FCursors.last().Count)
        InvalidValue();
    Cursor& c = FCursors.last();
    return c.Values[c.Index++];
}

TTextValueKind TReader::NextValue() const
{
    if (FCursors.isEmpty() || FCursors.last().Index >= FCursors.last().Count)
        InvalidValue();
    const Cursor& c = FCursors.last();
    return c.Values[c.Index].Kind;
}

// Also true when no defined property is being read, so a loop on it ends at once.
bool TReader::EndOfList() const
{
    return FCursors.isEmpty() || FCursors.last().Index >= FCursors.last().Count;
}

void TReader::ReadListBegin()
{
    const TTextValue& v = TakeValue();
    if (v.Kind != TTextValueKind::List)
        InvalidValue();
    // The list counted as one value of the outer level; its items get a level of their own. For (1
    // 2 3), three reads bring the new cursor to its end.
    FCursors.append(Cursor { v.Items.constData(), v.Items.size(), 0 });
}

void TReader::ReadListEnd()
{
    // The bottom level belongs to DefineProperty and cannot be closed here. Items left unread are
    // an error.
    if (FCursors.size() < 2 || !EndOfList())
        InvalidValue();
    FCursors.removeLast();
}

QString TReader::ReadString()
{
    const TTextValue& v = TakeValue();
    if (v.Kind != TTextValueKind::String)
        InvalidValue();
    return v.Text;
}

qint64 TReader::ReadInteger()
{
    const TTextValue& v = TakeValue();
    if (v.Kind != TTextValueKind::Integer)
        InvalidValue();
    return v.Integer;
}

double TReader::ReadFloat()
{
    const TTextValue& v = TakeValue();
    // A whole number in the text is accepted as a float.
    if (v.Kind == TTextValueKind::Integer)
        return double(v.Integer);
    if (v.Kind != TTextValueKind::Float)
        InvalidValue();
    return v.Float;
}

bool TReader::ReadBoolean()
{
    const TTextValue& v = TakeValue();
    if (v.IsIdentifier(u"True"))
        return true;
    if (v.IsIdentifier(u"False"))
        return false;
    InvalidValue();
}

QString TReader::ReadIdent()
{
    const TTextValue& v = TakeValue();
    if (v.Kind != TTextValueKind::Identifier)
        InvalidValue();
    return v.Text;
}

QByteArray TReader::ReadBinary()
{
    const TTextValue& v = TakeValue();
    if (v.Kind != TTextValueKind::Binary)
        InvalidValue();
    return v.Binary;
}

TTextValue TReader::ReadValue() { return TakeValue(); }
