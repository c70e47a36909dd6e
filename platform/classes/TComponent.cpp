// TComponent. Layer: platform/classes.
#include "platform/classes/TComponent.h"

#include "platform/classes/TWeak.h"
#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

#include <QPointer>

// Keeps a tree of owned components and, beside it, two-way links between components that refer to
// each other without ownership. The constructor inserts a component into its owner, and names are
// checked against the owner's list before they are stored. Insertions and removals travel down the
// tree through Notification, which also drops links to a component that leaves. The destructor
// marks the subtree as destroying, informs linked components, frees what it owns and finally
// leaves its owner.
TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Comes first so that the linked components notified below already see this one, and what it
    // owns, as being destroyed.
    Destroying();
    // Tell everyone who asked that this component is going away.
    while (!FFreeNotifies.isEmpty()) {
        // Each entry is taken out before its call, and the list is read afresh on every pass,
        // because a Notification override may change it.
        TComponent* other = FFreeNotifies.takeLast();
        // The back link goes before the call, so no pointer to this object stays behind even if an
        // override doesn't call the inherited Notification.
        other->FFreeNotifies.removeAll(this);
        other->Notification(this, opRemove);
    }
    DestroyComponents();
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::SetName(const QString& name)
{
    if (FName == name)
        return;
    if (!name.isEmpty() && !IsValidIdent(name))
        throw EComponentError(QStringLiteral("'%1' is not a valid component name").arg(name));
    // The check throws before FName is assigned, so a refused name leaves the old one in place.
    if (FOwner)
        FOwner->ValidateRename(this, FName, name);
    else
        ValidateRename(nullptr, FName, name);
    FName = name;
}

void TComponent::ValidateRename(
    TComponent* component, const QString& currentName, const QString& newName)
{
    // A change of case only, such as Edit1 to EDIT1, passes here. Unnamed components are exempt,
    // so an owner can hold several.
    if (!component || newName.isEmpty() || currentName.compare(newName, Qt::CaseInsensitive) == 0)
        return;
    TComponent* existing = FindComponent(newName);
    if (existing && existing != component)
        throw EComponentError(QStringLiteral("A component named %1 already exists").arg(newName));
}

int TComponent::ComponentIndex() const
{
    return FOwner ? int(FOwner->FComponents.indexOf(const_cast<TComponent*>(this))) : -1;
}

void TComponent::SetComponentIndex(int index)
{
    if (!FOwner)
        return;
    QList<TComponent*>& list = FOwner->FComponents;
    const int from = int(list.indexOf(this));
    if (from < 0)
        return;
    // Out-of-range positions are clamped: with three components, 7 becomes 2 and -1 becomes 0.
    index = qBound(0, index, int(list.size()) - 1);
    list.move(from, index);
}

TComponent* TComponent::FindComponent(const QString& name) const
{
    // Unnamed components store an empty name, so without this test an empty search would return
    // the first of them.
    if (name.isEmpty())
        return nullptr;
    for (TComponent* c : FComponents)
        if (c->FName.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    if (!component || component->FOwner == this)
        return;
    if (component->FOwner)
        component->FOwner->RemoveComponent(component);
    // The current name is passed as empty so that the component's own name counts as new and is
    // compared with those already here.
    ValidateRename(component, QString(), component->FName);
    Insert(component);
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    if (!component || component->FOwner != this)
        return;
    // Sent while the component is still listed and owned, so handlers can still look it up; Remove
    // then only unlinks it.
    Notification(component, opRemove);
    Remove(component);
}

void TComponent::Insert(TComponent* component)
{
    FComponents.append(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component)
{
    FComponents.removeOne(component);
    component->FOwner = nullptr;
}

void TComponent::DestroyComponents()
{
    while (!FComponents.isEmpty()) {
        TComponent* c = FComponents.last();
        TWeak<TComponent> guard(c);
        // Runs while the component is still owned and complete, so overrides of the derived class
        // take effect, which they no longer do inside the base destructor.
        c->BeforeDestruction();
        // An OnDestroy handler may free or take away components itself.
        if (!guard || !FComponents.contains(c))
            continue;
        // Clearing the owner first makes the component's destructor skip RemoveComponent, so no
        // removal notice goes round this owner's tree.
        Remove(c);
        delete c;
    }
}

void TComponent::SetStateFlag(TComponentStateFlag flag, bool on) { FState.setFlag(flag, on); }

void TComponent::SetDesigning(bool value, bool setChildren)
{
    SetStateFlag(csDesigning, value);
    if (setChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(value, true);
}

void TComponent::SetInline(bool value) { SetStateFlag(csInline, value); }
void TComponent::SetDesignInstance(bool value) { SetStateFlag(csDesignInstance, value); }
void TComponent::SetAncestor(bool value)
{
    SetStateFlag(csAncestor, value);
    for (TComponent* c : FComponents)
        c->SetAncestor(value);
}

void TComponent::BeginLoading() { FState |= csLoading | csReading; }

void TComponent::Destroying()
{
    // BeforeDestruction and the destructor both come here; the flag makes the second call return
    // without walking the subtree again.
    if (FState.testFlag(csDestroying))
        return;
    FState |= csDestroying;
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::Loaded() { FState &= ~TComponentState(csLoading | csReading); }

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove && component)
        RemoveFreeNotification(component);
    for (int i = int(FComponents.size()) - 1; i >= 0; --i) {
        // A notified component may remove others. If five shrink to two after index 4, indexes 3
        // and 2 are skipped and the walk resumes at 1.
        if (i >= FComponents.size())
            continue;
        TComponent* c = FComponents.at(i);
        if (c != component)
            c->Notification(component, operation);
    }
}

void TComponent::FreeNotification(TComponent* component)
{
    if (!component || component == this)
        return;
    // The link is stored on both sides, so whichever component is freed first can find the other
    // and unlink itself. The contains tests keep repeated requests from adding duplicates.
    if (!FFreeNotifies.contains(component))
        FFreeNotifies.append(component);
    if (!component->FFreeNotifies.contains(this))
        component->FFreeNotifies.append(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    FFreeNotifies.removeAll(component);
    component->FFreeNotifies.removeAll(this);
}

void TComponent::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    Q_UNUSED(proc);
    Q_UNUSED(root);
}

bool IsValidIdent(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar ch = name.at(i);
        const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_';
        const bool digit = ch >= u'0' && ch <= u'9';
        // Edit1 passes, while 1Edit fails at its first character because a digit counts only from
        // index 1 on.
        if (!(letter || (i > 0 && digit)))
            return false;
    }
    return true;
}

void TComponent::DefineProperties(TFiler* filer)
{
    if (metaObject()->indexOfProperty("Left") >= 0)
        return;
    const auto* ancestor = qobject_cast<const TComponent*>(filer->Ancestor());
    const QPoint reference = ancestor ? ancestor->FDesignInfo : QPoint();
    // The last argument limits writing to a position that differs from the ancestor's, or from 0
    // without one: x 40 over an ancestor's 40 is not stored.
    filer->DefineProperty(
        QStringLiteral("Left"),
        [this](TReader* reader) { FDesignInfo.setX(int(reader->ReadInteger())); },
        [this](TWriter* writer) { writer->WriteInteger(FDesignInfo.x()); },
        FDesignInfo.x() != reference.x());
    filer->DefineProperty(
        QStringLiteral("Top"),
        [this](TReader* reader) { FDesignInfo.setY(int(reader->ReadInteger())); },
        [this](TWriter* writer) { writer->WriteInteger(FDesignInfo.y()); },
        FDesignInfo.y() != reference.y());
}
