// A form's designer hook sees the mouse and key events of standard controls, those of the inner
// widgets they are made of included, before the controls do.
#include "platform/controls/TCustomForm.h"
#include "platform/controls/WidgetEvents.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TMemo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Logs presses alone and lets releases pass, so one click or one typed key makes one entry in
// Senders.
class TRecordingHook : public IDesignerHook {
public:
    QList<TControl*> Senders;
    // Holds mouse presses only and so runs behind Senders: after a click on the button and a key
    // in the edit, the combo's click is Senders[2] but Positions[1].
    QList<QPoint> Positions;
    bool Swallow = true;
    bool IsDesignMsg(TControl* sender, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::KeyPress)
            return false;
        Senders.append(sender);
        if (event->type() == QEvent::MouseButtonPress)
            Positions.append(TControlEventFilter::MapToControl(
                sender, static_cast<QMouseEvent*>(event)->position().toPoint()));
        return Swallow;
    }
};

class TClicks : public QObject {
    Q_OBJECT
public:
    int Clicks = 0;
    Q_INVOKABLE void Clicked(TObject*) { ++Clicks; }
};

}

TEST(DesignerHook, SeesStandardControlsEventsFirstAndCanTakeThem)
{
    TForm form;
    auto* button = new TButton(&form);
    button->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetTop(30);
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetTop(60);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetTop(90);
    TClicks clicks;
    button->FOnClick = TMethod(&clicks, "Clicked");
    form.Show();
    TRecordingHook hook;
    form.SetDesigner(&hook);

    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(edit->Widget(), QStringLiteral("x"));
    // lineEdit() is null unless the QComboBox is editable, so this relies on the combo's default
    // style having an edit part.
    auto* comboEdit = static_cast<QComboBox*>(combo->Widget())->lineEdit();
    QTest::mouseClick(comboEdit, Qt::LeftButton, {}, QPoint(3, 3));
    // QPlainTextEdit is a scroll area and takes its mouse input in the viewport, so the click has
    // to go to that inner widget.
    auto* viewport = static_cast<QPlainTextEdit*>(memo->Widget())->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(4, 4));

    // The inner widgets' clicks are reported under combo and memo, the controls that own them.
    EXPECT_EQ(hook.Senders, QList<TControl*>({ button, edit, combo, memo }));
    // Positions come in the control's own coordinates, also from an inner widget.
    EXPECT_EQ(hook.Positions.at(1), comboEdit->mapTo(combo->Widget(), QPoint(3, 3)));
    EXPECT_EQ(hook.Positions.at(2), viewport->mapTo(memo->Widget(), QPoint(4, 4)));
    // Taken by the hook: the controls saw nothing.
    EXPECT_EQ(clicks.Clicks, 0);
    EXPECT_TRUE(edit->Text().isEmpty());

    // The hook stays installed but now lets events through. The same click raising Clicks from 0
    // to 1 proves that the earlier zero came from the hook and not from a dead handler.
    hook.Swallow = false;
    QTest::mouseClick(button->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.Clicks, 1);
    // The hook is a local declared after the form and so is destroyed before it; clearing the
    // pointer keeps the form from calling a dead object while it closes.
    form.SetDesigner(nullptr);
    form.Close();
}

#include "IDesignerHookTest.moc"
