// The data grid as a user and the forms that own one see it: rows of the data set, the current
// row following the cursor both ways, columns, titles, colours and check-box cells.
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/db/DbModule.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/RegisterGrid.h"
#include "platform/grid/TColumn.h"
#include "platform/grid/TDBGrid.h"
#include "platform/grid/TDBGridColumns.h"
#include "platform/grid/TwwDBGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds the common stage for the grid tests: a form with a three-row client data set, a data
// source on it, and grids bound to that source on request. The tests count on this exact content,
// so changing a row or the field order shifts their expectations. View row 1, for example, is A002
// with Visible "N".
struct TGridFixture {
    TForm Form;
    TClientDataSet* Data;
    TDataSource* Source;
    TGridFixture()
    {
        // The field definitions must be in place before CreateDataSet, which makes the fields from
        // them. Their order gives the column indexes used below: CUS001 is 0, CUS002 is 1 and
        // Visible is 2.
        Data = new TClientDataSet(&Form);
        Data->FieldDefs()->Add(QStringLiteral("CUS001"), ftString, 10);
        Data->FieldDefs()->Add(QStringLiteral("CUS002"), ftString, 20);
        Data->FieldDefs()->Add(QStringLiteral("Visible"), ftString, 1);
        Data->CreateDataSet();
        const char* rows[][3] = { { "A001", "大同公司", "Y" }, { "A002", "中華電信", "N" },
            { "A003", "台灣銀行", "Y" } };
        for (auto& r : rows)
            Data->AppendRecord(
                { QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]) });
        // Appending leaves the cursor on the last row added. Going back to the first lets a grid
        // open with row 0 current.
        Data->First();
        Source = new TDataSource(&Form);
        Source->SetDataSet(Data);
    }
    // Makes a new grid on the form at each call, so two calls in one test give two grids sharing
    // one data set and one cursor. The bounds leave room for the three rows, which the tests click
    // and sample by pixel.
    template <class G> G* Grid()
    {
        auto* g = new G(&Form);
        g->SetParent(&Form);
        g->SetBounds(0, 0, 400, 200);
        g->SetDataSource(Source);
        return g;
    }
};

// Receives the grid's events and records them. Handlers are bound by name, as in TMethod(&log,
// "TitleClick"), so they have to stay Q_INVOKABLE, and renaming one means changing the string in
// the tests as well.
class TGridLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    QStringList Painted;
    // Must be set before CalcCellColors or EditButton can fire, since both use it without a null
    // check. The width and title handlers do without it.
    TwwDBGrid* Grid = nullptr;
    Q_INVOKABLE void CalcCellColors(
        TObject*, TField* field, TGridDrawState state, bool highlight, TFont* font, TBrush* brush)
    {
        Q_UNUSED(state);
        Q_UNUSED(font);
        if (field->FieldName() == QStringLiteral("CUS001")) {
            // Asks the grid for the value being painted instead of reading the field, because
            // painting covers several rows while the data set's cursor stands on one.
            Painted.append(Grid->PaintingValue(field).toString());
            // Highlighted cells keep the brush they came with, so the yellow has to be looked for
            // in a row that is not selected.
            if (!highlight)
                brush->SetColor(clYellow);
        }
    }
    Q_INVOKABLE void TitleImage(TObject*, TField* field, int& index)
    {
        // Leaves index alone for other fields, so the caller's starting value comes back unchanged
        // for them.
        if (field && field->FieldName() == QStringLiteral("CUS001"))
            index = 1;
    }
    Q_INVOKABLE void WidthChanged(TObject*, int column)
    {
        Log.append(QStringLiteral("width:%1").arg(column));
    }
    Q_INVOKABLE void EditButton(TObject* sender)
    {
        Log.append(QStringLiteral("button:")
            + qobject_cast<TCustomDBGrid*>(sender)->SelectedField()->FieldName());
        // What a chooser does: sets the field itself.
        Grid->DataSet()->Edit();
        // Writes to the data set's field and not to the editor. The open editor has to pick the
        // new value up from there.
        Grid->SelectedField()->SetAsString(QStringLiteral("B999"));
    }
    Q_INVOKABLE void TitleClick(TColumn* column)
    {
        Log.append(QStringLiteral("title:") + column->FieldName());
    }
};

}

