// The batch-fax window on a demo installation of the reference host, answered in this process:
// what it shows for an activity, the contact check, the cover check boxes and the conditions it
// hands to its report.
#include "plugin/bfax07o.h"

#include "forms/FormsModule.h"
#include "forms/urChkBox.h"
#include "forms/urEdit.h"
#include "forms/urPage.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostDatabase.h"
#include "peers/zamhost/HostMainForm.h"
#include "peers/zamhost/HostPacket.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/buttons/TBitBtn.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/Exceptions.h"
#include "plugin/PluginModule.h"
#include "plugin/bfax07r.h"
#include "report/RPPreviewF.h"
#include "report/ReportModule.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The demo installation and its database are built once and shared by the tests, while the
// service, the main form and the fax window are made anew for each. Open leads from an activity
// number through the host's packet to an initialised window, and the texts of message boxes land
// in Messages.
class Bfax07Window : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The modules are registered before any test runs, because Open creates its window through
        // the class registry.
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        RegisterPluginModule();
        Install = std::make_unique<QTemporaryDir>();
        // The installation has to exist before the database is opened, since zam.db lies in its
        // folder.
        TDemoInstallation::Create(Install->path());
        Database = std::make_unique<THostDatabase>();
        Database->Open(THostPacket::FoldersOf(Install->path()).Install + QStringLiteral("zam.db"));
        // An activity whose number holds a quote, with one contact.
        Database->Execute(
            QStringLiteral("insert into CRMIQA values ('A11''3', '座談會', '20241001', '20241001', "
                           "'1400', '1530', '林美玲', '客服部', "
                           "'客戶座談', '意見交流', 'A001', '2024-09-20 10:00:00', null, null);"
                           "insert into CRMIQB values ('A11''3', 'C01', '採購部', 'C0001', "
                           "'王大同', '經理', '', '(02)2311-0001', '', '', "
                           "'(02)2311-0002', 'A001', '2024-09-20 10:00:00', null, null);"));
    }
    static void TearDownTestSuite()
    {
        // The database is closed before the temporary folder that holds its file is removed.
        Database.reset();
        Install.reset();
    }
    void SetUp() override
    {
        Options.InstallFolder = Install->path();
        Service = std::make_unique<THostDataService>(*Database);
        Main = new THostMainForm(*Service, Options);
        Main->AfterConstruction();
        Application()->SetMainForm(Main);
        // The hook answers each message box with its default result, so no box waits for a user
        // and stops the test run. It captures the fixture, so TearDown has to take it out again.
        Application()->SetMessageHook(
            [this](const QString&, const QString& text, int, int defaultResult) {
                Messages.append(text);
                return defaultResult;
            });
    }
    // The fax window was created with the main form as its owner, so it is deleted first. The
    // application is told to forget the main form before that one goes too. Form is still null if
    // a test ends before Open creates it, and deleting null does nothing.
    void TearDown() override
    {
        Application()->SetMessageHook({});
        delete Form;
        Application()->SetMainForm(nullptr);
        delete Main;
    }
    // A click on the cover check box, as the user makes it.
    void ClickCover()
    {
        Form->Handle();
        QWidget* box = Form->cboPrintPageHeader()->Widget();
        // A failed assertion leaves this helper only; the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(box);
        // A real mouse event takes the path of a user's click, which setting Checked from code
        // need not do. The point lies near the left edge, where the box itself is drawn.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    }
    // The window with the host's packet for the activity, initialised as the host shows it.
    bool Open(const QString& activity)
    {
        // The activity number travels in the host's parameters, so it has to be set before the
        // packet is built from Options.
        Options.Params = QStringList { activity };
        // Form is assigned before InitForm runs, so a test can still look at the window after an
        // exception, and TearDown can delete it.
        Form = TClassRegistry::Create<ToptBfax07>(Main);
        Form->SetMetaphor(THostPacket::Build(*Database, Options));
        // Messages from creating the window and setting the packet are dropped, so the tests see
        // those of InitForm alone.
        Messages.clear();
        return Form->InitForm();
    }

    static std::unique_ptr<QTemporaryDir> Install;
    static std::unique_ptr<THostDatabase> Database;
    THostOptions Options;
    std::unique_ptr<THostDataService> Service;
    THostMainForm* Main = nullptr;
    ToptBfax07* Form = nullptr;
    QStringList Messages;
};

std::unique_ptr<QTemporaryDir> Bfax07Window::Install;
std::unique_ptr<THostDatabase> Bfax07Window::Database;

}

