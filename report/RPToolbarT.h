// TtobReport: the row of command buttons at the top of every report option form, their packing,
// the rule that enables them from the user's rights, and their keyboard shortcuts. Layer: report.
#pragma once

#include "forms/ToolBarT.h"

#include <QList>

class TSpeedButton;
class TPanel;

class TtobReport : public TfraToolbar {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPToolbarT.dfm")
public:
    Q_INVOKABLE explicit TtobReport(TComponent* owner = nullptr);
    ~TtobReport() override;

    void AfterConstruction() override;

    // The frame's own rule, then every button but btnClose enabled exactly when the rights hold
    // the right of AppPower's sixth character.
    void SetPower(quint16 power) override;
    // The frame's own rule; installs the shortcut handler when the frame has no key handler yet.
    void SetMode(quint8 mode) override;

    // The visible buttons side by side from the left, in list order.
    void PackButtons();
    // The command code of a button of the list; -1 for anything else.
    int CommandCode(TObject* button) const;
    // The button a key with that shift state stands for; none when no shortcut matches.
    TSpeedButton* ShortcutButton(Word key, TShiftState shift) const;
    // The fourteen buttons in packing order.
    const QList<TSpeedButton*>& Buttons() const { return FButtons; }

    TPanel* pnlToolbar() const;
    TSpeedButton* btnPrinterSetup() const { return Button(0); }
    TSpeedButton* btnPrint() const { return Button(1); }
    TSpeedButton* btnPreview() const { return Button(2); }
    TSpeedButton* btnOLAP() const { return Button(3); }
    TSpeedButton* btnConvPic() const { return Button(4); }
    TSpeedButton* btnConvWord() const { return Button(5); }
    TSpeedButton* btnConvExcel() const { return Button(6); }
    TSpeedButton* btnConvHTML() const { return Button(7); }
    TSpeedButton* btnConvText() const { return Button(8); }
    TSpeedButton* btnSendFax() const { return Button(9); }
    TSpeedButton* btnSendMail() const { return Button(10); }
    TSpeedButton* btnDesign() const { return Button(11); }
    TSpeedButton* btnMargin() const { return Button(12); }
    TSpeedButton* btnClose() const { return Button(13); }

    // A button of the list: DoCommand with the toolbar as sender and the button's code.
    Q_INVOKABLE void ButtonClick(TObject* sender);
    // The shortcuts: a visible, enabled button picked by the key runs its click and consumes the
    // key (set to 0); otherwise the key passes on unchanged.
    Q_INVOKABLE void ToolbarKeyDown(TObject* sender, Word& key, TShiftState shift);

private:
    TSpeedButton* Button(int index) const { return FButtons.value(index); }

    QList<TSpeedButton*> FButtons;
};