TEST(TCustomDBGrid, ShowsTheRowsAndFollowsTheCursor)
{
    TGridFixture f;
    auto* grid = f.Grid<TDBGrid>();
    f.Form.Show();
    // The cast is unchecked: these tests rely on the grid's widget being a QTableView, and reach
    // its model, headers and viewport through it.
    auto* view = static_cast<QTableView*>(grid->Widget());
    ASSERT_EQ(view->model()->rowCount(), 3);
    ASSERT_EQ(view->model()->columnCount(), 3);
    EXPECT_EQ(view->model()->index(1, 1).data().toString(), QStringLiteral("中華電信"));
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CUS001"));
    EXPECT_EQ(view->currentIndex().row(), 0);

    // The data set moves: the grid's current row follows.
    f.Data->Last();
    EXPECT_EQ(view->currentIndex().row(), 2);
    // The user picks a row: the data set's cursor follows.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, 1)).center());
    // RecNo counts from 1 and view rows from 0, so a click in view row 1 gives record 2.
    EXPECT_EQ(f.Data->RecNo(), 2);
    EXPECT_EQ(f.Data->FieldByName(QStringLiteral("CUS001"))->AsString(), QStringLiteral("A002"));
    // The click landed in column 1, so it chose the field as well as the row.
    EXPECT_EQ(grid->SelectedField()->FieldName(), QStringLiteral("CUS002"));
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(f.Data->RecNo(), 3);

    // New and changed rows show.
    f.Data->AppendRecord({ QStringLiteral("A004"), QStringLiteral("新客戶"), QStringLiteral("N") });
    EXPECT_EQ(view->model()->rowCount(), 4);
    // Appending moves the cursor to the new record, and the grid has to follow it to view row 3,
    // the fourth row.
    EXPECT_EQ(view->currentIndex().row(), 3);
    f.Data->Edit();
    f.Data->FieldByName(QStringLiteral("CUS002"))->SetAsString(QStringLiteral("改名"));
    // Checked before Post: the grid shows the value of a record still being edited, not just
    // stored ones.
    EXPECT_EQ(view->model()->index(3, 1).data().toString(), QStringLiteral("改名"));
    f.Data->Post();
    f.Form.Close();
}

TEST(TCustomDBGrid, ColumnsFromFieldsFollowVisibilityAndCustomColumnsAreTheGridsOwn)
{
    TGridFixture f;
    auto* grid = f.Grid<TDBGrid>();
    EXPECT_EQ(grid->Columns()->State(), csDefault);
    EXPECT_EQ(grid->VisibleColumnCount(), 3);
    // While the columns are the default ones they mirror the fields, so hiding a field takes its
    // column away, from 3 to 2.
    f.Data->FieldByName(QStringLiteral("Visible"))->SetVisible(false);
    EXPECT_EQ(grid->VisibleColumnCount(), 2);

    // Adding a column by hand switches the state from csDefault to csCustomized.
    TColumn* c = grid->Columns()->Add();
    EXPECT_EQ(grid->Columns()->State(), csCustomized);
    c->SetFieldName(QStringLiteral("CUS002"));
    c->Title()->SetCaption(QStringLiteral("客戶名稱"));
    c->SetWidth(120);
    // The columns made from the fields stay; the new one comes after them.
    EXPECT_EQ(grid->VisibleColumnCount(), 3);
    // The count is 3 again: CUS001 and CUS002 from the fields plus the added column. CUS002 thus
    // shows twice, and the added column is section 2, the one checked below.
    f.Form.Show();
    auto* view = static_cast<QTableView*>(grid->Widget());
    EXPECT_EQ(view->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("客戶名稱"));
    EXPECT_EQ(view->horizontalHeader()->sectionSize(2), 120);
    EXPECT_TRUE(grid->IsColumnsStored());
    f.Form.Close();
}

