// Report expressions under hostile and real-layout input: nesting past the limit is refused
// (also when a layout text carries it), long runs evaluate without recursion, an unknown
// function raises naming itself and the expression, and the comparisons and IF of real layouts.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/engine/TQRExpression.h"
#include "platform/report/printables/TQRExpr.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks the outer bounds of the expression parser and evaluator: nesting depth, length of flat
// runs, unknown functions and the rules of comparison. Env gives the tests a fixed world in which
// QTY is 4, SEX is F and PAGENUMBER is 2, so each expected result can be worked out by hand. Too
// deep a text throws from the constructor, a plain syntax error leaves an object that is not
// valid, and an unknown function throws only from Evaluate.
TQRExprEnvironment Env()
{
    TQRExprEnvironment env;
    // The qualifier is ignored and names match by exact case. found starts as true and is taken
    // back only when no name matched, so a new field needs just its own return.
    env.Field = [](const QString&, const QString& name, bool* found) -> QVariant {
        *found = true;
        if (name == QLatin1String("QTY"))
            return 4;
        if (name == QLatin1String("NAME"))
            return QStringLiteral("王小明");
        if (name == QLatin1String("SEX"))
            return QStringLiteral("F");
        *found = false;
        return {};
    };
    env.Function = [](const QString& name, bool* found) -> QVariant {
        *found = name == QLatin1String("PAGENUMBER");
        return *found ? QVariant(2) : QVariant();
    };
    return env;
}

QString Repeat(const char* piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += QLatin1String(piece);
    return s;
}

}

TEST(TQRExpressionLimits, NestingPastTheLimitIsRefusedNamingTheLimit)
{
    const int over = TQRExpression::MaxNestingDepth + 1;
    // The fixed counts rely on a limit below 7000, while the UPPER case follows the limit itself.
    // The 20000 open brackets are also never closed, yet the error must name the depth, so the
    // limit has to act on the way down, before the end of the text is reached.
    const QString cases[] = {
        Repeat("(", 7000) + QStringLiteral("QTY = 1") + Repeat(")", 7000),
        Repeat("(", 20000),
        Repeat("not ", 40000) + QStringLiteral("TRUE"),
        Repeat("-", 40000) + QStringLiteral("1"),
        Repeat("UPPER(", over) + QStringLiteral("'a'") + Repeat(")", over),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(20).toStdString());
        try {
            TQRExpression e(text);
            // A text that is accepted ends the whole test here, and the cases after it do not run.
            FAIL() << "accepted";
        } catch (const EQRExpressionError& error) {
            EXPECT_TRUE(error.Message().contains(QString::number(TQRExpression::MaxNestingDepth)))
                << error.Message().toStdString();
        }
    }
    // Up to the limit it nests.
    const int depth = TQRExpression::MaxNestingDepth;
    // Exactly at the limit the text must parse and also evaluate: QTY + 1 is 4 + 1, printed as 5.
    const TQRExpression deepest(
        Repeat("(", depth) + QStringLiteral("QTY + 1") + Repeat(")", depth));
    EXPECT_EQ(QRValueToText(deepest.Evaluate(Env())), QStringLiteral("5"));
}

TEST(TQRExpressionLimits, LongRunsEvaluateAtAnyLength)
{
    const int n = 40000;
    // One leading 1 and n - 1 times "+1" make n terms, so the sum equals n and a dropped term
    // would show.
    const TQRExpression sum(QStringLiteral("1") + Repeat("+1", n - 1));
    EXPECT_EQ(QRValueToText(sum.Evaluate(Env())), QString::number(n));
    // The first 39999 comparisons are false and only the last is true, so the result depends on
    // reaching the end of the run.
    const TQRExpression anyOf(Repeat("QTY = 0 or ", n - 1) + QStringLiteral("QTY = 4"));
    EXPECT_EQ(anyOf.Evaluate(Env()), QVariant(true));
    // The mirror case: 4 > 0 holds in all terms but the last, and 4 > 5 alone turns the result
    // false.
    const TQRExpression allOf(Repeat("QTY > 0 and ", n - 1) + QStringLiteral("QTY > 5"));
    EXPECT_EQ(allOf.Evaluate(Env()), QVariant(false));
}

