// TButton: a push button over QPushButton. Clicking sets its form's ModalResult (which ends a
// modal form) before OnClick; Default buttons take Enter, Cancel buttons Esc. Layer:
// platform/controls.
#pragma once

#include "platform/controls/TWinControl.h"

class QPushButton;

class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Cancel READ Cancel WRITE SetCancel)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(bool WordWrap MEMBER FWordWrap)
public:
    Q_INVOKABLE explicit TButton(TComponent* owner = nullptr);

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v) { FCancel = v; }
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult v) { FModalResult = v; }

    void Click() override;
    bool DialogKey(Word key, TShiftState shift) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    void InitWidget(QWidget* widget) override;
    void TextChanged() override;
    QPushButton* PushButton() const;

private:
    bool FCancel = false;
    bool FDefault = false;
    TModalResult FModalResult = mrNone;
    bool FWordWrap = false;
};