TEST_F(Bfax07Window, ShowsTheActivityAsTheFaxText)
{
    ASSERT_TRUE(Open(QStringLiteral("A113090001")));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(u'|').toStdString();
    EXPECT_EQ(Form->Caption(), QStringLiteral("整批傳真"));
    EXPECT_EQ(Form->ClientWidth(), 514);
    // A user with the design rights also gets the custom-format panel below.
    EXPECT_EQ(Form->ClientHeight(), 493 + (Form->pnlNew()->Visible() ? 70 : 0));
    EXPECT_EQ(Form->ActivityID, QStringLiteral("A113090001"));
    EXPECT_EQ(Form->SendOutKinds(), 2);
    EXPECT_EQ(Form->ReportClass()->className(), QByteArray("Tfmtbfax07"));
    EXPECT_FALSE(Form->tbsBase()->TabVisible());
    EXPECT_FALSE(Form->tbsSigninNote()->TabVisible());
    EXPECT_FALSE(Form->pnlToolbar()->Visible());
    EXPECT_EQ(Form->edSubject()->Text(), QStringLiteral("秋季新品發表說明會"));
    EXPECT_EQ(Form->edBAA002()->Text(), QStringLiteral("大安示範貿易股份有限公司"));
    EXPECT_EQ(Form->edBAA004()->Text(), QStringLiteral("(02)2700-1234"));
    EXPECT_EQ(Form->edBAA005()->Text(), QStringLiteral("(02)2700-5678"));
    const QStringList lines = Form->Memo1()->Lines()->ToStringList();
    // The seven activity lines become eight here because the content holds a line break of its
    // own.
    EXPECT_EQ(lines,
        (QStringList { QStringLiteral("活動性質：產品說明會"),
            QStringLiteral("活動日期：20240915~20240915"), QStringLiteral("活動時間：09:30~12:00"),
            QStringLiteral("主 辦 人：陳志明"), QStringLiteral("主辦部門：業務部"),
            QStringLiteral("活動主題：秋季新品發表說明會"),
            QStringLiteral("活動內容：本公司將發表秋季新款辦公設備，"),
            QStringLiteral("會中備有茶點與現場體驗，敬請撥冗參加。") }));
    // The packet applied again leaves the lines as they are.
    ASSERT_TRUE(Form->InitForm());
    // The values are appended to headings that already stand in the memo, so a second pass that
    // started from the filled lines would double them.
    EXPECT_EQ(Form->Memo1()->Lines()->ToStringList(), lines);
    EXPECT_TRUE(Form->cboPrintPageHeader()->Checked());
    EXPECT_TRUE(Form->panPageHeader()->Enabled());
    EXPECT_EQ(Form->rgpCustName()->ItemIndex(), 0);
}

TEST_F(Bfax07Window, AnIncompleteContactIsNamedAndTheWindowNotShown)
{
    // InitForm asks the host for incomplete contacts before it fills the window. One is found, a
    // message names it and EAbort ends the opening, which is why exactly one message is expected.
    EXPECT_THROW(Open(QStringLiteral("A113090002")), EAbort);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.first().contains(QStringLiteral("聯絡人[C02]")))
        << Messages.first().toStdString();
    EXPECT_FALSE(Form->Showing());
    // The activity's lines were not filled.
    EXPECT_EQ(Form->Memo1()->Lines()->Strings(0), QStringLiteral("活動性質："));
}

TEST_F(Bfax07Window, AQuotedActivityNumberFindsItsRows)
{
    // The number is given with a single quote, as a user would have it. Finding the subject and
    // the times shows that the quote survives the way through the packet and the statements.
    ASSERT_TRUE(Open(QStringLiteral("A11'3")));
    EXPECT_EQ(Form->edSubject()->Text(), QStringLiteral("客戶座談"));
    EXPECT_EQ(Form->Memo1()->Lines()->Strings(2), QStringLiteral("活動時間：14:00~15:30"));
}

TEST_F(Bfax07Window, TheCoverCheckBoxGovernsTheOtherThree)
{
    ASSERT_TRUE(Open(QStringLiteral("A113090001")));
    // The three boxes are ticked first, so that the click on the cover box has something to clear.
    const QList<TurCheckBox*> choices { Form->cboCustName(), Form->cboIQB005(), Form->cboIqb006() };
    for (TurCheckBox* box : choices)
        box->SetChecked(true);
    // The first click takes the tick off the cover box, which clears and disables the other three
    // along with their panel.
    ClickCover();
    EXPECT_FALSE(Form->cboPrintPageHeader()->Checked());
    EXPECT_FALSE(Form->panPageHeader()->Enabled());
    for (TurCheckBox* box : choices) {
        SCOPED_TRACE(box->Name().toStdString());
        EXPECT_FALSE(box->Checked());
        EXPECT_FALSE(box->Enabled());
    }
    // The second click enables the three boxes again but does not bring their ticks back, so the
    // user has to choose anew.
    ClickCover();
    EXPECT_TRUE(Form->cboPrintPageHeader()->Checked());
    EXPECT_TRUE(Form->panPageHeader()->Enabled());
    for (TurCheckBox* box : choices) {
        SCOPED_TRACE(box->Name().toStdString());
        EXPECT_FALSE(box->Checked());
        EXPECT_TRUE(box->Enabled());
    }
}

