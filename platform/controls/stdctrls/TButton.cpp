// TButton. Layer: platform/controls.
#include "platform/controls/stdctrls/TButton.h"

#include "platform/controls/TCustomForm.h"
#include "platform/controls/stdctrls/ButtonCaption.h"
#include "platform/controls/stdctrls/TCustomLabel.h"

#include <QApplication>
#include <QPushButton>

// Keeps a push button's state in fields and mirrors it to a QPushButton once that widget exists;
// InitWidget writes the caption and default flag again to each new widget. Mouse clicks on the
// widget and keys offered to DialogKey both end in Click, which passes the modal result to the
// parent form before the inherited click handling runs. DialogKey returns true when the button has
// taken the key, false to leave it to others.
TButton::TButton(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
    SetColor(clBtnFace);
}

QPushButton* TButton::PushButton() const { return qobject_cast<QPushButton*>(Widget()); }

void TButton::SetDefault(bool v)
{
    FDefault = v;
    if (QPushButton* b = PushButton())
        b->setDefault(v);
}

void TButton::Click()
{
    // With mrNone the form's result stays as it is, so such a button can act without ending a
    // modal form.
    if (TCustomForm* form = ParentForm(); form && FModalResult != mrNone && !IsDesigning())
        form->SetModalResult(FModalResult);
    TWinControl::Click();
}

bool TButton::DialogKey(Word key, TShiftState shift)
{
    if (!Enabled() || !Showing() || shift.testFlag(ssCtrl))
        return false;
    if (shift.testFlag(ssAlt)) {
        // The caption's accelerator ("&F") focuses and clicks the button.
        if (!IsAccel(key, Caption()))
            return false;
        if (CanFocus())
            SetFocus();
        Click();
        return true;
    }
    if (key == VK::RETURN) {
        // The focused button takes Enter; otherwise the default one, unless another button has
        // the focus.
        QWidget* focus = QApplication::focusWidget();
        TControl* focused = focus ? ControlOfWidget(focus) : nullptr;
        if (focused == this || (FDefault && !qobject_cast<TButton*>(focused))) {
            Click();
            return true;
        }
        return false;
    }
    if (key == VK::ESCAPE && FCancel) {
        Click();
        return true;
    }
    return false;
}

QWidget* TButton::CreateWidget(QWidget* parentWidget)
{
    auto* b = new QPushButton(parentWidget);
    // Qt makes buttons inside a QDialog auto-default, which would let focus move the default mark;
    // switched off, FDefault alone decides.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this] {
        if (!IsDesigning())
            Click();
    });
    return b;
}

void TButton::InitWidget(QWidget* widget)
{
    TWinControl::InitWidget(widget);
    auto* b = static_cast<QPushButton*>(widget);
    SetButtonCaption(b, Caption());
    b->setDefault(FDefault);
}

void TButton::TextChanged()
{
    if (QPushButton* b = PushButton())
        SetButtonCaption(b, Caption());
}
