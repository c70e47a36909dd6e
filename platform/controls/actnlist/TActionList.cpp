// TActionList. Layer: platform/controls.
#include "platform/controls/actnlist/TActionList.h"

#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/imglist/TCustomImageList.h"

#include <QTimer>

// Keeps actions in order, with a back pointer from each action to its list; adding and removing
// change both sides and then report OnChange. A repeating timer updates the actions, except in
// design mode or during destruction. Execute and Update of an action come back here to try the
// list-wide handlers before its own.
TActionList::TActionList(TComponent* owner)
    : TComponent(owner)
    , FIdleTimer(new QTimer(this))
{
    // Actions update while the program waits for the user, as the platform's idle handling does.
    FIdleTimer->setInterval(200);
    connect(FIdleTimer, &QTimer::timeout, this, [this] {
        if (!IsDesigning() && !IsDestroying())
            UpdateActions();
    });
    FIdleTimer->start();
}

TActionList::~TActionList()
{
    // An action's destructor calls RemoveAction through this pointer, so it must not outlast the
    // list.
    for (TCustomAction* a : FActions)
        a->FActionList = nullptr;
}

void TActionList::AddAction(TCustomAction* action)
{
    if (!action || FActions.contains(action))
        return;
    FActions.append(action);
    action->FActionList = this;
    FOnChange(static_cast<TObject*>(this));
}

void TActionList::RemoveAction(TCustomAction* action)
{
    if (FActions.removeOne(action)) {
        action->FActionList = nullptr;
        if (!IsDestroying())
            FOnChange(static_cast<TObject*>(this));
    }
}

bool TActionList::ExecuteAction(TCustomAction* action)
{
    bool handled = false;
    FOnExecute(action, handled);
    return handled;
}

bool TActionList::UpdateAction(TCustomAction* action)
{
    bool handled = false;
    FOnUpdate(action, handled);
    return handled;
}

void TActionList::UpdateActions()
{
    // Update runs handlers that may add or remove actions, so the loop walks a copy.
    const QList<TCustomAction*> actions = FActions;
    for (TCustomAction* a : actions)
        a->Update();
}

void TActionList::GetChildren(const TGetChildProc& proc, TComponent* root) const
{
    for (TCustomAction* a : FActions)
        if (a->Owner() == root)
            proc(a);
}

void TActionList::SetChildOrder(TComponent* child, int order)
{
    auto* a = qobject_cast<TCustomAction*>(child);
    const int from = int(FActions.indexOf(a));
    // The target is clamped to the last place: with 3 actions, order 7 moves the child to index 2.
    if (from >= 0)
        FActions.move(from, qBound(0, order, int(FActions.size()) - 1));
}
