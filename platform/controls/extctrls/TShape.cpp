// TShape. Layer: platform/controls.
#include "platform/controls/extctrls/TShape.h"

#include "platform/controls/graphics/TCanvas.h"

// Draws one geometric figure with a pen and brush of its own. Changes to either arrive at
// StyleChanged, which only invalidates; Paint copies both into the canvas, insets the bounds for
// the pen width and picks the figure.
TShape::TShape(TComponent* owner)
    : TGraphicControl(owner)
    , FBrush(new TBrush(this))
    , FPen(new TPen(this))
{
    SetBounds(0, 0, 65, 65);
    FBrush->FOnChange = TMethod(this, "StyleChanged");
    FPen->FOnChange = TMethod(this, "StyleChanged");
}

void TShape::StyleChanged(TObject*) { Invalidate(); }

void TShape::Paint(QPainter&)
{
    TCanvas* c = Canvas();
    c->Pen()->Assign(FPen);
    c->Brush()->Assign(FBrush);
    // Half the pen lies outside the outline, so the box is inset: with pen width 5 and control
    // width 65, x = 2 and w = 61.
    const int pw = FPen->Width();
    const int half = pw / 2;
    int x = half, y = half;
    int w = Width() - pw + 1, h = Height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    // Equal-sided shapes use the shorter side and are centred along the longer one: 65x105 gives y
    // = 20 and h = 65.
    if (w < h && (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle)) {
        y += (h - w) / 2;
        h = w;
    } else if (h < w && (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle)) {
        x += (w - h) / 2;
        w = h;
    }
    switch (FShape) {
    case stRectangle:
    case stSquare:
        c->Rectangle(x, y, x + w, y + h);
        break;
    case stRoundRect:
    case stRoundSquare:
        c->RoundRect(x, y, x + w, y + h, qMin(w, h) / 4, qMin(w, h) / 4);
        break;
    case stEllipse:
    case stCircle:
        c->Ellipse(x, y, x + w, y + h);
        break;
    }
}
