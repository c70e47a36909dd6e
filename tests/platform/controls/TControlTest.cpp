// The control core: widgets on demand, alignment, key preview, the designer hook, modal forms.
#include "platform/controls/TApplication.h"
#include "platform/controls/TCustomForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Its handlers are bound by name, as in TMethod(form, "FormKeyDown"), which is why they are
// Q_INVOKABLE in a class with Q_OBJECT; renaming one means changing the string too.
class TKeyForm : public TForm {
    Q_OBJECT
public:
    using TForm::TForm;
    QList<Word> FormKeys;
    int Destroyed = 0;
    Q_INVOKABLE void FormKeyDown(TObject*, Word& key, TShiftState)
    {
        // Recorded before the key may be cleared, so F2 appears in FormKeys even though the form
        // consumes it.
        FormKeys.append(key);
        // The key comes by reference: setting it to 0 consumes it, and the focused control's
        // KeyDown is then not reached.
        if (key == VK::F2)
            key = 0;
    }
    // caFree makes Close free the form, so a form using this handler must be created with new, not
    // on the stack.
    Q_INVOKABLE void FormClose(TObject*, TCloseAction& action) { action = caFree; }
};

class TEditLike : public TWinControl {
    Q_OBJECT
public:
    using TWinControl::TWinControl;
    QList<Word> Keys;
    void KeyDown(Word& key, TShiftState shift) override
    {
        // Only keys the form let through arrive here, which makes the list the counterpart of
        // FormKeys.
        Keys.append(key);
        TWinControl::KeyDown(key, shift);
    }
};

class TRecordingHook : public IDesignerHook {
public:
    QList<QEvent::Type> Seen;
    bool Swallow = true;
    bool IsDesignMsg(TControl*, QEvent* event) override
    {
        // Releases and moves are neither recorded nor swallowed, so one mouse click adds a single
        // entry to Seen.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
            Seen.append(event->type());
            return Swallow;
        }
        return false;
    }
};

class TCounter : public QObject {
    Q_OBJECT
public:
    int Clicks = 0;
    Q_INVOKABLE void Clicked(TObject*) { ++Clicks; }
};

}

TEST(ControlsCore, WidgetsAreMadeOnDemandUnderTheirParents)
{
    TForm form;
    // The constructor argument is the owner; SetParent separately decides where the control
    // appears. The label below is owned by the form but sits in the panel.
    auto* panel = new TWinControl(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 20, 200, 100);
    auto* label = new TGraphicControl(&form);
    label->SetParent(panel);
    label->SetBounds(5, 6, 50, 12);
    EXPECT_FALSE(label->HandleAllocated());
    form.Show();
    ASSERT_TRUE(label->HandleAllocated());
    EXPECT_EQ(label->Widget()->parentWidget(), panel->Widget());
    // The bounds are relative to the panel, so its offset of 10, 20 is not added.
    EXPECT_EQ(label->Widget()->geometry(), QRect(5, 6, 50, 12));
    EXPECT_EQ(ControlOfWidget(label->Widget()), label);
    EXPECT_EQ(label->ParentForm(), &form);
    form.Close();
}

// A press a window reports at a screen point maps back to the point of the control it was on,
// wherever the window system put the form's client area: a form asked for the screen's top left
// corner has its client area inside its frame.
TEST(ControlsCore, ScreenPointsAreThoseOfTheWindowsOnTheScreen)
{
    TForm form;
    form.SetBounds(0, 0, 400, 300);
    auto* panel = new TWinControl(&form);
    panel->SetParent(&form);
    panel->SetBounds(10, 20, 200, 100);
    auto* label = new TGraphicControl(&form);
    label->SetParent(panel);
    label->SetBounds(5, 6, 50, 12);
    form.Show();
    // Lets the window system's placement arrive before positions are compared.
    QApplication::processEvents();
    // The casts give the braced list one element type; with three different pointer types it would
    // not compile.
    for (TControl* control : { static_cast<TControl*>(&form), static_cast<TControl*>(panel),
             static_cast<TControl*>(label) }) {
        SCOPED_TRACE(control->ClassName().toStdString());
        ASSERT_TRUE(control->HandleAllocated());
        // The expected point comes from Qt, since the frame's offset depends on the window system
        // and can't be a fixed number.
        const QPoint onScreen = control->Widget()->mapToGlobal(QPoint(3, 4));
        EXPECT_EQ(control->ClientToScreen(QPoint(3, 4)), onScreen);
        EXPECT_EQ(control->ScreenToClient(onScreen), QPoint(3, 4));
    }
    // Moving the window moves every screen point with it.
    form.SetBounds(160, 90, 400, 300);
    QApplication::processEvents();
    EXPECT_EQ(label->ClientToScreen(QPoint()), label->Widget()->mapToGlobal(QPoint()));
    form.Close();
}