TEST(TCustomDBGrid, ColumnsReadFromAFormDescriptionAndOptions)
{
    // Registration has to come before the text is read, because the reader must find the classes
    // the description names.
    RegisterControlsModule();
    RegisterGridModule();
    RegisterDbModule();
    TForm form;
    ReadComponentText(
        QStringLiteral("object F: TForm\n"
                       "  object gdMaster: TDBGrid\n"
                       "    Options = [dgTitles, dgIndicator, dgColLines, dgRowSelect]\n"
                       "    FixedCols = 1\n"
                       "    Columns = <\n"
                       "      item\n        FieldName = 'CUS002'\n        Title.Caption = '名稱'\n "
                       "       Width = 90\n      end>\n"
                       "  end\n"
                       "end\n"),
        &form);
    auto* grid = qobject_cast<TDBGrid*>(form.FindComponent(QStringLiteral("gdMaster")));
    ASSERT_NE(grid, nullptr);
    // Compares the whole set: options the description does not list must be off, even if a new
    // grid starts with them on.
    EXPECT_EQ(grid->Options(), TDBGridOptions(dgTitles | dgIndicator | dgColLines | dgRowSelect));
    EXPECT_EQ(grid->FixedCols(), 1);
    ASSERT_EQ(grid->Columns()->Count(), 1);
    EXPECT_EQ(grid->Columns()->State(), csCustomized);
    EXPECT_EQ(grid->Columns()->Items(0)->Title()->Caption(), QStringLiteral("名稱"));
    EXPECT_EQ(grid->Columns()->Items(0)->Width(), 90);
    // Writing the form out again must include the columns, or a customized grid would lose them on
    // the next save and load.
    const QString text = ComponentToText(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("FieldName = 'CUS002'"))) << text.toStdString();
}

TEST(TwwDBGrid, CellColourEventsSeeThePaintedRowAndTitlesTakeTheirImages)
{
    TGridFixture f;
    auto* grid = f.Grid<TwwDBGrid>();
    TGridLog log;
    log.Grid = grid;
    // The handlers are set before the form shows, and log.Grid before them, because the first
    // paint may already call them.
    grid->FOnCalcCellColors = TMethod(&log, "CalcCellColors");
    grid->FOnCalcTitleImage = TMethod(&log, "TitleImage");
    grid->PaintOptions()->SetAlternatingRowColor(clAqua);
    f.Form.Show();
    auto* view = static_cast<QTableView*>(grid->Widget());
    // Grabbing renders the view, which runs the colour handler for the cells. The checks on
    // log.Painted therefore have to come after it.
    const QImage shot = view->grab().toImage();
    // Every row's value reached the handler while its row was painted.
    EXPECT_TRUE(log.Painted.contains(QStringLiteral("A001")));
    EXPECT_TRUE(log.Painted.contains(QStringLiteral("A002")));
    EXPECT_TRUE(log.Painted.contains(QStringLiteral("A003")));
    // The handler's brush fills the unselected cells of its column; the alternating colour the
    // others of every second row.
    const QRect secondRowFirst
        = view->visualRect(view->model()->index(1, 0)).translated(view->viewport()->pos());
    // visualRect counts from the viewport, but the picture covers the whole view with its headers.
    // Adding the viewport's position turns one into the other.
    const QRect secondRowSecond
        = view->visualRect(view->model()->index(1, 1)).translated(view->viewport()->pos());
    // Samples just inside the cell's corner, clear of the text. Row 1 is used because row 0 is the
    // current row, where the handler may leave the brush alone.
    EXPECT_EQ(
        shot.pixelColor(secondRowFirst.left() + 1, secondRowFirst.top() + 1), ToQColor(clYellow));
    EXPECT_EQ(
        shot.pixelColor(secondRowSecond.right() - 2, secondRowSecond.top() + 1), ToQColor(clAqua));
    // The second argument is the index to start from. The handler turns -1 into 1 for CUS001 and
    // leaves it at -1 for CUS002.
    EXPECT_EQ(grid->TitleImageIndex(grid->VisibleColumn(0), -1), 1);
    EXPECT_EQ(grid->TitleImageIndex(grid->VisibleColumn(1), -1), -1);
    f.Form.Close();
}

