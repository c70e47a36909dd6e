// Edits and labels as a user and a reading program see them.
#include "platform/controls/TCustomForm.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TLabel.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives edits and labels through their own setters and through simulated keys, then compares the
// control with the Qt widget behind it. A test builds its controls on a form first, and takes a
// widget only after form.Show(), so state can be set before the widget exists and typed into
// afterwards. TChangeCounter listens to OnChange: the edit calls EditChange by its name, and the
// method records the text the edit holds at that moment, so the list shows how often the event
// fired and what a handler could read.
class TChangeCounter : public QObject {
    Q_OBJECT
public:
    QStringList Texts;
    Q_INVOKABLE void EditChange(TObject* sender)
    {
        Texts.append(static_cast<TCustomEdit*>(sender)->Text());
    }
};

}

TEST(TCustomEdit, TypingFiresOnChangeAndTextRoundTrips)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    TChangeCounter counter;
    edit->FOnChange = TMethod(&counter, "EditChange");
    form.Show();
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), QStringLiteral("ab"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ab"));
    // One event for each key, fired after the text has taken the key in: "a" first, then "ab".
    EXPECT_EQ(counter.Texts, QStringList({ QStringLiteral("a"), QStringLiteral("ab") }));
    EXPECT_TRUE(edit->Modified());

    edit->SetText(QStringLiteral("整批傳真"));
    EXPECT_EQ(static_cast<QLineEdit*>(edit->Widget())->text(), QStringLiteral("整批傳真"));
    EXPECT_EQ(counter.Texts.last(), QStringLiteral("整批傳真"));
    // A text written by the program clears Modified, which the typing had set, though it fires
    // OnChange just as a key does.
    EXPECT_FALSE(edit->Modified());
    // Writing the same text again is no change.
    edit->SetText(QStringLiteral("整批傳真"));
    // Two keys and the first SetText make three; the repeated text adds none.
    EXPECT_EQ(counter.Texts.size(), 3);
    form.Close();
}

TEST(TCustomEdit, StateSetBeforeTheWidgetExistsReachesIt)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetText(QStringLiteral("abcdef"));
    edit->SetMaxLength(4);
    edit->SetReadOnly(true);
    edit->SetPasswordChar(u'*');
    // Positions count from 0, so start 1 and length 2 of "abcdef" give "bc", here without a widget
    // to ask.
    edit->SetSelStart(1);
    edit->SetSelLength(2);
    EXPECT_EQ(edit->SelText(), QStringLiteral("bc"));
    form.Show();
    auto* w = static_cast<QLineEdit*>(edit->Widget());
    // The limit holds for typing; a longer text written by the program stays whole.
    EXPECT_EQ(w->text(), QStringLiteral("abcdef"));
    // QLineEdit cuts its text to maxLength, so the limit of 4 is looked for on the widget only
    // once a text that fits is in place.
    edit->SetText(QStringLiteral("xy"));
    EXPECT_EQ(w->maxLength(), 4);
    edit->SetSelStart(1);
    edit->SetSelLength(1);
    EXPECT_TRUE(w->isReadOnly());
    EXPECT_EQ(w->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->selectedText(), QStringLiteral("y"));
    form.Close();
}

TEST(TCustomEdit, CharCaseAppliesToTypedAndWrittenText)
{
    TForm form;
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetCharCase(ecUpperCase);
    edit->SetText(QStringLiteral("bfax"));
    EXPECT_EQ(edit->Text(), QStringLiteral("BFAX"));
    form.Show();
    edit->SetFocus();
    // Puts the cursor at the end with nothing selected, so the keys append to BFAX.
    static_cast<QLineEdit*>(edit->Widget())->end(false);
    QTest::keyClicks(edit->Widget(), QStringLiteral("07o"));
    EXPECT_EQ(edit->Text(), QStringLiteral("BFAX07O"));
    form.Close();
}

TEST(TCustomLabel, AutoSizeFitsTheCaptionAndKeepsTheRightEdgeWhenRightAligned)
{
    TForm form;
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetBounds(100, 10, 10, 10);
    label->SetCaption(QStringLiteral("波特率(&B):"));
    const QSize size = label->TextSize();
    EXPECT_EQ(label->Width(), size.width());
    EXPECT_EQ(label->Height(), size.height());
    EXPECT_GT(label->Width(), 10);

    auto* right = new TLabel(&form);
    right->SetParent(&form);
    // With AutoSize off the bounds stay as given and the right edge is 100 + 200 = 300. When it
    // comes on again, Left has to move with the width to keep that edge.
    right->SetAutoSize(false);
    right->SetBounds(100, 40, 200, 12);
    right->SetAlignment(taRightJustify);
    right->SetAutoSize(true);
    EXPECT_EQ(right->Left() + right->Width(), 300);
}

TEST(TCustomLabel, AcceleratorFocusesTheFocusControl)
{
    TForm form;
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->SetCaption(QStringLiteral("數據位(&D):"));
    auto* first = new TEdit(&form);
    first->SetParent(&form);
    auto* target = new TEdit(&form);
    target->SetParent(&form);
    target->SetTop(30);
    label->SetFocusControl(target);
    form.Show();
    // Qt gives keyboard focus and shortcuts to the active window, so Alt+D would do nothing before
    // this.
    form.Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    first->SetFocus();
    QTest::keyClick(first->Widget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_TRUE(target->Widget()->hasFocus());
    EXPECT_EQ(form.ActiveControl(), target);
    form.Close();
}

#include "TCustomEditTest.moc"
