// TCustomGroupBox: a captioned frame around other controls, over QGroupBox.
// Layer: platform/controls.
#pragma once

#include "platform/controls/TWinControl.h"

class TCustomGroupBox : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ParentBackground MEMBER FParentBackground)
public:
    Q_INVOKABLE explicit TCustomGroupBox(TComponent* owner = nullptr);
    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;
    // Below the caption line and inside the frame.
    QRect AlignArea() const override;

private:
    bool FParentBackground = true;
};
