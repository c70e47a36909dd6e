// TToolBar. Layer: platform/controls.
#include "platform/controls/comctrls/TToolBar.h"

#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QFontMetrics>
#include <algorithm>

// Lays out and paints a tool bar. FButtons holds the child controls in layout order:
// ControlListChanged maintains it, Loaded sorts it once after reading, and ArrangeButtons walks it
// to set the bounds of each control. Setters that affect sizes or looks go through Changed, which
// arranges and then repaints bar and controls. Nothing is arranged while the bar is loading.
TToolBar::TToolBar(TComponent* owner)
    : TCustomControl(owner)
{
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    SetColor(clBtnFace);
    SetParentColor(false);
}

TToolBar::~TToolBar() = default;

void TToolBar::Changed()
{
    ArrangeButtons();
    for (TControl* c : FButtons)
        c->Invalidate();
    Invalidate();
}

void TToolBar::SetAutoSize(bool v)
{
    FAutoSize = v;
    ArrangeButtons();
}

void TToolBar::SetButtonHeight(int v)
{
    FButtonHeight = qMax(1, v);
    Changed();
}

void TToolBar::SetButtonWidth(int v)
{
    FButtonWidth = qMax(1, v);
    Changed();
}

void TToolBar::SetDisabledImages(TCustomImageList* v)
{
    FDisabledImages = v;
    // Asks the list to report its removal, so that Notification can drop the pointer.
    if (v)
        v->FreeNotification(this);
    Changed();
}

void TToolBar::SetFlat(bool v)
{
    FFlat = v;
    Changed();
}

void TToolBar::SetHotImages(TCustomImageList* v)
{
    FHotImages = v;
    if (v)
        v->FreeNotification(this);
    Changed();
}

void TToolBar::SetImages(TCustomImageList* v)
{
    FImages = v;
    if (v)
        v->FreeNotification(this);
    Changed();
}

void TToolBar::SetIndent(int v)
{
    FIndent = qMax(0, v);
    Changed();
}

void TToolBar::SetList(bool v)
{
    FList = v;
    Changed();
}

void TToolBar::SetShowCaptions(bool v)
{
    FShowCaptions = v;
    Changed();
}

void TToolBar::SetTransparent(bool v)
{
    FTransparent = v;
    Invalidate();
}

void TToolBar::SetWrapable(bool v)
{
    FWrapable = v;
    ArrangeButtons();
}

void TToolBar::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    // Separate tests, because one list may serve in more than one of the three roles.
    if (component == FImages)
        FImages = nullptr;
    if (component == FDisabledImages)
        FDisabledImages = nullptr;
    if (component == FHotImages)
        FHotImages = nullptr;
}

void TToolBar::ControlListChanged(TControl* control, bool inserting)
{
    // Removing first keeps a control from being listed twice when it is inserted again.
    FButtons.removeAll(control);
    if (inserting) {
        // Controls keep the order of their positions, as the platform reads them.
        int pos = int(FButtons.size());
        // While loading, controls are simply appended, as Loaded sorts them later. Otherwise a
        // control with Left 30 joining others at 0, 23 and 46 goes to index 2; one with an equal
        // Left goes after it.
        if (!IsLoading())
            for (int i = 0; i < FButtons.size(); ++i)
                if (FButtons.at(i)->Left() > control->Left()) {
                    pos = i;
                    break;
                }
        FButtons.insert(pos, control);
    }
    if (!IsLoading())
        ArrangeButtons();
}

void TToolBar::Loaded()
{
    TCustomControl::Loaded();
    // Row by row, then left to right; the stable sort leaves controls at the same position in the
    // order they were added.
    std::stable_sort(FButtons.begin(), FButtons.end(), [](TControl* a, TControl* b) {
        return a->Top() != b->Top() ? a->Top() < b->Top() : a->Left() < b->Left();
    });
    ArrangeButtons();
}

void TToolBar::Resize()
{
    TCustomControl::Resize();
    // Without wrapping, the bar's width has no influence on the layout.
    if (FWrapable)
        ArrangeButtons();
}

void TToolBar::ArrangeButtons()
{
    // SetBounds and SetHeight below can lead back here through a button's or the bar's own
    // resizing; the flag ends such nested calls at once.
    if (FArranging || IsLoading())
        return;
    FArranging = true;
    int x = FIndent, y = 0;
    const int right = ClientWidth();
    // With captions shown, every button is as wide as the widest caption needs with a margin on
    // either side, so that the captions of neighbouring buttons stand apart (at least
    // ButtonWidth); a drop-down button has its arrow beside that face.
    int face = FButtonWidth;
    if (FShowCaptions) {
        const QFontMetrics metrics(Font()->ToQFont());
        for (TControl* c : FButtons)
            if (auto* b = qobject_cast<TToolButton*>(c); b && !b->IsSeparator())
                face = qMax(face, metrics.horizontalAdvance(b->Caption()) + 2 * CaptionMargin);
    }
    for (TControl* c : FButtons) {
        // Hidden controls take no room at run time but keep their place in the designer.
        if (!c->Visible() && !IsDesigning())
            continue;
        auto* button = qobject_cast<TToolButton*>(c);
        // With a face of 23 a drop-down button gets 23 + 12 = 35. Separators and controls that are
        // not buttons keep their own width.
        const int w = button && !button->IsSeparator()
            ? face + (button->Style() == tbsDropDown ? TToolButton::DropDownWidth : 0)
            : c->Width();
        const int h = button ? FButtonHeight : c->Height();
        // The x > FIndent test keeps a control wider than the bar from leaving an empty row before
        // it. With a bar 50 wide and buttons of 23, the third would end at 69 and so starts the
        // next row.
        if (FWrapable && x > FIndent && x + w > right) {
            x = FIndent;
            y += FButtonHeight;
        }
        c->SetBounds(x, y, w, h);
        x += w;
        // A button's Wrap breaks the row after it even when Wrapable is off.
        if (button && button->Wrap()) {
            x = FIndent;
            y += FButtonHeight;
        }
    }
    // A bar aligned left or right is left out, so its height is not changed here.
    if (FAutoSize && Align() != alLeft && Align() != alRight)
        SetHeight(y + FButtonHeight);
    FArranging = false;
}

void TToolBar::Paint(QPainter&)
{
    if (FTransparent)
        return;
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());
}
