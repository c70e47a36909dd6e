// A group band's Expression is parsed when it is set: one nesting too deep is refused on
// assignment and from a layout text, the previous expression staying; a function nobody knows
// is kept and raises when the pages are made.
#include "tests/support/report/ReportTestSupport.h"

#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRGroup.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQRExpression.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Feeds a group band expressions nested one level past the limit, once through its setter and once
// through layout text, and checks that each is refused while the earlier expression stays.
// Failures travel as exceptions, which RefusedForDepth turns into a yes or no the tests can
// expect. The last test shows the opposite timing: an unknown function passes loading and raises
// only in Prepare.
QString Repeat(const char* piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += QLatin1String(piece);
    return s;
}

// Texts nesting one level past the limit, in the ways a text can nest.
QStringList TooDeep()
{
    // The smallest count that must be refused. The assignment test also accepts exactly
    // MaxNestingDepth, so together they fix the boundary from both sides.
    const int over = TQRExpression::MaxNestingDepth + 1;
    return { Repeat("(", over) + QStringLiteral("CUSTOMER") + Repeat(")", over),
        Repeat("not ", 40000) + QStringLiteral("TRUE"),
        Repeat("UPPER(", over) + QStringLiteral("CUSTOMER") + Repeat(")", over) };
}

// True only when the message carries both the wording and the limit's number. A read that succeeds
// or fails for another reason gives false, and an exception not derived from Exception passes
// through to the test.
bool RefusedForDepth(const std::function<void()>& read)
{
    try {
        read();
    } catch (const Exception& error) {
        return error.Message().contains(QLatin1String("nests deeper"))
            && error.Message().contains(QString::number(TQRExpression::MaxNestingDepth));
    }
    return false;
}

}

TEST(TQRGroup, TooDeepExpressionIsRefusedOnAssignmentKeepingThePreviousOne)
{
    TQRGroup group;
    group.SetExpression(QStringLiteral("CUSTOMER"));
    for (const QString& text : TooDeep()) {
        // The trace is cut to 20 characters because the run of "not " alone is 160,000 characters
        // long.
        SCOPED_TRACE(text.left(20).toStdString());
        EXPECT_TRUE(RefusedForDepth([&] { group.SetExpression(text); }));
        EXPECT_EQ(group.Expression(), QStringLiteral("CUSTOMER"));
    }
    // Up to the limit it is taken.
    const int depth = TQRExpression::MaxNestingDepth;
    const QString deepest = Repeat("(", depth) + QStringLiteral("CUSTOMER") + Repeat(")", depth);
    group.SetExpression(deepest);
    EXPECT_EQ(group.Expression(), deepest);
}

TEST(TQRGroup, LayoutTextWithATooDeepExpressionIsRefused)
{
    RegisterControlsModule();
    RegisterReportModule();
    for (const QString& deep : TooDeep()) {
        SCOPED_TRACE(deep.left(20).toStdString());
        // The deep texts contain no single quote, which would end the quoted property value early.
        const QString text
            = QStringLiteral("object QRGroup1: TQRGroup\n  Expression = '%1'\nend\n").arg(deep);
        // If the text were accepted, the returned component is deleted and the expectation fails
        // because nothing was thrown.
        EXPECT_TRUE(RefusedForDepth([&] { delete TextToComponent(text); }));

        // Reading into an existing group shows what a failed load leaves behind, which a component
        // that was never returned cannot show.
        TQRGroup group;
        group.SetName(QStringLiteral("QRGroup1"));
        group.SetExpression(QStringLiteral("CUSTOMER"));
        EXPECT_TRUE(RefusedForDepth([&] { ReadComponentText(text, &group); }));
        EXPECT_EQ(group.Expression(), QStringLiteral("CUSTOMER"));
    }
}

TEST(TQRGroup, UnknownFunctionLoadsAndRaisesWhenThePagesAreMade)
{
    RegisterControlsModule();
    RegisterReportModule();
    TForm form;
    TADODataSet* orders = ReportTest::MakeDataSet(&form, QStringLiteral("Orders"),
        { QStringLiteral("CUSTOMER") }, { { QStringLiteral("A") }, { QStringLiteral("B") } });
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    report->SetDataSet(orders);
    auto* group = new TQRGroup(&form);
    group->SetName(QStringLiteral("QRGroup1"));
    group->SetParent(report);
    const QString expression = QStringLiteral("FORMATNUM(CUSTOMER)");
    ReadComponentText(
        QStringLiteral("object QRGroup1: TQRGroup\n  Expression = '%1'\nend\n").arg(expression),
        group);
    EXPECT_EQ(group->Expression(), expression);
    report->CreateBand(QuickRpt::rbDetail);
    try {
        report->Prepare();
        // FAIL leaves the test at once when Prepare returns normally. Only EQRExpressionError is
        // caught, so an error of another kind also fails the test.
        FAIL() << "prepared";
    } catch (const EQRExpressionError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("FORMATNUM")))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(expression)) << error.Message().toStdString();
    }
}
