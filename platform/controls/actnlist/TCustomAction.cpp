// TCustomAction. Layer: platform/controls.
#include "platform/controls/actnlist/TCustomAction.h"

#include "platform/controls/actnlist/TActionList.h"

// Holds the state that clients display and notifies them through Change when a setter alters it.
// Execute refreshes that state with Update first, then tries the list's handler and finally the
// action's own. Membership goes through the list's AddAction and RemoveAction, which maintain the
// back pointer used here.
TCustomAction::TCustomAction(TComponent* owner)
    : TBasicAction(owner)
{
}

TCustomAction::~TCustomAction()
{
    if (FActionList)
        FActionList->RemoveAction(this);
}

void TCustomAction::SetCaption(const QString& v)
{
    if (FCaption == v)
        return;
    FCaption = v;
    Change();
}

void TCustomAction::SetChecked(bool v)
{
    if (FChecked == v)
        return;
    FChecked = v;
    // Group 0 means no group. If A is checked and B of the same group gets checked, A is unchecked
    // and notifies its clients before B does. The nested call passes false, so it skips this loop
    // and the recursion ends.
    if (v && FGroupIndex > 0 && FActionList)
        for (int i = 0; i < FActionList->ActionCount(); ++i) {
            TCustomAction* a = FActionList->Actions(i);
            if (a != this && a->FGroupIndex == FGroupIndex)
                a->SetChecked(false);
        }
    Change();
}

void TCustomAction::SetEnabled(bool v)
{
    if (FEnabled == v)
        return;
    FEnabled = v;
    Change();
}

void TCustomAction::SetGroupIndex(int v)
{
    FGroupIndex = v;
    Change();
}

void TCustomAction::SetHelpContext(int v)
{
    FHelpContext = v;
    Change();
}

void TCustomAction::SetHint(const QString& v)
{
    if (FHint == v)
        return;
    FHint = v;
    Change();
}

void TCustomAction::SetImageIndex(int v)
{
    if (FImageIndex == v)
        return;
    FImageIndex = v;
    Change();
}

void TCustomAction::SetShortCut(int v)
{
    if (FShortCut == TShortCut(v))
        return;
    FShortCut = TShortCut(v);
    Change();
}

void TCustomAction::SetVisible(bool v)
{
    if (FVisible == v)
        return;
    FVisible = v;
    Change();
}

void TCustomAction::SetActionList(TActionList* list)
{
    if (FActionList == list)
        return;
    if (FActionList)
        FActionList->RemoveAction(this);
    // AddAction does not take the action out of an earlier list, hence the removal above; a null
    // list just leaves it detached.
    if (list)
        list->AddAction(this);
}

TActionList* TCustomAction::ActionList() const { return FActionList; }

int TCustomAction::Index() const { return FActionList ? FActionList->IndexOfAction(this) : -1; }

bool TCustomAction::Execute()
{
    Update();
    if (!FEnabled || !FVisible)
        return false;
    // Toggled before the handlers run, so they see the new Checked value.
    if (FAutoCheck)
        SetChecked(!FChecked);
    if (FActionList && FActionList->ExecuteAction(this))
        return true;
    return TBasicAction::Execute();
}

bool TCustomAction::Update()
{
    if (FActionList && FActionList->UpdateAction(this))
        return true;
    if (TBasicAction::Update())
        return true;
    // Reached only when neither the list nor the action's own OnUpdate took the update, so an
    // action with its own OnUpdate is not disabled here.
    if (FDisableIfNoHandler && FOnExecute.IsEmpty()
        && (!FActionList || FActionList->FOnExecute.IsEmpty()))
        SetEnabled(false);
    return false;
}

TComponent* TCustomAction::GetParentComponent() const { return FActionList; }

void TCustomAction::SetParentComponent(TComponent* parent)
{
    if (auto* list = qobject_cast<TActionList*>(parent))
        SetActionList(list);
}
