// TSpeedButton. Layer: platform/controls.
#include "platform/controls/buttons/TSpeedButton.h"

#include "platform/controls/ControlRules.h"
#include "platform/controls/TWinControl.h"
#include "platform/controls/actnlist/TCustomAction.h"
#include "platform/controls/buttons/TButtonGlyph.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QEvent>

// Turns mouse, accelerator and action input into two flags, FPressed while the left button is held
// and FDown for a grouped button that stays down. SetDown decides whether FDown may change, and
// UpdateExclusive then carries the result to the other buttons of the group on the same parent.
// State folds both flags and Enabled into one value, and Paint draws from that value. Setters that
// alter the look call Invalidate, so drawing is left to the next paint.
TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner)
    , FGlyph(new TBitmap(this))
{
    SetBounds(0, 0, 23, 22);
    SetColor(clBtnFace);
    SetParentColor(true);
    // The handler is found by its name, so this string must match the Q_INVOKABLE method
    // GlyphChanged; a rename would not be caught by the compiler.
    FGlyph->FOnChange = TMethod(this, "GlyphChanged");
}

void TSpeedButton::GlyphChanged(TObject*) { Invalidate(); }

void TSpeedButton::SetGlyph(TBitmap* glyph)
{
    if (glyph == FGlyph)
        return;
    FGlyph->Assign(glyph);
    // Counted from FGlyph, so this has to follow Assign.
    FNumGlyphs = ControlRules::GlyphCountOf(FGlyph, FNumGlyphs);
    Invalidate();
}

void TSpeedButton::SetNumGlyphs(int v)
{
    // Kept within 1 to 4: 0 becomes 1 and 9 becomes 4.
    FNumGlyphs = qBound(1, v, 4);
    Invalidate();
}

void TSpeedButton::SetGroupIndex(int v)
{
    if (FGroupIndex == v)
        return;
    FGroupIndex = v;
    // A button that is already down when it joins a group releases the one that was down there,
    // and its AllowAllUp spreads to the new group.
    UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v)
{
    if (FAllowAllUp == v)
        return;
    FAllowAllUp = v;
    UpdateExclusive();
}

void TSpeedButton::SetDown(bool v)
{
    if (FGroupIndex == 0)
        v = false;
    if (v == FDown)
        return;
    // Only a release gets this far with FDown set. Without AllowAllUp it is refused, so clicking
    // the down button of a group leaves it down; loading is exempt.
    if (FDown && !FAllowAllUp && !IsLoading())
        return;
    FDown = v;
    Invalidate();
    if (v)
        UpdateExclusive();
}

// Siblings' fields are written directly: SetDown(false) on them would be refused without
// AllowAllUp. With B down in group 1, pressing C sets C's FDown first, then this walk clears and
// repaints B.
void TSpeedButton::UpdateExclusive()
{
    TWinControl* parent = Parent();
    if (FGroupIndex == 0 || !parent)
        return;
    for (TControl* c : parent->ControlList()) {
        auto* other = qobject_cast<TSpeedButton*>(c);
        if (!other || other == this || other->FGroupIndex != FGroupIndex)
            continue;
        // When this button is up, the siblings keep their state and just take over AllowAllUp.
        if (FDown && other->FDown) {
            other->FDown = false;
            other->Invalidate();
        }
        other->FAllowAllUp = FAllowAllUp;
    }
}

// The order of the tests matters: disabled hides the other states, and a down button that is
// pressed again still shows as exclusive.
TButtonState TSpeedButton::State() const
{
    if (!Enabled())
        return bsDisabled;
    if (FPressed && !FDown)
        return bsDown;
    if (FDown)
        return bsExclusive;
    return bsUp;
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && Enabled() && !IsDesigning()) {
        FPressed = true;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !FPressed)
        return;
    // Cleared before the position is tested, so a release outside the button also ends the press.
    FPressed = false;
    // A release inside clicks (the platform then runs Click); a grouped button toggles first.
    const bool inside = ClientRect().contains(QPoint(x, y));
    if (inside && FGroupIndex != 0)
        SetDown(!FDown);
    Invalidate();
}

void TSpeedButton::Click()
{
    if (!Enabled())
        return;
    TGraphicControl::Click();
}

bool TSpeedButton::DialogKey(Word key, TShiftState shift)
{
    if (!shift.testFlag(ssAlt) || shift.testFlag(ssCtrl) || !Enabled() || !Showing()
        || !IsAccel(key, Caption()))
        return false;
    // Toggled before Click, so that an OnClick handler reads the new Down.
    if (FGroupIndex != 0)
        SetDown(!FDown);
    Click();
    return true;
}

void TSpeedButton::ActionChange(TBasicAction* action)
{
    TGraphicControl::ActionChange(action);
    if (auto* a = qobject_cast<TCustomAction*>(action))
        if (FGroupIndex != 0)
            SetDown(a->Checked());
}

bool TSpeedButton::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        FMouseInControl = true;
        // Hovering changes the painting of a flat button only.
        if (FFlat)
            Invalidate();
        FOnMouseEnter(static_cast<TObject*>(this));
    } else if (event->type() == QEvent::Leave) {
        FMouseInControl = false;
        if (FFlat)
            Invalidate();
        FOnMouseLeave(static_cast<TObject*>(this));
    }
    return TGraphicControl::WidgetEvent(event);
}

void TSpeedButton::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    const TButtonState state = State();
    const bool down = state == bsDown || state == bsExclusive;
    QRect r = ClientRect();
    // Only a flat, transparent button leaves out the fill and lets what is behind it show through.
    if (!FFlat || !FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(r);
    }
    if (!FFlat) {
        Frame3D(canvas, r, down ? cl3DDkShadow : clBtnHighlight,
            down ? clBtnHighlight : cl3DDkShadow, 1);
        Frame3D(canvas, r, down ? clBtnShadow : cl3DLight, down ? cl3DLight : clBtnShadow, 1);
    } else {
        if (down || (FMouseInControl && state != bsDisabled) || IsDesigning())
            Frame3D(canvas, r, down ? clBtnShadow : clBtnHighlight,
                down ? clBtnHighlight : clBtnShadow, 1);
        else
            r.adjust(1, 1, -1, -1);
    }
    // The highlight of a down button gives way on a flat one while the mouse is over it.
    if (state == bsExclusive && (!FFlat || !FMouseInControl)) {
        canvas->Brush()->SetColor(clBtnHighlight);
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(r);
    }
    const QPoint offset = down ? QPoint(1, 1) : QPoint(0, 0);
    canvas->Font()->Assign(Font());
    TButtonGlyph::Draw(
        canvas, r, offset, Caption(), FGlyph, FNumGlyphs, FLayout, FMargin, FSpacing, state);
}
