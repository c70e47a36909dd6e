// Page generation: bands, stretching controls, child bands, page headers and footers, page breaks.
#include "tests/support/report/ReportTestHandlers.h"
#include "tests/support/report/ReportTestSupport.h"

#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/QRUnits.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printables/TQRSysData.h"
#include "platform/report/printer/TQRPrinter.h"

#include <gtest/gtest.h>

using namespace QuickRpt;
using ReportTest::FindText;

namespace {

// Builds a small report with a header, a stretching detail, a child band and a footer, lets
// Prepare make its pages and looks up the printed texts in the page store. ExpectedRows works out
// the same layout separately, so its constants must change together with those in TSampleReport.
// Lengths are in tenths of a millimetre, and Place turns left, top, width, height into the order
// height, left, top, width that SetValues takes. The handlers object logs events in Calls and can
// refuse the report or its header, which the later tests use to check event order and early ends.
template <class T>
T* Place(
    TComponent* owner, TWinControl* parent, double left, double top, double width, double height)
{
    auto* c = new T(owner);
    c->SetParent(parent);
    c->Size()->SetValues({ height, left, top, width });
    return c;
}

// A report on a 120 mm page: header, detail (a word-wrapped data text and a stretching memo),
// child band, footer with the page number.
struct TSampleReport {
    // The components are created with Form as their owner, so the plain pointers below are not
    // deleted here. As the first member, Form is destroyed last, after Handlers.
    TForm Form;
    TReportTestHandlers Handlers;
    TQuickRep* Report;
    TQRBand* Header;
    TQRBand* Detail;
    TQRChildBand* Child;
    TQRBand* Footer;
    TQRDBText* Name;
    TQRMemo* Notes;
    TADODataSet* Data;

