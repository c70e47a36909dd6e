// Memos, combo boxes, list boxes and labelled edits as a user and a reading program see them.
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/extctrls/TBoundLabel.h"
#include "platform/controls/extctrls/TLabeledEdit.h"
#include "platform/controls/mask/TMaskEdit.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/controls/stdctrls/TMemo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Drives memos, combo boxes, list boxes and edits from two sides, by their own setters and by
// keys, clicks or signals on the Qt widget, and checks that both sides agree. TEventLog receives
// the events: handlers are bound by method name through TMethod and each appends one word, so
// comparing the list checks which events came, how often and in what order. A widget is fetched
// after form.Show(); checks before that work on the state the control keeps itself. Two tests pass
// controls through form text and call RegisterControlsModule() first.
class TEventLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    Q_INVOKABLE void Changed(TObject*) { Log.append(QStringLiteral("change")); }
    Q_INVOKABLE void Clicked(TObject*) { Log.append(QStringLiteral("click")); }
    Q_INVOKABLE void Selected(TObject*) { Log.append(QStringLiteral("select")); }
    Q_INVOKABLE void Entered(TObject*) { Log.append(QStringLiteral("enter")); }
    Q_INVOKABLE void Exited(TObject*) { Log.append(QStringLiteral("exit")); }
};

}

TEST(TCustomMemo, LinesAndTheWidgetAgree)
{
    TForm form;
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    TEventLog log;
    memo->FOnChange = TMethod(&log, "Changed");
    memo->Lines()->Add(QStringLiteral("說明："));
    memo->Lines()->Add(QStringLiteral("  1.為確保SQL的正確性"));
    // The control joins its lines with CR LF and puts none after the last one. QPlainTextEdit
    // gives a bare LF, so the two texts differ in their line breaks alone.
    EXPECT_EQ(memo->Text(), QStringLiteral("說明：\r\n  1.為確保SQL的正確性"));
    // Outside an update each Add fires OnChange once, even before there is a widget.
    EXPECT_EQ(log.Log.size(), 2);
    form.Show();
    auto* w = static_cast<QPlainTextEdit*>(memo->Widget());
    EXPECT_EQ(w->toPlainText(), QStringLiteral("說明：\n  1.為確保SQL的正確性"));

    // Typing shows in Lines; Enter is the memo's own key.
    memo->SetFocus();
    // From the end of the text, Return opens a third line; elsewhere it would split one of the
    // first two.
    w->moveCursor(QTextCursor::End);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClicks(w, QStringLiteral("3."));
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Get(2), QStringLiteral("3."));
    EXPECT_TRUE(memo->Modified());

    memo->Lines()->Delete(0);
    // Delete moved the later lines up, so index 0 is now the former second line, and Put replaces
    // it.
    memo->Lines()->Put(0, QStringLiteral("first"));
    EXPECT_EQ(w->toPlainText(), QStringLiteral("first\n3."));
    // Lines changed in one update reach the widget once.
    const int before = int(log.Log.size());
    memo->Lines()->BeginUpdate();
    memo->Lines()->Clear();
    memo->Lines()->Add(QStringLiteral("a"));
    memo->Lines()->Add(QStringLiteral("b"));
    memo->Lines()->EndUpdate();
    EXPECT_EQ(log.Log.size(), before + 1);
    EXPECT_EQ(w->toPlainText(), QStringLiteral("a\nb"));
    // Both CR LF and a bare LF end a line on the way in, so this mixed text gives three lines.
    memo->SetText(QStringLiteral("x\r\ny\nz"));
    EXPECT_EQ(memo->Lines()->ToStringList(),
        QStringList({ QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z") }));
    form.Close();
}

TEST(TCustomComboBox, ItemIndexAndTextFollowEachOtherAndOnlyTheUserFiresEvents)
{
    TForm form;
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->Items()->SetCommaText(QStringLiteral("200,150,100,75,50,20"));
    TEventLog log;
    // The handlers are bound before the program's own writes, so the empty log further down proves
    // that SetItemIndex and SetText fire neither event.
    combo->FOnChange = TMethod(&log, "Changed");
    combo->FOnClick = TMethod(&log, "Clicked");
    // Indexes count from 0: 2 is "100" and the text "75" is found at 3. A text that matches no
    // item, such as "500", is kept as it is and the index goes to -1.
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), QStringLiteral("100"));
    combo->SetText(QStringLiteral("75"));
    EXPECT_EQ(combo->ItemIndex(), 3);
    combo->SetText(QStringLiteral("500"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QStringLiteral("500"));
    EXPECT_TRUE(log.Log.isEmpty());

    form.Show();
    auto* w = static_cast<QComboBox*>(combo->Widget());
    EXPECT_EQ(w->count(), 6);
    EXPECT_EQ(w->currentText(), QStringLiteral("500"));
    // A pick: OnClick, then OnChange (there is no OnSelect).
    w->activated(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), QStringLiteral("150"));
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("click"), QStringLiteral("change") }));
    combo->FOnSelect = TMethod(&log, "Selected");
    // QComboBox sends activated for a user's choice, so emitting it stands for a pick without
    // opening the list. The last log entry is the one compared, so nothing may follow OnSelect.
    w->activated(5);
    EXPECT_EQ(log.Log.last(), QStringLiteral("select"));
    // Typing.
    log.Log.clear();
    combo->SetFocus();
    // With everything selected, the first key replaces "20" and the second completes "50". Each
    // key fires one change, and no click or select comes with typing.
    w->lineEdit()->selectAll();
    QTest::keyClicks(w->lineEdit(), QStringLiteral("50"));
    EXPECT_EQ(combo->Text(), QStringLiteral("50"));
    // Typed text looks up its item as written text does: "50" stands after 200, 150, 100 and 75,
    // at index 4.
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("change"), QStringLiteral("change") }));
    form.Close();
}

