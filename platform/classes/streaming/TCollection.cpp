// TCollection and TCollectionItem. Layer: platform/classes.
#include "platform/classes/streaming/TCollection.h"

#include "platform/classes/TypInfo.h"

// Keeps an item's back pointer and its collection's list in step: items enter and leave only
// through SetCollection, which calls InsertItem and RemoveItem. An item's destructor goes the same
// way, so Clear and Delete just delete the item and it unlists itself. Every change ends in
// Changed, which calls Update only while no update is open.
TCollectionItem::TCollectionItem(TCollection* collection) { SetCollection(collection); }

TCollectionItem::~TCollectionItem() { SetCollection(nullptr); }

void TCollectionItem::SetCollection(TCollection* collection)
{
    if (FCollection == collection)
        return;
    // Leaves the old collection first, so an item is never in two lists.
    if (FCollection)
        FCollection->RemoveItem(this);
    if (collection)
        collection->InsertItem(this);
}

int TCollectionItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

void TCollectionItem::SetIndex(int index)
{
    if (!FCollection)
        return;
    QList<TCollectionItem*>& items = FCollection->FItems;
    const qsizetype from = items.indexOf(this);
    // Clamps the position: with 3 items, 9 becomes 2 and -1 becomes 0.
    index = qBound(0, index, int(items.size()) - 1);
    if (from >= 0 && from != index) {
        items.move(from, index);
        FCollection->Changed();
    }
}

TPersistent* TCollectionItem::GetOwner() const { return FCollection; }

QString TCollectionItem::GetNamePath() const
{
    if (!FCollection)
        return ClassName();
    return QStringLiteral("%1[%2]").arg(FCollection->GetNamePath()).arg(Index());
}

TCollection::TCollection(TCollectionItemFactory factory, TPersistent* owner)
    : FFactory(std::move(factory))
    , FOwner(owner)
{
}

TCollection::~TCollection()
{
    // Holds an update open: Clear counts 1 to 2 and back to 1, so Update is not called during
    // destruction.
    FUpdateCount = 1;
    Clear();
}

TCollectionItem* TCollection::Add()
{
    if (!FFactory)
        throw EInvalidOperation(QStringLiteral("%1 has no item class").arg(ClassName()));
    TCollectionItem* item = FFactory(this);
    // Covers a factory that did not hand the collection to the item's constructor.
    if (item && item->Collection() != this)
        item->SetCollection(this);
    return item;
}

TCollectionItem* TCollection::CreateItem() const { return FFactory ? FFactory(nullptr) : nullptr; }

void TCollection::Clear()
{
    if (FItems.isEmpty())
        return;
    BeginUpdate();
    // Each destructor shortens FItems through RemoveItem, which is what ends this loop.
    while (!FItems.isEmpty())
        delete FItems.last();
    EndUpdate();
}

void TCollection::Delete(int index)
{
    if (index < 0 || index >= FItems.size())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    delete FItems.at(index);
}

void TCollection::EndUpdate()
{
    // Nested updates report once, at the outermost end; a surplus call at zero does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0)
        Update(nullptr);
}

void TCollection::InsertItem(TCollectionItem* item)
{
    FItems.append(item);
    item->FCollection = this;
    Changed();
}

void TCollection::RemoveItem(TCollectionItem* item)
{
    FItems.removeOne(item);
    item->FCollection = nullptr;
    Changed();
}

void TCollection::Assign(TPersistent* source)
{
    auto* other = qobject_cast<TCollection*>(source);
    if (!other) {
        TPersistent::Assign(source);
        return;
    }
    BeginUpdate();
    Clear();
    for (int i = 0; i < other->Count(); ++i) {
        TCollectionItem* from = other->Items(i);
        TCollectionItem* to = Add();
        // Read-only and object-valued properties are skipped.
        for (const QMetaProperty& p : TypInfo::PublishedProperties(from))
            if (p.isWritable() && TypInfo::KindOf(p) != TTypeKind::tkClass)
                p.write(to, p.read(from));
    }
    EndUpdate();
}
