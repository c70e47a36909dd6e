// Page generation: bands that must stand on one page with others (LinkBand, KeepOnOnePage), and
// where each band printed.
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/support/report/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickRpt;

namespace {

TQRLabel* AddLabel(TComponent* owner, TWinControl* band, const QString& caption)
{
    auto* label = new TQRLabel(owner);
    label->SetParent(band);
    label->Size()->SetValues({ 50, 0, 5, 600 });
    label->SetAutoSize(false);
    label->SetCaption(caption);
    return label;
}

// A 100 mm page (10 mm margins) with a 30 mm detail band per master row. Each master row is
// followed by a 20 mm sub-detail row ("Sub") or, on the variant with a child band, by a 20 mm
// child band ("Child"). Two master rows fill 60 mm of the 80 mm body, so the second row's
// companion does not fit on page 1 and the third row's band starts page 2.
struct TLinkedReport {
    TForm Form;
    TQuickRep* Report;
    TQRBand* Detail;
    TQRSubDetail* Sub = nullptr;
    TQRChildBand* Child = nullptr;

    explicit TLinkedReport(bool withSubDetail)
    {
        TADODataSet* masters
            = ReportTest::MakeDataSet(&Form, QStringLiteral("Masters"), { QStringLiteral("NAME") },
                { { QStringLiteral("M1") }, { QStringLiteral("M2") }, { QStringLiteral("M3") } });
        Report = new TQuickRep(&Form);
        Report->SetParent(&Form);
        Report->Page()->SetPaperSize(Custom);
        Report->Page()->SetValues({ 100, 1000, 100, 2100, 100, 100, 0 });
        Report->SetDataSet(masters);

        Detail = Report->CreateBand(rbDetail);
        Detail->Size()->SetHeightValue(300);
        auto* name = new TQRDBText(&Form);
        name->SetParent(Detail);
        name->Size()->SetValues({ 50, 0, 5, 600 });
        name->SetAutoSize(false);
        name->SetDataSet(masters);
        name->SetDataField(QStringLiteral("NAME"));

        if (withSubDetail) {
            TADODataSet* rows = ReportTest::MakeDataSet(&Form, QStringLiteral("Rows"),
                { QStringLiteral("X") }, { { QStringLiteral("1") } });
            Sub = new TQRSubDetail(&Form);
            Sub->SetParent(Report);
            Sub->SetDataSet(rows);
            Sub->Size()->SetHeightValue(200);
            AddLabel(&Form, Sub, QStringLiteral("Sub"));
        } else {
            Detail->SetHasChild(true);
            Child = Detail->ChildBand();
            Child->Size()->SetHeightValue(200);
            AddLabel(&Form, Child, QStringLiteral("Child"));
        }
        Report->ArrangeBands();
    }

    // The pages (from 1) on which a text printed, in order.
    QList<int> PagesOf(const QString& text)
    {
        QList<int> pages;
        const TQRPageStore& store = *Report->QRPrinter()->Pages();
        for (int p = 0; p < store.PageCount(); ++p)
            for (const ReportTest::TPageText& t : ReportTest::PageTexts(store, p))
                if (t.Text == text)
                    pages.append(p + 1);
        return pages;
    }
};

}

TEST(TQRPageGenerator, BandsMustStandTogetherWithTheirLinkedOrChildBands)
{
    struct TCase {
        const char* Name;
        bool SubDetail;
        bool Link;
        bool Keep;
        // The pages of M1, its companion, M2, its companion, M3, its companion.
        QList<int> Pages;
    };
    const QList<TCase> cases = {
        { "sub-detail, not linked: the row ends page 1 alone", true, false, false,
            { 1, 1, 1, 2, 2, 2 } },
        { "sub-detail linked: the row moves with it", true, true, false, { 1, 1, 2, 2, 3, 3 } },
        { "child band, not kept: parted at the page's end", false, false, false,
            { 1, 1, 1, 2, 2, 2 } },
        { "child band kept on one page", false, false, true, { 1, 1, 2, 2, 3, 3 } },
        { "a link to the child band keeps it too", false, true, false, { 1, 1, 2, 2, 3, 3 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLinkedReport r(c.SubDetail);
        if (c.Link)
            r.Detail->SetLinkBand(r.Sub ? static_cast<TQRCustomBand*>(r.Sub) : r.Child);
        r.Detail->SetKeepOnOnePage(c.Keep);
        r.Report->Prepare();
        const QList<int> companions
            = r.PagesOf(c.SubDetail ? QStringLiteral("Sub") : QStringLiteral("Child"));
        ASSERT_EQ(companions.size(), 3);
        QList<int> pages;
        for (int row = 0; row < 3; ++row) {
            const QList<int> master = r.PagesOf(QStringLiteral("M%1").arg(row + 1));
            ASSERT_EQ(master.size(), 1);
            pages << master[0] << companions[row];
        }
        EXPECT_EQ(pages, c.Pages);
    }
}

TEST(TQRPageGenerator, LinkToAnEmptySubDetailDoesNotBreakThePage)
{
    TLinkedReport r(true);
    r.Sub->DataSet()->Close();
    r.Sub->SetPrintIfEmpty(false);
    r.Detail->SetLinkBand(r.Sub);
    r.Report->Prepare();
    // Three 30 mm rows without companions: two on page 1 and the third on page 2 only because
    // 90 mm exceed the 80 mm body.
    EXPECT_EQ(r.PagesOf(QStringLiteral("M2")), QList<int>({ 1 }));
    EXPECT_EQ(r.PagesOf(QStringLiteral("M3")), QList<int>({ 2 }));
}

TEST(TQRPageGenerator, LinksInACircleEndWhereTheyStarted)
{
    TLinkedReport r(true);
    r.Detail->SetLinkBand(r.Sub);
    r.Sub->SetLinkBand(r.Detail);
    r.Report->Prepare();
    EXPECT_EQ(r.PagesOf(QStringLiteral("M2")), QList<int>({ 2 }));
}

TEST(TQRPageGenerator, BandsKnowWhereTheyPrinted)
{
    TLinkedReport r(false);
    r.Report->Prepare();
    // Each band holds the place of its last print: page 2 holds the second row's child at the
    // top of the body (10 mm), the third row's detail below it and its child below that.
    EXPECT_EQ(r.Detail->PrintedPage(), 1);
    EXPECT_EQ(r.Child->PrintedPage(), 1);
    EXPECT_EQ(r.Detail->PrintedRect(), QRectF(100, 300, 2100 - 200, 300));
    EXPECT_EQ(r.Child->PrintedRect(), QRectF(100, 600, 2100 - 200, 200));
    EXPECT_DOUBLE_EQ(r.Report->CurrentY(), 800);
}