TEST(TCustomComboBox, AnEditableComboIsEnteredAndLeftOnce)
{
    TForm form;
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    auto* memo = new TMemo(&form);
    memo->SetParent(&form);
    memo->SetTop(40);
    TEventLog log;
    combo->FOnEnter = TMethod(&log, "Entered");
    combo->FOnExit = TMethod(&log, "Exited");
    form.Show();
    form.Widget()->activateWindow();
    // Enter and exit follow real focus changes, which need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    combo->SetFocus();
    auto* w = static_cast<QComboBox*>(combo->Widget());
    // In an editable QComboBox the inner line edit takes the keys. Combo and line edit must count
    // as one control here, or focus passing between them would log a second enter or exit.
    QTest::keyClick(w->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl(), memo);
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("enter"), QStringLiteral("exit") }));
    form.Close();
}

TEST(TCustomComboBox, ADropDownListHasOnlyItsItemsAsText)
{
    TForm form;
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetCommaText(QStringLiteral("poPortrait,poLandscape"));
    combo->SetText(QStringLiteral("poLandscape"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    // This style has no free text, so a text without an item leaves index -1 and an empty text,
    // where the editable combo keeps what was written.
    combo->SetText(QStringLiteral("other"));
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), QString());
    form.Show();
    EXPECT_FALSE(static_cast<QComboBox*>(combo->Widget())->isEditable());
    form.Close();
}

TEST(TCustomComboBox, AFormDescriptionGivesItemsAndTheChosenItem)
{
    RegisterControlsModule();
    TForm form;
    // ItemIndex stands before Items.Strings in the text, so 1 arrives while the list is still
    // empty and has to be held until the items are read.
    ReadComponentText(QStringLiteral("object F: TForm\n"
                                     "  object cbbParity: TComboBox\n"
                                     "    Style = csDropDownList\n"
                                     "    ItemIndex = 1\n"
                                     "    Items.Strings = (\n      '無'\n      '奇校驗')\n"
                                     "  end\n"
                                     "end\n"),
        &form);
    auto* combo = qobject_cast<TComboBox*>(form.FindComponent(QStringLiteral("cbbParity")));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items()->Count(), 2);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), QStringLiteral("奇校驗"));
}

TEST(TCustomListBox, AUserPickSelectsAndClicks)
{
    TForm form;
    auto* list = new TListBox(&form);
    list->SetParent(&form);
    list->Items()->SetCommaText(QStringLiteral("A,B,C"));
    list->SetItemIndex(1);
    EXPECT_TRUE(list->Selected(1));
    TEventLog log;
    // Bound after SetItemIndex(1), so the one entry expected below can come only from the mouse
    // click.
    list->FOnClick = TMethod(&log, "Clicked");
    form.Show();
    auto* w = static_cast<QListWidget*>(list->Widget());
    EXPECT_EQ(w->currentRow(), 1);
    // visualItemRect gives viewport coordinates, and the viewport is the widget that receives
    // clicks on items, so the click is sent there and not to the list itself.
    QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(2)).center());
    EXPECT_EQ(list->ItemIndex(), 2);
    // Picking row 2 takes the selection away from row 1.
    EXPECT_FALSE(list->Selected(1));
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("click") }));
    form.Close();
}

