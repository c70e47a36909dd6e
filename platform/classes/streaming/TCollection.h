// TCollection and TCollectionItem: ordered lists of items with published properties, streamed as
// "< item ... end >" (a data set's parameters, a grid's columns, a status bar's panels).
// Layer: platform/classes.
#pragma once

#include "platform/classes/TPersistent.h"

#include <QList>
#include <functional>

class TCollection;

class TCollectionItem : public TPersistent {
    Q_OBJECT
public:
    // Adds itself to the collection when one is given.
    explicit TCollectionItem(TCollection* collection = nullptr);
    ~TCollectionItem() override;

    TCollection* Collection() const { return FCollection; }
    void SetCollection(TCollection* collection);
    int Index() const;
    void SetIndex(int index);
    TPersistent* GetOwner() const override;
    QString GetNamePath() const override;

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

using TCollectionItemFactory = std::function<TCollectionItem*(TCollection* collection)>;

class TCollection : public TPersistent {
    Q_OBJECT
public:
    // The factory makes the items of the collection's item class, added to the collection given.
    explicit TCollection(TCollectionItemFactory factory, TPersistent* owner = nullptr);
    template <class T> static TCollectionItemFactory ItemsOf()
    {
        return [](TCollection* collection) -> TCollectionItem* { return new T(collection); };
    }
    ~TCollection() override;

    TCollectionItem* Add();
    // A new item of the item class that belongs to no collection (the caller frees it).
    TCollectionItem* CreateItem() const;
    void Clear();
    void Delete(int index);
    int Count() const { return int(FItems.size()); }
    TCollectionItem* Items(int index) const { return FItems.at(index); }
    int IndexOf(const TCollectionItem* item) const
    {
        return int(FItems.indexOf(const_cast<TCollectionItem*>(item)));
    }

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    TPersistent* GetOwner() const override { return FOwner; }
    // Copies the items of another collection, property by property.
    void Assign(TPersistent* source) override;

protected:
    // Called after items were added, removed or changed (once per outermost update).
    virtual void Update(TCollectionItem* item) { Q_UNUSED(item); }
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    TCollectionItemFactory FFactory;
    TPersistent* FOwner;
    QList<TCollectionItem*> FItems;
    int FUpdateCount = 0;
};