TEST_F(Bfax07Window, ConditionsAreLaidOutForTheReport)
{
    ASSERT_TRUE(Open(QStringLiteral("A113090001")));
    // The values are changed from what Open left, so the list below must come from the controls as
    // they stand when BuildConditions runs.
    Form->cboIQB005()->SetChecked(true);
    Form->rgpCustName()->SetItemIndex(1);
    Form->Memo1()->Lines()->SetStringList({ QStringLiteral("第一行"), QStringLiteral("第二行") });
    Form->PreviewMode = true;
    QVariant conditions;
    ASSERT_TRUE(Form->BuildConditions(conditions));
    const QVariantList all = conditions.toList();
    // The report reads this list by position: the preview flag, the activity number, the cover
    // choices, the subject with the memo text, and the sender's values. A change of order here has
    // to be made on the report's side too.
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all[0], QVariant(true));
    EXPECT_EQ(all[1], QVariant(QStringLiteral("A113090001")));
    // The 1 in the middle is the index just set on rgpCustName.
    EXPECT_EQ(all[2].toList(), (QVariantList { true, false, 1, true, false }));
    const QVariantList texts = all[3].toList();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QVariant(QStringLiteral("秋季新品發表說明會")));
    // Empty parts are skipped so that a line break at the end of the memo's text does not count as
    // a further line.
    EXPECT_EQ(texts[1].toString().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("第一行"), QStringLiteral("第二行") }));
    // The order differs from that of the field names: edBAA002, then edBAA005, then edBAA004.
    EXPECT_EQ(all[4].toList(),
        (QVariantList { QStringLiteral("大安示範貿易股份有限公司"), QStringLiteral("(02)2700-5678"),
            QStringLiteral("(02)2700-1234") }));
}

TEST_F(Bfax07Window, AnEmptyOrBlankSubjectStopsTheCommand)
{
    ASSERT_TRUE(Open(QStringLiteral("A113090001")));
    // A subject of spaces or a tab counts as blank, just like an empty one.
    for (const QString& subject : { QString(), QStringLiteral("   "), QStringLiteral("\t") }) {
        SCOPED_TRACE(subject.toStdString());
        Form->edSubject()->SetText(subject);
        Messages.clear();
        QVariant conditions;
        EXPECT_FALSE(Form->BuildConditions(conditions));
        ASSERT_EQ(Messages.size(), 1);
        // The message quotes the subject as it was typed, so three spaces show up between the
        // brackets.
        EXPECT_EQ(Messages.first(), QStringLiteral("主旨不可空白！[%1]").arg(subject));
        // The whole command ends there: nothing is prepared, so nothing prints or is sent.
        EXPECT_FALSE(Form->PrepareReport());
        EXPECT_EQ(Form->Report(), nullptr);
    }
}

TEST_F(Bfax07Window, PreviewShowsTheFirstContactsPageOnly)
{
    ASSERT_TRUE(Open(QStringLiteral("A113090001")));
    Form->cboIQB005()->SetChecked(true);
    // -1 remains if the preview never showed, which tells that failure apart from a report without
    // pages.
    int pages = -1;
    QStringList texts;
    // The preview is modal: look at it once it shows, then close it as the user does.
    QTimer poll;
    // The timer fires inside the preview's own event loop. Until the report and its window exist
    // and show, a tick simply returns and the next one looks again.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* report = qobject_cast<Tfmtbfax07*>(Form->Report());
        if (!report || !report->PreviewWindow || !report->PreviewWindow->Showing())
            return;
        const TQRPageStore* store = report->QuickRep1()->QRPrinter()->Pages();
        pages = store->PageCount();
        // The texts are copied out now, because the report and its page store are gone once the
        // command returns.
        for (const TPageItem& item : store->Page(0).Items)
            if (item.Kind == TPageItemKind::Text)
                texts.append(store->ItemText(item));
        // Closing the preview ends the modal loop and lets the Click call below return. Without it
        // the test would hang.
        report->PreviewWindow->Close();
    });
    // The timer has to run before the click, since Click does not come back until the preview is
    // closed.
    poll.start(20);
    Form->btnPreView()->Click();
    poll.stop();
    EXPECT_TRUE(Form->PreviewMode);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("王大同"))) << texts.join(u'|').toStdString();
    EXPECT_EQ(Form->Report(), nullptr) << "the report form lives for the command only";
}

// The statements are built by static functions, so they can be compared as text without a window
// or a host. The number's quote is doubled, which keeps it inside the SQL literal: A11'3 becomes
// 'A11''3'.
TEST(Bfax07WindowStatements, TheHostGetsTheFixedStatementsWithTheNumberQuoted)
{
    // A contact counts as incomplete when one of the three columns is empty, and the query returns
    // its IQB002, the code that the message to the user names.
    EXPECT_EQ(ToptBfax07::IncompleteContactsSql(QStringLiteral("A11'3")),
        QStringLiteral("select IQB002 from CRMIQB where IQB001='A11''3' and (IQB005 = '' or IQB006 "
                       "= '' or IQB008='')"));
    EXPECT_EQ(ToptBfax07::ActivitySql(QStringLiteral("A113090001")),
        QStringLiteral("select * from CRMIQA where IQA001='A113090001'"));
}