TEST(TwwDBGrid, TheAlternatingColourFillsTheRegionsItIsGiven)
{
    // Pairs a choice of regions with the colours expected in the second row. With arrFixedColumns
    // alone, the indicator turns aqua and the data cell stays white.
    const struct {
        TwwAlternatingRowRegions Regions;
        TColor SecondIndicator;
        TColor SecondCell;
    } cases[] = {
        { arrDataColumns, clSilver, clAqua },
        { arrFixedColumns, clAqua, clWhite },
        { arrFixedColumns | arrDataColumns, clAqua, clAqua },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Regions));
        TGridFixture f;
        auto* grid = f.Grid<TwwDBGrid>();
        // Adds the indicator to the options already set. It is drawn as the view's vertical
        // header, which is sampled below as the fixed column.
        grid->SetOptions(grid->Options() | dgIndicator);
        grid->SetFixedColor(clSilver);
        grid->SetColor(clWhite);
        grid->PaintOptions()->SetAlternatingRowColor(clAqua);
        grid->PaintOptions()->SetAlternatingRowRegions(c.Regions);
        f.Form.Show();
        auto* view = static_cast<QTableView*>(grid->Widget());
        const QImage shot = view->grab().toImage();
        QHeaderView* indicator = view->verticalHeader();
        // Finds the indicator's colour for a row counted from 0. The section position is relative
        // to the header, so the header's own corner in the view is added. The point lies at half
        // the width and 3 pixels below the row's top.
        const auto indicatorOf = [&](int row) {
            const QPoint at = indicator->geometry().topLeft()
                + QPoint(indicator->width() / 2, indicator->sectionViewportPosition(row) + 3);
            return shot.pixelColor(at);
        };
        const QRect secondCell
            = view->visualRect(view->model()->index(1, 1)).translated(view->viewport()->pos());
        // The first row keeps the fixed colour; the second takes the region's colours.
        EXPECT_EQ(indicatorOf(1), ToQColor(c.SecondIndicator));
        // Index 2 is the third row, which must be back to the fixed colour whatever the regions,
        // so the colour really alternates.
        EXPECT_EQ(indicatorOf(2), ToQColor(clSilver));
        EXPECT_EQ(
            shot.pixelColor(secondCell.right() - 2, secondCell.top() + 2), ToQColor(c.SecondCell));
        f.Form.Close();
    }
}

TEST(TwwDBGrid, SelectedListsTheColumnsAndWidthChangesReachTheFields)
{
    TGridFixture f;
    auto* grid = f.Grid<TwwDBGrid>();
    // An entry holds the field name, the width in characters and the title, parted by tabs. The
    // order of the entries is the order of the columns, so CUS002 comes first here.
    grid->Selected()->Add(QStringLiteral("CUS002\t20\t客戶~名稱"));
    grid->Selected()->Add(QStringLiteral("CUS001\t8\t代號"));
    // Once the list has entries, fields missing from it have no column: Visible drops out and two
    // remain.
    ASSERT_EQ(grid->VisibleColumnCount(), 2);
    EXPECT_EQ(grid->Fields(0)->FieldName(), QStringLiteral("CUS002"));
    EXPECT_EQ(grid->VisibleColumn(1)->Title()->Caption(), QStringLiteral("代號"));
    TGridLog log;
    grid->FOnColWidthChanged = TMethod(&log, "WidthChanged");
    grid->FOnTitleClick = TMethod(&log, "TitleClick");
    f.Form.Show();
    auto* view = static_cast<QTableView*>(grid->Widget());
    // Resizes to the pixels of 12 characters. The grid converts them back and stores 12 as the
    // field's DisplayWidth, so both conversions must agree.
    view->horizontalHeader()->resizeSection(1, TCustomDBGrid::CharsToPixels(grid->Font(), 12));
    EXPECT_EQ(f.Data->FieldByName(QStringLiteral("CUS001"))->DisplayWidth(), 12);
    // Counted with the indicator column.
    EXPECT_EQ(log.Log, QStringList({ QStringLiteral("width:2") }));
    // A small square at the section's left end keeps the click well away from the right edge,
    // where a press would start a resize instead.
    const QRect title = QRect(view->horizontalHeader()->sectionViewportPosition(0), 0, 10, 10);
    QTest::mouseClick(view->horizontalHeader()->viewport(), Qt::LeftButton, {}, title.center());
    EXPECT_EQ(log.Log.last(), QStringLiteral("title:CUS002"));
    f.Form.Close();
}

