// TCustomCheckBox. Layer: platform/controls.
#include "platform/controls/stdctrls/TCustomCheckBox.h"

#include "platform/controls/ControlRules.h"
#include "platform/controls/stdctrls/ButtonCaption.h"
#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace {

// Shows a three-state check box through a QCheckBox while FState stays the one true state. Clicks
// and accelerators go through Toggle to SetState, which stores the new state, redraws the widget
// and then fires the click. UpdateWidget copies state, alignment and tristate mode to the widget
// and does nothing before the widget exists.
Qt::CheckState QtStateOf(TCheckBoxState s)
{
    return s == cbChecked ? Qt::Checked : s == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

}

TCustomCheckBox::TCustomCheckBox(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
    SetColor(clBtnFace);
    SetParentColor(true);
}

QCheckBox* TCustomCheckBox::CheckBoxWidget() const { return qobject_cast<QCheckBox*>(Widget()); }

void TCustomCheckBox::SetAlignment(TAlignment v)
{
    FAlignment = v == taLeftJustify ? taLeftJustify : taRightJustify;
    UpdateWidget();
}

void TCustomCheckBox::SetAllowGrayed(bool v)
{
    FAllowGrayed = v;
    UpdateWidget();
}

void TCustomCheckBox::SetState(TCheckBoxState v)
{
    // Writing the current state again fires no click.
    if (FState == v)
        return;
    FState = v;
    UpdateWidget();
    // While the form loads, the state is stored and shown without running the click handler.
    if (!IsLoading())
        Click();
}

void TCustomCheckBox::Toggle() { SetState(ControlRules::NextCheckBoxState(FState, FAllowGrayed)); }

bool TCustomCheckBox::DialogKey(Word key, TShiftState shift)
{
    if (!shift.testFlag(ssAlt) || shift.testFlag(ssCtrl) || !IsAccel(key, Caption()) || !CanFocus())
        return false;
    SetFocus();
    Toggle();
    return true;
}

void TCustomCheckBox::UpdateWidget()
{
    QCheckBox* b = CheckBoxWidget();
    if (!b)
        return;
    const QSignalBlocker block(b);
    // A gray state written by the program needs tristate mode even when AllowGrayed is false.
    b->setTristate(FAllowGrayed || FState == cbGrayed);
    b->setCheckState(QtStateOf(FState));
    // The mirrored layout puts the box on the right, with the caption to its left.
    b->setLayoutDirection(FAlignment == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

QWidget* TCustomCheckBox::CreateWidget(QWidget* parentWidget)
{
    auto* b = new QCheckBox(parentWidget);
    // The user's click runs Toggle, so the class library's cycle holds; the widget only shows it.
    connect(b, &QCheckBox::clicked, this, [this] {
        if (IsDesigning()) {
            // Qt has already changed the box when this signal arrives, so redrawing from FState
            // undoes the click in the designer.
            UpdateWidget();
            return;
        }
        Toggle();
        // Toggle is virtual and may leave FState alone; this brings the widget back in line even
        // then.
        UpdateWidget();
    });
    return b;
}

void TCustomCheckBox::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    SetButtonCaption(static_cast<QCheckBox*>(widget), Caption());
    UpdateWidget();
}

void TCustomCheckBox::TextChanged()
{
    if (QCheckBox* b = CheckBoxWidget())
        SetButtonCaption(b, Caption());
}
