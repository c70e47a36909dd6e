// TCustomPanel. Layer: platform/controls.
#include "platform/controls/extctrls/TCustomPanel.h"

#include "platform/controls/graphics/TCanvas.h"

// Draws a panel's border, bevels and caption, and keeps aligned children clear of those edges.
// Setters that affect the edges go through Changed, which realigns and repaints; the two caption
// alignments only repaint. Paint and AlignArea must count the same layers, or aligned children
// would cover a bevel or leave a gap.
TCustomPanel::TCustomPanel(TComponent* owner)
    : TCustomControl(owner)
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    SetBounds(0, 0, 185, 41);
    SetColor(clBtnFace);
    SetParentColor(false);
}

void TCustomPanel::Changed()
{
    RequestAlign();
    Invalidate();
}

void TCustomPanel::SetAlignment(TAlignment v)
{
    FAlignment = v;
    Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut v)
{
    FBevelInner = v;
    Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut v)
{
    FBevelOuter = v;
    Changed();
}

void TCustomPanel::SetBevelWidth(int v)
{
    FBevelWidth = qMax(1, v);
    Changed();
}

void TCustomPanel::SetBorderStyle(TFormBorderStyle v)
{
    FBorderStyle = v;
    Changed();
}

void TCustomPanel::SetBorderWidth(int v)
{
    // A negative width would push AlignArea outwards instead of inwards.
    FBorderWidth = qMax(0, v);
    Changed();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment v)
{
    FVerticalAlignment = v;
    Invalidate();
}

// Adds up the layers on one side. A 3D single border (2), border width 4 and two bevels of width 2
// give an inset of 10, so a client area of 185 by 41 leaves 165 by 21.
QRect TCustomPanel::AlignArea() const
{
    int inset = FBorderWidth;
    if (FBorderStyle == bsSingle)
        inset += FCtl3D ? 2 : 1;
    if (FBevelOuter != bvNone)
        inset += FBevelWidth;
    if (FBevelInner != bvNone)
        inset += FBevelWidth;
    return ClientRect().adjusted(inset, inset, -inset, -inset);
}

namespace {

void BevelColors(TBevelCut cut, TColor& top, TColor& bottom)
{
    top = cut == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = cut == bvLowered ? clBtnHighlight : clBtnShadow;
}

}

// Each Frame3D call shrinks r by the width it drew, so the calls must run from the outside in;
// what remains is filled and takes the caption.
void TCustomPanel::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    QRect r = ClientRect();
    TColor top, bottom;
    if (FBorderStyle == bsSingle) {
        if (FCtl3D) {
            Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
            Frame3D(canvas, r, cl3DDkShadow, cl3DLight, 1);
        } else
            Frame3D(canvas, r, clWindowFrame, clWindowFrame, 1);
    }
    if (FBevelOuter != bvNone) {
        BevelColors(FBevelOuter, top, bottom);
        Frame3D(canvas, r, top, bottom, FBevelWidth);
    }
    // The border width is a plain band in the panel's colour between the two bevels.
    Frame3D(canvas, r, Color(), Color(), FBorderWidth);
    if (FBevelInner != bvNone) {
        BevelColors(FBevelInner, top, bottom);
        Frame3D(canvas, r, top, bottom, FBevelWidth);
    }
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(r);
    if (Caption().isEmpty())
        return;
    canvas->Brush()->SetStyle(bsClear);
    // As in the Win32 DrawText, centring vertically or aligning to the bottom needs a single line.
    int flags = DT::EXPANDTABS | DT::SINGLELINE;
    flags |= FAlignment == taLeftJustify ? DT::LEFT
        : FAlignment == taRightJustify   ? DT::RIGHT
                                         : DT::CENTER;
    flags |= FVerticalAlignment == taAlignTop ? DT::TOP
        : FVerticalAlignment == taAlignBottom ? DT::BOTTOM
                                              : DT::VCENTER;
    canvas->DrawText(Caption(), r, flags);
}
