// TCustomLabel. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomLabel.h"

#include "platform/controls/graphics/TCanvas.h"

#include <QEvent>
#include <QFontMetrics>

// Measures and paints a caption through the canvas, and hands the focus on when Alt and the
// caption's marked letter are pressed. Changes of text, font or wrapping reach AdjustBounds, which
// takes the size from TextSize and sets the bounds; Paint later draws the same caption. TextSize
// and Paint each build their own DrawText flags, and these must agree on wrapping and on the
// ampersand, or the text won't fit its box. DialogKey relies on IsAccel, for which the first
// single "&" marks the key and "&&" is a plain ampersand.
bool IsAccel(Word key, const QString& caption)
{
    // Stops one short of the end so that at(i + 1) exists; a trailing "&" marks nothing, and an
    // empty caption never enters the loop.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != u'&')
            continue;
        if (caption.at(i + 1) == u'&') {
            // Steps over the second ampersand too, otherwise "&&B" would be read as a marked B.
            ++i;
            continue;
        }
        // Only the caption's side is upper-cased, so key must be the upper-case code: "&b" answers
        // to 'B', not to 'b'. The first marked character decides; later ones are not looked at.
        return caption.at(i + 1).toUpper().unicode() == key;
    }
    return false;
}

TCustomLabel::TCustomLabel(TComponent* owner)
    : TGraphicControl(owner)
{
    SetBounds(0, 0, 65, 17);
    SetParentColor(true);
}

void TCustomLabel::SetAlignment(TAlignment v)
{
    if (FAlignment == v)
        return;
    FAlignment = v;
    Invalidate();
}

// Switching it off leaves the bounds as they are, since AdjustBounds then returns at once.
void TCustomLabel::SetAutoSize(bool v)
{
    if (FAutoSize == v)
        return;
    FAutoSize = v;
    AdjustBounds();
}

TWinControl* TCustomLabel::FocusControl() const { return FFocusControl; }

void TCustomLabel::SetFocusControl(TWinControl* control)
{
    FFocusControl = control;
    // Asks to be told when the control goes away, so that Notification can drop the pointer. Null
    // just clears the link.
    if (control)
        control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    // Compares with the current link, so the removal of a control linked earlier changes nothing.
    if (operation == opRemove && component == FFocusControl)
        FFocusControl = nullptr;
}

void TCustomLabel::SetLayout(TTextLayout v)
{
    if (FLayout == v)
        return;
    FLayout = v;
    Invalidate();
}

void TCustomLabel::SetShowAccelChar(bool v)
{
    if (FShowAccelChar == v)
        return;
    FShowAccelChar = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::SetTransparent(bool v)
{
    if (FTransparent == v)
        return;
    FTransparent = v;
    Invalidate();
}

void TCustomLabel::SetWordWrap(bool v)
{
    if (FWordWrap == v)
        return;
    FWordWrap = v;
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::TextChanged()
{
    AdjustBounds();
    Invalidate();
}

void TCustomLabel::FontChanged()
{
    TGraphicControl::FontChanged();
    AdjustBounds();
}

// Makes up for the sizing that AdjustBounds skips while the label is loading.
void TCustomLabel::Loaded()
{
    TGraphicControl::Loaded();
    AdjustBounds();
}

QSize TCustomLabel::TextSize() const
{
    TCanvas* canvas = Canvas();
    // The canvas must carry the label's font before measuring, or the size would belong to
    // whatever font it held last.
    canvas->Font()->Assign(Font());
    QString text = Caption();
    // An empty caption still takes one line, as the platform measures it.
    if (text.isEmpty())
        text = QStringLiteral(" ");
    // CALCRECT makes DrawText only grow the rectangle and draw nothing. NOPREFIX lets each "&"
    // count as a visible character.
    int flags = DT::CALCRECT | (FShowAccelChar ? 0 : DT::NOPREFIX);
    if (FWordWrap)
        flags |= DT::WORDBREAK;
    else
        flags |= DT::SINGLELINE;
    // Wrapping needs the current width to break against; a single line starts at zero width and
    // takes what the text needs.
    QRect r(0, 0, FWordWrap ? Width() : 0, 0);
    canvas->DrawText(text, r, flags);
    return r.size();
}

void TCustomLabel::AdjustBounds()
{
    if (!FAutoSize || IsLoading())
        return;
    const QSize size = TextSize();
    int left = Left();
    const int width = FWordWrap ? Width() : size.width();
    // Moves the left edge to hold the right one: at left 100 and width 65, a text 40 wide gives
    // left 125, and the right edge stays at 165. Wrapped labels keep their width, so they need no
    // shift.
    if (FAlignment == taRightJustify && !FWordWrap)
        left = Left() + Width() - width;
    SetBounds(left, Top(), width, size.height());
}

void TCustomLabel::Paint(QPainter&)
{
    TCanvas* canvas = Canvas();
    const QRect client = ClientRect();
    if (!FTransparent) {
        canvas->Brush()->SetColor(Color());
        canvas->Brush()->SetStyle(bsSolid);
        canvas->FillRect(client);
    }
    // A clear brush keeps the text from painting a background of its own over what lies beneath.
    canvas->Brush()->SetStyle(bsClear);
    int flags = FWordWrap ? DT::WORDBREAK : DT::SINGLELINE;
    if (!FShowAccelChar)
        flags |= DT::NOPREFIX;
    flags |= FAlignment == taCenter    ? DT::CENTER
        : FAlignment == taRightJustify ? DT::RIGHT
                                       : DT::LEFT;
    QRect r = client;
    // DrawText starts at the top of its rectangle, so other layouts measure first and shift it:
    // with a client height of 40 and a text height of 16, the offset is 24 for tlBottom and 12 for
    // centred.
    if (FLayout != tlTop) {
        QRect calc = client;
        canvas->DrawText(Caption(), calc, flags | DT::CALCRECT);
        const int offset = FLayout == tlBottom ? client.height() - calc.height()
                                               : (client.height() - calc.height()) / 2;
        r.translate(0, offset);
    }
    // The disabled look is a light copy one pixel down and right with a dark copy over it; drawn
    // the other way round, the light one would cover the dark.
    if (!Enabled()) {
        QRect shifted = r.translated(1, 1);
        canvas->Font()->SetColor(clBtnHighlight);
        canvas->DrawText(Caption(), shifted, flags);
        canvas->Font()->SetColor(clBtnShadow);
        canvas->DrawText(Caption(), r, flags);
        return;
    }
    canvas->DrawText(Caption(), r, flags);
}

// Returns true only when the focus was really moved; in the other cases the key is left for others
// to handle.
bool TCustomLabel::DialogKey(Word key, TShiftState shift)
{
    if (!shift.testFlag(ssAlt) || !FShowAccelChar || !FFocusControl || !IsAccel(key, Caption()))
        return false;
    if (!FFocusControl->CanFocus())
        return false;
    FFocusControl->SetFocus();
    return true;
}

// The events are only observed here: they still go to the base class, whose answer is returned.
bool TCustomLabel::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Enter)
        FOnMouseEnter(static_cast<TObject*>(this));
    else if (event->type() == QEvent::Leave)
        FOnMouseLeave(static_cast<TObject*>(this));
    return TGraphicControl::WidgetEvent(event);
}
