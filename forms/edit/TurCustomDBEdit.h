// TurCustomDBEdit: the platform's data-aware edit with a caption label and a lookup button beside
// it; its hot key (none unless set), button spacing and dialog event are held, not published.
// Layer: forms.
#pragma once

#include "forms/edit/EditCompanions.h"
#include "platform/controls/dbctrls/TDBEdit.h"
#include "platform/controls/menus/ShortCuts.h"

class TurCustomDBEdit : public TDBEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurCustomDBEdit(TComponent* owner = nullptr);
    ~TurCustomDBEdit() override;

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

    Q_INVOKABLE void PlaceLabel() { FCompanions.PlaceLabel(); }

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

    void DoDialog();
    Q_INVOKABLE void SubButtonClick(TObject* sender);

    TMethod FOnDialog;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    void FontChanged() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    TEditCompanions FCompanions;
    TShortCut FHotKey = 0;
};
