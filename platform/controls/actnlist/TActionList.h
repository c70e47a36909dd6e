// TActionList: holds a form's actions (they are the form's components; the list is their parent
// in the description), with list-wide OnExecute and OnUpdate and the actions' images.
// Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"
#include "platform/controls/imglist/TCustomImageList.h"

#include <QList>
#include <QPointer>

class TCustomAction;
class QTimer;

class TActionList : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TCustomImageList* Images READ Images WRITE SetImages)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
    Q_PROPERTY(TMethod OnExecute MEMBER FOnExecute)
    Q_PROPERTY(TMethod OnUpdate MEMBER FOnUpdate)
public:
    Q_INVOKABLE explicit TActionList(TComponent* owner = nullptr);
    ~TActionList() override;

    int ActionCount() const { return int(FActions.size()); }
    TCustomAction* Actions(int index) const { return FActions.at(index); }
    void AddAction(TCustomAction* action);
    void RemoveAction(TCustomAction* action);
    int IndexOfAction(const TCustomAction* action) const
    {
        return int(FActions.indexOf(const_cast<TCustomAction*>(action)));
    }

    TCustomImageList* Images() const { return FImages; }
    void SetImages(TCustomImageList* images) { FImages = images; }

    // The list's OnExecute (action, handled) and OnUpdate (action, handled); true when handled.
    bool ExecuteAction(TCustomAction* action);
    bool UpdateAction(TCustomAction* action);
    // Updates every action (the platform does it while the application is idle).
    void UpdateActions();

    void GetChildren(const TGetChildProc& proc, TComponent* root) const override;
    void SetChildOrder(TComponent* child, int order) override;

    TMethod FOnChange, FOnExecute, FOnUpdate;

private:
    QList<TCustomAction*> FActions;
    TWeak<TCustomImageList> FImages;
    QTimer* FIdleTimer;
};
