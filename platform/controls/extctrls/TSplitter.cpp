// TSplitter. Layer: platform/controls.
#include "platform/controls/extctrls/TSplitter.h"

#include "platform/controls/TWinControl.h"
#include "platform/controls/graphics/TCanvas.h"

// Turns a left-button drag into new sizes for the neighbouring control. MouseDown stores the press
// point, MouseMove passes the offset from it to MoveBy, and MoveBy looks up the neighbour afresh,
// limits the size, asks OnCanResize, applies the result and then fires OnMoved. Only the
// neighbour's size is set here, not the splitter's own position.
TSplitter::TSplitter(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 3, 100);
    SetAlign(alLeft);
    SetCursor(crHSplit);
}

TControl* TSplitter::ResizeControl() const
{
    TWinControl* parent = Parent();
    if (!parent)
        return nullptr;
    for (TControl* c : parent->ControlList()) {
        // Only a visible control with the same alignment counts, and its edge must touch the
        // splitter exactly; a gap of one pixel means no match.
        if (c == this || !c->Visible() || c->Align() != Align())
            continue;
        switch (Align()) {
        case alLeft:
            if (c->Left() + c->Width() == Left())
                return c;
            break;
        case alRight:
            if (c->Left() == Left() + Width())
                return c;
            break;
        case alTop:
            if (c->Top() + c->Height() == Top())
                return c;
            break;
        case alBottom:
            if (c->Top() == Top() + Height())
                return c;
            break;
        default:
            break;
        }
    }
    return nullptr;
}

int TSplitter::MoveBy(int delta)
{
    TControl* c = ResizeControl();
    TWinControl* parent = Parent();
    if (!c || !parent)
        return 0;
    // For left and top alignment the control lies before the splitter, so a positive delta
    // enlarges it; for the other sides it shrinks it.
    const bool grows = Align() == alLeft || Align() == alTop;
    const int old = Horizontal() ? c->Height() : c->Width();
    int size = old + (grows ? delta : -delta);
    const int room = (Horizontal() ? parent->ClientHeight() : parent->ClientWidth())
        - (Horizontal() ? Height() : Width());
    // In a parent 400 wide, a 3-pixel splitter leaves room = 397, so with FMinSize 30 the size
    // stays within 30 to 367. The inner qMax keeps the upper bound from dropping below the lower
    // one in a small parent.
    size = qBound(FMinSize, size, qMax(FMinSize, room - FMinSize));
    bool accept = true;
    FOnCanResize(static_cast<TObject*>(this), size, accept);
    if (!accept || size == old)
        return old;
    if (Horizontal())
        c->SetHeight(size);
    else
        c->SetWidth(size);
    FOnMoved(static_cast<TObject*>(this));
    return size;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && !IsDesigning()) {
        FDragging = true;
        FDownPos = QPoint(x, y);
    }
}

void TSplitter::MouseMove(TShiftState shift, int x, int y)
{
    TGraphicControl::MouseMove(shift, x, y);
    if (!FDragging)
        return;
    const int delta = Horizontal() ? y - FDownPos.y() : x - FDownPos.x();
    if (delta)
        MoveBy(delta);
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    FDragging = false;
}

void TSplitter::Paint(QPainter&)
{
    TCanvas* c = Canvas();
    c->Brush()->SetColor(Color());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(ClientRect());
    if (FBeveled) {
        QRect r = ClientRect();
        Frame3D(c, r, clBtnHighlight, clBtnShadow, 1);
    }
}
