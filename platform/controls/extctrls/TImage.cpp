// TImage. Layer: platform/controls.
#include "platform/controls/extctrls/TImage.h"

#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/graphics/TPicture.h"

// Keeps one picture object for the control's lifetime and redraws when that picture or an option
// changes. A change in the picture arrives at PictureChanged, which passes on transparency, refits
// the control if auto-sizing is on and invalidates. Paint then stretches the graphic into the
// rectangle that DestRect computes.
TImage::TImage(TComponent* owner)
    : TGraphicControl(owner)
    , FPicture(new TPicture(this))
{
    SetBounds(0, 0, 105, 105);
    FPicture->FOnChange = TMethod(this, "PictureChanged");
}

void TImage::PictureChanged(TObject*)
{
    // A graphic that is already transparent stays so here even when FTransparent is false.
    if (FPicture->Graphic())
        FPicture->Graphic()->SetTransparent(FTransparent || FPicture->Graphic()->Transparent());
    if (FAutoSize && !FPicture->Empty())
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
    Invalidate();
}

void TImage::SetAutoSize(bool v)
{
    FAutoSize = v;
    if (v && !FPicture->Empty())
        SetBounds(Left(), Top(), FPicture->Width(), FPicture->Height());
}

void TImage::SetPicture(TPicture* picture)
{
    if (picture != FPicture)
        FPicture->Assign(picture);
}

void TImage::SetTransparent(bool v)
{
    FTransparent = v;
    if (FPicture->Graphic())
        FPicture->Graphic()->SetTransparent(v);
    Invalidate();
}

QRect TImage::DestRect() const
{
    const int pw = FPicture->Width(), ph = FPicture->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    int w = pw, h = ph;
    // Without FStretch, FProportional only shrinks: a picture that fits the client area keeps its
    // own size.
    if (FStretch || (FProportional && (pw > cw || ph > ch))) {
        if (FProportional && pw > 0 && ph > 0) {
            // The tighter axis sets the scale: a 200x100 picture in a 100x100 client area has
            // ratios 0.5 and 1, so w = 100 and h = 100 * 100 / 200 = 50.
            if (double(cw) / pw < double(ch) / ph) {
                w = cw;
                h = ph * cw / pw;
            } else {
                h = ch;
                w = pw * ch / ph;
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    QRect r(0, 0, w, h);
    if (FCenter)
        r.moveTopLeft(QPoint((cw - w) / 2, (ch - h) / 2));
    return r;
}

void TImage::Paint(QPainter&)
{
    if (IsDesigning() && FPicture->Empty()) {
        Canvas()->Pen()->SetStyle(psDash);
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->Rectangle(ClientRect());
        return;
    }
    if (TGraphic* g = FPicture->Graphic())
        Canvas()->StretchDraw(DestRect(), g);
}
