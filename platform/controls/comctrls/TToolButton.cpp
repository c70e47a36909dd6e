// TToolButton. Layer: platform/controls.
#include "platform/controls/comctrls/TToolButton.h"

#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QMouseEvent>

namespace {

// Implements a tool button's state, mouse handling and painting. Mouse and action events change a
// few flags and call Invalidate; Paint turns these flags and the parent bar's settings into a
// picture. Changes that affect room in the row go through Relayout, so that the bar arranges its
// controls again. A press on the arrow of a drop-down button is caught in WidgetEvent before the
// ordinary mouse path, while Click handles the toggling of check buttons. The bar is looked up
// through the parent each time, so code here must cope with there being none.
constexpr int kDropDownWidth = TToolButton::DropDownWidth;

}

TToolButton::TToolButton(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 23, 22);
    SetParentColor(true);
}

TToolBar* TToolButton::ToolBar() const { return qobject_cast<TToolBar*>(Parent()); }

int TToolButton::Index() const
{
    TToolBar* bar = ToolBar();
    return bar ? bar->IndexOfButton(this) : -1;
}

void TToolButton::SetVisible(bool v)
{
    // An unchanged value returns early and so costs no new layout of the whole bar.
    if (v == Visible())
        return;
    TGraphicControl::SetVisible(v);
    Relayout();
}

void TToolButton::SetBounds(int left, int top, int width, int height)
{
    // Must be worked out before the base call, which replaces the old size. A mere move does not
    // make the bar arrange again.
    const bool resized = width != Width() || height != Height();
    TGraphicControl::SetBounds(left, top, width, height);
    // A separator's own width counts; the bar places the button again.
    if (resized)
        if (TToolBar* bar = ToolBar(); bar && !bar->Arranging())
            bar->ArrangeButtons();
}

void TToolButton::Relayout()
{
    // Without a bar only the repaint remains.
    if (TToolBar* bar = ToolBar())
        bar->ArrangeButtons();
    Invalidate();
}

TPopupMenu* TToolButton::DropdownMenu() const { return FDropdownMenu; }

void TToolButton::SetDropdownMenu(TPopupMenu* menu)
{
    FDropdownMenu = menu;
    if (menu)
        menu->FreeNotification(this);
}

void TToolButton::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation == opRemove && component == FDropdownMenu)
        FDropdownMenu = nullptr;
}

void TToolButton::SetDown(bool v)
{
    if (FDown == v)
        return;
    FDown = v;
    // Only a button going down affects its neighbours; raising one leaves the group as it is.
    if (v && FGrouped)
        UpdateGroup();
    Invalidate();
}

void TToolButton::UpdateGroup()
{
    TToolBar* bar = ToolBar();
    if (!bar)
        return;
    const int index = bar->IndexOfButton(this);
    // Null marks the end of a group: a separator, another kind of control, an ungrouped button or
    // a button that is not a check button.
    auto groupMember = [bar](int i) -> TToolButton* {
        auto* b = qobject_cast<TToolButton*>(bar->Buttons(i));
        return b && b->FGrouped && b->FStyle == tbsCheck ? b : nullptr;
    };
    // Walks outwards from this button in both directions until the group ends. In A, B, C,
    // separator, D, pressing C raises B and A, while D beyond the separator stays as it is.
    for (int step : { -1, 1 })
        for (int i = index + step; i >= 0 && i < bar->ButtonCount(); i += step) {
            TToolButton* b = groupMember(i);
            if (!b)
                break;
            if (b->FDown) {
                // Set directly, as raising a neighbour needs no further group handling, just its
                // repaint.
                b->FDown = false;
                b->Invalidate();
            }
        }
}

void TToolButton::SetImageIndex(int v)
{
    FImageIndex = v;
    Invalidate();
}

void TToolButton::SetStyle(TToolButtonStyle v)
{
    if (FStyle == v)
        return;
    const bool wasSeparator = IsSeparator();
    FStyle = v;
    // A button turned into a separator shrinks to 8. While loading, the width read from the
    // component text must stand, and a change between separator and divider keeps the width too.
    if (IsSeparator() && !wasSeparator && !IsLoading())
        SetWidth(8);
    Relayout();
}

void TToolButton::SetWrap(bool v)
{
    FWrap = v;
    Relayout();
}

