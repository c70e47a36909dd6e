// Actions, menus and shortcuts: what a user runs by clicking and by keys.
#include "platform/controls/actnlist/TActionList.h"

#include "platform/controls/TCustomForm.h"
#include "platform/controls/actnlist/TAction.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/menus/TMainMenu.h"
#include "platform/controls/menus/TPopupMenu.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Handlers that write who ran into one list, so a test can check the order, the sender and the
// number of runs together.
class TRunLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    bool Enable = true;
    // The prefix and the sender's name show whether the action itself or something else was passed
    // as sender.
    Q_INVOKABLE void Execute(TObject* sender)
    {
        Log.append(QStringLiteral("execute:") + static_cast<TComponent*>(sender)->Name());
    }
    // The cast holds only while this is bound to an action's FOnUpdate, where the sender is that
    // action. Enable is the answer the test wants it to give.
    Q_INVOKABLE void Update(TObject* sender)
    {
        static_cast<TCustomAction*>(sender)->SetEnabled(Enable);
    }
    Q_INVOKABLE void Own(TObject*) { Log.append(QStringLiteral("own")); }
    Q_INVOKABLE void Item(TObject* sender)
    {
        Log.append(QStringLiteral("item:") + static_cast<TComponent*>(sender)->Name());
    }
};

}

TEST(TAction, ClientsFollowTheActionAndRunIt)
{
    TForm form;
    auto* list = new TActionList(&form);
    auto* print = new TAction(&form);
    print->SetName(QStringLiteral("actPrint"));
    print->SetActionList(list);
    print->SetCaption(QStringLiteral("列印"));
    TRunLog log;
    print->FOnExecute = TMethod(&log, "Execute");
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetAction(print);
    auto* speed = new TSpeedButton(&form);
    speed->SetParent(&form);
    speed->SetAction(print);
    // The caption was set on the action before the buttons were linked, so linking itself has to
    // copy it.
    EXPECT_EQ(button->Caption(), QStringLiteral("列印"));
    print->SetHint(QStringLiteral("120002001"));
    print->SetEnabled(false);
    // Changes made after linking reach the clients too: the button follows Enabled and the speed
    // button the new hint.
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(speed->Hint(), QStringLiteral("120002001"));
    print->SetEnabled(true);
    button->Click();
    speed->Click();
    // Both entries carry the action's name, not a button's: a client's click runs the action with
    // the action as sender.
    EXPECT_EQ(log.Log,
        QStringList({ QStringLiteral("execute:actPrint"), QStringLiteral("execute:actPrint") }));
    // An OnClick of its own runs instead.
    button->FOnClick = TMethod(&log, "Own");
    button->Click();
    EXPECT_EQ(log.Log.last(), QStringLiteral("own"));
    // OnUpdate decides before it runs.
    log.Enable = false;
    print->FOnUpdate = TMethod(&log, "Update");
    // The action is still enabled at this point. Execute runs OnUpdate first, which disables it,
    // and so returns false without calling OnExecute; the speed button then follows the disabled
    // state.
    EXPECT_FALSE(print->Execute());
    EXPECT_FALSE(speed->Enabled());
    // Grouped actions check one at a time.
    auto* a = new TAction(&form);
    a->SetActionList(list);
    a->SetGroupIndex(1);
    auto* b = new TAction(&form);
    b->SetActionList(list);
    b->SetGroupIndex(1);
    a->SetChecked(true);
    b->SetChecked(true);
    // Both actions share the list and group 1, so checking b unchecks a.
    EXPECT_FALSE(a->Checked());
    // print joined the list first, and adding a and b later leaves its index alone.
    EXPECT_EQ(print->Index(), 0);
}

