// TurCustomMaskEdit. Layer: forms.
#include "forms/edit/TurCustomMaskEdit.h"

#include "platform/controls/TCustomForm.h"

// Keeps a masked edit, its label and its button acting as one control: the overrides for bounds,
// parent, visibility, enabled state and font run the inherited method first and then let
// FCompanions follow. The text remembered when it is set or when the focus arrives is the baseline
// that TextChanged compares with. The button and the hot key both end in DoDialog when a handler
// is assigned. Without one, the button calls this function, which hands the focus to the form's
// active control if that can take it.
void NotifyFocusChanged(TControl* edit)
{
    if (TCustomForm* form = edit->ParentForm())
        if (TWinControl* active = form->ActiveControl(); active && active->CanFocus())
            active->SetFocus();
}

TurCustomMaskEdit::TurCustomMaskEdit(TComponent* owner)
    : TCustomMaskEdit(owner)
    , FCompanions(this, true)
{
    FCompanions.Place();
}

TurCustomMaskEdit::~TurCustomMaskEdit() = default;

void TurCustomMaskEdit::SetLabelPosition(TLabelPosition position)
{
    FCompanions.LabelPosition = position;
    FCompanions.PlaceLabel();
}

void TurCustomMaskEdit::SetLabelSpacing(int spacing)
{
    FCompanions.LabelSpacing = spacing;
    FCompanions.PlaceLabel();
}

void TurCustomMaskEdit::SetButtonSpacing(int spacing)
{
    FCompanions.ButtonSpacing = spacing;
    FCompanions.PlaceButton();
}

void TurCustomMaskEdit::SetText(const QString& text)
{
    TCustomMaskEdit::SetText(text);
    // Read back through Text() instead of taken from the argument, because TextChanged later
    // compares with what the edit itself reports.
    FRememberedText = Text();
}

void TurCustomMaskEdit::DoEnter()
{
    TCustomMaskEdit::DoEnter();
    FRememberedText = Text();
}

void TurCustomMaskEdit::SetBounds(int left, int top, int width, int height)
{
    TCustomMaskEdit::SetBounds(left, top, width, height);
    FCompanions.Place();
}

void TurCustomMaskEdit::SetParent(TWinControl* parent)
{
    TCustomMaskEdit::SetParent(parent);
    FCompanions.FollowParent(parent);
}

void TurCustomMaskEdit::SetVisible(bool v)
{
    TCustomMaskEdit::SetVisible(v);
    FCompanions.FollowVisible(v);
}

void TurCustomMaskEdit::SetEnabled(bool v)
{
    TCustomMaskEdit::SetEnabled(v);
    FCompanions.FollowEnabled(v);
}

void TurCustomMaskEdit::FontChanged()
{
    TCustomMaskEdit::FontChanged();
    FCompanions.FollowFont(Font());
}

void TurCustomMaskEdit::DoDialog() { FOnDialog(static_cast<TObject*>(this)); }

void TurCustomMaskEdit::SubButtonClick(TObject*)
{
    if (!FOnDialog.IsEmpty())
        DoDialog();
    else
        NotifyFocusChanged(this);
}

void TurCustomMaskEdit::KeyDown(Word& key, TShiftState shift)
{
    // The inherited handler goes first and gets the key by reference, so a key it has cleared to 0
    // opens no dialog.
    TCustomMaskEdit::KeyDown(key, shift);
    // The key code alone is compared: a hot key with Shift, Ctrl or Alt never matches.
    if (key != 0 && key == FHotKey && !FOnDialog.IsEmpty())
        DoDialog();
}

void TurCustomMaskEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomMaskEdit::Notification(component, operation);
    if (operation == opRemove)
        FCompanions.Forget(component);
}
