// TurPageControl. Layer: forms.
#include "forms/urPage.h"

#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/graphics/TCanvas.h"

namespace {

// Paints the tabs of a page control in the chosen style, unless an OnDrawTab handler is assigned.
// The constructor switches owner drawing on, and DrawTab takes its colours from two static
// functions that depend on their arguments alone. RGB packs red into the lowest byte: RGB(100,
// 200, 200) is 0xC8C864.
constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

}

TurPageControl::TurPageControl(TComponent* owner)
    : TPageControl(owner)
{
    SetOwnerDraw(true);
}

void TurPageControl::SetColorStyle(TColorStyle style)
{
    FColorStyle = style;
    Invalidate();
}

TColor TurPageControl::TabBrushColor(TColorStyle style, int tabIndex, bool active)
{
    switch (style) {
    case csMultiColor: {
        static const TColor colors[5] = { RGB(150, 255, 150), RGB(100, 200, 200),
            RGB(150, 150, 255), RGB(200, 200, 100), RGB(255, 150, 150) };
        // The second modulo keeps a negative index in the table: -1 gives 4, and 7 gives 2.
        return colors[((tabIndex % 5) + 5) % 5];
    }
    case csBlackWhite:
        return active ? clActiveCaption : clInactiveCaption;
    case csNone:
    default:
        return clBtnFace;
    }
}

TColor TurPageControl::TabCaptionColor(TColorStyle style)
{
    return style == csBlackWhite ? clWhite : clBlack;
}

void TurPageControl::DrawTab(int tabIndex, const QRect& rect, bool active)
{
    if (!FOnDrawTab.IsEmpty()) {
        TPageControl::DrawTab(tabIndex, rect, active);
        return;
    }
    TCanvas* canvas = Canvas();
    QRect r = rect;
    TFontStyles style = canvas->Font()->Style();
    if (active) {
        r.adjust(2, 2, -2, -2);
        style |= fsBold;
    } else {
        // Bold is removed explicitly, as the canvas font may still carry it from the active tab.
        style &= ~TFontStyles(fsBold);
    }
    canvas->Font()->SetStyle(style);
    canvas->Brush()->SetColor(TabBrushColor(FColorStyle, tabIndex, active));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Font()->SetColor(TabCaptionColor(FColorStyle));
    canvas->FillRect(r);
    // Done after the fill, so only the caption moves down.
    if (!active)
        r.setTop(r.top() + 2);
    TTabSheet* page = PageOfTab(tabIndex);
    const QString caption = page ? page->Caption() : QString();
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(caption, r, DT::SINGLELINE | DT::CENTER | DT::VCENTER);
}