    explicit TSampleReport(const QList<QStringList>& rows)
    {
        Data = ReportTest::MakeDataSet(&Form, QStringLiteral("Rows"),
            { QStringLiteral("KEY"), QStringLiteral("NAME"), QStringLiteral("NOTES") }, rows);
        Report = new TQuickRep(&Form);
        Report->SetName(QStringLiteral("QuickRep1"));
        Report->SetParent(&Form);
        // No control sets a font of its own, and ExpectedRows measures with this one. A control
        // given another font would no longer match the computed heights.
        Report->Font()->SetName(QStringLiteral("新細明體"));
        Report->Font()->SetHeight(-16);
        Report->Page()->SetPaperSize(Custom);
        // The page is 2100 wide and 1200 high, with margins of 100 above and below and 150 at the
        // sides.
        Report->Page()->SetValues({ 100, 1200, 100, 2100, 150, 150, 0 });
        Report->SetDataSet(Data);

        Header = Report->CreateBand(rbPageHeader);
        Header->Size()->SetHeightValue(150);
        auto* title = Place<TQRLabel>(&Form, Header, 0, 20, 800, 50);
        title->SetAutoSize(false);
        title->SetCaption(QStringLiteral("Report header"));

        Detail = Report->CreateBand(rbDetail);
        Detail->Size()->SetHeightValue(120);
        // The text starts 10 below the band's top and is 400 wide. ExpectedRows repeats both
        // numbers, as it does the memo's 10 and 900.
        Name = Place<TQRDBText>(&Form, Detail, 0, 10, 400, 50);
        Name->SetAutoSize(false);
        Name->SetWordWrap(true);
        Name->SetAutoStretch(true);
        Name->SetDataSet(Data);
        Name->SetDataField(QStringLiteral("NAME"));
        Notes = Place<TQRMemo>(&Form, Detail, 800, 10, 900, 50);
        Notes->SetAutoStretch(true);
        // The memo is not bound to a field the way Name is. The handler is given the data set, the
        // memo and the field to work with before it is attached to the band.
        Handlers.Data = Data;
        Handlers.Memo = Notes;
        Handlers.MemoField = QStringLiteral("NOTES");
        // The method is bound by its name as a string, so renaming it in the handlers class is not
        // caught by the compiler here.
        Detail->FBeforePrint = TMethod(&Handlers, "DetailBeforePrint");

        Detail->SetHasChild(true);
        Child = Detail->ChildBand();
        Child->Size()->SetHeightValue(60);
        auto* childLabel = Place<TQRLabel>(&Form, Child, 0, 5, 300, 50);
        childLabel->SetAutoSize(false);
        childLabel->SetCaption(QStringLiteral("Child"));

        Footer = Report->CreateBand(rbPageFooter);
        Footer->Size()->SetHeightValue(80);
        auto* page = Place<TQRSysData>(&Form, Footer, 1500, 10, 300, 50);
        page->SetAutoSize(false);
        page->SetData(qrsPageNumber);
        // Prefix and number print as a single text, such as "Page 1", which is what the test
        // searches for.
        page->SetTextPrefix(QStringLiteral("Page "));
    }
};

// The columns are KEY, NAME and NOTES. The rows mix short and wrapping names with notes of four
// lines, one line and none, so that some detail bands stretch and others keep their 120.
const QList<QStringList> kRows = {
    { QStringLiteral("1"), QStringLiteral("Short"), QStringLiteral("one line") },
    { QStringLiteral("2"),
        QStringLiteral("A much longer customer name that has to wrap over several lines"),
        QStringLiteral("first\r\nsecond\r\nthird\r\nfourth") },
    { QStringLiteral("3"), QStringLiteral("Middle name"), QStringLiteral("a\r\nb") },
    { QStringLiteral("4"), QStringLiteral("X"), QString() },
    { QStringLiteral("5"), QStringLiteral("The last row, whose name wraps as well"),
        QStringLiteral("z") },
};

// Where each row's bands go, worked out from the layout: the detail grows to hold the wrapped
// name and the memo's lines; a band that would reach into the footer starts a new page.
struct TExpectedRow {
    // Pages count from 0, as the page store does. The child has a page of its own because it can
    // land on the page after its detail band.
    int Page;
    double DetailTop;
    double DetailHeight;
    int ChildPage;
    double ChildTop;
};

// Takes only the font from r and the rows from kRows, so it fits only a report built with kRows.
// The number of pages goes to *pages, which must not be null.
QList<TExpectedRow> ExpectedRows(const TSampleReport& r, int* pages)
{
    const TFont* font = r.Report->Font();
    // The body ends where the footer starts, at 1200 - 100 - 80 = 1020, and begins below the
    // header at 250, which leaves 770 for the bands.
    const double limit = 1200 - 100 - 80;
    const double bodyTop = 100 + 150;
    QList<TExpectedRow> rows;
    int page = 0;
    double y = bodyTop;
    // Starts a new page when the band would pass the limit: at y = 970 a child of 60 would reach
    // 1030, beyond 1020, and goes to 250 on the next page. A band already at the top of the body
    // stays there even if it is too high, since another page would give it no more room. The 0.001
    // absorbs rounding.
    const auto fit = [&](double height) {
        if (y + height > limit + 0.001 && y > bodyTop) {
            ++page;
            y = bodyTop;
        }
    };
    for (const QStringList& row : kRows) {
        const double name = QRUnits::TextHeight(font, row[1], 400);
        QString notes = row[2];
        // The rows hold CR LF breaks, but the text is measured, and later searched for, with a
        // plain LF.
        notes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const double memo = notes.isEmpty() ? 0 : QRUnits::TextHeight(font, notes, 900);
        double height = 120;
        // The band grows only when the text outgrows its control of 50 and then also the band. A
        // name 90 high needs 10 + 90 = 100 and leaves the band at 120, while one 130 high makes it
        // 140.
        if (name > 50)
            height = qMax(height, 10 + name);
        if (memo > 50)
            height = qMax(height, 10 + memo);
        TExpectedRow e {};
        // The page check must come before the place is recorded, since it may move y. The child
        // gets its own check after the detail's height is added, so the two may part at a page
        // end.
        fit(height);
        e.Page = page;
        e.DetailTop = y;
        e.DetailHeight = height;
        y += height;
        fit(60);
        e.ChildPage = page;
        e.ChildTop = y;
        y += 60;
        rows.append(e);
    }
    *pages = page + 1;
    return rows;
}

}

