// Buttons, check boxes, radio buttons and radio groups as a user clicks them.
#include "platform/controls/stdctrls/TButton.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TRadioButton.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Receiver for OnClick that notes who was clicked. For a TButton it also notes the form's modal
// result at that moment, and it can take that result back to keep a modal form open.
class TClickLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    // -1 means that no TButton on a form has been clicked yet.
    int ResultSeen = -1;
    bool KeepOpen = false;
    Q_INVOKABLE void Clicked(TObject* sender)
    {
        // Falls back to the component's Name when the Qt object name is empty. The cast relies on
        // every sender being a component.
        Log.append(sender->objectName().isEmpty() ? static_cast<TComponent*>(sender)->Name()
                                                  : sender->objectName());
        // Check boxes, radio groups and speed buttons are logged only; the modal result concerns
        // TButton.
        if (auto* b = qobject_cast<TButton*>(sender))
            if (TCustomForm* f = b->ParentForm()) {
                ResultSeen = f->ModalResult();
                if (KeepOpen)
                    f->SetModalResult(mrNone);
            }
    }
};

// For the keyboard tests: focus and key handling need an active window. ASSERT macros return
// without a value, so the helper has to be void.
void Activate(TCustomForm& form)
{
    form.Show();
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
}

}

TEST(TButton, ModalResultEndsTheModalFormAfterOnClick)
{
    TForm form;
    auto* ok = new TButton(&form);
    ok->SetName(QStringLiteral("btnOk"));
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    TClickLog log;
    ok->FOnClick = TMethod(&log, "Clicked");
    // ShowModal blocks, so the click is queued first and happens inside the modal loop.
    QTimer::singleShot(0, [&] { QTest::mouseClick(ok->Widget(), Qt::LeftButton); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    // OnClick ran with the result already set, as the class library does it.
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("btnOk") }));
    EXPECT_EQ(log.ResultSeen, mrOk);
    EXPECT_FALSE(form.Visible());
}

TEST(TButton, AHandlerCanTakeTheResultBack)
{
    TForm form;
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetModalResult(mrOk);
    TClickLog log;
    log.KeepOpen = true;
    ok->FOnClick = TMethod(&log, "Clicked");
    bool stillOpen = false;
    // The outer step clicks once the modal loop runs, and the handler sets the result back to
    // mrNone. 20 ms later the form must still be visible. The inner step then ends the loop with
    // mrCancel, without which ShowModal would not return. The references stay valid because
    // ShowModal keeps this function's variables alive.
    QTimer::singleShot(0, [&] {
        ok->Click();
        QTimer::singleShot(20, [&] {
            stillOpen = form.Visible();
            form.SetModalResult(mrCancel);
        });
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(stillOpen);
}

TEST(TButton, EnterClicksTheDefaultButtonAndEscTheCancelButton)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetName(QStringLiteral("btnOk"));
    ok->SetDefault(true);
    ok->SetTop(40);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetName(QStringLiteral("btnCancel"));
    cancel->SetCancel(true);
    cancel->SetTop(80);
    TClickLog log;
    ok->FOnClick = TMethod(&log, "Clicked");
    cancel->FOnClick = TMethod(&log, "Clicked");
    Activate(form);
    edit->SetFocus();
    // The edit has the focus and no use for these keys, so Return goes on to the default button
    // and Esc to the cancel button.
    QTest::keyClick(edit->Widget(), Qt::Key_Return);
    QTest::keyClick(edit->Widget(), Qt::Key_Escape);
    // A focused button takes Enter itself.
    cancel->SetFocus();
    // Logs btnCancel a second time: the focused button is clicked, although btnOk is the default.
    QTest::keyClick(cancel->Widget(), Qt::Key_Return);
    EXPECT_EQ(log.Log,
        QStringList(
            { QStringLiteral("btnOk"), QStringLiteral("btnCancel"), QStringLiteral("btnCancel") }));
    form.Close();
}

TEST(TButton, AltWithACaptionsAcceleratorRunsTheControl)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    auto* fax = new TButton(&form);
    fax->SetName(QStringLiteral("btnFax"));
    fax->SetCaption(QStringLiteral("傳真(&F)"));
    fax->SetParent(&form);
    fax->SetTop(30);
    auto* box = new TCheckBox(&form);
    box->SetCaption(QStringLiteral("&Default"));
    box->SetParent(&form);
    box->SetTop(60);
    TClickLog log;
    fax->FOnClick = TMethod(&log, "Clicked");
    Activate(form);
    edit->SetFocus();
    // The key is sent to the edit, not to the button, so it is the form that has to find the
    // control with this accelerator.
    QTest::keyClick(edit->Widget(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("btnFax") }));
    // For a check box the accelerator both toggles it and gives it the focus.
    QTest::keyClick(fax->Widget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(form.ActiveControl(), box);
    // A key that is no accelerator goes on to the control.
    QTest::keyClick(box->Widget(), Qt::Key_X, Qt::AltModifier);
    // Still the one click of btnFax: Alt+X ran nothing.
    EXPECT_EQ(log.Log.size(), 1);
    form.Close();
}

TEST(TButton, TabFollowsTabOrderAndSkipsControlsWithoutTabStop)
{
    TForm form;
    auto* a = new TEdit(&form);
    a->SetParent(&form);
    auto* b = new TEdit(&form);
    b->SetParent(&form);
    auto* c = new TEdit(&form);
    c->SetParent(&form);
    c->SetTabOrder(0); // c, a, b
    b->SetTabStop(false);
    Activate(form);
    c->SetFocus();
    QTest::keyClick(c->Widget(), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), a);
    // The next in order is b, which has no tab stop, so the focus wraps round to c.
    QTest::keyClick(a->Widget(), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), c);
    // Backwards from the first control the order wraps to its end, skips b again and stops at a.
    QTest::keyClick(c->Widget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(form.ActiveControl(), a);
    form.Close();
}

