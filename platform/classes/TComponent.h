// TComponent: named objects owned by other components, in order. Layer: platform/classes.
// Ownership is the platform's, not Qt's: an owner frees the components it owns (last first), and
// a component removes itself from its owner when it is freed. QObject parents are not used for it.
#pragma once

#include "platform/classes/TPersistent.h"

#include <QFlags>
#include <QList>
#include <QPoint>
#include <functional>

class TComponent;
using TGetChildProc = std::function<void(TComponent*)>;

class TComponent : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    enum TComponentStateFlag {
        csLoading = 0x1,
        csReading = 0x2,
        csWriting = 0x4,
        csDestroying = 0x8,
        csDesigning = 0x10,
        csAncestor = 0x20,
        csUpdating = 0x40,
        csFixups = 0x80,
        csInline = 0x100,
        csDesignInstance = 0x200,
    };
    Q_DECLARE_FLAGS(TComponentState, TComponentStateFlag)
    Q_FLAG(TComponentState)

    enum TOperation { opInsert, opRemove };
    Q_ENUM(TOperation)

    Q_INVOKABLE explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    QString Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that another component of
    // the same owner already has (compared without regard to case).
    virtual void SetName(const QString& name);
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    int ComponentCount() const { return int(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(index); }
    const QList<TComponent*>& ComponentList() const { return FComponents; }
    int ComponentIndex() const;
    void SetComponentIndex(int index);
    // The owned component of that name, compared without regard to case; none when absent.
    TComponent* FindComponent(const QString& name) const;
    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);
    // Frees every owned component, last first.
    void DestroyComponents();

    TComponentState ComponentState() const { return FState; }
    bool IsDesigning() const { return FState.testFlag(csDesigning); }
    bool IsLoading() const { return FState.testFlag(csLoading); }
    bool IsDestroying() const { return FState.testFlag(csDestroying); }
    // Sets or clears the designing state of this component and, when asked, all it owns.
    void SetDesigning(bool value, bool setChildren = true);
    void SetInline(bool value);
    void SetDesignInstance(bool value);
    void SetAncestor(bool value);
    // Marks the component (and what it owns) as being read from a component text.
    void BeginLoading();
    // Sets the destroying state; every owned component follows.
    void Destroying();
    // Runs while the object is still whole, right before it is deleted: forms fire OnDestroy here.
    // Free and the owner's DestroyComponents call it; a plain delete does not.
    virtual void BeforeDestruction() { Destroying(); }
    // Frees the component the way the class library does: BeforeDestruction, then delete.
    void Free()
    {
        BeforeDestruction();
        delete this;
    }

    // Called once after the component and everything it owns was read; clears csLoading.
    virtual void Loaded();
    // Called by the class registry right after construction, once the object is complete: forms
    // read their descriptions and run their creation handlers here.
    virtual void AfterConstruction() { }

    // Tells this component when another one that it refers to is inserted or goes away.
    virtual void Notification(TComponent* component, TOperation operation);
    // Asks to be notified when the component is freed, even if this one does not own it.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Streaming hooks: the parent (a control's parent control) and the children written inside
    // this component's block, in order.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* parent) { Q_UNUSED(parent); }
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root) const;
    virtual void SetChildOrder(TComponent* child, int order)
    {
        Q_UNUSED(child);
        Q_UNUSED(order);
    }

    QString GetNamePath() const override { return FName; }

    // Where a component that is not a control stands on its form at design time (a data source,
    // a timer, a dialog); controls have Left and Top of their own.
    QPoint DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(const QPoint& position) { FDesignInfo = position; }
    // Stores the design position as "Left" and "Top" for a class without published ones.
    void DefineProperties(TFiler* filer) override;

protected:
    virtual void ValidateRename(
        TComponent* component, const QString& currentName, const QString& newName);
    void SetStateFlag(TComponentStateFlag flag, bool on);

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* FOwner = nullptr;
    QString FName;
    int FTag = 0;
    QList<TComponent*> FComponents;
    QList<TComponent*> FFreeNotifies;
    TComponentState FState;
    QPoint FDesignInfo;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TComponent::TComponentState)

// Whether the text is a valid component name: a letter or underscore, then letters, digits or
// underscores (ASCII).
bool IsValidIdent(const QString& name);
