// The column-properties dialog: moving rows, the colours of negative-number styles and the
// colour square, the texts of alignment and negative-number style, the colour dialog, and the
// table it hands back.
#include "report/RPDataViewFmtF.h"

#include "data/urClientDataSet.h"
#include "forms/FormsModule.h"
#include "forms/urDBGrid.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "platform/grid/TColumnTitle.h"
#include "platform/grid/TDBGridColumns.h"
#include "report/RPDataViewFmt.h"
#include "report/ReportModule.h"

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The keeper makes a style of four rows, numbered 1 to 4, from the result set's fields. The dialog
// gets that style as XML and works on its own table, so moves and edits reach the keeper only when
// a test hands StyleData back.
class RPDataViewFmtFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        // Integer fields get right alignment by default, which the alignment test relies on.
        for (const char* name : { "A", "B", "C", "D" })
            Result.FieldDefs()->Add(QLatin1String(name), ftInteger);
        Result.CreateDataSet();
        Keeper.SetDataSet(&Result);
        // The empty style supplies the table; the synchronisation then adds one row for each
        // field. It needs both the data set and that table, so the order matters.
        Keeper.CreateEmptyStyle();
        Keeper.SyncWithDataSet();
        NewDialog();
    }
    // A fresh dialog over the style A, B, C, D.
    void NewDialog()
    {
        // Replaces the previous dialog, so each case of a loop starts from ABCD again.
        Dialog.reset(TClassRegistry::Create<TDataViewFmtF>(nullptr));
        Dialog->SetStyleData(Keeper.StyleTable()->XMLData());
    }
    // A test's dialog hook captures its local variables by reference and must not stay installed
    // after them.
    void TearDown() override { Application()->SetDialogHook(nullptr); }
    // The field names in Seq order.
    QString Order() const
    {
        QStringList names;
        TurClientDataSet* t = Dialog->Table();
        // The walk moves the cursor, so the current row is kept and restored. Without that,
        // calling Order would change what Current and the buttons act on.
        const TBookmark here = t->Bookmark();
        for (t->First(); !t->Eof(); t->Next())
            names << t->FieldByName(QStringLiteral("FieldName"))->AsString();
        t->SetBookmark(here);
        return names.join(QString());
    }
    QString Current() const
    {
        return Dialog->Table()->FieldByName(QStringLiteral("FieldName"))->AsString();
    }
    TurClientDataSet Result;
    TDataViewFmt Keeper;
    std::unique_ptr<TDataViewFmtF> Dialog;
};

}

TEST_F(RPDataViewFmtFTest, MovingARowShiftsTheOnesBetween)
{
    // Places count from 1. A place outside 1 to 4, or a move to the same place, changes nothing.
    // For 1 to 4, A goes last and B, C and D each move up one; for 4 to 1, D goes first and the
    // others move down.
    const struct {
        int From;
        int To;
        const char* Order;
    } cases[] = {
        { 1, 0, "ABCD" },
        { 4, 5, "ABCD" },
        { 2, 2, "ABCD" },
        { 0, 1, "ABCD" },
        { 2, 3, "ACBD" },
        { 3, 2, "ACBD" },
        { 1, 4, "BCDA" },
        { 4, 1, "DABC" },
    };
    for (const auto& c : cases) {
        NewDialog();
        Dialog->MoveRow(c.From, c.To);
        EXPECT_EQ(Order(), QLatin1String(c.Order)) << c.From << " to " << c.To;
    }
}

TEST_F(RPDataViewFmtFTest, TheButtonsMoveTheCurrentRowOnePlaceEachPress)
{
    Dialog->Table()->SetRecNo(2);
    ASSERT_EQ(Current(), QStringLiteral("B"));
    Dialog->Button("btnDown")->Click();
    EXPECT_EQ(Order(), QStringLiteral("ACBD"));
    // The cursor follows the moved row, so the next press moves B again and not the row that took
    // its place.
    EXPECT_EQ(Current(), QStringLiteral("B"));
    // The first of these presses takes B from 3 to 4; the second finds it in the last place and
    // leaves the order alone.
    Dialog->Button("btnDown")->Click();
    Dialog->Button("btnDown")->Click();
    EXPECT_EQ(Order(), QStringLiteral("ACDB"));
    Dialog->Button("btnUp")->Click();
    EXPECT_EQ(Order(), QStringLiteral("ACBD"));
    // The table handed back has the new order.
    Keeper.StyleTable()->SetXMLData(Dialog->StyleData());
    Keeper.StyleTable()->SetIndexFieldNames(QStringLiteral("Seq"));
    EXPECT_EQ(Keeper.GetFieldStyle(QStringLiteral("B"))->Seq, 3);
    EXPECT_EQ(Keeper.GetFieldStyle(QStringLiteral("C"))->Seq, 2);
}

