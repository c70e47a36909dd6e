// The data-aware members: TurCustomDBText showing its field, TurCustomDBEdit guarding its button.
#include "forms/edit/TurCustomDBEdit.h"
#include "forms/edit/TurCustomDBText.h"

#include "data/urADODataSet.h"
#include "platform/controls/TCustomForm.h"
#include "platform/db/fields/TField.h"
#include "tests/forms/FakeHost.h"

#include <QTest>

#include <gtest/gtest.h>

// The caption is read after each change to the data set, with no call on the text in between: it
// must move by itself when the row steps and when the rows are closed.
TEST(TurCustomDBText, ShowsTheLinkedFieldAndFollowsTheRow)
{
    // Declared first so that it is destroyed last: the source points at the rows and the text at
    // the source.
    TurADODataSet rows;
    rows.LoadFromXML(AdoRowset({ QStringLiteral("IQA009") },
        { { QStringLiteral("秋季研討會") }, { QStringLiteral("新品發表") } }));
    TDataSource source;
    source.SetDataSet(&rows);

    TurCustomDBText text;
    text.SetName(QStringLiteral("txtTheme"));
    EXPECT_FALSE(text.AutoSize());
    EXPECT_EQ(text.Height(), 17);
    EXPECT_FALSE(text.ShowAccelChar());
    EXPECT_EQ(text.property("BevelKind").toInt(), int(bkSoft));
    EXPECT_EQ(text.Caption(), QString());

    text.SetDataSource(&source);
    text.SetDataField(QStringLiteral("IQA009"));
    EXPECT_EQ(text.Field(), rows.FieldByName(QStringLiteral("IQA009")));
    EXPECT_EQ(text.Caption(), QStringLiteral("秋季研討會"));
    rows.Next();
    EXPECT_EQ(text.Caption(), QStringLiteral("新品發表"));
    rows.Close();
    EXPECT_EQ(text.Caption(), QString());

    // Without a field a designed control shows its name.
    text.SetDesigning(true);
    // Called directly so that the caption is worked out again now that the designing flag is set.
    text.DataChange();
    EXPECT_EQ(text.Caption(), QStringLiteral("txtTheme"));
}

namespace {

// Counts the dialog events. TMethod names its slot by a string, so EditDialog has to be invokable
// through the meta-object.
class TDialogSink : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    Q_INVOKABLE void EditDialog(TObject*) { ++Count; }
    int Count = 0;
};

}

TEST(TurCustomDBEdit, ButtonIgnoresPressesWhileTheFieldCannotChange)
{
    TurADODataSet rows;
    rows.LoadFromXML(AdoRowset({ QStringLiteral("DIA001") }, { { QStringLiteral("S01") } }));
    // The first press has to count, and a read-only field would stop it, as the last press shows.
    rows.FieldByName(QStringLiteral("DIA001"))->SetReadOnly(false);
    TDataSource source;
    source.SetDataSet(&rows);
    TDialogSink sink;
    TForm form;
    auto* edit = new TurCustomDBEdit(&form);
    edit->SetParent(&form);
    edit->SetBounds(100, 20, 120, 21);
    edit->SetDataSource(&source);
    edit->SetDataField(QStringLiteral("DIA001"));
    edit->FOnDialog = TMethod(&sink, "EditDialog");
    EXPECT_EQ(edit->HotKey(), 0);
    ASSERT_NE(edit->EditButton(), nullptr);
    // 220 is the edit's left 100 plus its width 120; the button adds its own width of 23 and takes
    // the edit's height of 21.
    EXPECT_EQ(edit->EditButton()->BoundsRect(), QRect(220, 20, 23, 21));
    form.Show();
    QWidget* button = edit->EditButton()->Handle();

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.Count, 1);
    edit->SetReadOnly(true);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.Count, 1);
    // The edit's own lock is lifted before the field is locked, so only the field can stop the
    // third press.
    edit->SetReadOnly(false);
    rows.FieldByName(QStringLiteral("DIA001"))->SetReadOnly(true);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(sink.Count, 1);
    // Pressing F2 does nothing: the data-aware edit has no hot key until one is set.
    QTest::keyClick(edit->Handle(), Qt::Key_F2);
    EXPECT_EQ(sink.Count, 1);
}

#include "TurCustomDBEditTest.moc"
