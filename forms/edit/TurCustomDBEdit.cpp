// TurCustomDBEdit. Layer: forms.
#include "forms/edit/TurCustomDBEdit.h"

#include "forms/edit/TurCustomMaskEdit.h"

// Extends the data-aware edit by passing its changes on to FCompanions, which holds the label and
// button. Each override calls the base class first and then lets the companions read the new
// state. A click on the button or the hot key ends in DoDialog when a handler is set.
TurCustomDBEdit::TurCustomDBEdit(TComponent* owner)
    : TDBEdit(owner)
    , FCompanions(this, true)
{
    FCompanions.Place();
}

TurCustomDBEdit::~TurCustomDBEdit() = default;

void TurCustomDBEdit::SetLabelPosition(TLabelPosition position)
{
    FCompanions.LabelPosition = position;
    FCompanions.PlaceLabel();
}

void TurCustomDBEdit::SetLabelSpacing(int spacing)
{
    FCompanions.LabelSpacing = spacing;
    FCompanions.PlaceLabel();
}

void TurCustomDBEdit::SetButtonSpacing(int spacing)
{
    FCompanions.ButtonSpacing = spacing;
    FCompanions.PlaceButton();
}

void TurCustomDBEdit::SetBounds(int left, int top, int width, int height)
{
    TDBEdit::SetBounds(left, top, width, height);
    FCompanions.Place();
}

void TurCustomDBEdit::SetParent(TWinControl* parent)
{
    TDBEdit::SetParent(parent);
    FCompanions.FollowParent(parent);
}

void TurCustomDBEdit::SetVisible(bool v)
{
    TDBEdit::SetVisible(v);
    FCompanions.FollowVisible(v);
}

void TurCustomDBEdit::SetEnabled(bool v)
{
    TDBEdit::SetEnabled(v);
    FCompanions.FollowEnabled(v);
}

void TurCustomDBEdit::FontChanged()
{
    TDBEdit::FontChanged();
    FCompanions.FollowFont(Font());
}

void TurCustomDBEdit::DoDialog() { FOnDialog(static_cast<TObject*>(this)); }

void TurCustomDBEdit::SubButtonClick(TObject*)
{
    // Without a dialog handler, a click goes to NotifyFocusChanged instead.
    if (!FOnDialog.IsEmpty())
        DoDialog();
    else
        NotifyFocusChanged(this);
}

void TurCustomDBEdit::KeyDown(Word& key, TShiftState shift)
{
    // The base class runs first and may set key to 0, in which case the hot key does nothing.
    TDBEdit::KeyDown(key, shift);
    // The shift state is not tested, so a plain hot key also fires while Shift is held. The
    // default hot key 0 never matches.
    if (key != 0 && key == FHotKey && !FOnDialog.IsEmpty())
        DoDialog();
}

void TurCustomDBEdit::Notification(TComponent* component, TOperation operation)
{
    TDBEdit::Notification(component, operation);
    // Dropping the freed part here makes later placing and following skip it.
    if (operation == opRemove)
        FCompanions.Forget(component);
}