TEST(TCustomLabeledEdit, TheLabelFollowsTheEdit)
{
    struct Case {
        TLabelPosition Position;
        // Expected top left corner of the label. Left: x is 100 - 3 - 24 = 73, and y is 20 + (21 -
        // 12) / 2 = 24 in whole numbers. Above: y is 20 - 3 - 12 = 5. Below: 20 + 21 + 3 = 44.
        // Right: x is 100 + 121 + 3 = 224.
        QPoint Label;
    };
    // Edit at 100, 20, 121 x 21; label 24 x 12; spacing 3.
    const Case cases[] = {
        { lpLeft, QPoint(73, 24) },
        { lpAbove, QPoint(100, 5) },
        { lpBelow, QPoint(100, 44) },
        { lpRight, QPoint(224, 24) },
    };
    for (const Case& c : cases) {
        TForm form;
        auto* edit = new TLabeledEdit(&form);
        edit->SetParent(&form);
        // Fixes the label at 24 x 12; an automatic size would depend on the font and upset the
        // expected points.
        edit->EditLabel()->SetAutoSize(false);
        edit->EditLabel()->SetBounds(0, 0, 24, 12);
        edit->SetLabelPosition(c.Position);
        // The edit moves after the label's position is chosen, so the label has to follow a later
        // change of bounds.
        edit->SetBounds(100, 20, 121, 21);
        EXPECT_EQ(edit->EditLabel()->BoundsRect().topLeft(), c.Label) << int(c.Position);
        // The label is a child of the form and not of the edit, as it lies outside the edit's
        // rectangle.
        EXPECT_EQ(edit->EditLabel()->Parent(), &form);
    }
    TForm form;
    auto* edit = new TLabeledEdit(&form);
    edit->SetParent(&form);
    edit->SetVisible(false);
    EXPECT_FALSE(edit->EditLabel()->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(edit->EditLabel()->Enabled());
    EXPECT_EQ(edit->EditLabel()->FocusControl(), edit);
}

TEST(TCustomLabeledEdit, TheLabelIsWrittenAndReadAsPartOfTheEdit)
{
    RegisterControlsModule();
    TForm form;
    form.SetName(QStringLiteral("F"));
    auto* edit = new TLabeledEdit(&form);
    edit->SetName(QStringLiteral("edtSubject"));
    edit->SetParent(&form);
    edit->EditLabel()->SetCaption(QStringLiteral("主旨"));
    const QString text = ComponentToText(&form);
    // The label's settings are written under a dotted name among the edit's own properties, with
    // no object of their own, so reading them back must fill the label the new edit already has.
    EXPECT_TRUE(text.contains(QStringLiteral("EditLabel.Caption"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TBoundLabel"))) << text.toStdString();

    TForm copy;
    ReadComponentText(text, &copy);
    auto* read = qobject_cast<TLabeledEdit*>(copy.FindComponent(QStringLiteral("edtSubject")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->EditLabel()->Caption(), QStringLiteral("主旨"));
    EXPECT_EQ(read->EditLabel()->Parent(), &copy);
}

TEST(TCustomMaskEdit, TheMaskBecomesTheWidgetsInputMask)
{
    struct Case {
        // Up to three parts, parted by semicolons: the mask, whether literals are saved, and the
        // blank character. Where the last two are left out, they count as 1 and "_".
        const char* Mask;
        // The digit signs swap: 9 is an optional digit in the control's mask and a required one in
        // Qt's, and 0 the reverse, so 99/99/00 becomes 00/00/99. L and l become A and a, A becomes
        // N, and the leading ! is dropped. The case signs and an escaped character pass through.
        const char* Qt;
        bool SaveLiterals;
    };
    const Case cases[] = {
        { "!99/99/00;1;_", "00/00/99;_", true },
        { "000-0000;0;*", "999-9999;*", false },
        { ">LL<ll", ">AA<aa;_", true },
        { "\\X-AAA", "\\X-NNN;_", true },
    };
    for (const Case& c : cases) {
        TMaskEdit edit;
        edit.SetEditMask(QString::fromLatin1(c.Mask));
        EXPECT_EQ(
            TCustomMaskEdit::QtInputMask(QString::fromLatin1(c.Mask)), QString::fromLatin1(c.Qt))
            << c.Mask;
        EXPECT_EQ(edit.SaveLiterals(), c.SaveLiterals) << c.Mask;
    }
    TForm form;
    auto* edit = new TMaskEdit(&form);
    edit->SetParent(&form);
    edit->SetEditMask(QStringLiteral("000-0000;0;_"));
    form.Show();
    edit->SetFocus();
    // Typing starts at the first blank of the mask; the hyphen is then stepped over without being
    // typed.
    static_cast<QLineEdit*>(edit->Widget())->home(false);
    QTest::keyClicks(edit->Widget(), QStringLiteral("1234567"));
    // The middle part of the mask is 0, so Text leaves the hyphen out while EditText shows it.
    EXPECT_EQ(edit->EditText(), QStringLiteral("123-4567"));
    EXPECT_EQ(edit->Text(), QStringLiteral("1234567"));
    form.Close();
}

#include "TCustomMemoTest.moc"
