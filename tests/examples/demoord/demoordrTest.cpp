// The sample report pair (examples/demoord) on a host that answers from tables: its conditions
// and query, the recipients its pages record through the recipient lookup, and a drill-down from
// the preview that opens the customer and previews the rebuilt report again.
#include "examples/demoord/demoordr.h"

#include "examples/demoord/demoordo.h"
#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/printer/TQRPrinter.h"
#include "report/RPClickCover.h"
#include "report/RPPreviewF.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the sample report's option window and its report on fixed rowsets and checks the SQL sent,
// the recipients and spots recorded on the pages, and a click in the preview. The option window
// prepares the report, the report generates its pages, and the fake host answers each query by a
// fragment of its text while recording it. The column names and the order rows are paired by
// position, so both lists must keep the same order. The host must exist before the option window,
// and the pages must be generated before recipients or spots can be read.
const QStringList kOrderColumns { QStringLiteral("ORD001"), QStringLiteral("ORD002"),
    QStringLiteral("ORD003"), QStringLiteral("DFA002"), QStringLiteral("ORD004"),
    QStringLiteral("ORD005"), QStringLiteral("ORD006") };

// Two orders of C0001, one of C0002, one of C0009 (a customer without contacts).
const QList<QStringList> kOrders {
    { "S1", "20240902", "C0001", "同興企業", "事務機", "2", "59800" },
    { "S2", "20240905", "C0001", "同興企業", "碎紙機", "1", "8900" },
    { "S3", "20240910", "C0002", "文華商行", "辦公椅", "6", "21000" },
    { "S4", "20240912", "C0009", "", "白板", "1", "1200" },
};

class DemoOrdTest : public ::testing::Test {
protected:
    // Runs once before the first test; both the option window and the report must be in the class
    // registry.
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        TClassRegistry::Register<ToptDemoOrd>();
        TClassRegistry::Register<TfmtDemoOrd>();
    }
    void SetUp() override
    {
        Host = new TFakeHost;
        // The host takes the first entry whose key occurs in the SQL text, so the two fragments
        // must not match each other's query.
        Host->SqlAnswers.append(
            { QStringLiteral("from DEMORD"), AdoRowset(kOrderColumns, kOrders) });
        // The contacts of the recipient lookup: fKey, Fax, eMail.
        Host->SqlAnswers.append({ QStringLiteral("from CRMIQB"),
            AdoRowset({ QStringLiteral("fKey"), QStringLiteral("Fax"), QStringLiteral("eMail") },
                { { QStringLiteral("C0001"), QStringLiteral("02-2311-0002"),
                      QStringLiteral("wang@example.com.tw") },
                    { QStringLiteral("C0002"), QStringLiteral("04-2220-0102"),
                        QStringLiteral("lee@example.com.tw") } }) });
        // One arg call fills every %1: the root "/tmp/x/" gives Temp "/tmp/x/temp" and LastCnd
        // "/tmp/x/LASTCND/", which is why the root ends with a slash.
        const QString root = Dir.path() + u'/';
        Opt = TClassRegistry::Create<ToptDemoOrd>(Host);
        Opt->SetMetaphor(
            QStringLiteral("<ZAM><ConnectInfo/><UsrInfo ID=\"A001\" Name=\"陳\"/>"
                           "<CompanyInfo ID=\"01\" Name=\"示範公司\"/>"
                           "<PathInfo Install=\"%1\" Temp=\"%1temp\" LastCnd=\"%1LASTCND/\" "
                           "RprFormat=\"%1RPTFORMAT/\" Custom=\"%1modify/\"/>"
                           "<AppInfo Caption=\"示範訂單明細表\" AppPower=\"TTTTTTTTTT\" "
                           "Name=\"DEMOORD\"/><Recive/><CommonInfo/></ZAM>")
                .arg(root));
        Opt->InitForm();
    }
    void TearDown() override
    {
        // If the option window is already gone the QPointer gives null, and deleting null does
        // nothing. The window goes before its owner.
        delete Opt.data();
        delete Host;
    }
    // Leaves out the other statements, such as the contact lookup, so that the order query can be
    // counted by itself.
    QStringList OrderStatements() const
    {
        QStringList list;
        for (const QString& sql : Host->Statements())
            if (sql.contains(QLatin1String("from DEMORD")))
                list << sql;
        return list;
    }

    QTemporaryDir Dir;
    TFakeHost* Host = nullptr;
    QPointer<ToptDemoOrd> Opt;
    TMessageRecorder Messages;
};