TEST(TQRExpressionLimits, UnknownFunctionRaisesNamingItAndTheExpression)
{
    const TQRExpression e(QStringLiteral("'Total ' + FORMATNUM(QTY)"));
    // The unknown name must not count as a parse error, otherwise the exception expected from
    // Evaluate would prove nothing.
    ASSERT_TRUE(e.IsValid());
    try {
        e.Evaluate(Env());
        FAIL() << "evaluated";
    } catch (const EQRExpressionError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("FORMATNUM")))
            << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains(QLatin1String("'Total ' + FORMATNUM(QTY)")));
    }
    // A function the environment knows, called with parentheses, is not unknown.
    EXPECT_EQ(QRValueToText(TQRExpression(QStringLiteral("PAGENUMBER()")).Evaluate(Env())),
        QStringLiteral("2"));
}

TEST(TQRExpressionLimits, ComparisonsAndIf)
{
    // Results are compared as printed text, so truth values read True and False. In the nested IF,
    // 4 > 1 holds and SEX is not M, which gives 4 * 2 = 8. In the "or" case the left side is
    // already true, and the division by zero on the right must not spoil the result. The last case
    // adds 0.25 and 2.
    const struct {
        const char* Text;
        const char* Result;
    } cases[] = {
        { "QTY = 4", "True" },
        { "QTY <> 4", "False" },
        { "QTY < 10", "True" },
        { "QTY > 10", "False" },
        { "QTY <= 4", "True" },
        { "QTY >= 5", "False" },
        { "'10' < '9'", "True" }, // texts compare as texts
        { "QTY = '4'", "True" }, // a number and a numeric text as numbers
        { "NAME = '王小明'", "True" },
        { "IF(SEX = 'F', '女', '男')", "女" },
        { "IF(QTY > 5, 'many', 'few')", "few" },
        { "IF(QTY > 1 and not (SEX = 'M'), QTY * 2, 0)", "8" },
        { "1 + 2 * 3 = 7", "True" },
        { "QTY > 1 or 1 / 0 = 1", "True" },
        { "'小計 ' + FORMATNUMERIC('#,##0.00', QTY * 1000)", "小計 4,000.00" },
        { "PRETTY('wANG')", "Wang" },
        { "FRAC(2.25) + SQRT(QTY)", "2.25" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The literals hold Chinese text in narrow strings, so both sides are decoded as UTF-8.
        const TQRExpression e(QString::fromUtf8(c.Text));
        ASSERT_TRUE(e.IsValid()) << e.Error().toStdString();
        EXPECT_EQ(QRValueToText(e.Evaluate(Env())), QString::fromUtf8(c.Result));
    }
    // IF with two arguments is rejected when parsed, without an exception, unlike nesting that is
    // too deep.
    EXPECT_FALSE(TQRExpression(QStringLiteral("IF(QTY > 1, 'a')")).IsValid());
}

TEST(TQRExpressionLimits, LayoutTextWithADeepExpressionIsRefusedNothingApplied)
{
    RegisterControlsModule();
    RegisterReportModule();
    const QString deep = Repeat("(", 7000) + QStringLiteral("1") + Repeat(")", 7000);
    const QString text
        = QStringLiteral("object QRExpr1: TQRExpr\n  Expression = '%1'\nend\n").arg(deep);
    const auto refusedForDepth = [](const std::function<void()>& read) {
        try {
            read();
        } catch (const Exception& error) {
            return error.Message().contains(QLatin1String("nests deeper"));
        }
        return false;
    };
    EXPECT_TRUE(refusedForDepth([&] { delete TextToComponent(text); }));

    TQRExpr expr;
    expr.SetName(QStringLiteral("QRExpr1"));
    expr.SetExpression(QStringLiteral("QTY + 1"));
    EXPECT_TRUE(refusedForDepth([&] { ReadComponentText(text, &expr); }));
    // The refused value must not have replaced or cleared the expression set before the read.
    EXPECT_EQ(expr.Expression(), QStringLiteral("QTY + 1"));
}