TEST(TwwDBGrid, CheckBoxCellsToggleTheirFieldsValue)
{
    TGridFixture f;
    auto* grid = f.Grid<TwwDBGrid>();
    // The entry names the field, the control, the value for checked and the value for unchecked,
    // parted by semicolons.
    grid->ControlType()->Add(QStringLiteral("Visible;CheckBox;Y;N"));
    f.Form.Show();
    auto* view = static_cast<QTableView*>(grid->Widget());
    QString on, off;
    ASSERT_TRUE(grid->IsCheckBoxColumn(grid->VisibleColumn(2), &on, &off));
    EXPECT_EQ(on, QStringLiteral("Y"));
    // Row 1 holds "N" while the cursor is on row 0. This one click has to move the cursor there
    // and turn the value into "Y".
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
        view->visualRect(view->model()->index(1, 2)).center());
    EXPECT_EQ(f.Data->RecNo(), 2);
    EXPECT_EQ(f.Data->FieldByName(QStringLiteral("Visible"))->AsString(), QStringLiteral("Y"));
    // The toggle leaves the record in edit state, so the test posts it before checking that the
    // stored value shows.
    f.Data->Post();
    EXPECT_EQ(view->model()->index(1, 2).data().toString(), QStringLiteral("Y"));
    f.Form.Close();
}

// A column sized for N characters shows N digits and N average letters whole, in any font, both
// from the field's display width and from the in-house grid's column list; widths read back to
// the same count of characters.
TEST(TwwDBGrid, ColumnsSizedInCharactersShowThatManyDigitsWhole)
{
    struct Case {
        const char* name;
        const char* family;
        int size;
    };
    // A family that is not installed is replaced by another font. The test still holds, as it
    // measures with the metrics of the font actually in use.
    const Case cases[] = { { "sans 9", "Sans Serif", 9 }, { "serif 12", "Serif", 12 },
        { "mono 10", "Monospace", 10 }, { "cjk 9", "Noto Sans CJK TC", 9 } };
    for (const Case& c : cases) {
        TGridFixture f;
        // The width of 8 is given twice: here for the plain grid, whose columns come from the
        // fields, and in the Selected entry for the other grid.
        f.Data->FieldByName(QStringLiteral("CUS001"))->SetDisplayWidth(8);
        auto* grid = f.Grid<TwwDBGrid>();
        grid->Font()->SetName(QString::fromLatin1(c.family));
        grid->Font()->SetSize(c.size);
        grid->Selected()->Add(QStringLiteral("CUS001\t8\t日期"));
        const QFontMetrics fm(grid->Font()->ToQFont());
        const int averageLetters = 8 * fm.averageCharWidth();
        // Takes the wider of eight digits and eight average letters, since which of them is wider
        // depends on the font.
        const int widest = qMax(fm.horizontalAdvance(QStringLiteral("20240901")), averageLetters);
        auto* plain = f.Grid<TDBGrid>();
        plain->SetFont(grid->Font());
        TColumn* fromField = plain->Columns()->Items(0);
        TColumn* fromList = grid->VisibleColumn(0);
        ASSERT_TRUE(fromField && fromList) << c.name;
        // The text is drawn two pixels in from each side, and the column's line takes one.
        EXPECT_GE(fromField->Width() - 5, widest) << c.name;
        EXPECT_GE(fromList->Width() - 5, widest) << c.name;
        // Converting to pixels and back must give 8 again. Otherwise a column's width would drift
        // each time it is read back and stored.
        EXPECT_EQ(TCustomDBGrid::PixelsToChars(grid->Font(), fromList->Width()), 8) << c.name;
        f.Form.Show();
        auto* view = static_cast<QTableView*>(plain->Widget());
        EXPECT_EQ(view->model()->index(0, 0).data().toString(), QStringLiteral("A001"));
        // Checks the cell as laid out on the shown form, after the column's own Width was checked
        // above.
        const QRect cell = plain->CellRect(0, 0);
        EXPECT_GE(cell.width() - 5, widest) << c.name;
        f.Form.Close();
    }
}