TEST_F(DemoOrdTest, TheCustomerConditionIsQuotedIntoTheWhereClause)
{
    // An empty condition adds no where clause, surrounding spaces are trimmed, and quotes are
    // doubled: the text X' or '1'='1 becomes one literal and not an extra condition.
    const struct {
        QString Customer;
        QString Where;
    } cases[] = {
        { QString(), QString() },
        { QStringLiteral(" C0001 "), QStringLiteral(" where ORD003 = 'C0001'") },
        { QStringLiteral("X' or '1'='1"), QStringLiteral(" where ORD003 = 'X'' or ''1''=''1'") },
    };
    for (const auto& c : cases) {
        Opt->edtCustomer()->SetText(c.Customer);
        Opt->chkDataView()->SetChecked(true);
        // Drops the previous round's requests, since the comparison expects exactly one order
        // statement.
        Host->Requests.clear();
        ASSERT_TRUE(Opt->PrepareReport());
        // The whole text is compared, spaces included; the where clause stands between the join
        // and the order by.
        EXPECT_EQ(OrderStatements(),
            QStringList { QStringLiteral(" select ORD001, ORD002, ORD003, DFA002, ORD004, ORD005, "
                                         "ORD006  from DEMORD left join ZAMDFA on DFA001 = ORD003 ")
                + c.Where + QStringLiteral(" order by ORD003, ORD001 ") });
        ASSERT_TRUE(Opt->Report());
        EXPECT_TRUE(Opt->Report()->DataViewMode);
        EXPECT_EQ(Opt->Report()->SendOutKinds, 3);
    }
}

TEST_F(DemoOrdTest, EachCustomersPagesAreRecordedWithTheLookedUpFaxAndEMail)
{
    // No customer is entered, so all four orders are in the report.
    ASSERT_TRUE(Opt->PrepareReport());
    TRPBaseFmt* report = Opt->Report();
    ASSERT_TRUE(report->GeneratePages());
    // Four orders of three customers give three pages, because S1 and S2 share the page of C0001.
    EXPECT_EQ(report->QuickRep1()->QRPrinter()->PageCount(), 3);
    // C0009 has no contact: its page is not recorded.
    EXPECT_EQ(report->Recipients->ToStringList().join(u'\n').toStdString(),
        "C0001=wang@example.com.tw|02-2311-0002|1\nC0002=lee@example.com.tw|04-2220-0102|2");
    // One drill-down spot per customer group, on the customer's page.
    QList<QPair<int, QString>> spots;
    for (const TRPHotspot* spot : report->Hotspots)
        spots.append({ spot->PageNumber, spot->Value });
    // C0009 has a spot although it has no contact: the spots do not depend on the lookup.
    EXPECT_EQ(spots,
        (QList<QPair<int, QString>> { { 1, QStringLiteral("C0001") },
            { 2, QStringLiteral("C0002") }, { 3, QStringLiteral("C0009") } }));
}

TEST_F(DemoOrdTest, AClickOnTheCustomerInThePreviewOpensItAndPreviewsTheReportAgain)
{
    int previews = 0;
    // The -1 tells "no preview was seen" from "a preview without covers".
    int coversOnFirst = -1;
    QRect coverRect;
    QRect spotRect;
    QTimer poll;
    // PrintReport goes through both previews before it returns, so the test acts from a timer that
    // fires while they are open.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TRPBaseFmt* report = Opt ? Opt->Report() : nullptr;
        // The timer also fires before the report or its window exists and between the two
        // previews; those ticks do nothing.
        if (!report || !report->PreviewWindow || !report->PreviewWindow->Visible())
            return;
        TRPPreview* preview = report->PreviewWindow.data();
        if (preview->property("seen").toBool())
            return;
        // The timer fires every 10 ms, so the window is marked to be handled once. The second
        // preview is a new window without the mark and is counted as well.
        preview->setProperty("seen", true);
        ++previews;
        if (previews == 1) {
            coversOnFirst = report->Covers.size();
            // The cover stands over its spot of the page as the shown window lays it out.
            if (!report->Covers.isEmpty()) {
                const TRPHotspot* spot = report->Covers.first()->Hotspot();
                // A spot is placed relative to its page: a page at (10, 20) with a spot at (5, 7)
                // gives (15, 27) in the preview.
                const QRect page = preview->QRPreview()->PageRect();
                coverRect = report->Covers.first()->BoundsRect();
                spotRect = QRect(
                    page.left() + spot->Left, page.top() + spot->Top, spot->Width, spot->Height);
            }
            // Clicked after the measurements are taken, since the click leads to the report being
            // rebuilt. The second preview is closed instead, which lets PrintReport end.
            if (!report->Covers.isEmpty())
                report->Covers.first()->Click();
        } else {
            preview->Close();
        }
    });
    poll.start(10);
    Opt->PrintReport(true);
    poll.stop();
    // The three pages have a spot each, yet the first preview is expected to show a single cover.
    EXPECT_EQ(coversOnFirst, 1);
    // Without this check two empty rectangles would pass as equal.
    EXPECT_FALSE(spotRect.isEmpty());
    EXPECT_EQ(coverRect, spotRect);
    EXPECT_EQ(previews, 2);
    EXPECT_EQ(Host->FormName, QStringLiteral("ZAMDFA"));
    EXPECT_TRUE(
        Host->FormValues.contains(QStringLiteral("<_KeyName1><![CDATA[DFA001]]></_KeyName1>"
                                                 "<_KeyValue1><![CDATA[C0001]]></_KeyValue1>")))
        << Host->FormValues.toStdString();
    // One query for the first report and one for the rebuilt report, so the second preview uses
    // data fetched anew.
    EXPECT_EQ(OrderStatements().size(), 2);
}

}