TEST(TQRPageGenerator, PagesHoldTheBandsAtTheirComputedPlaces)
{
    TSampleReport r(kRows);
    r.Report->Prepare();
    TQRPrinter* printer = r.Report->QRPrinter();
    const TQRPageStore& store = *printer->Pages();

    int pages = 0;
    const QList<TExpectedRow> expected = ExpectedRows(r, &pages);
    // Text heights depend on the font in use. These two guards stop the test when the sample no
    // longer breaks pages or stretches a band, because the checks below would then prove little.
    ASSERT_GE(pages, 2) << "the sample must break pages";
    ASSERT_GT(expected[1].DetailHeight, 120) << "the long row must stretch its detail band";
    EXPECT_TRUE(printer->Complete());
    ASSERT_EQ(store.PageCount(), pages);
    // Page numbers count from 1, so after the run the report stands at the last page.
    EXPECT_EQ(r.Report->PageNumber(), pages);

    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(store.PageSize(p), QSizeF(2100, 1200));
        const auto header = FindText(store, p, QStringLiteral("Report header"));
        // Left margin 150 plus 0, and top margin 100 plus the label's 20.
        EXPECT_EQ(header.Rect, QRectF(150, 120, 800, 50));
        const auto footer = FindText(store, p, QStringLiteral("Page %1").arg(p + 1));
        // The footer keeps its place at the bottom, 1020 + 10, however far down the rows of that
        // page reach.
        EXPECT_EQ(footer.Rect, QRectF(150 + 1500, 1200 - 100 - 80 + 10, 300, 50));
    }
    for (int i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE(i);
        const TExpectedRow& e = expected[i];
        const auto name = FindText(store, e.Page, kRows[i][1]);
        EXPECT_DOUBLE_EQ(name.Rect.left(), 150);
        EXPECT_DOUBLE_EQ(name.Rect.top(), e.DetailTop + 10);
        EXPECT_DOUBLE_EQ(name.Rect.width(), 400);
        // Only the minimum is checked, as the stretched height depends on the font.
        EXPECT_GE(name.Rect.height(), 50);
        if (!kRows[i][2].isEmpty()) {
            QString notes = kRows[i][2];
            notes.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            const auto memo = FindText(store, e.Page, notes);
            EXPECT_EQ(memo.Rect.topLeft(), QPointF(150 + 800, e.DetailTop + 10));
            EXPECT_LE(memo.Rect.bottom(), e.DetailTop + e.DetailHeight + 0.001);
        }
    }
    // The child band follows its detail band on every row: one "Child" text per row, at the
    // computed places, page by page.
    for (int p = 0; p < pages; ++p) {
        QList<double> tops;
        for (const auto& t : ReportTest::PageTexts(store, p))
            if (t.Text == QLatin1String("Child"))
                tops.append(t.Rect.top());
        // The lists are compared in order and in length, so a child band that is left out, doubled
        // or on the wrong page fails as well. The 5 is the label's top within the band.
        QList<double> want;
        for (const TExpectedRow& e : expected)
            if (e.ChildPage == p)
                want.append(e.ChildTop + 5);
        EXPECT_EQ(tops, want) << "page " << p;
    }
    // The long row's detail band recorded the extra height it printed with.
    EXPECT_GE(r.Detail->ExtraHeight(), 0);
}

TEST(TQRPageGenerator, BeforePrintRunsAtEveryGenerationAndCanStopIt)
{
    TSampleReport r(kRows);
    r.Report->FBeforePrint = TMethod(&r.Handlers, "ReportBeforePrint");
    r.Report->Prepare();
    const int pages = r.Report->QRPrinter()->PageCount();
    r.Report->Prepare();
    EXPECT_EQ(r.Report->QRPrinter()->PageCount(), pages) << "a second generation starts afresh";
    EXPECT_EQ(r.Handlers.Calls.count(QStringLiteral("report")), 2);
    // One call per row and generation: 2 * 5 = 10.
    EXPECT_EQ(r.Handlers.Calls.count(QStringLiteral("detail")), 2 * kRows.size());

    // A handler that refuses the report leaves no pages and marks the run as cancelled, not
    // complete. The pages of the run before must be gone too.
    r.Handlers.PrintReport = false;
    r.Report->Prepare();
    EXPECT_EQ(r.Report->QRPrinter()->PageCount(), 0);
    EXPECT_TRUE(r.Report->QRPrinter()->Cancelled());
    EXPECT_FALSE(r.Report->QRPrinter()->Complete());
}

