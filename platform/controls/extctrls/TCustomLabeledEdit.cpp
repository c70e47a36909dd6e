// TCustomLabeledEdit and TBoundLabel. Layer: platform/controls.
#include "platform/controls/extctrls/TCustomLabeledEdit.h"

#include "platform/controls/extctrls/TBoundLabel.h"

// Keeps an edit and its label together: the edit creates the label as its owner and passes its
// parent, visibility and enabled state on to it. A change of the edit's bounds, the label position
// or the spacing ends in PlaceLabel, and so does the label's own resizing through AdjustBounds.
// FEditLabel becomes null once the label is freed, so the methods that change the label test it
// first.
TBoundLabel::TBoundLabel(TComponent* owner)
    : TCustomLabel(owner)
{
    // Unnamed: component texts keep it as part of its edit ("EditLabel.Caption"), not as a
    // component of the form.
}

void TBoundLabel::AdjustBounds()
{
    // The base sizes the label first, because PlaceLabel works from its width and height.
    TCustomLabel::AdjustBounds();
    if (auto* edit = qobject_cast<TCustomLabeledEdit*>(Owner()))
        edit->PlaceLabel();
}

TCustomLabeledEdit::TCustomLabeledEdit(TComponent* owner)
    : TCustomEdit(owner)
{
    auto* label = new TBoundLabel(this);
    // Asks for the opRemove notice that lets Notification clear FEditLabel.
    label->FreeNotification(this);
    label->SetFocusControl(this);
    FEditLabel = label;
}

TCustomLabeledEdit::~TCustomLabeledEdit() = default;

TBoundLabel* TCustomLabeledEdit::EditLabel() const { return FEditLabel; }

void TCustomLabeledEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomEdit::Notification(component, operation);
    if (operation == opRemove && component == FEditLabel)
        FEditLabel = nullptr;
}

void TCustomLabeledEdit::SetLabelPosition(TLabelPosition position)
{
    FLabelPosition = position;
    PlaceLabel();
}

void TCustomLabeledEdit::SetLabelSpacing(int spacing)
{
    FLabelSpacing = spacing;
    PlaceLabel();
}

// For an edit at (100, 50), 21 high, with a 60 by 13 label and spacing 3, lpAbove gives (100, 34)
// and lpLeft gives (37, 54).
void TCustomLabeledEdit::PlaceLabel()
{
    TBoundLabel* label = FEditLabel;
    if (!label)
        return;
    const int w = label->Width(), h = label->Height();
    QPoint p;
    switch (FLabelPosition) {
    case lpAbove:
        p = QPoint(Left(), Top() - h - FLabelSpacing);
        break;
    case lpBelow:
        p = QPoint(Left(), Top() + Height() + FLabelSpacing);
        break;
    case lpLeft:
        p = QPoint(Left() - w - FLabelSpacing, Top() + (Height() - h) / 2);
        break;
    case lpRight:
        p = QPoint(Left() + Width() + FLabelSpacing, Top() + (Height() - h) / 2);
        break;
    }
    // A label already in place is left alone, which also ends the round trip if setting its bounds
    // makes it adjust itself again.
    if (p != QPoint(label->Left(), label->Top()))
        label->SetBounds(p.x(), p.y(), w, h);
}

void TCustomLabeledEdit::SetBounds(int left, int top, int width, int height)
{
    TCustomEdit::SetBounds(left, top, width, height);
    PlaceLabel();
}

void TCustomLabeledEdit::SetParent(TWinControl* parent)
{
    TCustomEdit::SetParent(parent);
    if (FEditLabel) {
        // The label lies outside the edit's bounds, so it becomes a sibling in the same parent,
        // not a child.
        FEditLabel->SetParent(parent);
        FEditLabel->SetVisible(Visible());
    }
}

void TCustomLabeledEdit::SetVisible(bool v)
{
    TCustomEdit::SetVisible(v);
    if (FEditLabel)
        FEditLabel->SetVisible(v);
}

void TCustomLabeledEdit::SetEnabled(bool v)
{
    TCustomEdit::SetEnabled(v);
    if (FEditLabel)
        FEditLabel->SetEnabled(v);
}

void TCustomLabeledEdit::SetName(const QString& name)
{
    // Read before the base replaces it, as the caption is compared with the old name below.
    const QString old = Name();
    TCustomEdit::SetName(name);
    // At design time a new edit's label shows its name until it gets a caption of its own.
    if (IsDesigning() && FEditLabel
        && (FEditLabel->Caption().isEmpty() || FEditLabel->Caption() == old))
        FEditLabel->SetCaption(name);
}