void TToolButton::TextChanged() { Invalidate(); }

void TToolButton::ActionChange(TBasicAction* action)
{
    TGraphicControl::ActionChange(action);
    if (auto* a = qobject_cast<TCustomAction*>(action)) {
        SetImageIndex(a->ImageIndex());
        // Only a check button follows the action's Checked; going through SetDown also raises the
        // others of its group.
        if (FStyle == tbsCheck)
            SetDown(a->Checked());
    }
    Relayout();
}

bool TToolButton::CheckMenuDropdown()
{
    if (!FDropdownMenu)
        return false;
    // Set before the menu opens, so the menu already knows which button it belongs to.
    FDropdownMenu->SetPopupComponent(this);
    // The button's lower left corner in screen coordinates, taken from the widget when there is
    // one.
    const QPoint p = Widget() ? Widget()->mapToGlobal(QPoint(0, Height()))
                              : ClientToScreen(QPoint(0, Height()));
    FDropdownMenu->Popup(p.x(), p.y());
    return true;
}

void TToolButton::Click()
{
    if (!Enabled() || IsSeparator())
        return;
    // A grouped button that is down stays down unless AllowAllUp is set; in all other cases a
    // check button toggles. This comes before the base Click, so that whatever runs there already
    // sees the new Down.
    if (FStyle == tbsCheck && !(FGrouped && FDown && !FAllowAllUp))
        SetDown(!FDown);
    TGraphicControl::Click();
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && Enabled() && !IsSeparator()) {
        FPressed = true;
        Invalidate();
    }
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    // Enabled is not tested here, so a button disabled while pressed still comes up.
    if (button == mbLeft) {
        FPressed = false;
        Invalidate();
    }
}

