// TBevel. Layer: platform/controls.
#include "platform/controls/extctrls/TBevel.h"

#include "platform/controls/graphics/TCanvas.h"

// Draws a bevel as pairs of one-pixel strokes in the shadow and highlight colours, which makes the
// edge look sunk or raised. Paint picks the two colours from the style once, and each shape then
// only decides where the strokes go.
TBevel::TBevel(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 50, 50);
}

void TBevel::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    const TColor first = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
    const TColor second = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
    const int w = Width(), h = Height();
    auto line = [&](TColor c, int x1, int y1, int x2, int y2) {
        canvas->Pen()->SetColor(c);
        canvas->Pen()->SetWidth(1);
        canvas->MoveTo(x1, y1);
        canvas->LineTo(x2, y2);
    };
    switch (FShape) {
    case bsBox: {
        QRect r = ClientRect();
        Frame3D(canvas, r, first, second, 1);
        break;
    }
    // Two outlines of equal size, the second shifted one pixel right and down; where they overlap,
    // the second colour stays on top.
    case bsFrame: {
        QRect outer = Rect(0, 0, w - 1, h - 1);
        QRect inner = Rect(1, 1, w, h);
        // A clear brush keeps the second rectangle from filling over the first.
        canvas->Brush()->SetStyle(bsClear);
        canvas->Pen()->SetColor(first);
        canvas->Rectangle(outer);
        canvas->Pen()->SetColor(second);
        canvas->Rectangle(inner);
        break;
    }
    case bsTopLine:
        line(first, 0, 0, w, 0);
        line(second, 0, 1, w, 1);
        break;
    case bsBottomLine:
        line(first, 0, h - 2, w, h - 2);
        line(second, 0, h - 1, w, h - 1);
        break;
    case bsLeftLine:
        line(first, 0, 0, 0, h);
        line(second, 1, 0, 1, h);
        break;
    case bsRightLine:
        line(first, w - 2, 0, w - 2, h);
        line(second, w - 1, 0, w - 1, h);
        break;
    // A spacer takes up room in the layout but paints nothing.
    case bsSpacer:
        break;
    }
}