TEST(TCheckBox, ClicksCycleTheStatesAndFireOnClick)
{
    struct Case {
        bool AllowGrayed;
        QList<TCheckBoxState> States;
    };
    // Each box starts unchecked. With AllowGrayed a click goes from unchecked to grayed, then
    // checked, then unchecked; without it the clicks just toggle.
    const Case cases[] = {
        { true, { cbGrayed, cbChecked, cbUnchecked } },
        { false, { cbChecked, cbUnchecked, cbChecked } },
    };
    for (const Case& c : cases) {
        TForm form;
        auto* box = new TCheckBox(&form);
        box->SetName(QStringLiteral("chk"));
        box->SetParent(&form);
        box->SetAllowGrayed(c.AllowGrayed);
        TClickLog log;
        box->FOnClick = TMethod(&log, "Clicked");
        form.Show();
        QList<TCheckBoxState> seen;
        for (int i = 0; i < 3; ++i) {
            // The point is near the left edge, where the box itself is drawn.
            QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
            seen.append(box->State());
        }
        EXPECT_EQ(seen, c.States) << c.AllowGrayed;
        EXPECT_EQ(log.Log.size(), 3);
        // The Qt check box must show the same state as the control after the last click.
        EXPECT_EQ(static_cast<QCheckBox*>(box->Widget())->checkState(),
            box->State() == cbChecked      ? Qt::Checked
                : box->State() == cbGrayed ? Qt::PartiallyChecked
                                           : Qt::Unchecked);
        // A program's write is a change too; writing the same state is none.
        box->SetChecked(!box->Checked());
        box->SetChecked(box->Checked());
        // Three clicks and one real change make four; the second write repeats the current state
        // and must not fire.
        EXPECT_EQ(log.Log.size(), 4);
        form.Close();
    }
}

TEST(TRadioButton, CheckingOneUnchecksItsSiblings)
{
    TForm form;
    auto* a = new TRadioButton(&form);
    a->SetParent(&form);
    auto* b = new TRadioButton(&form);
    b->SetParent(&form);
    b->SetTop(20);
    a->SetChecked(true);
    form.Show();
    // Both have the form as parent, which is what makes them one group; no group is set up by
    // hand.
    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_FALSE(static_cast<QRadioButton*>(a->Widget())->isChecked());
    // The tab stop moves with the check mark, so Tab reaches a group at its checked button.
    EXPECT_TRUE(b->TabStop());
    EXPECT_FALSE(a->TabStop());
    form.Close();
}

TEST(TRadioGroup, ItemsMakeButtonsInColumnsAndAClickSetsItemIndex)
{
    TForm form;
    auto* group = new TRadioGroup(&form);
    group->SetName(QStringLiteral("rgpCover"));
    group->SetParent(&form);
    group->SetBounds(0, 0, 210, 105);
    group->SetColumns(2);
    group->Items()->SetCommaText(QStringLiteral("全名,簡稱,聯絡人"));
    TClickLog log;
    group->FOnClick = TMethod(&log, "Clicked");
    // Two per column: the third item starts the second column.
    EXPECT_EQ(group->ButtonRect(0).left(), 8);
    // Three items in two columns need two rows, so item 2 opens the second column. Each column is
    // (210 - 10) / 2 = 100 wide, which puts it at 108.
    EXPECT_EQ(group->ButtonRect(2).left(), 8 + (210 - 10) / 2);
    EXPECT_EQ(
        group->ButtonRect(1).top(), group->ButtonRect(0).top() + group->ButtonRect(0).height());
    form.Show();
    // findChildren lists the buttons in the order they were created, so the position in the list
    // is taken as the item's index.
    const QList<QRadioButton*> buttons = group->Widget()->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 3);
    // Aims at the round mark on the left, halfway down the button.
    QTest::mouseClick(buttons.at(2), Qt::LeftButton, {}, QPoint(7, buttons.at(2)->height() / 2));
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(log.Log.size(), 1);
    group->SetItemIndex(0);
    EXPECT_TRUE(buttons.at(0)->isChecked());
    EXPECT_FALSE(buttons.at(2)->isChecked());
    // 7 is past the last item and is cut to 2, not refused and not turned into no selection.
    group->SetItemIndex(7);
    EXPECT_EQ(group->ItemIndex(), 2);
    form.Close();
}

TEST(TSpeedButton, GroupedButtonsStayDownOneAtATime)
{
    TForm form;
    auto* normal = new TSpeedButton(&form);
    normal->SetParent(&form);
    normal->SetGroupIndex(1);
    normal->SetDown(true);
    auto* label = new TSpeedButton(&form);
    label->SetParent(&form);
    label->SetLeft(30);
    // Same parent and same group index as the first button, so only one of the two can be down.
    label->SetGroupIndex(1);
    auto* plain = new TSpeedButton(&form);
    plain->SetParent(&form);
    plain->SetLeft(60);
    TClickLog log;
    label->FOnClick = TMethod(&log, "Clicked");
    form.Show();
    QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(label->Down());
    EXPECT_FALSE(normal->Down());
    EXPECT_EQ(log.Log.size(), 1);
    // The last one down stays down without AllowAllUp; with it, it comes up.
    QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(label->Down());
    label->SetAllowAllUp(true);
    // AllowAllUp holds for the whole group: setting it on one button sets it on the other.
    EXPECT_TRUE(normal->AllowAllUp());
    QTest::mouseClick(label->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(label->Down());
    // Without a group a button never stays down.
    plain->SetDown(true);
    // This button was given no group index, so the write has no effect.
    EXPECT_FALSE(plain->Down());
    form.Close();
}

#include "TButtonTest.moc"