bool TToolButton::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        FMouseInControl = true;
        Invalidate();
        break;
    case QEvent::Leave:
        FMouseInControl = false;
        Invalidate();
        break;
    case QEvent::MouseButtonPress: {
        // The arrow of a drop-down button opens its menu instead of clicking.
        auto* e = static_cast<QMouseEvent*>(event);
        // In a button 35 wide the arrow part starts at x = 35 - 12 = 23.
        if (FStyle == tbsDropDown && e->button() == Qt::LeftButton && Enabled()
            && e->position().x() >= Width() - kDropDownWidth) {
            // Stays set only while CheckMenuDropdown runs, so the arrow part is drawn sunken by
            // paints that happen in that time.
            FArrowPressed = true;
            Invalidate();
            CheckMenuDropdown();
            FArrowPressed = false;
            Invalidate();
            // Returning here keeps the press from the base class, so it does not go on as an
            // ordinary mouse press.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return TGraphicControl::WidgetEvent(event);
}

void TToolButton::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    TToolBar* bar = ToolBar();
    const QRect client = ClientRect();
    // A separator is only a gap; it takes room but draws nothing.
    if (FStyle == tbsSeparator)
        return;
    if (FStyle == tbsDivider) {
        QRect line(client.width() / 2 - 1, 2, 2, client.height() - 4);
        Frame3D(canvas, line, clBtnShadow, clBtnHighlight, 1);
        return;
    }
    const bool down = FDown || FPressed;
    const bool flat = bar && bar->Flat();
    QRect face = client;
    if (FStyle == tbsDropDown)
        face.setWidth(face.width() - kDropDownWidth);
    auto frame = [&](QRect r, bool sunken) {
        Frame3D(canvas, r, sunken ? clBtnShadow : clBtnHighlight,
            sunken ? clBtnHighlight : clBtnShadow, 1);
    };
    // A button resting in the down state gets a light face, which sets it apart from one being
    // held by the mouse.
    if (FDown && !FPressed) {
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(face.adjusted(1, 1, -1, -1));
    }
    // On a flat bar the frame appears only when the button is down, under the mouse while enabled,
    // or in the designer.
    if (!flat || down || (FMouseInControl && Enabled()) || IsDesigning()) {
        frame(face, down);
        // The arrow part sinks on its own flag, so pressing the face leaves it raised.
        if (FStyle == tbsDropDown)
            frame(QRect(face.right() + 1, 0, kDropDownWidth, client.height()), FArrowPressed);
    }
    if (FStyle == tbsDropDown) {
        // QRect::right() is the last column inside, hence the + 1. With a client area of 35 x 22
        // the face ends at 22, cx is 29 and cy is 11, giving a triangle from (26, 10) and (32, 10)
        // down to (29, 13).
        const int cx = face.right() + 1 + kDropDownWidth / 2, cy = client.height() / 2;
        canvas->Brush()->SetColor(Enabled() ? clBtnText : clGrayText);
        canvas->Brush()->SetStyle(bsSolid);
        // Fills the triangle without an outline; the solid pen is put back for what is drawn
        // later.
        canvas->Pen()->SetStyle(psClear);
        canvas->Polygon({ QPoint(cx - 3, cy - 1), QPoint(cx + 3, cy - 1), QPoint(cx, cy + 2) });
        canvas->Pen()->SetStyle(psSolid);
    }
    const QPoint offset = down ? QPoint(1, 1) : QPoint(0, 0);
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    // The disabled list is tested first, so a disabled button under the mouse does not show the
    // hot picture. Without a matching list the normal one stays in use.
    if (bar && !Enabled() && bar->DisabledImages())
        images = bar->DisabledImages();
    else if (bar && FMouseInControl && bar->HotImages())
        images = bar->HotImages();
    // An index outside the chosen list counts as no picture, and the caption is then placed
    // without a gap for it.
    const bool hasImage = images && FImageIndex >= 0 && FImageIndex < images->Count();
    const QSize imageSize = hasImage ? QSize(images->Width(), images->Height()) : QSize(0, 0);
    const bool showCaption = bar && bar->ShowCaptions() && !Caption().isEmpty();
    // Assigned anew on each paint, since drawing a disabled caption below changes the canvas
    // font's colour.
    canvas->Font()->Assign(Font());
    QRect text;
    QPoint imagePos;
    if (showCaption) {
        text = QRect(0, 0, face.width(), 0);
        // CALCRECT only measures: it draws nothing and leaves the caption's size in text.
        canvas->DrawText(Caption(), text, DT::CALCRECT | DT::SINGLELINE);
        if (bar->List()) {
            // Picture, gap and caption are centred as one block. In a face 80 wide with a picture
            // of 16 and a caption of 40, total is 60, the picture starts at 10 and the caption at
            // 30.
            const int total = imageSize.width() + (hasImage ? 4 : 0) + text.width();
            imagePos = QPoint((face.width() - total) / 2, (face.height() - imageSize.height()) / 2);
            text.moveTo(imagePos.x() + imageSize.width() + (hasImage ? 4 : 0),
                (face.height() - text.height()) / 2);
        } else {
            // The same, stacked. In a face 36 high with a picture of 16 and a caption of 13, total
            // is 30, the picture starts at 3 and the caption at 20.
            const int total = imageSize.height() + (hasImage ? 1 : 0) + text.height();
            imagePos = QPoint((face.width() - imageSize.width()) / 2, (face.height() - total) / 2);
            // Spans the whole face, so that DT::CENTER can centre the caption in it.
            text = QRect(0, imagePos.y() + imageSize.height() + (hasImage ? 1 : 0), face.width(),
                text.height());
        }
    } else
        imagePos = QPoint(
            (face.width() - imageSize.width()) / 2, (face.height() - imageSize.height()) / 2);
    // Pictures from the disabled list are passed as enabled, since they already show the disabled
    // look; others are drawn as disabled when the button is.
    if (hasImage)
        images->Draw(canvas, imagePos.x() + offset.x(), imagePos.y() + offset.y(), FImageIndex,
            Enabled() || images == (bar ? bar->DisabledImages() : nullptr));
    if (showCaption) {
        canvas->Brush()->SetStyle(bsClear);
        QRect r = text.translated(offset);
        const int flags = DT::SINGLELINE | DT::VCENTER | (bar->List() ? DT::LEFT : DT::CENTER);
        // A disabled caption looks engraved: a light copy one pixel down and to the right, then
        // the dark text over it.
        if (!Enabled()) {
            QRect shifted = r.translated(1, 1);
            canvas->Font()->SetColor(clBtnHighlight);
            canvas->DrawText(Caption(), shifted, flags);
            canvas->Font()->SetColor(clBtnShadow);
        }
        canvas->DrawText(Caption(), r, flags);
    }
}
