// TCustomCheckBox: a check box over QCheckBox with the class library's three states; every
// change of State (a click or a program's write) fires OnClick. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

class QCheckBox;

class TCustomCheckBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool AllowGrayed READ AllowGrayed WRITE SetAllowGrayed)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(VclStdCtrls::TCheckBoxState State READ State WRITE SetState)
    Q_PROPERTY(bool WordWrap MEMBER FWordWrap)
public:
    Q_INVOKABLE explicit TCustomCheckBox(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    // taRightJustify (the default) puts the caption right of the box.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool v);
    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState v);
    // Unchecked -> grayed (when allowed) or checked; checked -> unchecked; grayed -> checked.
    virtual void Toggle();
    // The caption's accelerator focuses the box and toggles it.
    bool DialogKey(Word key, TShiftState shift) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;
    QCheckBox* CheckBoxWidget() const;

private:
    void UpdateWidget();
    TAlignment FAlignment = taRightJustify;
    bool FAllowGrayed = false;
    TCheckBoxState FState = cbUnchecked;
    bool FWordWrap = false;
};