// The title row has room for TitleLines lines and for captions with line breaks; a two-line
// caption is drawn on both lines.
TEST(TwwDBGrid, TitlesShowOnAsManyLinesAsTitleLinesOrTheirBreaks)
{
    struct Case {
        const char* name;
        int titleLines;
        const char* caption;
        // The lines the title must have room for: the larger of titleLines and the caption's own
        // lines, and at least 1. A two-line caption with TitleLines 2 gives 2, not 3, and
        // TitleLines 0 gives 1.
        int lines;
    };
    const Case cases[] = { { "one line", 1, "代號", 1 }, { "two title lines", 2, "代號", 2 },
        { "line break", 1, "客戶\n名稱", 2 }, { "break within two lines", 2, "客戶\n名稱", 2 },
        { "no less than one", 0, "代號", 1 } };
    for (const Case& c : cases) {
        TGridFixture f;
        auto* grid = f.Grid<TwwDBGrid>();
        grid->Selected()->Add(QStringLiteral("CUS001\t10"));
        grid->VisibleColumn(0)->Title()->SetCaption(QString::fromUtf8(c.caption));
        // Set by name through Qt's property system. A misspelt name would not fail here but merely
        // add a dynamic property without effect.
        grid->setProperty("TitleLines", c.titleLines);
        f.Form.Show();
        auto* header = static_cast<QTableView*>(grid->Widget())->horizontalHeader();
        const int line = QFontMetrics(grid->TitleFont()->ToQFont()).lineSpacing();
        // The first line is covered by the default row height, and each further line adds one line
        // spacing of the title font. A one-line title is thus as high as a data row.
        EXPECT_EQ(header->height(), grid->DefaultRowHeight() + (c.lines - 1) * line) << c.name;
        if (QString::fromUtf8(c.caption).contains(u'\n')) {
            // Ink of the caption in the upper and the lower half of the title.
            const QImage image = header->grab().toImage();
            // Takes the background colour from near the top edge, above the text, as the reference
            // for finding ink.
            const QColor face = image.pixelColor(header->sectionSize(0) / 2, 3);
            // Reports whether a pixel in the given band is more than 80 grey levels darker than
            // the background. The 3 pixels left out at both sides keep the section's border from
            // counting as ink.
            auto inked = [&](int top, int bottom) {
                for (int y = top; y < bottom; ++y)
                    for (int x = 3; x < header->sectionSize(0) - 3; ++x)
                        if (qGray(image.pixel(x, y)) < qGray(face.rgb()) - 80)
                            return true;
                return false;
            };
            EXPECT_TRUE(inked(2, header->height() / 2)) << c.name;
            EXPECT_TRUE(inked(header->height() / 2, header->height() - 2)) << c.name;
        }
        f.Form.Close();
    }
}

// A column with an ellipsis button shows it in its cell's editor; pressing it fires
// OnEditButtonClick, and the value the handler set stays when the editor closes. Columns without
// the button have none.
TEST(TwwDBGrid, TheEllipsisButtonOfAnEditedCellFiresOnEditButtonClick)
{
    TGridFixture f;
    auto* grid = f.Grid<TwwDBGrid>();
    grid->Selected()->Add(QStringLiteral("CUS001\t10"));
    grid->Selected()->Add(QStringLiteral("CUS002\t20"));
    grid->VisibleColumn(0)->SetButtonStyle(cbsEllipsis);
    TGridLog log;
    log.Grid = grid;
    grid->FOnEditButtonClick = TMethod(&log, "EditButton");
    f.Form.Show();
    auto* view = static_cast<QTableView*>(grid->Widget());
    struct Case {
        int column;
        bool button;
    };
    // The column without a button goes first and is left with Escape, so the log is still empty
    // when the button is pressed and can be compared as a whole.
    for (const Case c : { Case { 1, false }, Case { 0, true } }) {
        const QModelIndex cell = view->model()->index(1, c.column);
        // Makes the cell current before editing it, because the handler reads and sets the grid's
        // SelectedField.
        view->setCurrentIndex(cell);
        view->edit(cell);
        // The editor is looked up by its cell first, then as a line edit inside the viewport.
        QWidget* editor = view->indexWidget(cell);
        if (!editor)
            editor = view->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor) << c.column;
        auto* button = editor->findChild<QToolButton*>(QStringLiteral("EditButton"));
        EXPECT_EQ(button != nullptr, c.button) << c.column;
        if (!button) {
            QTest::keyClick(editor, Qt::Key_Escape);
            continue;
        }
        EXPECT_TRUE(button->isVisible());
        EXPECT_GT(button->width(), 0);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(log.Log, QStringList({ QStringLiteral("button:CUS001") }));
        // The handler changed the field while the editor was open, and the editor must show that
        // value already.
        EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), QStringLiteral("B999"));
        // Return closes the editor and commits its text. Had it kept the old "A002", that would
        // now overwrite the handler's "B999".
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(
            f.Data->FieldByName(QStringLiteral("CUS001"))->AsString(), QStringLiteral("B999"));
    }
    f.Form.Close();
}

#include "TCustomDBGridTest.moc"
