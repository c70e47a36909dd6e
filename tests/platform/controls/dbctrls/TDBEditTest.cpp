// Data-aware edits and texts: they show the current record's field and write what the user typed.
#include "platform/controls/dbctrls/TDBEdit.h"

#include "platform/controls/TCustomForm.h"
#include "platform/controls/dbctrls/TDBText.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(TDBEdit, ShowsTheRecordAndWritesTheUsersText)
{
    TForm form;
    auto* data = new TClientDataSet(&form);
    data->FieldDefs()->Add(QStringLiteral("IQA001"), ftString, 10);
    // The fields are defined first, because the data set is created from these definitions.
    data->CreateDataSet();
    data->AppendRecord({ QStringLiteral("A1") });
    data->AppendRecord({ QStringLiteral("B2") });
    // Appending leaves the last record current, so the test goes back to "A1".
    data->First();
    auto* source = new TDataSource(&form);
    source->SetDataSet(data);
    auto* edit = new TDBEdit(&form);
    edit->SetParent(&form);
    // Both controls hang on the same data source, so one move in the data set has to reach both
    // without a further call.
    edit->SetDataSource(source);
    edit->SetDataField(QStringLiteral("IQA001"));
    auto* text = new TDBText(&form);
    text->SetParent(&form);
    text->SetTop(30);
    text->SetDataSource(source);
    text->SetDataField(QStringLiteral("IQA001"));
    auto* other = new TEdit(&form);
    other->SetParent(&form);
    other->SetTop(60);
    EXPECT_EQ(edit->Text(), QStringLiteral("A1"));
    EXPECT_EQ(text->Caption(), QStringLiteral("A1"));
    data->Next();
    EXPECT_EQ(edit->Text(), QStringLiteral("B2"));
    EXPECT_EQ(text->Caption(), QStringLiteral("B2"));

    form.Show();
    form.Widget()->activateWindow();
    // Keyboard focus needs an active window; without one the focus changes below would prove
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    edit->SetFocus();
    // Puts the caret at the end with nothing selected, so that the X is added to "B2" and does not
    // replace it.
    static_cast<QLineEdit*>(edit->Widget())->end(false);
    QTest::keyClicks(edit->Widget(), QStringLiteral("X"));
    // The first key typed already puts the data set into edit state, before the field is written.
    EXPECT_EQ(data->State(), dsEdit);
    // Leaving the edit writes the field.
    other->SetFocus();
    EXPECT_EQ(data->FieldByName(QStringLiteral("IQA001"))->AsString(), QStringLiteral("B2X"));
    EXPECT_EQ(text->Caption(), QStringLiteral("B2X"));
    // Ends the edit state with "B2X" stored in the second record before the move to the first.
    data->Post();
    data->First();
    EXPECT_EQ(edit->Text(), QStringLiteral("A1"));

    // A read-only data set takes no typing.
    data->SetReadOnly(true);
    edit->SetFocus();
    QTest::keyClicks(edit->Widget(), QStringLiteral("Z"));
    // Neither the state nor the text may change: the key must be dropped, not merely left unsaved.
    EXPECT_EQ(data->State(), dsBrowse);
    EXPECT_EQ(edit->Text(), QStringLiteral("A1"));
    form.Close();
}
