// TurCustomEdit: the platform's labelled edit with the lookup button "SubButton" beside it, a hot
// key and the dialog event, and the text it last had when it was written or entered.
// Layer: forms.
#pragma once

#include "forms/edit/TurSpeedButton.h"
#include "platform/classes/TWeak.h"
#include "platform/controls/extctrls/TCustomLabeledEdit.h"
#include "platform/controls/menus/ShortCuts.h"

class TurCustomEdit : public TCustomLabeledEdit {
    Q_OBJECT
    Q_PROPERTY(VclStdCtrls::TLabelPosition LabelPosition READ LabelPosition WRITE SetLabelPosition)
    Q_PROPERTY(int LabelSpacing READ LabelSpacing WRITE SetLabelSpacing)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(TMethod OnEndDock MEMBER FOnEndDock)
    Q_PROPERTY(TMethod OnStartDock MEMBER FOnStartDock)
public:
    Q_INVOKABLE explicit TurCustomEdit(TComponent* owner = nullptr);
    ~TurCustomEdit() override;

    // Whether the text differs from the one last written or found on entering the edit.
    // (It hides the platform's notification of the same name, which this class does not use.)
    bool TextChanged() const { return Text() != FRememberedText; }
    void SetText(const QString& text) override;

    // The lookup button; none for TurEdit and once it was freed on its own.
    TurSpeedButton* Button() const { return FButton; }
    int ButtonSpacing() const { return FButtonSpacing; }
    void SetButtonSpacing(int spacing);
    // The button's place: right of the edit, ButtonSpacing away, as high as the edit.
    void PlaceButton();
    TShortCut HotKey() const { return FHotKey; }
    void SetHotKey(TShortCut key) { FHotKey = key; }

    // The label's caption and font colour (no colour without a label).
    QString Caption() const;
    void SetCaption(const QString& caption);
    TColor LabelColor() const;
    void SetLabelColor(TColor color);
    int ButtonGlyphIndex() const { return FButton ? FButton->GlyphIndex() : 0; }
    void SetButtonGlyphIndex(int index);

    void SetBounds(int left, int top, int width, int height) override;
    void SetParent(TWinControl* parent) override;
    void SetVisible(bool v) override;
    void SetEnabled(bool v) override;

    // Raises OnDialog with the edit as sender.
    void DoDialog();
    Q_INVOKABLE void SubButtonClick(TObject* sender);

    TMethod FOnDialog;
    // Docking events, kept for the descriptions that bind them (nothing docks here).
    TMethod FOnEndDock, FOnStartDock;

protected:
    void KeyDown(Word& key, TShiftState shift) override;
    // The label takes the edit's font but keeps its own colour.
    void FontChanged() override;
    void DoEnter() override;
    void Notification(TComponent* component, TOperation operation) override;
    // TurEdit has no button: it frees the one made here.
    void FreeButton();

private:
    TWeak<TurSpeedButton> FButton;
    int FButtonSpacing = 0;
    TShortCut FHotKey = 113;
    QString FRememberedText;
};
