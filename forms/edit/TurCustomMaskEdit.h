// TurCustomMaskEdit: the platform's masked edit with its own caption label (a TurBoundLabel) and
// lookup button beside it, a hot key (F2), the dialog event and the remembered text.
// Layer: forms.
#pragma once

#include "forms/edit/EditCompanions.h"
#include "platform/controls/mask/TCustomMaskEdit.h"
#include "platform/controls/menus/ShortCuts.h"

class TurCustomMaskEdit : public TCustomMaskEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurCustomMaskEdit(TComponent* owner = nullptr);
    ~TurCustomMaskEdit() override;

    // None once freed on their own.
    TurBoundLabel* EditLabel() const { return FCompanions.Label(); }
    TurSpeedButton* EditButton() const { return FCompanions.Button(); }

    TLabelPosition LabelPosition() const { return FCompanions.LabelPosition; }
    void SetLabelPosition(TLabelPosition position);
    int LabelSpacing() const { return FCompanions.LabelSpacing; }
    void SetLabelSpacing(int spacing);
    int ButtonSpacing() const { return FCompanions.ButtonSpacing; }
    void SetButtonSpacing(int spacing);
    TShortCut HotKey() const { return FHotKey; }
    void SetHotKey(TShortCut key) { FHotKey = key; }
    int HotKeyValue() const { return FHotKey; }
    void SetHotKeyValue(int key) { FHotKey = TShortCut(key); }

    // Puts the label at its place for the edit's bounds (the label asks after resizing itself).
    Q_INVOKABLE void PlaceLabel() { FCompanions.PlaceLabel(); }

    bool TextChanged() const { return Text() != FRememberedText; }
    void SetText(const QString& text) override;

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

    void DoDialog();
    // With OnDialog, raises it; without, tells the form the focus may have changed.
    Q_INVOKABLE void SubButtonClick(TObject* sender);

    TMethod FOnDialog;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void DoEnter() override;
    void FontChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TEditCompanions FCompanions;
    TShortCut FHotKey = 113;
    QString FRememberedText;
};

// Without a dialog event a click on a data-aware or masked edit's button only lets the form
// know that the focus may have changed: its active control keeps the focus.
void NotifyFocusChanged(TControl* edit);
