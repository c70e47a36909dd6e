// TurCustomMaskEdit: the platform's masked edit with its own caption label (a TurBoundLabel) and
// lookup button beside it, a hot key, the dialog event and the remembered text. Layer: forms.
#pragma once

#include "forms/edit/TurBoundLabel.h"
#include "forms/edit/TurSpeedButton.h"
#include "platform/controls/mask/TCustomMaskEdit.h"
#include "platform/controls/menus/ShortCuts.h"

class TurCustomMaskEdit : public TCustomMaskEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurCustomMaskEdit(TComponent* owner = nullptr);
    ~TurCustomMaskEdit() override;

    // None once freed on their own.
    TurBoundLabel* EditLabel() const { return FEditLabel; }
    TurSpeedButton* EditButton() const { return FEditButton; }

    TLabelPosition LabelPosition() const { return FLabelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return FLabelSpacing; }
    void SetLabelSpacing(int spacing);
    int ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(int spacing);
    TShortCut HotKey() const { return FHotKey; }
    void SetHotKey(TShortCut key) { FHotKey = key; }
    int HotKeyValue() const { return FHotKey; }
    void SetHotKeyValue(int key) { FHotKey = TShortCut(key); }

    // Puts the label and the button at their places for the edit's bounds.
    Q_INVOKABLE void PlaceLabel();
    void PlaceButton();

    bool TextChanged() const { return Text() != FRememberedText; }
    void SetText(const QString& text) override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

    void DoDialog();
    Q_INVOKABLE void SubButtonClick(TObject* sender);

    TMethod FOnDialog;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void FontChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    QPointer<TurBoundLabel> FEditLabel;
    QPointer<TurSpeedButton> FEditButton;
    TLabelPosition FLabelPosition = lpLeft;
    int FLabelSpacing = 3;
    int FButtonSpacing = 0;
    TShortCut FHotKey = 113;
    QString FRememberedText;
};
