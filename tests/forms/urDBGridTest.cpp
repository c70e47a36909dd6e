// TurDBGrid: colours of cells and titles, sort markers of the ordering field, check-box cells.
#include "forms/urDBGrid.h"

#include "data/urADODataSet.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/grid/TColumn.h"
#include "tests/forms/FakeHost.h"

#include <gtest/gtest.h>

namespace {

// Two rows of fields A and B behind a grid. Each colour role gets a colour of its own, so the
// colour a test reads back tells which rule set it. The rows come before the source and the grid,
// so they outlive both on destruction.
struct TGridOnRows {
    TGridOnRows()
    {
        Rows.LoadFromXML(AdoRowset({ QStringLiteral("A"), QStringLiteral("B") },
            { { QStringLiteral("1"), QStringLiteral("x") },
                { QStringLiteral("2"), QStringLiteral("y") } }));
        Source.SetDataSet(&Rows);
        Grid.SetDataSource(&Source);
        Grid.Colors()->IndexField = clYellow;
        Grid.Colors()->FixField = clGray;
        Grid.Colors()->Title = clNavy;
        Grid.Colors()->ReadOnlyField = clMaroon;
    }
    TField* Field(const char* name) { return Rows.FieldByName(QLatin1String(name)); }
    // TitleImageIndex changes the index only for the ordering field, so a proposed 7 that comes
    // back as 7 means the title has no marker.
    int TitleImage(const char* name, int proposed = -1)
    {
        int index = proposed;
        Grid.TitleImageIndex(Field(name), index);
        return index;
    }
    // The brush starts white, so a white answer means that no rule changed the cell's colour. What
    // happens to the font is not looked at.
    TColor CellBrush(const char* name, TGridDrawState state = {}, bool highlight = false)
    {
        TBrush brush;
        TFont font;
        brush.SetColor(clWhite);
        Grid.ApplyCellColors(Field(name), state, highlight, &brush, &font);
        return brush.Color();
    }
    TurADODataSet Rows;
    TDataSource Source;
    TurDBGrid Grid;
};

}

// Image 0 stands for descending and 1 for ascending, which is also taken when no direction is
// given. With "A DESC, B" field A gets 0 and B keeps 7, as later fields are not marked; names
// match in either case.
TEST(TurDBGrid, SortTextMarksItsFirstField)
{
    const struct {
        const char* Sort;
        int ImageA;
        int ImageB;
    } cases[] = {
        { "A DESC, B", 0, 7 },
        { "A", 1, 7 },
        { "a asc", 1, 7 },
        { "B desc", 7, 0 },
        { "", 7, 7 },
    };
    for (const auto& c : cases) {
        TGridOnRows g;
        g.Rows.SetSort(QLatin1String(c.Sort));
        EXPECT_EQ(g.TitleImage("A", 7), c.ImageA) << c.Sort;
        EXPECT_EQ(g.TitleImage("B", 7), c.ImageB) << c.Sort;
        // The cells' colour follows the same field as the marker: yellow where the image changed,
        // the brush's white elsewhere.
        EXPECT_EQ(g.CellBrush("A"), c.ImageA != 7 ? clYellow : clWhite) << c.Sort;
    }
}

TEST(TurDBGrid, ClientDataSetIndexMarksItsFirstField)
{
    TClientDataSet rows;
    rows.FieldDefs()->Add(QStringLiteral("A"), ftString, 10);
    rows.FieldDefs()->Add(QStringLiteral("B"), ftString, 10);
    rows.CreateDataSet();
    rows.IndexDefs()->Add(QStringLiteral("byB"), QStringLiteral("B"), TIndexOptions(ixDescending));
    TDataSource source;
    source.SetDataSet(&rows);
    TurDBGrid grid;
    grid.SetDataSource(&source);
    // Index field names are parted by semicolons and carry no direction here, so A is the ordering
    // field and gets image 1.
    rows.SetIndexFieldNames(QStringLiteral("A;B"));
    EXPECT_EQ(grid.OrderingFieldName(), QStringLiteral("A"));
    int index = -1;
    grid.TitleImageIndex(rows.FieldByName(QStringLiteral("A")), index);
    EXPECT_EQ(index, 1);
    rows.SetIndexFieldNames(QString());
    rows.SetIndexName(QStringLiteral("byB"));
    EXPECT_EQ(grid.OrderingFieldName(), QStringLiteral("byB"));
}

