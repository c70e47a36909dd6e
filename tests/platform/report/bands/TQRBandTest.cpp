// The order bands print in: title, column header, groups with their footers, detail rows with
// their sub-details, summary; expressions adding up the rows; exports and printing of the pages.
#include "tests/support/report/ReportTestSupport.h"

#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRGroup.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRTextExportFilter.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRExpr.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRSysData.h"
#include "platform/report/printer/TQRPreviewWindow.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/report/printer/TQRProgressForm.h"

#include <QApplication>

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace QuickRpt;

namespace {

// A complete report over two data sets, built in the constructor so that each test only has to
// prepare, export, print or preview it. The form is the owner of the parts made here.
struct TOrdersReport {
    TForm Form;
    TQuickRep* Report;
    TADODataSet* Orders;
    TADODataSet* Items;

    // Places a control at the given left position, with the other measures equal for all.
    // Automatic sizing is switched off so that the text does not change the size just set.
    template <class T> T* Put(TWinControl* band, double left)
    {
        auto* c = new T(&Form);
        c->SetParent(band);
        c->Size()->SetValues({ 50, left, 5, 300 });
        c->SetAutoSize(false);
        return c;
    }
    // For bands that the test creates itself, such as the group and the sub-detail, and that
    // CreateBand therefore has not placed on the report.
    TQRCustomBand* Band(TQRCustomBand* band, double height)
    {
        band->SetParent(Report);
        band->Size()->SetHeightValue(height);
        return band;
    }

    TOrdersReport()
    {
        // Rows of one customer stand together, as the group starts anew whenever CUSTOMER changes:
        // A has 10 and 20, B has 5.
        Orders = ReportTest::MakeDataSet(&Form, QStringLiteral("Orders"),
            { QStringLiteral("CUSTOMER"), QStringLiteral("AMOUNT") },
            { { QStringLiteral("A"), QStringLiteral("10") },
                { QStringLiteral("A"), QStringLiteral("20") },
                { QStringLiteral("B"), QStringLiteral("5") } });
        // Nothing links the items to an order, so both are printed again under each detail row.
        Items = ReportTest::MakeDataSet(&Form, QStringLiteral("Items"), { QStringLiteral("ITEM") },
            { { QStringLiteral("itemA") }, { QStringLiteral("itemB") } });
        Report = new TQuickRep(&Form);
        Report->SetParent(&Form);
        Report->SetDataSet(Orders);
        Put<TQRLabel>(Report->CreateBand(rbTitle), 0)->SetCaption(QStringLiteral("Title"));
        Put<TQRLabel>(Report->CreateBand(rbColumnHeader), 0)->SetCaption(QStringLiteral("Col"));

        auto* group = static_cast<TQRGroup*>(Band(new TQRGroup(&Form), 60));
        group->SetExpression(QStringLiteral("CUSTOMER"));
        Put<TQRDBText>(group, 0)->SetDataField(QStringLiteral("CUSTOMER"));
        TQRBand* groupFooter = Report->CreateBand(rbGroupFooter);
        // Ties the footer to this group, so it prints when the customer changes and after the last
        // row.
        group->SetFooterBand(groupFooter);
        auto* groupSum = Put<TQRExpr>(groupFooter, 0);
        groupSum->SetExpression(QStringLiteral("SUM(AMOUNT)"));
        // Clears the sum after each footer. Without it the footer for B would show 35, carrying on
        // from the 30 of A, instead of 5.
        groupSum->SetResetAfterPrint(true);

        auto* detail = Report->CreateBand(rbDetail);
        auto* amount = Put<TQRDBText>(detail, 0);
        amount->SetDataSet(Orders);
        amount->SetDataField(QStringLiteral("AMOUNT"));
        // The larger left position puts the row number after the amount in reading order, which
        // the expected list relies on.
        Put<TQRSysData>(detail, 1000)->SetData(qrsDetailNo);

        auto* sub = static_cast<TQRSubDetail*>(Band(new TQRSubDetail(&Form), 60));
        sub->SetDataSet(Items);
        auto* item = Put<TQRDBText>(sub, 400);
        item->SetDataSet(Items);
        item->SetDataField(QStringLiteral("ITEM"));

        TQRBand* summary = Report->CreateBand(rbSummary);
        Put<TQRExpr>(summary, 0)->SetExpression(QStringLiteral("'count ' + COUNT"));
        // This sum is not reset, so it runs over all rows: 10 + 20 + 5 = 35.
        Put<TQRExpr>(summary, 1000)->SetExpression(QStringLiteral("'sum ' + SUM(AMOUNT)"));
    }
};

// Sorts the texts of a page by top edge and then by left edge. Tops are compared exactly, which
// works because Put gives the controls on a band the same offset. Texts at the same place keep the
// order in which they were stored.
QStringList TextsInReadingOrder(const TQRPageStore& store, int page)
{
    QList<ReportTest::TPageText> texts = ReportTest::PageTexts(store, page);
    std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) {
        return a.Rect.top() != b.Rect.top() ? a.Rect.top() < b.Rect.top()
                                            : a.Rect.left() < b.Rect.left();
    });
    QStringList list;
    for (const auto& t : texts)
        list.append(t.Text);
    return list;
}

}

