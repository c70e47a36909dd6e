// The data view's style keeper: a style made from the result set, kept in line with it, the
// grid's moves and widths recorded, and style files as the client-dataset library writes and
// other writers write them; unreadable files named with their line.
#include "report/RPDataViewFmt.h"

#include "data/urClientDataSet.h"
#include "forms/FormsModule.h"
#include "platform/controls/TApplication.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/Big5.h"
#include "report/RPDataViewFmtF.h"
#include "report/ReportModule.h"
#include "tests/report/WhenShown.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened reads as empty, so comparing a missing file with a filled fixture
// fails instead of passing.
QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A result set with the named string fields (or the given definitions), one row.
struct TResult {
    // Each field is a string of size 8, which is where the length 8 of default style rows comes
    // from.
    explicit TResult(const QStringList& names)
    {
        for (const QString& n : names)
            Rows.FieldDefs()->Add(n, ftString, 8);
        Rows.CreateDataSet();
    }
    // Leaves Rows without fields; the test adds its own definitions and must then call
    // CreateDataSet itself.
    TResult() = default;
    TurClientDataSet Rows;
};

// Seq:FieldName:Caption:Length of every style row, in Seq order.
QStringList StyleRows(TDataViewFmt& keeper)
{
    QStringList rows;
    TurClientDataSet* t = keeper.StyleTable();
    for (t->First(); !t->Eof(); t->Next())
        rows << QStringLiteral("%1:%2:%3:%4")
                    .arg(t->FieldByName(QStringLiteral("Seq"))->AsString(),
                        t->FieldByName(QStringLiteral("FieldName"))->AsString(),
                        t->FieldByName(QStringLiteral("Caption"))->AsString(),
                        t->FieldByName(QStringLiteral("Length"))->AsString());
    return rows;
}

// Every test has its own temporary folder for the files it writes; fixture files are only read.
// The keepers are made in the tests, since each needs its own result set.
class RPDataViewFmtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    QString File(const char* name) const { return Folder.filePath(QLatin1String(name)); }
    QTemporaryDir Folder;
};

}

TEST_F(RPDataViewFmtTest, WithoutAFileEveryFieldGetsADefaultRowInTheResultSetsOrder)
{
    // A string takes its length from the field size, here 30. The other types have a fixed length,
    // which is 0 for Flag and Big. Numbers are aligned with 1, the rest with 0; Big is a number
    // and so has length 0 but alignment 1.
    const struct {
        const char* Name;
        TFieldType Type;
        int Size;
        int Length;
        int Align;
    } fields[] = {
        { "Name", ftString, 30, 30, 0 },
        { "Small", ftSmallint, 0, 6, 1 },
        { "Count", ftInteger, 0, 10, 1 },
        { "Word", ftWord, 0, 5, 1 },
        { "Amount", ftCurrency, 0, 12, 1 },
        { "Rate", ftFloat, 0, 12, 1 },
        { "Day", ftDate, 0, 10, 0 },
        { "Hour", ftTime, 0, 8, 0 },
        { "Stamp", ftDateTime, 0, 20, 0 },
        { "Flag", ftBoolean, 0, 0, 0 },
        { "Big", ftLargeint, 0, 0, 1 },
    };
    TResult result;
    for (const auto& f : fields)
        result.Rows.FieldDefs()->Add(QLatin1String(f.Name), f.Type, f.Size);
    result.Rows.CreateDataSet();
    TDataViewFmt keeper;
    keeper.SetDataSet(&result.Rows);
    // No such file exists. That is not an error: the style starts empty and the synchronisation
    // adds a row for each field.
    keeper.LoadFromFile(File("none.xml"));

    ASSERT_EQ(keeper.StyleTable()->RecordCount(), int(std::size(fields)));
    int seq = 1;
    for (const auto& f : fields) {
        TFieldStyle* style = keeper.GetFieldStyle(QLatin1String(f.Name));
        ASSERT_TRUE(style) << f.Name;
        // Seq counts from 1 in the order the fields were defined.
        EXPECT_EQ(style->Seq, seq++) << f.Name;
        EXPECT_EQ(style->Caption, QLatin1String(f.Name));
        EXPECT_EQ(style->Length, f.Length) << f.Name;
        EXPECT_EQ(style->Align, f.Align) << f.Name;
        EXPECT_EQ(style->BGColor, 0x00FFFFFF);
        EXPECT_EQ(style->NegStyle, 0);
        EXPECT_TRUE(style->Visible);
    }
    // The rows the synchronisation posted are not a change.
    EXPECT_FALSE(keeper.Modified());
    // Loading must not create the file it didn't find.
    EXPECT_FALSE(QFile::exists(File("none.xml")));
}

