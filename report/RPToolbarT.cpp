// TtobReport. Layer: report.
#include "report/RPToolbarT.h"

#include "forms/radical/TAppPowers.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/extctrls/TPanel.h"

#include <array>

namespace {

// Ties the toolbar's buttons to command codes and shortcut keys through one fixed order. The
// table, the index names below it, FButtons and the numbered accessors of the class must agree
// position by position, so a new button has to be entered in all of them. AfterConstruction finds
// the buttons by name and must run before the list is used. A shortcut ends as a click on its
// button, and ButtonClick turns a button into its code for DoCommand.
struct TToolbarButton {
    const char* Name;
    int Code;
};

// Packing order; the toolbar's button list follows it.
constexpr std::array<TToolbarButton, 14> kButtons { {
    { "btnPrinterSetup", 16 },
    { "btnPrint", 4 },
    { "btnPreview", 17 },
    { "btnOLAP", 26 },
    { "btnConvPic", 18 },
    { "btnConvWord", 20 },
    { "btnConvExcel", 21 },
    { "btnConvHTML", 22 },
    { "btnConvText", 23 },
    { "btnSendFax", 24 },
    { "btnSendMail", 25 },
    { "btnDesign", 19 },
    { "btnMargin", 61 },
    { "btnClose", 12 },
} };

// Positions in kButtons, used by kLetters: Design is 11, and kButtons[11] is "btnDesign".
enum : int {
    PrinterSetup,
    Print,
    Preview,
    OLAP,
    ConvPic,
    ConvWord,
    ConvExcel,
    ConvHTML,
    ConvText,
    SendFax,
    SendMail,
    Design,
    Margin,
    Close
};

// The letters that act with Ctrl+Alt. Each is also matched by the key code equal to its
// lower-case character ('d' is keypad 4, 'p' is F1, 'w' is F8 ...).
struct TLetterShortcut {
    char Letter;
    int Button;
};
constexpr std::array<TLetterShortcut, 10> kLetters { {
    { 'D', Design },
    { 'F', SendFax },
    { 'G', OLAP },
    { 'H', ConvHTML },
    { 'M', Margin },
    { 'P', PrinterSetup },
    { 'S', SendMail },
    { 'T', ConvText },
    { 'W', ConvWord },
    { 'X', ConvExcel },
} };

bool IsCtrlAlt(TShiftState shift)
{
    // The mask ignores other state such as mouse buttons, while Shift held as well makes the
    // comparison fail.
    return (shift & (ssShift | ssCtrl | ssAlt)) == TShiftState(ssCtrl | ssAlt);
}

}

TtobReport::TtobReport(TComponent* owner)
    : TfraToolbar(owner)
{
}

TtobReport::~TtobReport() = default;

void TtobReport::AfterConstruction()
{
    TfraToolbar::AfterConstruction();
    FButtons.clear();
    // A button that is not found is kept as null, so those after it stay at their positions; users
    // of the list must therefore test for null.
    for (const TToolbarButton& b : kButtons)
        FButtons.append(qobject_cast<TSpeedButton*>(FindComponent(QString::fromLatin1(b.Name))));
}

TPanel* TtobReport::pnlToolbar() const
{
    return qobject_cast<TPanel*>(FindComponent(QStringLiteral("pnlToolbar")));
}

void TtobReport::SetPower(quint16 power)
{
    TfraToolbar::SetPower(power);
    const bool output = TAppPowers::FromBits(power).Contains(TAppPowers::OutputRight);
    for (TSpeedButton* button : FButtons) {
        if (button && button != btnClose())
            button->SetEnabled(output);
    }
    // Closing stays possible whatever the rights are.
    if (btnClose())
        btnClose()->SetEnabled(true);
}

void TtobReport::SetMode(quint8 mode)
{
    TfraToolbar::SetMode(mode);
    if (FOnKeyDown.IsEmpty())
        FOnKeyDown = TMethod(this, "ToolbarKeyDown");
}

void TtobReport::PackButtons()
{
    int left = 0;
    // Hidden buttons take no room: of three buttons 25 wide with the middle one hidden, the others
    // stand at 0 and 25. Call this again after visibility changes.
    for (TSpeedButton* button : FButtons) {
        if (!button || !button->Visible())
            continue;
        button->SetTop(0);
        button->SetLeft(left);
        left += button->Width();
    }
}

int TtobReport::CommandCode(TObject* button) const
{
    for (int i = 0; i < FButtons.size(); ++i) {
        // The null test keeps a null argument from matching a button that was not found.
        if (FButtons[i] && FButtons[i] == button)
            return kButtons[size_t(i)].Code;
    }
    return -1;
}

TSpeedButton* TtobReport::ShortcutButton(Word key, TShiftState shift) const
{
    // These three keys act whatever the shift state, so Ctrl+Alt+F7 prints too.
    switch (key) {
    case VK::ESCAPE:
        return btnClose();
    case VK::F6:
        return btnConvPic();
    case VK::F7:
        return btnPrint();
    default:
        break;
    }
    if (IsCtrlAlt(shift)) {
        for (const TLetterShortcut& s : kLetters) {
            // For 'M' the codes are 77 and 77 - 65 + 97 = 109.
            if (key == Word(s.Letter) || key == Word(s.Letter - 'A' + 'a'))
                return Button(s.Button);
        }
    }
    // Ctrl+Alt+F8 is the lower-case 'w' above (Word); F8 alone previews.
    if (key == VK::F8 && !IsCtrlAlt(shift))
        return btnPreview();
    return nullptr;
}

void TtobReport::ButtonClick(TObject* sender)
{
    const int code = CommandCode(sender);
    if (code >= 0)
        DoCommand(this, code);
}

void TtobReport::ToolbarKeyDown(TObject*, Word& key, TShiftState shift)
{
    TSpeedButton* button = ShortcutButton(key, shift);
    // While a command runs the toolbar is disabled: its shortcuts wait like its buttons.
    if (!button || !button->Visible() || !button->Enabled() || !Enabled())
        return;
    // Cleared before the click, so the key counts as used even when the command throws.
    key = 0;
    button->Click();
}
