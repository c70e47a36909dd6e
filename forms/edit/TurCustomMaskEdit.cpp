// TurCustomMaskEdit. Layer: forms.
#include "forms/edit/TurCustomMaskEdit.h"

#include "forms/edit/EditAttachments.h"
#include "platform/controls/TCustomForm.h"

TurCustomMaskEdit::TurCustomMaskEdit(TComponent* owner)
    : TCustomMaskEdit(owner)
{
    auto* label = new TurBoundLabel(this);
    label->FreeNotification(this);
    label->SetFocusControl(this);
    FEditLabel = label;
    FEditButton = EditAttachments::CreateSubButton(this);
    FEditButton->FreeNotification(this);
    FEditButton->FOnClick = TMethod(this, "SubButtonClick");
    PlaceLabel();
    PlaceButton();
}

TurCustomMaskEdit::~TurCustomMaskEdit() = default;

void TurCustomMaskEdit::SetLabelPosition(TLabelPosition position)
{
    FLabelPosition = position;
    PlaceLabel();
}

void TurCustomMaskEdit::SetLabelSpacing(int spacing)
{
    FLabelSpacing = spacing;
    PlaceLabel();
}

void TurCustomMaskEdit::SetButtonSpacing(int spacing)
{
    FButtonSpacing = spacing;
    PlaceButton();
}

void TurCustomMaskEdit::PlaceLabel()
{
    if (!FEditLabel)
        return;
    const QSize size(FEditLabel->Width(), FEditLabel->Height());
    const QPoint p = EditAttachments::LabelPlace(BoundsRect(), size, FLabelPosition, FLabelSpacing);
    if (p != QPoint(FEditLabel->Left(), FEditLabel->Top()))
        FEditLabel->SetBounds(p.x(), p.y(), size.width(), size.height());
}

void TurCustomMaskEdit::PlaceButton()
{
    if (FEditButton)
        FEditButton->SetBoundsRect(EditAttachments::ButtonBounds(BoundsRect(), FEditButton->Width(), FButtonSpacing));
}

void TurCustomMaskEdit::SetText(const QString& text)
{
    TCustomMaskEdit::SetText(text);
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
    PlaceLabel();
    PlaceButton();
}

void TurCustomMaskEdit::SetParent(TWinControl* parent)
{
    TCustomMaskEdit::SetParent(parent);
    for (TControl* part : { static_cast<TControl*>(FEditLabel.data()), static_cast<TControl*>(FEditButton.data()) }) {
        if (!part)
            continue;
        EditAttachments::FollowParent(part, parent);
        part->SetVisible(Visible());
    }
    PlaceLabel();
    PlaceButton();
}

void TurCustomMaskEdit::SetVisible(bool v)
{
    TCustomMaskEdit::SetVisible(v);
    if (FEditLabel)
        FEditLabel->SetVisible(v);
    if (FEditButton)
        FEditButton->SetVisible(v);
}

void TurCustomMaskEdit::SetEnabled(bool v)
{
    TCustomMaskEdit::SetEnabled(v);
    if (FEditLabel)
        FEditLabel->SetEnabled(v);
    if (FEditButton)
        FEditButton->SetEnabled(v);
}

void TurCustomMaskEdit::FontChanged()
{
    TCustomMaskEdit::FontChanged();
    // The label takes the edit's font but keeps its own colour.
    if (FEditLabel) {
        const TColor color = FEditLabel->Font()->Color();
        FEditLabel->Font()->Assign(Font());
        FEditLabel->Font()->SetColor(color);
    }
}

void TurCustomMaskEdit::DoDialog() { FOnDialog(static_cast<TObject*>(this)); }

void TurCustomMaskEdit::SubButtonClick(TObject*)
{
    if (!FOnDialog.IsEmpty()) {
        DoDialog();
        return;
    }
    // Without a dialog the click only tells the form that the focus may have changed: the
    // active control keeps (or gets back) the focus.
    if (TCustomForm* form = ParentForm())
        if (TWinControl* active = form->ActiveControl(); active && active->CanFocus())
            active->SetFocus();
}

void TurCustomMaskEdit::KeyDown(Word& key, TShiftState shift)
{
    TCustomMaskEdit::KeyDown(key, shift);
    if (key != 0 && key == FHotKey && !FOnDialog.IsEmpty())
        DoDialog();
}

void TurCustomMaskEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomMaskEdit::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FEditLabel)
        FEditLabel = nullptr;
    if (component == FEditButton)
        FEditButton = nullptr;
}