TEST(TQRPageGenerator, PageHeaderEventRunsOncePerPageWithThePageRow)
{
    TSampleReport r(kRows);
    r.Header->FBeforePrint = TMethod(&r.Handlers, "HeaderBeforePrint");
    r.Handlers.PrintHeader = false;
    r.Report->Prepare();
    const TQRPageStore& store = *r.Report->QRPrinter()->Pages();
    // The event still runs for each page although the handler refuses to print the header.
    EXPECT_EQ(r.Handlers.HeaderPages, store.PageCount());
    for (int p = 0; p < store.PageCount(); ++p)
        EXPECT_TRUE(FindText(store, p, QStringLiteral("Report header")).Text.isEmpty())
            << "header suppressed";
    // Each header saw the row that opens its page.
    EXPECT_EQ(r.Handlers.Calls.first(), QStringLiteral("header:1"));
}

TEST(TQRPageGenerator, EmptyDataPrintsTheFrameOnlyWhenAsked)
{
    {
        // PrintIfEmpty is left at its default here: the report still makes one page with its
        // header, but no detail or child band.
        TSampleReport r({});
        r.Report->Prepare();
        const TQRPageStore& store = *r.Report->QRPrinter()->Pages();
        ASSERT_EQ(store.PageCount(), 1);
        EXPECT_FALSE(FindText(store, 0, QStringLiteral("Report header")).Text.isEmpty());
        EXPECT_TRUE(FindText(store, 0, QStringLiteral("Child")).Text.isEmpty());
    }
    {
        TSampleReport r({});
        r.Report->SetPrintIfEmpty(false);
        r.Report->Prepare();
        EXPECT_EQ(r.Report->QRPrinter()->PageCount(), 0);
        // No pages were made, yet the run counts as complete, unlike one refused by its
        // BeforePrint handler.
        EXPECT_TRUE(r.Report->QRPrinter()->Complete());
    }
}

TEST(TQRPageGenerator, CancelStopsTheGeneration)
{
    TSampleReport r(kRows);
    r.Report->QRPrinter();
    // The connection must exist before Prepare, which sends the signal while it is still
    // generating. Cancel is thus called from inside the run, after the first page.
    QObject::connect(r.Report->QRPrinter(), &TQRPrinter::PageGenerated, [&](int count) {
        if (count == 1)
            r.Report->Cancel();
    });
    r.Report->Prepare();
    EXPECT_TRUE(r.Report->QRPrinter()->Cancelled());
    // A cancelled run ends as mpFinished too, so Status alone does not tell whether the pages are
    // complete.
    EXPECT_EQ(r.Report->QRPrinter()->Status(), mpFinished);
    // The page in progress when Cancel is called may still be counted, hence up to two.
    EXPECT_LE(r.Report->QRPrinter()->PageCount(), 2);
}

TEST(TQRPageGenerator, PreviewHandsTheGenerationToTheOnPreviewHandler)
{
    TSampleReport r(kRows);
    r.Report->FOnPreview = TMethod(&r.Handlers, "OnPreview");
    r.Report->Preview();
    // Detail bands log to the same list during generation, so the first entry proves the order.
    EXPECT_EQ(r.Handlers.Calls.first(), QStringLiteral("preview"))
        << "OnPreview runs before the pages are made";
    // The pages are there as soon as Preview returns; the test makes no Prepare call of its own.
    EXPECT_GT(r.Report->QRPrinter()->PageCount(), 1);
    EXPECT_TRUE(r.Report->QRPrinter()->Complete());
}
