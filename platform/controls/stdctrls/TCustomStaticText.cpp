// TCustomStaticText. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomStaticText.h"

#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QFontMetrics>
#include <QLabel>

// Shows a caption in a QLabel and fits the control to it. The setters store a value and then call
// UpdateWidget, AdjustBounds or both: the first pushes text, alignment and frame to the label, the
// second computes the size from font, caption and border. Both strip the ampersands in the same
// way, so the measured text is the one shown.
TCustomStaticText::TCustomStaticText(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 65, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TCustomStaticText::SetAlignment(TAlignment v)
{
    FAlignment = v;
    UpdateWidget();
}

void TCustomStaticText::SetAutoSize(bool v)
{
    FAutoSize = v;
    AdjustBounds();
}

void TCustomStaticText::SetBorderStyle(TStaticBorderStyle v)
{
    FBorderStyle = v;
    UpdateWidget();
    AdjustBounds();
}

void TCustomStaticText::SetShowAccelChar(bool v)
{
    FShowAccelChar = v;
    UpdateWidget();
}

void TCustomStaticText::TextChanged()
{
    UpdateWidget();
    AdjustBounds();
}

void TCustomStaticText::FontChanged()
{
    TWinControl::FontChanged();
    AdjustBounds();
}

void TCustomStaticText::AdjustBounds()
{
    // While loading, font, caption and border may not all be set yet, so no size is taken from
    // them.
    if (!FAutoSize || IsLoading())
        return;
    const QFontMetrics fm(Font()->ToQFont());
    // Double ampersands are parked as a control character while the single ones are removed, then
    // restored as one: "A && &B" becomes "A & B".
    QString shown = Caption();
    if (FShowAccelChar)
        shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
    const int border = FBorderStyle == sbsNone ? 0 : 2;
    // The border counts on both sides: a text of 40 by 13 gives 44 by 17 with a border and 40 by
    // 13 without.
    SetBounds(Left(), Top(), fm.horizontalAdvance(shown) + 2 * border, fm.height() + 2 * border);
}

bool TCustomStaticText::DialogKey(Word key, TShiftState shift)
{
    // IsAccel gets the raw caption, since the shown text has lost its marks.
    if (!shift.testFlag(ssAlt) || !FShowAccelChar || !FFocusControl || !IsAccel(key, Caption())
        || !FFocusControl->CanFocus())
        return false;
    FFocusControl->SetFocus();
    return true;
}

void TCustomStaticText::UpdateWidget()
{
    auto* l = qobject_cast<QLabel*>(Widget());
    if (!l)
        return;
    QString text = Caption();
    if (FShowAccelChar)
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(u'&')
            .replace(u'\x01', u'&');
    l->setText(text);
    // Keeps a caption that looks like markup, such as "<b>", from being rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setAlignment((FAlignment == taCenter                ? Qt::AlignHCenter
                            : FAlignment == taRightJustify ? Qt::AlignRight
                                                           : Qt::AlignLeft)
        | Qt::AlignTop);
    l->setFrameShape(FBorderStyle == sbsNone ? QFrame::NoFrame : QFrame::Panel);
    l->setFrameShadow(FBorderStyle == sbsSunken ? QFrame::Sunken : QFrame::Plain);
}

QWidget* TCustomStaticText::CreateWidget(QWidget* parentWidget) { return new QLabel(parentWidget); }

void TCustomStaticText::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    // Values set before the widget existed reach it here, as UpdateWidget returns early without
    // one.
    UpdateWidget();
}