TEST(TAction, ShortcutsOfActionsAndMenusRunFromAnyControlOfTheForm)
{
    TForm form;
    auto* list = new TActionList(&form);
    auto* zoom = new TAction(&form);
    zoom->SetName(QStringLiteral("actZoom"));
    zoom->SetActionList(list);
    zoom->SetShortCut(ShortCut(VK::F8, TShiftState()));
    TRunLog log;
    zoom->FOnExecute = TMethod(&log, "Execute");
    auto* menu = new TMainMenu(&form);
    auto* file = new TMenuItem(&form);
    file->SetCaption(QStringLiteral("檔案(&F)"));
    menu->Items()->Add(file);
    auto* save = new TMenuItem(&form);
    save->SetName(QStringLiteral("mnuSave"));
    save->SetCaption(QStringLiteral("儲存"));
    save->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+S")));
    save->FOnClick = TMethod(&log, "Item");
    file->Add(save);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    form.Show();
    edit->SetFocus();
    // The keys are sent to the edit, not to the form or a menu, so each shortcut has to be found
    // from the focused control outwards.
    QTest::keyClick(edit->Widget(), Qt::Key_F8);
    QTest::keyClick(edit->Widget(), Qt::Key_S, Qt::ControlModifier);
    // Without Ctrl the letter matches no shortcut and has to arrive in the edit as text.
    QTest::keyClick(edit->Widget(), Qt::Key_S);
    EXPECT_EQ(log.Log,
        QStringList({ QStringLiteral("execute:actZoom"), QStringLiteral("item:mnuSave") }));
    // A single s, from the plain key: Ctrl+S was used up by the menu item and F8 by the action.
    EXPECT_EQ(edit->Text(), QStringLiteral("s"));
    EXPECT_EQ(ShortCutToText(save->ShortCut()), QStringLiteral("Ctrl+S"));
    // Reading ignores case. The modifiers are flags combined with the key code, and the letter is
    // stored in upper case.
    EXPECT_EQ(TextToShortCut(QStringLiteral("ctrl+alt+v")), TShortCut(scCtrl | scAlt | 'V'));
    // The menu bar shows the items.
    QMenuBar* bar = menu->CreateMenuBar(form.Widget());
    // Only the top-level item counts as an entry of the bar; the save item sits inside its
    // submenu.
    EXPECT_EQ(bar->actions().size(), 1);
    form.Close();
}

TEST(TPopupMenu, ARightClickPopsTheControlsMenuAndTheChosenItemClicks)
{
    TForm form;
    auto* popup = new TPopupMenu(&form);
    auto* mail = new TMenuItem(&form);
    mail->SetName(QStringLiteral("mnuMail"));
    mail->SetCaption(QStringLiteral("電子郵件"));
    popup->Items()->Add(mail);
    auto* fax = new TMenuItem(&form);
    fax->SetName(QStringLiteral("mnuFax"));
    fax->SetCaption(QStringLiteral("傳真"));
    fax->SetEnabled(false);
    popup->Items()->Add(fax);
    TRunLog log;
    mail->FOnClick = TMethod(&log, "Item");
    fax->FOnClick = TMethod(&log, "Item");
    auto* button = new TButton(&form);
    button->SetParent(&form);
    button->SetPopupMenu(popup);
    int shown = 0;
    // Stands in for the menu on screen and returns the item the user would choose: the enabled
    // mail item the first time, the disabled fax item the second.
    TPopupMenu::SetPopupHook([&](TPopupMenu* m) -> TMenuItem* {
        ++shown;
        EXPECT_EQ(m->PopupComponent(), button);
        return shown == 1 ? m->Items()->Items(0) : m->Items()->Items(1);
    });
    form.Show();
    // Carries the point both in the button's coordinates and on the screen. It is sent
    // synchronously, so the chosen item has been handled when sendEvent returns and the same event
    // can be sent again.
    QContextMenuEvent right(
        QContextMenuEvent::Mouse, QPoint(3, 3), button->Widget()->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(button->Widget(), &right);
    QCoreApplication::sendEvent(button->Widget(), &right);
    // The hook is static and its lambda refers to locals of this test, so it is cleared before
    // they go.
    TPopupMenu::SetPopupHook(nullptr);
    // The disabled item does not run.
    EXPECT_EQ(shown, 2);
    // The menu came up twice, but the fax item's handler did not run although it was bound.
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("item:mnuMail") }));
    form.Close();
}

#include "TActionListTest.moc"
