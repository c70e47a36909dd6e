// The batch-fax layout: a 210 mm custom page whose length is set from the band heights, so that
// every data row fills exactly one page.
#include "tests/support/report/BatchFaxTestForm.h"
#include "tests/support/report/ReportTestSupport.h"

#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printables/TQRMemo.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace QuickRpt;

namespace {

// Loads a fax report layout from fixture text, sizes its page from the measured bands and checks
// that three data rows print as three full pages. The order of use matters: construct the struct,
// close the data set, call SetConditions, reopen the data set and then call Prepare on the report.
// Measuring comes before printing because the page length has to be known before the first page
// starts. Lengths are set in pixels but compared in tenths of a millimetre, so the tests also
// cover the unit conversion.
struct TBatchFax {
    TBatchFaxTestForm Form;
    TQuickRep* Report = nullptr;
    TQRCustomBand* Header = nullptr;
    TQRCustomBand* Detail = nullptr;
    TQRCustomBand* Child = nullptr;

    // Looks on the form first and then on the report, since a component read from the layout may
    // be registered with either. A missing name and a component of another type both give null.
    template <class T> T* Find(const QString& name)
    {
        TComponent* c = Form.FindComponent(name);
        if (!c && Report)
            c = Report->FindComponent(name);
        return qobject_cast<T*>(c);
    }

    TBatchFax()
    {
        // The layout names its classes as text, so they have to be registered before it is read.
        RegisterReportModule();
        QFile file(TestPaths::Fixture(QStringLiteral("report/BatchFaxReport.dfm")));
        // A constructor cannot use the ASSERT macros, which return from the function. The test
        // that checks the layout therefore tests the pointers itself before it follows them.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        Report = qobject_cast<TQuickRep*>(
            TextToComponent(QString::fromLatin1(file.readAll()), &Form, &Form));
        Report->SetParent(&Form);
        Header = Find<TQRCustomBand>(QStringLiteral("PageHeaderBand1"));
        Detail = Find<TQRCustomBand>(QStringLiteral("DetailBand1"));
        Child = Find<TQRCustomBand>(QStringLiteral("ChildBand1"));
        // Three rows with distinct customers and fax numbers, so that a swapped or repeated page
        // is noticed. The second row has an empty IQB005 and must still get its page.
        Form.Data = ReportTest::MakeDataSet(&Form, QStringLiteral("urADODataSet1"),
            { QStringLiteral("IQB004"), QStringLiteral("IQB005"), QStringLiteral("IQB011"),
                QStringLiteral("DFA003") },
            { { QStringLiteral("C001"), QStringLiteral("王小明"), QStringLiteral("02-2345-6789"),
                  QStringLiteral("大華實業股份有限公司") },
                { QStringLiteral("C002"), QString(), QStringLiteral("03-555-1234"),
                    QStringLiteral("永新貿易") },
                { QStringLiteral("C003"), QStringLiteral("李大同"), QStringLiteral("04-2222-3333"),
                    QStringLiteral("中興科技") } });
        Report->SetDataSet(Form.Data);
    }

    // What the fax report does with its conditions: subject, content lines sizing the memo and
    // the detail band by the width of a "W", the sender block, then the page length from the
    // band heights in pixels.
    void SetConditions(bool cover, const QString& subject, const QStringList& content)
    {
        Form.PrintCover = cover;
        auto* reverData = Find<TQRLabel>(QStringLiteral("qrlReverData"));
        // The width of one "W" in the label's font serves as the unit for the heights below. It is
        // taken in the report's current units, so this has to happen before the switch to pixels.
        const double w = Report->TextWidth(reverData->Font(), QStringLiteral("W"));
        Find<TQRLabel>(QStringLiteral("qrlIQB009"))->SetCaption(QStringLiteral("主旨：") + subject);
        auto* memo = Find<TQRMemo>(QStringLiteral("QRMemo"));
        memo->Lines()->SetStringList(content);
        // Five units more than there are lines: the six lines of kContent give 11 w for the memo
        // and, with the two added below, 13 w for the detail band.
        memo->Size()->SetHeight(w * (memo->Lines()->Count() + 5));
        Detail->Size()->SetHeight(memo->Size()->Height() + 2 * w);
        Find<TQRLabel>(QStringLiteral("qrlBAA"))
            ->SetCaption(
                QStringLiteral("寄件者姓名：陳經理\r\n傳真：02-8765-4321\r\n電話：02-8765-0000"));

        // The units are a setting of the whole report. They are saved here and put back at the
        // end, or later reads of the layout would come out in pixels.
        const TQRUnit units = Report->Units();
        Report->SetUnits(Pixels);
        TQRPageSetup* page = Report->Page();
        double length = page->TopMargin() + page->BottomMargin();
        // Measuring has to come before StretchedHeight is read, as it finds the extra height which
        // that value includes.
        Detail->MeasureExtraHeight();
        Child->MeasureExtraHeight();
        length += Detail->StretchedHeight() + Child->StretchedHeight();
        // The header counts only when the cover prints; otherwise each page would end in a blank
        // strip as high as the header.
        if (cover) {
            Header->MeasureExtraHeight();
            length += Header->StretchedHeight();
        }
        page->SetLength(length);
        Report->SetUnits(units);
    }
};