TEST_F(RPDataViewFmtTest, AStyleFollowsTheResultSetsFields)
{
    // The style file has rows for A, B, C and D. Rows without a field are dropped, the remaining
    // ones are numbered anew from 1, and fields without a row are added at the end with their own
    // name as caption and their size as length.
    const struct {
        QStringList Fields;
        QStringList Rows;
    } cases[] = {
        // B is gone: the rest close up; the new E comes last.
        { { "A", "C", "D", "E" }, { "1:A:客戶編號:10", "2:C:備註:20", "3:D:D:8", "4:E:E:8" } },
        { { "A", "B", "C", "D" },
            { "1:A:客戶編號:10", "2:B:金額 & 稅:12", "3:C:備註:20", "4:D:D:8" } },
        // Names compare exactly: "a" is not the row of "A".
        { { "a", "D" }, { "1:D:D:8", "2:a:a:8" } },
        { { "Z" }, { "1:Z:Z:8" } },
    };
    for (const auto& c : cases) {
        TResult result(c.Fields);
        TDataViewFmt keeper;
        keeper.SetDataSet(&result.Rows);
        keeper.LoadFromFile(TestPaths::Fixture(QStringLiteral("dataview/style_library_big5.xml")));
        EXPECT_EQ(StyleRows(keeper), c.Rows) << c.Fields.join(u',').toStdString();
        // Even where rows were dropped or added, bringing the style in line is not a change by the
        // user, so closing the view would not ask about it.
        EXPECT_FALSE(keeper.Modified());
    }
}

TEST_F(RPDataViewFmtTest, WhatTheLibraryWritesIsWrittenByteForByte)
{
    // Exactly the fields of the file, so that the synchronisation has nothing to drop or add and
    // the saved bytes can match the fixture's.
    TResult result({ "A", "B", "C", "D" });
    TDataViewFmt keeper;
    keeper.SetDataSet(&result.Rows);
    const QString fixture = TestPaths::Fixture(QStringLiteral("dataview/style_library_big5.xml"));
    keeper.LoadFromFile(fixture);
    keeper.SaveToFile(File("Tfmt.xml"));
    EXPECT_EQ(ReadBytes(File("Tfmt.xml")), ReadBytes(fixture));
}

TEST_F(RPDataViewFmtTest, OtherWritersFilesReadAsTheLibrarysDo)
{
    // Both keepers are matched against the same fields, so a difference in their rows can only
    // come from how the two files were read.
    TResult result({ "A", "B", "C", "D" });
    TDataViewFmt library;
    library.SetDataSet(&result.Rows);
    library.LoadFromFile(TestPaths::Fixture(QStringLiteral("dataview/style_library_big5.xml")));
    TDataViewFmt other;
    other.SetDataSet(&result.Rows);
    other.LoadFromFile(
        TestPaths::Fixture(QStringLiteral("dataview/style_pretty_lowercase_utf8.xml")));
    EXPECT_EQ(other.StyleTable()->FieldCount(), 8);
    EXPECT_EQ(other.StyleTable()->RecordCount(), 4);
    EXPECT_EQ(other.RowsText(), library.RowsText());
    TFieldStyle* c = other.GetFieldStyle(QStringLiteral("C"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Caption, QStringLiteral("備註"));
    EXPECT_EQ(c->Align, 2);
    // 255 is pure red, the low byte of the colour value.
    EXPECT_EQ(c->BGColor, 255);
    EXPECT_EQ(c->NegStyle, 1);
    EXPECT_FALSE(c->Visible);
}

TEST_F(RPDataViewFmtTest, ChangesAreSavedMergedInBig5AndReadBack)
{
    // Without B and D, the rows of A and C are left, and C moves from place 3 to 2.
    TResult result({ "A", "C" });
    TDataViewFmt keeper;
    keeper.SetDataSet(&result.Rows);
    keeper.LoadFromFile(TestPaths::Fixture(QStringLiteral("dataview/style_library_big5.xml")));
    keeper.RecordColumnWidth(QStringLiteral("C"), 33);
    // No field has this name, so the call must neither fail nor add a row; the read-back at the
    // end shows only A and C.
    keeper.RecordColumnWidth(QStringLiteral("Nothing"), 5);
    EXPECT_TRUE(keeper.Modified());
    keeper.SaveToFile(File("Tfmt_A.xml"));
    // Saving clears the change mark, so a later close has nothing to ask.
    EXPECT_FALSE(keeper.Modified());

    const QByteArray bytes = ReadBytes(File("Tfmt_A.xml"));
    // The declaration names no encoding although the texts are Big5. The change log and row states
    // must be missing too: the changes are merged into plain rows before writing.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET"));
    EXPECT_FALSE(bytes.contains("encoding"));
    EXPECT_FALSE(bytes.contains("CHANGE_LOG"));
    EXPECT_FALSE(bytes.contains("RowState"));
    EXPECT_TRUE(bytes.contains(Big5::Encode(QStringLiteral("客戶編號"))));
    EXPECT_TRUE(
        bytes.contains("<FIELD attrname=\"FieldName\" fieldtype=\"string\" WIDTH=\"20\"/>"));

    // A second keeper reads the file, so the values checked can't be left over from the first
    // one's memory.
    TDataViewFmt again;
    again.SetDataSet(&result.Rows);
    again.LoadFromFile(File("Tfmt_A.xml"));
    EXPECT_EQ(StyleRows(again), QStringList({ "1:A:客戶編號:10", "2:C:備註:33" }));
}

TEST_F(RPDataViewFmtTest, AMovedColumnGivesEveryRowItsFieldsPlace)
{
    TResult result({ "A", "B", "C", "D" });
    TDataViewFmt keeper;
    keeper.SetDataSet(&result.Rows);
    keeper.LoadFromFile(File("none.xml"));
    // The grid moves the field in the result set's field list.
    result.Rows.FieldByName(QStringLiteral("D"))->SetIndex(0);
    keeper.RecordColumnOrder();
    EXPECT_EQ(StyleRows(keeper), QStringList({ "1:D:D:8", "2:A:A:8", "3:B:B:8", "4:C:C:8" }));
    EXPECT_TRUE(keeper.Modified());
}

TEST_F(RPDataViewFmtTest, AFileThatIsNotAStyleIsNamedWithItsLine)
{
    const struct {
        const char* File;
        const char* Line;
    } cases[] = {
        { "dataview/style_broken_line3.xml", "第 3 行" },
        { "dataview/style_other_table.xml", "第 1 行" },
    };
    for (const auto& c : cases) {
        TResult result({ "A" });
        TDataViewFmt keeper;
        keeper.SetDataSet(&result.Rows);
        const QString file = TestPaths::Fixture(QLatin1String(c.File));
        try {
            keeper.LoadFromFile(file);
            // Reached only when no exception came. It records the failure without ending the test,
            // so the other file is still tried.
            ADD_FAILURE() << c.File << " was read";
        } catch (const EDatabaseError& e) {
            const QString message = QString::fromUtf8(e.what());
            // The message carries the full path, so the user can find the file.
            EXPECT_TRUE(message.contains(file)) << message.toStdString();
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.Line))) << message.toStdString();
        }
    }
}

