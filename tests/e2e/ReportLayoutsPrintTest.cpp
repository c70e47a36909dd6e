// Report layouts of several writers, fed rows for the fields their controls print, generate pages
// on which no text is drawn over another except where the layout itself puts two controls on
// one another.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRTextLayout.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/e2e/ReportLayoutCases.h"
#include "tests/support/TestPaths.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <map>

namespace {

using TestPaths::TFixtures;

// Parses the layout with the code page its file name calls for. A file that can't be opened is
// recorded as a failure without stopping here, since the function has to return a block.
TTextBlock ParseLayout(const TLayoutCase& c)
{
    const QString name = QString::fromUtf8(c.File);
    QFile file(TestPaths::FixtureIn(c.From, QStringLiteral("dfm/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << c.File;
    const char* codePage = name.contains(QLatin1String("gbk")) ? "GBK"
        : name.contains(QLatin1String("cyrillic"))             ? "CP1251"
                                                               : nullptr;
    return TComponentTextParser::ParseBytes(file.readAll(), codePage);
}

// The first TQuickRep in depth-first order, or null. It points into the given tree, so the tree
// must outlive its use.
TTextBlock* FindReportBlock(TTextBlock& block)
{
    if (block.ClassName == QLatin1String("TQuickRep"))
        return &block;
    for (TTextBlock& child : block.Children)
        if (TTextBlock* found = FindReportBlock(child))
            return found;
    return nullptr;
}

// The handlers the events name belong to the programs the files come from.
void DropEvents(TTextBlock& block)
{
    // Any property whose path begins with "On" goes, so no list of such events is kept; the events
    // without that prefix are named one by one.
    block.Properties.removeIf([](const TTextProperty& p) {
        return p.Path.startsWith(QLatin1String("On")) || p.Path == QLatin1String("BeforePrint")
            || p.Path == QLatin1String("AfterPrint") || p.Path == QLatin1String("AfterPreview");
    });
    for (TTextBlock& child : block.Children)
        DropEvents(child);
}

// The data sets the layout's components name, each with the fields its controls print.
struct TDataNeeds {
    // The list may be empty: a report or band can name a data set without printing a field of it.
    std::map<QString, QStringList> Fields; // data set name -> field names
    std::map<QString, QString> DataSetOf; // component name -> data set name
};

// Gathers the data sets from the parsed text, before any component exists. A report with DataSet =
// Module.Table adds Table with no fields; a text below it with DataSet = Table and DataField =
// 'NAME' then adds NAME to the same entry.
void CollectNeeds(const TTextBlock& block, TDataNeeds& needs)
{
    const TTextProperty* dataSet = block.FindProperty(u"DataSet");
    // Only a reference to a component counts; blocks without one are passed over, but their
    // children are still searched.
    if (dataSet && dataSet->Value.Kind == TTextValueKind::Identifier) {
        // "Module.Table" names a data set of another module; the last part names it here.
        const QString name = dataSet->Value.Text.section(QLatin1Char('.'), -1);
        needs.DataSetOf[block.Name] = name;
        QStringList& fields = needs.Fields[name];
        // Two controls may print the same field, which must become one column only.
        if (const TTextProperty* field = block.FindProperty(u"DataField");
            field && !field->Value.Text.isEmpty() && !fields.contains(field->Value.Text))
            fields << field->Value.Text;
    }
    for (const TTextBlock& child : block.Children)
        CollectNeeds(child, needs);
}

// Looks in the root and then, depth first, below each component it lists; null when the name is
// nowhere.
TComponent* FindNamed(TComponent* root, const QString& name)
{
    if (TComponent* c = root->FindComponent(name))
        return c;
    for (TComponent* c : root->ComponentList())
        if (TComponent* found = FindNamed(c, name))
            return found;
    return nullptr;
}

// Rows whose texts are as long as real names and numbers get, some longer than their controls.
QList<QStringList> RowsFor(const QStringList& fields)
{
    const QStringList samples = { QStringLiteral("台北市信義區松高路十一號十二樓之三"),
        QStringLiteral("12345.67"), QStringLiteral("王小明"), QStringLiteral("2024/05/17"),
        QStringLiteral("Room 1208 deluxe twin") };
    QList<QStringList> rows;
    for (int r = 0; r < 4; ++r) {
        QStringList row;
        // The samples shift by one per row and per field, so that neighbouring columns differ and
        // each column gets both long and short texts. The first field takes samples 0, 1, 2, 3
        // down the rows, the second 1, 2, 3, 4.
        for (int f = 0; f < fields.size(); ++f)
            row << samples.at((r + f) % samples.size());
        rows << row;
    }
    return rows;
}

// Where a text item's glyphs leave ink on the page: the item painted alone at one dot per page
// unit, held to the item when it is clipped.
QRectF InkBox(const TQRPageStore& store, const TPageItem& item)
{
    const TQRTextLayout& layout = store.Layout(item);
    QRectF extent;
    for (const QGlyphRun& run : layout.Glyphs)
        extent |= run.boundingRect();
    // A line may run in either direction; normalized gives its box a positive size before it is
    // joined.
    for (const QLineF& line : layout.Decorations)
        extent |= QRectF(line.p1(), line.p2()).normalized();
    // Nothing to draw gives an empty box, which overlaps no other.
    if (extent.isEmpty())
        return QRectF();
    // Room for ink outside the computed boxes, such as half the width of a decoration line.
    extent.adjust(-20, -20, 20, 20);
    // toSize rounds, so a width of 100.4 would become 100 and cut the last column; the extra dot
    // prevents that.
    QImage image(extent.size().toSize() + QSize(1, 1), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        // Moves the extent's corner to pixel (0, 0), as glyphs may lie at negative coordinates.
        painter.translate(-extent.topLeft());
        painter.setPen(Qt::black);
        for (const QGlyphRun& run : layout.Glyphs)
            painter.drawGlyphRun(QPointF(0, 0), run);
        QPen pen(Qt::black);
        pen.setWidthF(layout.DecorationWidth);
        painter.setPen(pen);
        for (const QLineF& line : layout.Decorations)
            painter.drawLine(line);
    }
    QRect ink;
    // A pixel counts as ink when it is darker than middle grey, so the faint edges of smoothed
    // glyphs don't widen the box.
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            if (line[x] < 128)
                ink |= QRect(x, y, 1, 1);
    }
    if (ink.isEmpty())
        return QRectF();
    // Back from pixels to the page: with the extent starting at -20 and the item at 100, pixel
    // column 25 lies at 25 - 20 + 100 = 105.
    QRectF box = QRectF(ink).translated(extent.topLeft() + item.Rect.topLeft());
    // Ink outside a clipped item never reaches the page, so it must not count against a neighbour.
    if (item.Has(PageItemFlag::Clip))
        box &= item.Rect;
    return box;
}

std::string Describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

// Two boxes that share more than a sliver (page units).
bool Overlap(const QRectF& a, const QRectF& b)
{
    // More than one unit must be shared both ways. Boxes from 0 to 10 and from 9 to 19 share a
    // width of 1 and pass as neighbours; starting the second at 8 makes them overlap. An empty box
    // never does.
    const QRectF common = a & b;
    return common.width() > 1 && common.height() > 1;
}

class ReportLayoutsPrint : public ::testing::TestWithParam<TLayoutCase> {
protected:
    // The reader needs the report classes registered before it meets their names in a layout.
    void SetUp() override { RegisterReportModule(); }
};

}

// The layout's text tells which data sets are needed; after loading, those are made up, bound by
// component name and printed into the page store. Then every pair of texts on a page is compared
// by the ink it leaves and not by its control's bounds, because a text longer than its control can
// run into the next one.
TEST_P(ReportLayoutsPrint, NoTextIsDrawnOverAnotherWhereTheirControlsDoNotOverlap)
{
    REQUIRE_FIXTURES(GetParam().From);
    TTextBlock root = ParseLayout(GetParam());
    TTextBlock* block = FindReportBlock(root);
    ASSERT_TRUE(block);
    DropEvents(*block);
    TDataNeeds needs;
    CollectNeeds(*block, needs);

    TForm owner;
    TReader reader;
    reader.SetLookupRoot(&owner);
    auto* report = qobject_cast<TQuickRep*>(reader.ReadComponent(*block, &owner));
    ASSERT_TRUE(report);
    report->SetShowProgress(false);

    std::map<QString, TADODataSet*> dataSets;
    for (const auto& [name, fields] : needs.Fields) {
        // A data set no control prints from still needs a column to hold rows, or the bands it
        // drives would have nothing to repeat over.
        const QStringList columns
            = fields.isEmpty() ? QStringList { QStringLiteral("ID") } : fields;
        dataSets[name] = ReportTest::MakeDataSet(
            &owner, name + QStringLiteral("Rows"), columns, RowsFor(columns));
    }
    int printing = 0;
    // The layout's references to data sets can't be resolved by the reader, as those belong to
    // other modules, so each component is bound here by its class. Components of other classes are
    // left unbound.
    for (const auto& [component, dataSet] : needs.DataSetOf) {
        TADODataSet* data = dataSets[dataSet];
        if (component == block->Name) {
            report->SetDataSet(data);
        } else if (auto* sub = qobject_cast<TQRSubDetail*>(FindNamed(&owner, component))) {
            sub->SetDataSet(data);
        } else if (auto* text = qobject_cast<TQRDBText*>(FindNamed(&owner, component))) {
            text->SetDataSet(data);
            ++printing;
        }
    }

    try {
        // Generates the pages into the printer's store, which the checks below read.
        report->Prepare();
    } catch (const Exception& e) {
        FAIL() << qPrintable(e.Message());
    }
    const TQRPageStore& store = *report->QRPrinter()->Pages();
    ASSERT_GT(store.PageCount(), 0);
    int texts = 0;
    for (int page = 0; page < store.PageCount(); ++page) {
        QList<const TPageItem*> items;
        QList<QRectF> inks;
        for (const TPageItem& item : store.Page(page).Items)
            if (item.Kind == TPageItemKind::Text && !store.ItemText(item).trimmed().isEmpty()) {
                // The pointers refer to items inside the store, which must not change while they
                // are compared. Both lists grow together, so one index serves an item and its ink.
                items << &item;
                inks << InkBox(store, item);
            }
        texts += int(items.size());
        // Each pair is taken once: three texts give 0-1, 0-2 and 1-2.
        for (int i = 0; i < items.size(); ++i)
            for (int j = i + 1; j < items.size(); ++j) {
                const TPageItem& a = *items[i];
                const TPageItem& b = *items[j];
                if (Overlap(a.Rect, b.Rect))
                    continue; // the layout puts these controls on one another
                EXPECT_FALSE(Overlap(inks[i], inks[j]))
                    << "page " << page + 1 << ": \"" << qPrintable(store.ItemText(a)) << "\" at "
                    << Describe(a.Rect) << " drawn in " << Describe(inks[i]) << " and \""
                    << qPrintable(store.ItemText(b)) << "\" at " << Describe(b.Rect) << " drawn in "
                    << Describe(inks[j]);
            }
    }
    // Without a single text the loops above would pass having compared nothing.
    EXPECT_GT(texts, 0);
    // A layout that names no data set is exempt; any other must have had at least one data text
    // bound to rows.
    if (!needs.Fields.empty()) {
        EXPECT_GT(printing, 0) << "the layout's data texts print rows";
    }
}

INSTANTIATE_TEST_SUITE_P(Own, ReportLayoutsPrint, ::testing::ValuesIn(OwnReportLayouts),
    TestPaths::CaseName<TLayoutCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ReportLayoutsPrint,
    ::testing::ValuesIn(ThirdPartyReportLayouts), TestPaths::CaseName<TLayoutCase>);
