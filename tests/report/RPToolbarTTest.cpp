// TtobReport: the buttons with their command codes, packing, the rights rule and the shortcuts.
#include "report/RPToolbarT.h"

#include "forms/FormsModule.h"
#include "forms/radical/TAppPowers.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "report/ReportModule.h"

#include <gtest/gtest.h>

namespace {

// Records the commands the toolbar sends to its owner.
class TCommandRecorder : public QObject {
    Q_OBJECT
public:
    // The toolbar's event is bound to this method by its name, so it must be invokable through
    // Qt's meta-object system; renaming it means changing the strings passed to TMethod too.
    Q_INVOKABLE void Command(TObject* sender, int code)
    {
        Senders << sender;
        Codes << code;
    }
    // Filled in step with Codes: the entries at one index belong to the same call.
    QList<TObject*> Senders;
    QList<int> Codes;
};

class RPToolbarTTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    // Gives each test a new toolbar, so visibility, rights and handlers changed by one test do not
    // reach the next.
    void SetUp() override
    {
        Toolbar = TClassRegistry::Create<TtobReport>(nullptr);
        Toolbar->FOnCommand = TMethod(&Recorder, "Command");
    }
    // The toolbar was created without an owner and is deleted here, while the recorder its event
    // points to still exists.
    void TearDown() override { delete Toolbar; }

    // Looks the button up by component name and returns null if there is none or if it is not a
    // speed button.
    TSpeedButton* ButtonNamed(const char* name) const
    {
        return qobject_cast<TSpeedButton*>(Toolbar->FindComponent(QString::fromLatin1(name)));
    }

    TtobReport* Toolbar = nullptr;
    TCommandRecorder Recorder;
};

TEST_F(RPToolbarTTest, EachButtonSendsItsCommandWithTheToolbarAsSender)
{
    // The rows stand in packing order and their index is compared with Buttons(). Names identify
    // the buttons because captions do not: two of them read 設定, with codes 16 and 61.
    const struct {
        const char* Name;
        const char* Caption;
        int Code;
    } cases[] = {
        { "btnPrinterSetup", "設定", 16 },
        { "btnPrint", "列印", 4 },
        { "btnPreview", "預覽", 17 },
        { "btnOLAP", "圖表", 26 },
        { "btnConvPic", "轉圖", 18 },
        { "btnConvWord", "Word", 20 },
        { "btnConvExcel", "Excel", 21 },
        { "btnConvHTML", "HTML", 22 },
        { "btnConvText", "Text", 23 },
        { "btnSendFax", "傳真", 24 },
        { "btnSendMail", "郵件", 25 },
        { "btnDesign", "設計", 19 },
        { "btnMargin", "設定", 61 },
        { "btnClose", "離開", 12 },
    };
    // The count is asserted first because the loop indexes the list by row number.
    ASSERT_EQ(Toolbar->Buttons().size(), 14);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].Name);
        TSpeedButton* button = ButtonNamed(cases[i].Name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Toolbar->Buttons().at(int(i)), button) << "packing order";
        EXPECT_EQ(button->Caption(), QString::fromUtf8(cases[i].Caption));
        // Cleared in every round, so the check below proves that one click sends exactly one
        // command.
        Recorder.Codes.clear();
        Recorder.Senders.clear();
        button->Click();
        // Must be an ASSERT: with no command recorded, taking the first sender of an empty list
        // would be invalid.
        ASSERT_EQ(Recorder.Codes, QList<int> { cases[i].Code });
        EXPECT_EQ(Recorder.Senders.first(), Toolbar);
        EXPECT_TRUE(Toolbar->Enabled()) << "enabled again after the command";
    }
}

