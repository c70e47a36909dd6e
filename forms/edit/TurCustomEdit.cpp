// TurCustomEdit. Layer: forms.
#include "forms/edit/TurCustomEdit.h"

#include "forms/edit/EditAttachments.h"
#include "platform/controls/extctrls/TBoundLabel.h"

// Adds a lookup button, a hot key and a remembered text to the platform's labelled edit, which
// brings its own label. Overrides call the base class first and then bring the button into line,
// testing for it because it may have been freed. SetText and DoEnter both reset the text that
// TextChanged compares with.
TurCustomEdit::TurCustomEdit(TComponent* owner)
    : TCustomLabeledEdit(owner)
{
    SetLabelPosition(lpLeft);
    SetLabelSpacing(3);
    FButton = EditAttachments::CreateSubButton(this);
    FButton->FreeNotification(this);
    FButton->FOnClick = TMethod(this, "SubButtonClick");
    PlaceButton();
}

TurCustomEdit::~TurCustomEdit() = default;

void TurCustomEdit::SetText(const QString& text)
{
    TCustomLabeledEdit::SetText(text);
    // The text is read back, so anything the base class makes of the argument counts as unchanged.
    // After SetText("abc"), typing a "d" makes TextChanged true.
    FRememberedText = Text();
}

void TurCustomEdit::DoEnter()
{
    TCustomLabeledEdit::DoEnter();
    // Entering the edit starts a new comparison, so earlier typing no longer counts as a change.
    FRememberedText = Text();
}

void TurCustomEdit::SetButtonSpacing(int spacing)
{
    FButtonSpacing = spacing;
    PlaceButton();
}

void TurCustomEdit::PlaceButton()
{
    // The button's present width is passed back in, so placing alters only its position and
    // height.
    if (FButton)
        FButton->SetBoundsRect(
            EditAttachments::ButtonBounds(BoundsRect(), FButton->Width(), FButtonSpacing));
}

QString TurCustomEdit::Caption() const { return EditLabel() ? EditLabel()->Caption() : QString(); }

void TurCustomEdit::SetCaption(const QString& caption)
{
    if (EditLabel())
        EditLabel()->SetCaption(caption);
}

void TurCustomEdit::FontChanged()
{
    TCustomLabeledEdit::FontChanged();
    if (TBoundLabel* label = EditLabel()) {
        // Assign would replace the label's colour with the edit's, so it is saved first.
        const TColor color = label->Font()->Color();
        label->Font()->Assign(Font());
        label->Font()->SetColor(color);
    }
}

TColor TurCustomEdit::LabelColor() const
{
    return EditLabel() ? EditLabel()->Font()->Color() : clNone;
}

void TurCustomEdit::SetLabelColor(TColor color)
{
    if (EditLabel())
        EditLabel()->Font()->SetColor(color);
}

void TurCustomEdit::SetButtonGlyphIndex(int index)
{
    if (FButton)
        FButton->SetGlyphIndex(index);
}

void TurCustomEdit::SetBounds(int left, int top, int width, int height)
{
    TCustomLabeledEdit::SetBounds(left, top, width, height);
    PlaceButton();
}

void TurCustomEdit::SetParent(TWinControl* parent)
{
    TCustomLabeledEdit::SetParent(parent);
    if (FButton) {
        // The helper changes the parent alone, so visibility and place are brought up to date
        // here.
        EditAttachments::FollowParent(FButton, parent);
        FButton->SetVisible(Visible());
        PlaceButton();
    }
}

void TurCustomEdit::SetVisible(bool v)
{
    TCustomLabeledEdit::SetVisible(v);
    if (FButton)
        FButton->SetVisible(v);
}

void TurCustomEdit::SetEnabled(bool v)
{
    TCustomLabeledEdit::SetEnabled(v);
    if (FButton)
        FButton->SetEnabled(v);
}

void TurCustomEdit::DoDialog() { FOnDialog(static_cast<TObject*>(this)); }

void TurCustomEdit::SubButtonClick(TObject*) { DoDialog(); }

void TurCustomEdit::KeyDown(Word& key, TShiftState shift)
{
    // A base handler that sets key to 0 has used up the key, and no dialog is raised.
    TCustomLabeledEdit::KeyDown(key, shift);
    // The key code alone is compared: a hot key with Shift, Ctrl or Alt never matches.
    if (key != 0 && key == FHotKey && !FOnDialog.IsEmpty())
        DoDialog();
}

void TurCustomEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomLabeledEdit::Notification(component, operation);
    if (operation == opRemove && component == FButton)
        FButton = nullptr;
}

void TurCustomEdit::FreeButton()
{
    if (TurSpeedButton* button = FButton) {
        // The pointer is cleared before the button is freed, so whatever runs during the freeing
        // already finds no button.
        FButton = nullptr;
        button->Free();
    }
}