TEST(ControlsCore, AlignedChildrenShareTheClientArea)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    auto* top = new TWinControl(&form);
    top->SetHeight(40);
    top->SetAlign(alTop);
    top->SetParent(&form);
    auto* bottom = new TWinControl(&form);
    bottom->SetHeight(20);
    bottom->SetAlign(alBottom);
    bottom->SetParent(&form);
    auto* client = new TWinControl(&form);
    client->SetAlign(alClient);
    client->SetParent(&form);
    EXPECT_EQ(top->BoundsRect(), QRect(0, 0, 400, 40));
    EXPECT_EQ(bottom->BoundsRect(), QRect(0, 280, 400, 20));
    // The client control gets what the other two leave: 300 - 40 - 20 = 240 high, starting at 40.
    EXPECT_EQ(client->BoundsRect(), QRect(0, 40, 400, 240));
    form.SetClientHeight(400);
    // The 100 added to the form all go to the client control: 400 - 40 - 20 = 340.
    EXPECT_EQ(client->BoundsRect(), QRect(0, 40, 400, 340));
}

TEST(ControlsCore, KeyPreviewLetsTheFormConsumeKeysFirst)
{
    auto* form = new TKeyForm;
    form->SetKeyPreview(true);
    form->FOnKeyDown = TMethod(form, "FormKeyDown");
    auto* edit = new TEditLike(form);
    edit->SetParent(form);
    edit->SetBounds(0, 0, 100, 20);
    edit->SetTabStop(true);
    form->Show();
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_F2);
    QTest::keyClick(edit->Widget(), Qt::Key_F3);
    EXPECT_EQ(form->FormKeys, QList<Word>({ VK::F2, VK::F3 }));
    // F2 is missing because FormKeyDown zeroed it; F3 passed through the form unchanged.
    EXPECT_EQ(edit->Keys, QList<Word>({ VK::F3 }));
    form->Free();
}

TEST(ControlsCore, TheDesignerHookSeesEventsBeforeTheControl)
{
    TForm form;
    auto* button = new TGraphicControl(&form);
    button->SetParent(&form);
    button->SetBounds(0, 0, 60, 20);
    TCounter counter;
    button->FOnClick = TMethod(&counter, "Clicked");
    form.Show();
    TRecordingHook hook;
    form.SetDesigner(&hook);
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(hook.Seen, QList<QEvent::Type>({ QEvent::MouseButtonPress }));
    // The release still reached the button, but without its press it makes no click.
    EXPECT_EQ(counter.Clicks, 0);
    hook.Swallow = false;
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(counter.Clicks, 1);
    // The hook is declared after the form and so is destroyed before it; detaching it keeps the
    // form from holding a dangling pointer.
    form.SetDesigner(nullptr);
    form.Close();
}

TEST(ControlsCore, ModalFormsAnswerTheirModalResult)
{
    TForm form;
    // Queued beforehand because ShowModal blocks; the timer fires inside its loop.
    QTimer::singleShot(0, [&] { form.SetModalResult(mrOk); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(form.Visible());
    QTimer::singleShot(0, [&] { form.Close(); });
    // Closing without setting a result answers mrCancel, and the mrOk of the first run does not
    // carry over.
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(ControlsCore, CloseWithCaFreeFreesTheFormAndFiresOnDestroy)
{
    auto* form = new TKeyForm;
    form->FOnClose = TMethod(form, "FormClose");
    // QPointer turns null when the form is destroyed, so it can be tested where the raw pointer no
    // longer may be used.
    QPointer<TKeyForm> alive(form);
    form->Show();
    form->Close();
    // The free may be deferred, so pending deletions are delivered before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(10);
    EXPECT_TRUE(alive.isNull());
}

TEST(ControlsCore, AModalFormClosedWithCaFreeOutlivesItsShowModal)
{
    auto* form = new TKeyForm;
    form->FOnClose = TMethod(form, "FormClose");
    QPointer<TKeyForm> alive(form);
    bool aliveInLoop = false;
    // Closed from inside its modal loop, with messages processed there (as a script or a message
    // box does): the form is freed only after ShowModal has returned to its caller.
    QTimer::singleShot(0, [&] {
        form->Close();
        // Runs events inside the modal loop, giving a premature free the chance to show itself.
        QTest::qWait(10);
        aliveInLoop = !alive.isNull();
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(aliveInLoop);
    // Nothing has processed events since ShowModal returned, so the form must still exist; the
    // wait below lets it go.
    EXPECT_FALSE(alive.isNull());
    QTest::qWait(10);
    EXPECT_TRUE(alive.isNull());
}

TEST(ControlsCore, MessageBoxesGoThroughTheHook)
{
    QString seen;
    // The hook answers with the default button it is handed, so the test sees which one MessageBox
    // worked out from the flags.
    Application()->SetMessageHook([&](const QString& caption, const QString& text, int, int def) {
        seen = caption + u'|' + text;
        return def;
    });
    // MessageBox takes the text first and the caption second, while the hook gets the caption
    // first. With YESNO and DEFBUTTON2 the default is the second button, No, hence IDNO.
    EXPECT_EQ(Application()->MessageBox(
                  QStringLiteral("確定?"), QStringLiteral("整批傳真"), MB::YESNO | MB::DEFBUTTON2),
        IDNO);
    EXPECT_EQ(seen, QStringLiteral("整批傳真|確定?"));
    // The hook captures a local by reference, so it must be removed before this test returns.
    Application()->SetMessageHook(nullptr);
}

#include "TControlTest.moc"