TEST_F(RPToolbarTTest, PackButtonsPlacesTheVisibleButtonsSideBySide)
{
    // The buttons visible at start: 1, 2, 3, 5, 6, 7, 13 and 14.
    Toolbar->btnMargin()->SetLeft(500);
    // The margin button was moved to 500 beforehand, so packing has to go by the button order and
    // overwrite the old position with 192.
    Toolbar->PackButtons();
    const QList<TSpeedButton*> shown { Toolbar->btnPrinterSetup(), Toolbar->btnPrint(),
        Toolbar->btnPreview(), Toolbar->btnConvPic(), Toolbar->btnConvWord(),
        Toolbar->btnConvExcel(), Toolbar->btnMargin(), Toolbar->btnClose() };
    // Each button takes 32, and hidden ones leave no gap: the margin button is thirteenth of all
    // buttons but seventh of the visible ones, so it stands at 6 * 32 = 192.
    const QList<int> lefts { 0, 32, 64, 96, 128, 160, 192, 224 };
    for (int i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(shown[i]->Visible()) << shown[i]->Name().toStdString();
        EXPECT_EQ(shown[i]->Left(), lefts[i]) << shown[i]->Name().toStdString();
        EXPECT_EQ(shown[i]->Top(), 0);
    }

    // Showing the fax button moves every visible button after it by one width.
    Toolbar->btnSendFax()->SetVisible(true);
    // Hiding the first button pulls the others left by 32, while the fax button pushes those after
    // it right by 32. The margin and close buttons therefore end up at 192 and 224 again, and the
    // Excel button moves from 160 to 128.
    Toolbar->btnPrinterSetup()->SetVisible(false);
    Toolbar->PackButtons();
    EXPECT_EQ(Toolbar->btnPrint()->Left(), 0);
    EXPECT_EQ(Toolbar->btnConvExcel()->Left(), 128);
    EXPECT_EQ(Toolbar->btnSendFax()->Left(), 160);
    EXPECT_EQ(Toolbar->btnMargin()->Left(), 192);
    EXPECT_EQ(Toolbar->btnClose()->Left(), 224);
}

TEST_F(RPToolbarTTest, WithoutTheOutputRightOnlyCloseStaysEnabled)
{
    // The sixth character of the rights string grants the output right.
    for (const char* power : { "TTTTTFTTTT", "TTTTTTTTTT", "FFFFFTFFFF" }) {
        SCOPED_TRACE(power);
        const TAppPowers rights = TAppPowers::Decode(QString::fromLatin1(power));
        // The index counts from 0, so 5 is the sixth character. The three strings clear only that
        // right, grant everything, and grant only that right, which shows that the other nine
        // characters have no effect here.
        const bool output = power[5] == 'T';
        // The same toolbar is used for all three strings, so after the first one has disabled the
        // buttons the second must enable them again.
        Toolbar->SetPower(rights.Bits());
        EXPECT_EQ(Toolbar->Power(), rights.Bits());
        // Runs over hidden buttons as well; the rights change whether a button is enabled,
        // whatever its visibility.
        for (TSpeedButton* button : Toolbar->Buttons()) {
            const bool expected = button == Toolbar->btnClose() || output;
            EXPECT_EQ(button->Enabled(), expected) << button->Name().toStdString();
        }
    }
}