TEST(TQRBands, GroupsDetailsSubDetailsAndSummaryPrintInOrder)
{
    TOrdersReport r;
    r.Report->Prepare();
    const TQRPageStore& store = *r.Report->QRPrinter()->Pages();
    ASSERT_EQ(store.PageCount(), 1);
    // The list is compared as a whole, so an extra or missing text fails too. The row numbers 1, 2
    // and 3 run on across the groups, while the footers 30 and 5 start again for each customer.
    const QStringList expected = {
        QStringLiteral("Title"),
        QStringLiteral("Col"),
        QStringLiteral("A"),
        QStringLiteral("10"),
        QStringLiteral("1"),
        QStringLiteral("itemA"),
        QStringLiteral("itemB"),
        QStringLiteral("20"),
        QStringLiteral("2"),
        QStringLiteral("itemA"),
        QStringLiteral("itemB"),
        QStringLiteral("30"),
        QStringLiteral("B"),
        QStringLiteral("5"),
        QStringLiteral("3"),
        QStringLiteral("itemA"),
        QStringLiteral("itemB"),
        QStringLiteral("5"),
        QStringLiteral("count 3"),
        QStringLiteral("sum 35"),
    };
    EXPECT_EQ(TextsInReadingOrder(store, 0), expected);
    EXPECT_EQ(r.Report->RecordNumber(), 3);
}

