// TRadioButton: an option button over QRadioButton; checking one unchecks the other radio
// buttons of the same parent and fires OnClick. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TWinControl.h"

class QRadioButton;

class TRadioButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(VclControls::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(bool WordWrap MEMBER FWordWrap)
public:
    Q_INVOKABLE explicit TRadioButton(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment v);
    bool Checked() const { return FChecked; }
    void SetChecked(bool v);
    // The caption's accelerator focuses and checks the button.
    bool DialogKey(Word key, TShiftState shift) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;

private:
    void UpdateWidget();
    TAlignment FAlignment = taRightJustify;
    bool FChecked = false;
    bool FWordWrap = false;
};
