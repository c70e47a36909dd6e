// TEditCompanions. Layer: forms.
#include "forms/edit/EditCompanions.h"

#include "forms/edit/EditAttachments.h"
#include "platform/controls/TWinControl.h"

// Keeps a label and an optional button in step with the edit that owns them. The edit forwards its
// own changes to the Follow and Place methods after its base class has applied them, because
// positions and visibility are read back from the edit. Either part may be gone at any time, so
// the methods test for it before use.
TEditCompanions::TEditCompanions(TControl* edit, bool withButton)
    : FEdit(edit)
{
    auto* label = new TurBoundLabel(edit);
    // Asks for the edit to be notified when the label is freed, which is what leads to Forget.
    label->FreeNotification(edit);
    if (auto* focus = qobject_cast<TWinControl*>(edit))
        label->SetFocusControl(focus);
    FLabel = label;
    if (withButton) {
        FButton = EditAttachments::CreateSubButton(edit);
        FButton->FreeNotification(edit);
        FButton->FOnClick = TMethod(edit, "SubButtonClick");
    }
}

void TEditCompanions::PlaceLabel()
{
    if (!FLabel)
        return;
    const QSize size(FLabel->Width(), FLabel->Height());
    const QPoint p
        = EditAttachments::LabelPlace(FEdit->BoundsRect(), size, LabelPosition, LabelSpacing);
    // TurBoundLabel asks for placing after each automatic resize, so a label already in place is
    // left alone.
    if (p != QPoint(FLabel->Left(), FLabel->Top()))
        FLabel->SetBounds(p.x(), p.y(), size.width(), size.height());
}

void TEditCompanions::PlaceButton()
{
    if (FButton)
        FButton->SetBoundsRect(
            EditAttachments::ButtonBounds(FEdit->BoundsRect(), FButton->Width(), ButtonSpacing));
}

void TEditCompanions::FollowParent(TWinControl* parent)
{
    // Both pointers are cast to the common base so that one loop serves them; a missing part is
    // skipped.
    for (TControl* part :
        { static_cast<TControl*>(FLabel.data()), static_cast<TControl*>(FButton.data()) }) {
        if (!part)
            continue;
        EditAttachments::FollowParent(part, parent);
        part->SetVisible(FEdit->Visible());
    }
    // Placing comes last, once the parts share the edit's parent and thus its coordinates.
    Place();
}

void TEditCompanions::FollowVisible(bool visible)
{
    if (FLabel)
        FLabel->SetVisible(visible);
    if (FButton)
        FButton->SetVisible(visible);
}

void TEditCompanions::FollowEnabled(bool enabled)
{
    if (FLabel)
        FLabel->SetEnabled(enabled);
    if (FButton)
        FButton->SetEnabled(enabled);
}

void TEditCompanions::FollowFont(const TFont* font)
{
    if (!FLabel)
        return;
    // The colour is read before Assign and put back after it, so a font change in the edit does
    // not recolour the label.
    const TColor color = FLabel->Font()->Color();
    FLabel->Font()->Assign(const_cast<TFont*>(font));
    FLabel->Font()->SetColor(color);
}

void TEditCompanions::Forget(TComponent* component)
{
    if (component == static_cast<TComponent*>(FLabel.data()))
        FLabel = nullptr;
    if (component == static_cast<TComponent*>(FButton.data()))
        FButton = nullptr;
}
