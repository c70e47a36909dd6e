// TRadioButton. Layer: platform/controls.
#include "platform/controls/stdctrls/TRadioButton.h"

#include "platform/controls/stdctrls/ButtonCaption.h"
#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QRadioButton>
#include <QSignalBlocker>

// Holds the checked state in FChecked and treats the Qt button as a view of it, so the state also
// exists before a widget does. A click and the caption's accelerator both end in SetChecked, which
// unchecks the sibling radio buttons and fires Click; UpdateWidget then copies the fields to the
// widget.
TRadioButton::TRadioButton(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 113, 17);
    SetColor(clBtnFace);
    SetParentColor(true);
}

void TRadioButton::SetAlignment(TAlignment v)
{
    FAlignment = v == taLeftJustify ? taLeftJustify : taRightJustify;
    UpdateWidget();
}

void TRadioButton::SetChecked(bool v)
{
    // Siblings that are already unchecked stop here. The one that was checked leaves at the !v
    // test below, so unchecking neither spreads further nor fires Click.
    if (FChecked == v)
        return;
    FChecked = v;
    // Only the checked button of a group is a tab stop, as the platform keeps it.
    SetTabStop(v);
    UpdateWidget();
    if (!v)
        return;
    if (TWinControl* parent = Parent())
        for (TControl* c : parent->ControlList())
            if (auto* other = qobject_cast<TRadioButton*>(c); other && other != this)
                other->SetChecked(false);
    if (!IsLoading())
        Click();
}

bool TRadioButton::DialogKey(Word key, TShiftState shift)
{
    if (!shift.testFlag(ssAlt) || shift.testFlag(ssCtrl) || !IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    SetChecked(true);
    return true;
}

void TRadioButton::UpdateWidget()
{
    auto* b = qobject_cast<QRadioButton*>(Widget());
    if (!b)
        return;
    const QSignalBlocker block(b);
    // Exclusivity is kept by the controls, so that it holds without widgets too.
    b->setAutoExclusive(false);
    b->setChecked(FChecked);
    b->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

QWidget* TRadioButton::CreateWidget(QWidget* parentWidget)
{
    auto* b = new QRadioButton(parentWidget);
    connect(b, &QRadioButton::clicked, this, [this] {
        if (!IsDesigning())
            SetChecked(true);
        // With auto-exclusivity off, Qt unchecks a checked button that is clicked again.
        // SetChecked(true) then returns early, and this call restores the mark; it also undoes a
        // click made in design mode.
        UpdateWidget();
    });
    return b;
}

void TRadioButton::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    SetButtonCaption(static_cast<QRadioButton*>(widget), Caption());
    UpdateWidget();
}

void TRadioButton::TextChanged()
{
    if (auto* b = qobject_cast<QRadioButton*>(Widget()))
        SetButtonCaption(b, Caption());
}