TEST(TQRBands, PagesGoToExportFiltersAndPrinters)
{
    TOrdersReport r;
    // Holds both output files and removes them at the end of the test.
    QTemporaryDir dir;
    TQRTextExportFilter text(dir.filePath(QStringLiteral("orders.txt")));
    // No Prepare call comes first: exporting has to generate the pages by itself.
    r.Report->ExportToFilter(&text);
    QFile file(text.FileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(written.contains(QLatin1String("Title")));
    EXPECT_TRUE(written.contains(QLatin1String("sum 35")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("orders.pdf")));
    EXPECT_TRUE(r.Report->Print(&printer));
    // A rough lower bound in bytes, which shows that something was written but not what the pages
    // contain.
    EXPECT_GT(QFile(printer.outputFileName()).size(), 500);
}

TEST(TQRBands, PreviewWithoutHandlerOpensTheEnginesPreviewWindow)
{
    TOrdersReport r;
    r.Report->Preview();
    TQRPreviewWindow* window = nullptr;
    // Preview hands back no window, so it is searched among the application's top-level widgets.
    // Hidden ones are passed over.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TQRPreviewWindow*>(w); p && p->isVisible())
            window = p;
    ASSERT_TRUE(window);
    // The same object and not an equal copy: the preview shows the printer's own pages.
    EXPECT_EQ(window->PreviewControl()->Pages(), r.Report->QRPrinter()->Pages());
    EXPECT_EQ(window->PreviewControl()->PageCount(), 1);
    EXPECT_EQ(window->PreviewControl()->PageNumber(), 1);
    EXPECT_TRUE(r.Report->QRPrinter()->Previewing());
    // Closing the window must also end the printer's preview state, which was on just before.
    window->close();
    EXPECT_FALSE(r.Report->QRPrinter()->Previewing());
}

TEST(TQRBands, ProgressWindowFollowsAndCancelsTheGeneration)
{
    TOrdersReport r;
    TQRProgressForm progress;
    // Attached before Prepare, so that the form receives the progress of the whole run.
    progress.SetPrinter(r.Report->QRPrinter());
    r.Report->Prepare();
    EXPECT_EQ(progress.Position(), 100);
    EXPECT_EQ(progress.StatusText(), QStringLiteral("Generating page 1"));

    // Cancels only between the two ends. At 0 no row has been printed yet, and at 100 it would be
    // too late to leave any out.
    QObject::connect(r.Report->QRPrinter(), &TQRPrinter::ProgressChanged, [&](int percent) {
        if (percent > 0 && percent < 100)
            progress.CancelClicked();
    });
    // The second run on the same report. It ends as cancelled and not complete, although the first
    // one reached 100 percent.
    r.Report->Prepare();
    EXPECT_TRUE(r.Report->QRPrinter()->Cancelled());
    EXPECT_FALSE(r.Report->QRPrinter()->Complete());
    EXPECT_LT(r.Report->RecordNumber(), 3) << "the rows after the cancel are not printed";
    // Detaches the form from the printer before both go away.
    progress.SetPrinter(nullptr);
}

namespace {
// Supplies rows without a data set. Each call answers whether there is one more row and counts it
// if so: with Rows at 9, nine calls say yes and the tenth says no, leaving Served at 9.
class TNeedData : public QObject {
    Q_OBJECT
public:
    int Rows = 0;
    int Served = 0;
    Q_INVOKABLE void ReportNeedData(TObject*, bool& moreData)
    {
        moreData = Served < Rows;
        if (moreData)
            ++Served;
    }
};
}

TEST(TQRBands, DetailsFlowDownColumnsBeforeANewPage)
{
    TForm form;
    TNeedData source;
    source.Rows = 9;
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    // The report has no data set here, so this handler alone decides how many details are printed.
    report->FOnNeedData = TMethod(&source, "ReportNeedData");
    report->Page()->SetPaperSize(Custom);
    // 100 mm long, 10 mm margins: 80 mm of body, room for four 20 mm rows a column.
    report->Page()->SetValues({ 100, 1000, 100, 2100, 100, 100, 100 });
    report->Page()->SetColumns(2);
    TQRBand* detail = report->CreateBand(rbDetail);
    // 200 is 20 mm in these tenths of a millimetre, so 800 of body height takes four rows. Two
    // columns hold eight, and the ninth row needs a second page.
    detail->Size()->SetHeightValue(200);
    auto* number = new TQRSysData(&form);
    number->SetParent(detail);
    number->SetData(qrsDetailNo);
    report->Prepare();
    const TQRPageStore& store = *report->QRPrinter()->Pages();
    ASSERT_EQ(store.PageCount(), 2);
    // The width of 2100 less the margins of 100 on each side is 1900; less the gap of 100 between
    // the columns, the halves are 900 each.
    const double column = (1900 - 100) / 2.0;
    EXPECT_DOUBLE_EQ(report->Page()->ColumnWidthValue(), column);
    // Rows 1 to 4 go down the first column at steps of 200. Rows 5 to 8 start again at the top of
    // the second, whose left edge is 100 + 900 + 100 = 1100.
    const QList<QPointF> places = { { 100, 100 }, { 100, 300 }, { 100, 500 }, { 100, 700 },
        { 100 + column + 100, 100 }, { 100 + column + 100, 300 }, { 100 + column + 100, 500 },
        { 100 + column + 100, 700 } };
    for (int i = 0; i < places.size(); ++i)
        EXPECT_EQ(ReportTest::FindText(store, 0, QString::number(i + 1)).Rect.topLeft(), places[i])
            << i + 1;
    EXPECT_EQ(ReportTest::FindText(store, 1, QStringLiteral("9")).Rect.topLeft(), QPointF(100, 100))
        << "a new page starts in the first column";
    EXPECT_EQ(source.Served, 9) << "OnNeedData supplied the rows";
}

TEST(TQRBands, ForcedPagesAndColumns)
{
    // The same three rows are run with a forced page and then with a forced column; only the
    // setting on the detail band differs.
    for (const bool page : { true, false }) {
        SCOPED_TRACE(page);
        TForm form;
        TNeedData source;
        source.Rows = 3;
        auto* report = new TQuickRep(&form);
        report->SetParent(&form);
        report->FOnNeedData = TMethod(&source, "ReportNeedData");
        report->Page()->SetColumns(2);
        TQRBand* detail = report->CreateBand(rbDetail);
        if (page)
            detail->SetForceNewPage(true);
        else
            detail->setProperty("ForceNewColumn", true);
        auto* number = new TQRSysData(&form);
        number->SetParent(detail);
        number->SetData(qrsDetailNo);
        report->Prepare();
        const TQRPageStore& store = *report->QRPrinter()->Pages();
        // A forced page gives each row its own page, although two columns are set. Forced columns
        // put two rows on a page, so the third goes to page 2.
        ASSERT_EQ(store.PageCount(), page ? 3 : 2);
        // Left margin plus one column width; unlike in the test above, no gap between the columns
        // is set.
        const double second = 100 + report->Page()->ColumnWidthValue();
        if (page) {
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(ReportTest::FindText(store, p, QString::number(p + 1)).Rect.topLeft(),
                    QPointF(100, 100));
        } else {
            EXPECT_EQ(ReportTest::FindText(store, 0, QStringLiteral("1")).Rect.topLeft(),
                QPointF(100, 100));
            EXPECT_EQ(ReportTest::FindText(store, 0, QStringLiteral("2")).Rect.topLeft(),
                QPointF(second, 100));
            EXPECT_EQ(ReportTest::FindText(store, 1, QStringLiteral("3")).Rect.topLeft(),
                QPointF(100, 100));
        }
    }
}

#include "TQRBandTest.moc"
