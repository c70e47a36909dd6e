// The host's script actions: their three forms, and which window an action is for.
#include "peers/zamhost/HeadlessActions.h"

#include "platform/controls/TCustomForm.h"

#include <gtest/gtest.h>

// Parse is expected to split a text into verb, control name and value, and to throw EConvertError
// rather than return a half-filled action.
TEST(HeadlessActions, ParsesTheThreeFormsAndRefusesOthers)
{
    // Only the first equals sign after the name separates it from the value, so edSubject=a=b
    // gives the name edSubject and the value a=b.
    const THostAction set = THeadlessActions::Parse(QStringLiteral("set:edSubject=a=b"));
    EXPECT_EQ(set.Kind, THostAction::Set);
    EXPECT_EQ(set.Name, QStringLiteral("edSubject"));
    EXPECT_EQ(set.Value, QStringLiteral("a=b"));
    const THostAction check = THeadlessActions::Parse(QStringLiteral("check:TRPDataView.chk=0"));
    EXPECT_EQ(check.Kind, THostAction::Check);
    EXPECT_EQ(check.Name, QStringLiteral("TRPDataView.chk"));
    // Each text breaks one rule: an unknown verb, a set without an equals sign, a check value
    // other than 0 or 1, and a click without a name.
    for (const char* bad : { "press:btnOk", "set:edSubject", "check:chk=2", "click:" }) {
        EXPECT_THROW(THeadlessActions::Parse(QString::fromLatin1(bad)), EConvertError) << bad;
    }
}

TEST(HeadlessActions, AnActionIsForTheWindowItsFirstStepNames)
{
    TForm window;
    window.SetName(QStringLiteral("dlgPick"));
    // The first step must equal the window's class or its Name exactly, case included, and
    // something must follow the dot. A base class such as TCustomForm does not count.
    const struct {
        const char* Name;
        bool ForWindow;
        const char* Inside;
    } cases[] = {
        { "TForm.btnOk", true, "btnOk" },
        { "dlgPick.btnOk", true, "btnOk" },
        { "dlgPick.tobReport.btnPrint", true, "tobReport.btnPrint" },
        { "dlgPick", false, "" },
        { "dlgPick.", false, "" },
        { "btnOk", false, "" },
        { "tobReport.btnPrint", false, "" },
        { "dlgpick.btnOk", false, "" },
        { "TCustomForm.btnOk", false, "" },
    };
    for (const auto& c : cases) {
        THostAction action;
        action.Name = QString::fromLatin1(c.Name);
        EXPECT_EQ(THeadlessActions::IsForWindow(action, &window), c.ForWindow) << c.Name;
        if (c.ForWindow) {
            EXPECT_EQ(THeadlessActions::InWindow(action).Name, QString::fromLatin1(c.Inside))
                << c.Name;
        }
    }
    // A window without a name is known by its class only.
    TForm unnamed;
    THostAction action;
    // The empty first step equals the empty Name of this window, and that must not pass as a
    // match.
    action.Name = QStringLiteral(".btnOk");
    EXPECT_FALSE(THeadlessActions::IsForWindow(action, &unnamed));
    EXPECT_FALSE(THeadlessActions::IsForWindow(action, nullptr));
}

TEST(HeadlessActions, APathInsideTheWindowReachesItsControls)
{
    TForm window;
    auto* inner = new TForm(&window);
    inner->SetName(QStringLiteral("tobReport"));
    auto* button = new TControl(inner);
    button->SetName(QStringLiteral("btnPrint"));
    EXPECT_EQ(THeadlessActions::FindControl(&window, QStringLiteral("tobReport.btnPrint")), button);
    // The bare name is found although the button belongs to the inner form, so the search goes
    // below the window's direct children.
    EXPECT_EQ(THeadlessActions::FindControl(&window, QStringLiteral("btnPrint")), button);
    // The window itself is not a step of the path: FindControl wants what InWindow leaves after
    // taking the window's name off.
    EXPECT_EQ(THeadlessActions::FindControl(&window, QStringLiteral("TForm.btnPrint")), nullptr);
}