TEST(TurDBGrid, FixedCellsAndTitles)
{
    TGridOnRows g;
    EXPECT_EQ(g.CellBrush("B", TGridDrawState(gdFixed)), clGray);
    g.Rows.SetSort(QStringLiteral("B"));
    // The ordering field's colour wins over the fixed colour, unless the cell is highlighted.
    EXPECT_EQ(g.CellBrush("B", TGridDrawState(gdFixed)), clYellow);
    // Highlighting switches off the ordering colour alone; the cell falls back to the fixed
    // colour.
    EXPECT_EQ(g.CellBrush("B", TGridDrawState(gdFixed), true), clGray);

    TBrush brush;
    g.Field("A")->SetReadOnly(false);
    g.Grid.ApplyTitleColors(&brush, QStringLiteral("A"));
    EXPECT_EQ(brush.Color(), clNavy);
    g.Field("B")->SetReadOnly(true);
    g.Grid.ApplyTitleColors(&brush, QStringLiteral("B"));
    EXPECT_EQ(brush.Color(), clMaroon);
}

TEST(TurDBGrid, OwnsItsPicturesAndKeepsItsColumnListOutOfDescriptions)
{
    TurDBGrid grid;
    EXPECT_EQ(grid.TitleImageList(), grid.SortImages());
    ASSERT_EQ(grid.SortImages()->Count(), 2);
    EXPECT_EQ(grid.SortImages()->Width(), 16);
    EXPECT_EQ(grid.SortImages()->BkColor(), clBlack);
    // Image 0 points up: its top row of triangle is narrower than its bottom row.
    auto opaque = [](const QImage& image, int y) {
        // Counts the pixels of one row that are not fully transparent, which is the triangle's
        // width there.
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
        return n;
    };
    const QImage up = grid.SortImages()->Image(0);
    const QImage down = grid.SortImages()->Image(1);
    EXPECT_LT(opaque(up, 4), opaque(up, 10));
    EXPECT_GT(opaque(down, 4), opaque(down, 10));
    EXPECT_EQ(grid.CheckedImage()->Width(), 19);

    TurGridColors fresh;
    EXPECT_EQ(fresh.Title, clBlack);
    grid.SetName(QStringLiteral("gdData"));
    // An entry is added so that the list would show in the text if it were streamed.
    grid.Selected()->Add(QStringLiteral("A\t10\tA"));
    // White differs from the black of a fresh TurGridColors and still stays out of the text below,
    // while the red IndexField is written.
    grid.Colors()->Title = clWhite;
    grid.Colors()->IndexField = clRed;
    const QString text = ComponentToText(&grid);
    EXPECT_FALSE(text.contains(QStringLiteral("Selected"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Colors.IndexField = clRed"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Colors.Title")));
}

TEST(TurDBGrid, CheckBoxCellsAreCentredPictures)
{
    TurDBGrid grid;
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Qt::black);
    grid.Canvas()->SetImage(&image);
    grid.Canvas()->Brush()->SetColor(clWhite);
    // The cell is 41 x 20 and the picture 19 x 14, so (41 - 19) / 2 = 11 and (20 - 14) / 2 = 3
    // centre it; the picture then stands 2 further right and 1 lower.
    grid.DrawCheckBox(QRect(10, 5, 41, 20), true);
    grid.Canvas()->Flush();
    // The canvas has to let go of the image, which is destroyed before the grid.
    grid.Canvas()->SetImage(nullptr);
    // The cell is filled with the brush; the 19 x 14 picture stands at (10 + 11 + 2, 5 + 3 + 1).
    EXPECT_EQ(QColor(image.pixel(10, 5)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
    // The box's top-left corner is gray, its inside white with a black tick.
    EXPECT_EQ(QColor(image.pixel(23, 9)), QColor(128, 128, 128));
    EXPECT_EQ(QColor(image.pixel(22, 9)), QColor(Qt::white));
}
