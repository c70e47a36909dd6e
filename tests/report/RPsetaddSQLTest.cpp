// The custom query editor: its note and pages, the grid's colours, and "測試SQL", which hands the
// custom query to the statement tester and shows the reply's rows, swallowing every failure.
#include "report/RPsetaddSQL.h"

#include "data/urADODataSet.h"
#include "forms/FormsModule.h"
#include "forms/urDBGrid.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Drives a fresh TfrmSetSQL dialog in each test through its real controls. A test that runs a
// query first installs a lambda with SetStatementTester, then calls Test, which fills the memo and
// clicks the button; the assertions then read the dialog's dataset and grid. The tester has to be
// installed before Test, because the click is what calls it.
class RPsetaddSQLTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both registrations come before the first SetUp, which asks TClassRegistry for the
        // dialog. Once per suite is enough.
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        // The dialog gets no owner, so the unique_ptr alone frees it.
        Dialog.reset(TClassRegistry::Create<TfrmSetSQL>(nullptr));
        Owner = std::make_unique<TComponent>(nullptr);
    }
    void Test(const QString& query)
    {
        // The query has to be in the memo before the click. The dialog is shown first so that the
        // button's widget can take a real mouse event.
        Dialog->memAddSQL()->SetText(query);
        Dialog->Show();
        QTest::mouseClick(Dialog->btnTestSQL()->Handle(), Qt::LeftButton);
    }
    std::unique_ptr<TfrmSetSQL> Dialog;
    std::unique_ptr<TComponent> Owner;
};

TEST_F(RPsetaddSQLTest, ShowsItsNoteAndTheCustomQueryPageFirst)
{
    EXPECT_EQ(Dialog->Caption(), QStringLiteral("自訂SQL"));
    EXPECT_EQ(Dialog->pcSQL()->ActivePage()->Caption(), QStringLiteral("自訂SQL"));
    auto* note = qobject_cast<TMemo*>(Dialog->FindComponent(QStringLiteral("Memo1")));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->ReadOnly());
    EXPECT_EQ(note->Lines()->Count(), 4);
    // Index 2 is the third of the four lines; the two leading spaces belong to the expected text.
    EXPECT_EQ(note->Lines()->Get(2),
        QStringLiteral("  2.為能維護原有報表的SQL條件能使用請在SQL中加入[/*where*/] 以便能維持"));
    EXPECT_TRUE(Dialog->memOrgSQL()->ReadOnly());
    EXPECT_FALSE(Dialog->memAddSQL()->ReadOnly());
    EXPECT_EQ(Dialog->btnSuer()->ModalResult(), mrOk);
    EXPECT_EQ(Dialog->btnCancel()->ModalResult(), mrCancel);
}

TEST_F(RPsetaddSQLTest, TheGridTakesItsFixedColours)
{
    const struct {
        const char* Path;
        int Value;
    } cases[] = {
        { "Colors.Title", 0x00969278 },
        { "Colors.IndexField", 0x00BAC2AB },
        { "Colors.FixField", 0x008B8C64 },
        { "Colors.ReadOnlyField", 0x005C5949 },
        { "TitleColor", 0x00D6DFCC },
        { "IndicatorColor", 0x00222C39 },
        { "Font.Color", 0x00333E28 },
    };
    // A dotted path reaches into a sub-object of the grid: "Colors.Title" is the Title property of
    // the object behind Colors. The path is added to the message to tell which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(TypInfo::GetOrdProp(Dialog->urDBGrid1(), QLatin1String(c.Path)), c.Value)
            << c.Path;
}

TEST_F(RPsetaddSQLTest, TestingShowsTheRowsOfTheReply)
{
    QStringList asked;
    TComponent* askedOwner = nullptr;
    Dialog->SetStatementTester(
        [&](TComponent* owner, const QString& query, QString& reply) {
            // The lambda stores its arguments in locals of the test, which stay alive until after
            // the click.
            asked << query;
            askedOwner = owner;
            reply = AdoRowset({ QStringLiteral("CUSTNO"), QStringLiteral("NAME") },
                { { QStringLiteral("C001"), QStringLiteral("甲公司") },
                    { QStringLiteral("C002"), QStringLiteral("乙公司") } });
            return true;
        },
        Owner.get());
    Test(QStringLiteral("SELECT CUSTNO, NAME FROM ZAMDFA /*where*/"));
    EXPECT_EQ(asked, QStringList { QStringLiteral("SELECT CUSTNO, NAME FROM ZAMDFA /*where*/") });
    EXPECT_EQ(askedOwner, Owner.get());
    TDataSet* rows = Dialog->urADODataSet1();
    ASSERT_TRUE(rows->Active());
    EXPECT_EQ(rows->RecordCount(), 2);
    // The grid shows the rows only if its data source leads to this same dataset.
    EXPECT_EQ(Dialog->urDBGrid1()->DataSource()->DataSet(), rows);
}

TEST_F(RPsetaddSQLTest, AFailedTestIsSwallowed)
{
    struct Case {
        const char* What;
        std::function<bool(QString&)> Answer;
    };
    // The cases fail at different points: the tester answers false, it answers true with a text
    // that cannot be read as rows, or it never returns.
    const QList<Case> cases = {
        { "the tester reports failure", [](QString&) { return false; } },
        { "the reply is not a rowset",
            [](QString& reply) {
                reply = QStringLiteral("<xml><broken");
                return true;
            } },
        { "the tester throws", [](QString&) -> bool { throw std::runtime_error("host gone"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Capturing c by reference is enough because the click happens within the same loop pass.
        Dialog->SetStatementTester(
            [&](TComponent*, const QString&, QString& reply) { return c.Answer(reply); }, nullptr);
        EXPECT_NO_THROW(Test(QStringLiteral("SELECT 1")));
        EXPECT_FALSE(Dialog->urADODataSet1()->Active());
    }
}

}
