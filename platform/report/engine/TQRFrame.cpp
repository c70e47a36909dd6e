// TQRFrame. Layer: platform/report.
#include "platform/report/engine/TQRFrame.h"

// Turns the frame's published settings into what the page store takes, side flags and a pen, and
// copies one frame's settings to another. Sides and PagePen read the fields afresh at each call,
// so a changed setting shows in the next frame drawn from them.
quint8 TQRFrame::Sides() const
{
    quint8 sides = 0;
    if (FDrawLeft)
        sides |= PageItemFlag::FrameLeft;
    if (FDrawTop)
        sides |= PageItemFlag::FrameTop;
    if (FDrawRight)
        sides |= PageItemFlag::FrameRight;
    if (FDrawBottom)
        sides |= PageItemFlag::FrameBottom;
    return sides;
}

Qt::PenStyle QtPenStyle(TPenStyle style)
{
    switch (style) {
    case psSolid:
    case psInsideFrame:
        return Qt::SolidLine;
    case psDash:
        return Qt::DashLine;
    case psDot:
        return Qt::DotLine;
    case psDashDot:
        return Qt::DashDotLine;
    case psDashDotDot:
        return Qt::DashDotDotLine;
    case psClear:
        return Qt::NoPen;
    }
    return Qt::SolidLine;
}

// Only the width needs arithmetic: 6 dots give 6/600, a hundredth of an inch, in page units, while
// 1, 0 and negative widths give 0.
TPagePen TQRFrame::PagePen() const
{
    TPagePen pen;
    pen.Color = ToQColor(FColor).rgba();
    // One unit of width is a 600-dpi printer dot; width 1 stays the thinnest line.
    pen.Width = FWidth <= 1 ? 0.0 : FWidth * PageUnits::PerInch / 600.0;
    pen.Style = QtPenStyle(FStyle);
    return pen;
}

void TQRFrame::Assign(TPersistent* source)
{
    if (auto* f = qobject_cast<TQRFrame*>(source)) {
        FColor = f->FColor;
        FDrawTop = f->FDrawTop;
        FDrawBottom = f->FDrawBottom;
        FDrawLeft = f->FDrawLeft;
        FDrawRight = f->FDrawRight;
        FStyle = f->FStyle;
        FWidth = f->FWidth;
        // Fired once after all seven fields are copied, so the listener never sees a half-copied
        // frame.
        if (OnChanged)
            OnChanged();
        return;
    }
    TPersistent::Assign(source);
}