const QStringList kContent = { QStringLiteral("一、活動時間：三月一日上午九時"),
    QStringLiteral("二、活動地點：台北國際會議中心"), QStringLiteral("三、報名方式：請以傳真回覆"),
    QStringLiteral("四、聯絡人：業務部"), QStringLiteral("五、其他事項請洽本公司"),
    QStringLiteral("六、敬請準時出席") };

}

TEST(BatchFaxLayout, LayoutLoadsWithItsValues)
{
    TBatchFax fax;
    ASSERT_TRUE(fax.Report && fax.Header && fax.Detail && fax.Child);
    EXPECT_EQ(fax.Report->Page()->PaperSize(), Custom);
    EXPECT_DOUBLE_EQ(fax.Report->Page()->Width(), 210.0);
    EXPECT_DOUBLE_EQ(fax.Report->Page()->LeftMargin(), 10.0);
    EXPECT_DOUBLE_EQ(fax.Report->Page()->RightMargin(), 10.0);
    EXPECT_DOUBLE_EQ(fax.Report->Page()->TopMargin(), 0.0);
    EXPECT_EQ(fax.Detail->ChildBand(), fax.Child);
    EXPECT_TRUE(fax.Detail->HasChild());
    auto* reverData = fax.Find<TQRLabel>(QStringLiteral("qrlReverData"));
    ASSERT_TRUE(reverData);
    // The values are tenths of a millimetre. The second is the left edge: 159 is 15.9 mm, which
    // the pixel check below confirms.
    EXPECT_EQ(reverData->Size()->Values(), QList<double>({ 217, 159, 11, 1635 }));
    // Pixels at 96 an inch: 15.9 mm is 60 pixels.
    EXPECT_EQ(reverData->Left(), 60);
    EXPECT_EQ(reverData->Font()->Name(), QStringLiteral("新細明體"));
    EXPECT_EQ(reverData->Font()->Size(), 16);
}

TEST(BatchFaxLayout, OneRowPerPageOfTheLengthOfItsBands)
{
    for (const bool cover : { true, false }) {
        SCOPED_TRACE(cover);
        TBatchFax fax;
        // The conditions come before the rows: measuring runs no print events.
        fax.Form.Data->Close();
        fax.SetConditions(cover, QStringLiteral("春季產品說明會邀請函"), kContent);
        // Reopened so that Prepare finds the three rows; with the data set closed there would be
        // nothing to print.
        fax.Form.Data->Open();
        // The memo's six lines need more than w x 11: the detail band stretches, and the page
        // length counts the stretched height.
        ASSERT_GT(fax.Detail->ExtraHeight(), 0);
        const double extraBefore = fax.Detail->ExtraHeight();
        // Added up from tenths of a millimetre, whereas SetConditions added pixels. The tolerance
        // of 1e-6 therefore leaves no room for rounding to whole pixels on the way. No margin
        // appears in the sum, so it holds only while the top and bottom margins are both zero.
        const double expected = fax.Detail->Size()->HeightValue() + extraBefore
            + fax.Child->Size()->HeightValue() + fax.Child->ExtraHeight()
            + (cover ? fax.Header->Size()->HeightValue() + fax.Header->ExtraHeight() : 0);
        EXPECT_NEAR(fax.Report->Page()->LengthValue(), expected, 1e-6);

        fax.Report->Prepare();
        const TQRPageStore& store = *fax.Report->QRPrinter()->Pages();
        ASSERT_EQ(store.PageCount(), 3);
        EXPECT_EQ(fax.Form.Recipients,
            QStringList({ QStringLiteral("1:C001:02-2345-6789"),
                QStringLiteral("2:C002:03-555-1234"), QStringLiteral("3:C003:04-2222-3333") }));
        const QStringList customers = { QStringLiteral("大華實業股份有限公司"),
            QStringLiteral("永新貿易"), QStringLiteral("中興科技") };
        for (int p = 0; p < 3; ++p) {
            SCOPED_TRACE(p);
            EXPECT_NEAR(store.PageSize(p).width(), 2100, 1e-9);
            EXPECT_NEAR(store.PageSize(p).height(), expected, 1e-6);
            bool recipient = false;
            double lowest = 0;
            for (const auto& t : ReportTest::PageTexts(store, p)) {
                recipient = recipient || t.Text.startsWith(customers[p]);
                // Keeps the lowest text edge of the page. If it passed the page length, the last
                // lines of the fax would be cut off.
                lowest = qMax(lowest, t.Rect.bottom());
            }
            EXPECT_EQ(recipient, cover) << "the recipient block prints with the cover only";
            EXPECT_LE(lowest, expected + 1e-6);
            // The subject sits 5 tenths of a millimetre into the detail band. With the cover that
            // band starts below a header of 235, which gives 240; without it the band starts at
            // the top, which gives 5.
            EXPECT_EQ(ReportTest::FindText(store, p, QStringLiteral("主旨：春季產品說明會邀請函"))
                          .Rect.top(),
                (cover ? 235.0 : 0.0) + 5);
        }
        EXPECT_NEAR(fax.Detail->ExtraHeight(), extraBefore, 1e-9)
            << "printing records what measuring found";

        // A second generation records the same pages again.
        fax.Report->Prepare();
        EXPECT_EQ(fax.Form.Generations, 2);
        // Still three and not six: the recipients have to be collected afresh for each generation.
        EXPECT_EQ(fax.Form.Recipients.size(), 3);
    }
}