TEST_F(RPDataViewFmtTest, FieldStylesAreFoundByTheExactName)
{
    TResult result({ "A", "B" });
    TDataViewFmt keeper;
    keeper.SetDataSet(&result.Rows);
    keeper.LoadFromFile(TestPaths::Fixture(QStringLiteral("dataview/style_library_big5.xml")));
    ASSERT_TRUE(keeper.GetFieldStyle(QStringLiteral("B")));
    EXPECT_EQ(keeper.GetFieldStyle(QStringLiteral("B"))->Caption, QStringLiteral("金額 & 稅"));
    // The case of the letters counts, as it does when rows are matched with fields.
    EXPECT_EQ(keeper.GetFieldStyle(QStringLiteral("b")), nullptr);
    // The file has a row for C, but the result set doesn't have that field, so loading dropped the
    // row.
    EXPECT_EQ(keeper.GetFieldStyle(QStringLiteral("C")), nullptr);
}

TEST_F(RPDataViewFmtTest, AnAcceptedDialogCountsAsAChangeOnlyWhenSomethingChanged)
{
    // EditStyle's result tells whether the dialog was accepted, Modified whether the style is
    // different now. Accepting without an edit therefore gives true and false.
    const struct {
        const char* Name;
        bool Accept;
        bool Edit;
        bool Result;
        bool Modified;
        const char* CaptionOfA;
    } cases[] = {
        { "accepted unchanged", true, false, true, false, "A" },
        { "accepted after an edit", true, true, true, true, "新抬頭" },
        { "cancelled after an edit", false, true, false, false, "A" },
    };
    for (const auto& c : cases) {
        TResult result({ "A", "B" });
        TDataViewFmt keeper;
        keeper.SetDataSet(&result.Rows);
        keeper.LoadFromFile(File("none.xml"));
        // Shows that the dialog really opened; otherwise the cancelled case would also pass if
        // EditStyle simply returned false.
        bool seen = false;
        // Registered before EditStyle opens the dialog. Capturing by reference works because
        // EditStyle returns only after the dialog has closed, while these variables still exist.
        WhenShown<TDataViewFmtF>([&](TDataViewFmtF* dialog) {
            seen = true;
            if (c.Edit) {
                // This is the dialog's own table. The edit is posted here even in the cancelled
                // case, and the keeper must still have the caption "A" afterwards.
                TurClientDataSet* t = dialog->Table();
                t->First();
                t->Edit();
                t->FieldByName(QStringLiteral("Caption"))->SetAsString(QStringLiteral("新抬頭"));
                t->Post();
            }
            dialog->SetModalResult(c.Accept ? mrOk : mrCancel);
        });
        // Runs the dialog and the callback above before it returns, so seen and the style can be
        // checked right after it.
        EXPECT_EQ(keeper.EditStyle(), c.Result) << c.Name;
        EXPECT_TRUE(seen) << c.Name;
        EXPECT_EQ(keeper.Modified(), c.Modified) << c.Name;
        ASSERT_TRUE(keeper.GetFieldStyle(QStringLiteral("A")));
        EXPECT_EQ(
            keeper.GetFieldStyle(QStringLiteral("A"))->Caption, QString::fromUtf8(c.CaptionOfA))
            << c.Name;
    }
}