TEST_F(RPDataViewFmtFTest, NegativeStylesInRedAreDrawnRed)
{
    // Red is the low byte of a TColor.
    const TColor red = TColor(0x000000FF);
    // Indexed by negative-number style: 1, 3 and 4 are the red ones.
    const TColor expected[] = { clBlack, red, clBlack, red, red };
    for (int style = 0; style < 5; ++style)
        EXPECT_EQ(TDataViewFmtF::NegStyleColor(style), expected[style]) << style;
}

TEST_F(RPDataViewFmtFTest, TheColourSquareIsCentredInItsCell)
{
    // The square is 16 by 16. Left is 10 + (60 - 16) / 2 = 32 and top is 20 + (20 - 16) / 2 = 22.
    // In the 17-pixel cell the spare pixel halves to 0, so the square stays at the corner.
    EXPECT_EQ(TDataViewFmtF::ColorSquare(QRect(10, 20, 60, 20)), QRect(32, 22, 16, 16));
    EXPECT_EQ(TDataViewFmtF::ColorSquare(QRect(0, 0, 17, 17)), QRect(0, 0, 16, 16));
}

TEST_F(RPDataViewFmtFTest, AlignmentAndNegativeStylesShowAndTakeTheirTexts)
{
    TurClientDataSet* t = Dialog->Table();
    TField* align = t->FieldByName(QStringLiteral("Align"));
    TField* neg = t->FieldByName(QStringLiteral("NegStyle"));
    // The field stores a number and shows a text: the default 1 appears as 靠右.
    EXPECT_EQ(align->DisplayText(), QStringLiteral("靠右"));
    // The table must be in edit state before the texts are set. Each text is turned back into its
    // number, 置中 into 2 and (1)紅字 into 3.
    t->Edit();
    align->SetText(QStringLiteral("置中"));
    neg->SetText(QStringLiteral("(1)紅字"));
    t->Post();
    EXPECT_EQ(align->AsInteger(), 2);
    EXPECT_EQ(neg->AsInteger(), 3);
    EXPECT_EQ(neg->DisplayText(), QStringLiteral("(1)紅字"));
}

TEST_F(RPDataViewFmtFTest, TheColumnsCarryTheirTitlesAndTheFieldNameIsReadOnly)
{
    TDBGridColumns* columns = Dialog->grdStyle()->Columns();
    QStringList titles;
    for (int i = 0; i < columns->Count(); ++i)
        titles << columns->Items(i)->Title()->Caption();
    EXPECT_EQ(titles.join(u' '), QStringLiteral("順序 欄位名稱 抬頭 長度 靠齊 顏色 顯示 負數型態"));
    // The field name ties a style row to its field in the result set, so only the title next to it
    // can be edited.
    EXPECT_TRUE(columns->Items(1)->ReadOnly());
    EXPECT_FALSE(columns->Items(2)->ReadOnly());
    EXPECT_EQ(Dialog->grdStyle()->FixedCols(), 2);
    EXPECT_EQ(Dialog->Caption(), QStringLiteral("資料瀏覽 - 欄位屬性"));
    // A picture for people to look at, when asked for.
    const QString out = qEnvironmentVariable("ZAM_PICTURES_DIR");
    if (!out.isEmpty()) {
        Dialog->Show();
        QApplication::processEvents();
        Dialog->Widget()->grab().save(out + QStringLiteral("/dataview-columns.png"));
        Dialog->Hide();
    }
}

TEST_F(RPDataViewFmtFTest, AChosenColourIsPostedToTheRow)
{
    // The hook picks the same colour in both cases; when the dialog is cancelled, the row must
    // keep its white.
    const struct {
        bool Confirm;
        int Color;
    } cases[] = { { true, 0x00123456 }, { false, 0x00FFFFFF } };
    for (const auto& c : cases) {
        NewDialog();
        // Stays -1 if no dialog opens and becomes -2 if one of another kind does, so either
        // failure can be told from a wrong colour.
        int preset = -1;
        Application()->SetDialogHook([&](TCommonDialog* dialog) {
            auto* colors = qobject_cast<TColorDialog*>(dialog);
            preset = colors ? int(colors->Color()) : -2;
            if (colors)
                colors->SetColor(TColor(0x00123456));
            // The hook's result stands for the dialog being confirmed or cancelled.
            return c.Confirm;
        });
        Dialog->Table()->SetRecNo(3);
        Dialog->ChooseRowColor();
        // The dialog has to open on the row's present colour.
        EXPECT_EQ(preset, 0x00FFFFFF);
        EXPECT_EQ(Dialog->Table()->FieldByName(QStringLiteral("BGColor"))->AsInteger(), c.Color);
        EXPECT_EQ(Current(), QStringLiteral("C"));
    }
}
