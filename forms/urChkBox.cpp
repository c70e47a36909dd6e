// TurCheckBox. Layer: forms.
#include "forms/urChkBox.h"

#include "forms/chkbox/ControlGlyphs.h"
#include "platform/controls/ControlRules.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QEvent>
#include <QWidget>

namespace {

// Draws a check box from a caption and the bitmap that FState picks. A click, the space bar or the
// accelerator ends in Toggle and so in SetState, which asks for a repaint; Paint then clears the
// client area, draws the caption in CaptionRect and copies GlyphSourceRect of the bitmap into
// GlyphRect. FGlyphs, FNumGlyphs and this name table are indexed by the TCheckBoxState value, so
// the names must keep the order of that enumeration.
const char* const kDefaultGlyphs[3] = { "UNCHECKED", "CHECKED", "GRAYED" };

}

TurCheckBox::TurCheckBox(TComponent* owner)
    : TCustomControl(owner)
{
    SetBounds(Left(), Top(), 97, 17);
    SetTabStop(true);
    for (int s = 0; s < 3; ++s) {
        FGlyphs[s] = new TBitmap(this);
        LoadDefaultGlyph(TCheckBoxState(s));
    }
}

TurCheckBox::~TurCheckBox() = default;

void TurCheckBox::Toggle() { SetState(ControlRules::NextCheckBoxState(FState, FAllowGrayed)); }

// Raises no OnClick, so setting Checked or State from code only repaints; Click raises the event
// after its Toggle.
void TurCheckBox::SetState(TCheckBoxState v)
{
    if (FState == v)
        return;
    FState = v;
    Invalidate();
}

void TurCheckBox::SetAlignment(TAlignment v)
{
    if (FAlignment == v)
        return;
    FAlignment = v;
    Invalidate();
}

void TurCheckBox::SetCtl3D(bool v)
{
    FCtl3D = v;
    // A value set here counts as the box's own, even when it equals the old one.
    FParentCtl3D = false;
    RealignControls();
    Invalidate();
}

void TurCheckBox::LoadDefaultGlyph(TCheckBoxState state)
{
    FGlyphs[state]->SetImage(ControlGlyphs::Resource(QString::fromLatin1(kDefaultGlyphs[state])));
}

void TurCheckBox::SetGlyph(TCheckBoxState state, TBitmap* bitmap)
{
    if (bitmap)
        FGlyphs[state]->Assign(bitmap);
    else
        LoadDefaultGlyph(state);
    const int w = FGlyphs[state]->Width();
    const int h = FGlyphs[state]->Height();
    // A 26 x 13 bitmap gives 2 images, while 20 x 13 leaves the count as it was. The height test
    // keeps an empty bitmap from dividing by zero.
    if (h > 0 && w % h == 0)
        SetNumGlyphs(state, w / h);
    Invalidate();
}

void TurCheckBox::SetNumGlyphs(TCheckBoxState state, int n)
{
    // The lower bound also keeps the divisor in ImageWidth from being zero.
    FNumGlyphs[state] = qBound(1, n, 2);
    Invalidate();
}

int TurCheckBox::ImageWidth() const { return FGlyphs[FState]->Width() / FNumGlyphs[FState]; }

QRect TurCheckBox::CaptionRect()
{
    TCanvas* canvas = Canvas();
    // Paint relies on this call: it draws with the font set here and reads its colour.
    canvas->SetFont(Font());
    const QString caption = Caption();
    const int left = FAlignment == taRightJustify ? ImageWidth() + 4 : 1;
    int textWidth = canvas->TextWidth(caption);
    if (caption.contains(u'&'))
        textWidth -= canvas->TextWidth(QStringLiteral("&"));
    const int textHeight = canvas->TextHeight(caption);
    // With a client height of 17 and text 13 high, top is (17 - 13) / 2 - 2 = 0 and the bottom 16.
    // Taller text can give a negative top, which the intersection cuts off.
    const int top = (ClientHeight() - textHeight) / 2 - 2;
    const QRect r = Rect(left, top, left + textWidth, top + textHeight + 3);
    return r.intersected(ClientRect());
}

QRect TurCheckBox::GlyphRect() const
{
    const int width = ImageWidth();
    const int left = FAlignment == taLeftJustify ? ClientWidth() - width : 0;
    const int top = (ClientHeight() - FGlyphs[FState]->Height()) / 2;
    return Bounds(left, top, width, FGlyphs[FState]->Height());
}

QRect TurCheckBox::GlyphSourceRect() const
{
    const int width = ImageWidth();
    // A disabled box with a single image keeps its normal picture. With two images in 26 pixels
    // the disabled one starts at x = 13.
    const int index = !Enabled() && FNumGlyphs[FState] == 2 ? 1 : 0;
    return Bounds(index * width, 0, width, FGlyphs[FState]->Height());
}

void TurCheckBox::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(ClientRect());

    QRect r = CaptionRect();
    const QString caption = Caption();
    const TColor fontColor = canvas->Font()->Color();
    // A solid brush would fill behind the text, and the second pass of a disabled caption would
    // then cover its shadow.
    canvas->Brush()->SetStyle(bsClear);
    if (Enabled()) {
        canvas->DrawText(caption, r, DT::SINGLELINE | DT::VCENTER);
    } else {
        if (FCtl3D) {
            QRect shadow = r.translated(1, 1);
            canvas->Font()->SetColor(clBtnHighlight);
            canvas->DrawText(caption, shadow, DT::SINGLELINE | DT::VCENTER);
        }
        canvas->Font()->SetColor(clGrayText);
        canvas->DrawText(caption, r, DT::SINGLELINE | DT::VCENTER);
    }
    canvas->Font()->SetColor(fontColor);
    // BrushCopy puts the brush colour in place of the glyph's transparent colour, so the
    // background brush has to be back before it.
    canvas->Brush()->SetColor(Color());
    canvas->Brush()->SetStyle(bsSolid);

    if (Focused()) {
        QRect focus = CaptionRect();
        int left = focus.left(), top = focus.top(), right = RectRight(focus),
            bottom = RectBottom(focus);
        if (left > 0)
            --left;
        if (top > 0)
            --top;
        ++right;
        if (bottom < Height())
            ++bottom;
        canvas->DrawFocusRect(Rect(left, top, right, bottom));
    }

    const TBitmap* glyph = FGlyphs[FState];
    canvas->BrushCopy(GlyphRect(), glyph, GlyphSourceRect(), glyph->TransparentColor());
}

void TurCheckBox::Click()
{
    // Toggling comes first so that an OnClick handler reads the new state.
    Toggle();
    TCustomControl::Click();
    if (Showing() && CanFocus())
        SetFocus();
}

void TurCheckBox::KeyPress(QChar& key)
{
    TCustomControl::KeyPress(key);
    // The inherited call has run by now and takes the key by reference, so a handler that changes
    // it stops the toggle.
    if (key == u' ')
        Click();
}

bool TurCheckBox::DialogKey(Word key, TShiftState shift)
{
    if (!shift.testFlag(ssAlt) || !IsAccel(key, Caption()) || !Enabled() || !CanFocus())
        return false;
    SetFocus();
    // The accelerator toggles once the box has the focus, without OnClick.
    if (Focused())
        Toggle();
    return true;
}

bool TurCheckBox::WidgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        // Focus frame, glyph half, font and colours are read while painting, so a repaint is
        // enough for these events.
        Invalidate();
        break;
    default:
        break;
    }
    return TCustomControl::WidgetEvent(event);
}

void TurCheckBox::InitWidget(QWidget* widget)
{
    TCustomControl::InitWidget(widget);
    widget->setFocusPolicy(TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
}