TEST_F(RPToolbarTTest, ShortcutsPickTheirButtons)
{
    const TShiftState none;
    const TShiftState ctrlAlt(ssCtrl | ssAlt);
    const TShiftState ctrlAltShift(ssCtrl | ssAlt | ssShift);
    // Escape works with and without modifiers, but the letters need exactly Ctrl+Alt, so adding
    // Shift finds nothing. F8 is tested for Ctrl+Alt first and means preview otherwise, which is
    // why Ctrl+Alt+Shift+F8 gives the preview button. Its code 0x77 is also that of a lower-case
    // w, so the Word button fits both readings.
    const struct {
        Word Key;
        TShiftState Shift;
        const char* Button; // none when no shortcut matches
    } cases[] = {
        { VK::ESCAPE, none, "btnClose" },
        { VK::ESCAPE, ctrlAltShift, "btnClose" },
        { VK::F6, TShiftState(ssShift), "btnConvPic" },
        { VK::F7, none, "btnPrint" },
        { VK::F8, none, "btnPreview" },
        { VK::F8, TShiftState(ssCtrl), "btnPreview" },
        { VK::F8, ctrlAlt, "btnConvWord" },
        { VK::F8, ctrlAltShift, "btnPreview" },
        { 'D', ctrlAlt, "btnDesign" },
        { 'F', ctrlAlt, "btnSendFax" },
        { 'G', ctrlAlt, "btnOLAP" },
        { 'H', ctrlAlt, "btnConvHTML" },
        { 'M', ctrlAlt, "btnMargin" },
        { 'P', ctrlAlt, "btnPrinterSetup" },
        { 'S', ctrlAlt, "btnSendMail" },
        { 'T', ctrlAlt, "btnConvText" },
        { 'W', ctrlAlt, "btnConvWord" },
        { 'X', ctrlAlt, "btnConvExcel" },
        // The key codes of the lower-case letters: keypad digits, keypad minus and F keys.
        { 0x64, ctrlAlt, "btnDesign" },
        { 0x66, ctrlAlt, "btnSendFax" },
        { 0x67, ctrlAlt, "btnOLAP" },
        { 0x68, ctrlAlt, "btnConvHTML" },
        { 0x6D, ctrlAlt, "btnMargin" },
        { VK::F1, ctrlAlt, "btnPrinterSetup" },
        { VK::F4, ctrlAlt, "btnSendMail" },
        { VK::F5, ctrlAlt, "btnConvText" },
        { VK::F9, ctrlAlt, "btnConvExcel" },
        { 'D', none, nullptr },
        { 'D', TShiftState(ssCtrl), nullptr },
        { 'D', ctrlAltShift, nullptr },
        { VK::F1, none, nullptr },
        { 'Q', ctrlAlt, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.Key << " shift " << int(c.Shift));
        TSpeedButton* expected = c.Button ? ButtonNamed(c.Button) : nullptr;
        // The lookup ignores visibility: the fax button is found here although it is hidden at
        // start. Whether it may be clicked is decided in the key handler.
        EXPECT_EQ(Toolbar->ShortcutButton(c.Key, c.Shift), expected);
    }
}

TEST_F(RPToolbarTTest, AShortcutClicksOnlyAVisibleEnabledButtonAndConsumesItsKey)
{
    Toolbar->SetMode(0);
    ASSERT_FALSE(Toolbar->FOnKeyDown.IsEmpty()) << "the mode installs the shortcut handler";
    // The handler takes the key by reference and sets it to 0 when it has used it. The lambda
    // hands over its own copy and returns what is left, so 0 means consumed and the original code
    // means passed on.
    const auto press = [&](Word key, TShiftState shift) {
        Recorder.Codes.clear();
        Toolbar->FOnKeyDown(static_cast<TObject*>(Toolbar), key, shift);
        return key;
    };

    EXPECT_EQ(press(VK::F7, TShiftState()), 0);
    EXPECT_EQ(Recorder.Codes, QList<int> { 4 });

    // The fax button is hidden at start: Ctrl+Alt+F passes on.
    EXPECT_EQ(press('F', TShiftState(ssCtrl | ssAlt)), Word('F'));
    EXPECT_TRUE(Recorder.Codes.isEmpty());

    // Without the output right the print shortcut does nothing; close still works.
    Toolbar->SetPower(TAppPowers::Decode(QStringLiteral("TTTTTFTTTT")).Bits());
    // A disabled button does not swallow its key: F7 comes back unchanged for others to handle.
    EXPECT_EQ(press(VK::F7, TShiftState()), VK::F7);
    EXPECT_TRUE(Recorder.Codes.isEmpty());
    EXPECT_EQ(press(VK::ESCAPE, TShiftState()), 0);
    EXPECT_EQ(Recorder.Codes, QList<int> { 12 });

    // A toolbar disabled for a running command takes no shortcut.
    Toolbar->SetEnabled(false);
    // Escape worked a moment ago, and the close button itself is still enabled, so it is the
    // toolbar's own state that blocks the click.
    EXPECT_EQ(press(VK::ESCAPE, TShiftState()), VK::ESCAPE);
    EXPECT_TRUE(Recorder.Codes.isEmpty());
}

TEST_F(RPToolbarTTest, SetModeKeepsAKeyHandlerSetBefore)
{
    TCommandRecorder other;
    // Set before SetMode, because the mode installs its shortcut handler only where none is
    // present, as the empty case in the test above shows.
    Toolbar->FOnKeyDown = TMethod(&other, "Command");
    Toolbar->SetMode(0);
    // Compares the object the event points to; had the toolbar's own handler taken over, this
    // would no longer be the recorder.
    EXPECT_EQ(Toolbar->FOnKeyDown.Data(), &other);
}

}

#include "RPToolbarTTest.moc"
