// Expressions of the report: literals, field references, functions, arithmetic, aggregates.
#include "platform/report/engine/TQRExpression.h"

#include <gtest/gtest.h>

namespace {
// Evaluates small expressions against a fixed environment and compares their printed text. Env
// answers field and function lookups with constants, so each result follows from the expression
// alone. Plain expressions need only Evaluate, while aggregates collect a value at each
// Accumulate, report it through Evaluate and start over after Reset.
TQRExprEnvironment Env()
{
    TQRExprEnvironment env;
    // Fields answer without a qualifier or with P2 in any case; another qualifier finds nothing.
    // NAME and QTY ignore case, but 金额 must match exactly.
    env.Field = [](const QString& qualifier, const QString& name, bool* found) -> QVariant {
        *found = true;
        if (qualifier.isEmpty()
            || qualifier.compare(QLatin1String("P2"), Qt::CaseInsensitive) == 0) {
            if (name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
                return QStringLiteral("王小明");
            if (name == QStringLiteral("金额"))
                return 12.5;
            if (name.compare(QLatin1String("QTY"), Qt::CaseInsensitive) == 0)
                return 4;
        }
        *found = false;
        return {};
    };
    env.Function = [](const QString& name, bool* found) -> QVariant {
        *found = name == QLatin1String("PAGENUMBER");
        return *found ? QVariant(3) : QVariant();
    };
    return env;
}
}

TEST(TQRExpression, Evaluates)
{
    // With QTY at 4, (4 - 1) * (2 + 3) gives 15 and -4 / 8 gives -0.5. P2.金额 * 2 is 12.5 * 2 and
    // prints as 25 without decimals. A doubled quote stands for one quote, and a name nobody knows
    // is still valid and prints as nothing.
    const struct {
        const char* Text;
        QString Result;
    } cases[] = {
        { "'Print date: ' + 'x'", QStringLiteral("Print date: x") },
        { "'It''s'", QStringLiteral("It's") },
        { "NAME", QStringLiteral("王小明") },
        { "[NAME] + '先生'", QStringLiteral("王小明先生") },
        { "P2.金额 * 2", QStringLiteral("25") },
        { "QTY + 1.5", QStringLiteral("5.5") },
        { "(QTY - 1) * (2 + 3)", QStringLiteral("15") },
        { "-QTY / 8", QStringLiteral("-0.5") },
        { "PAGENUMBER", QStringLiteral("3") },
        { "'Page ' + PAGENUMBER", QStringLiteral("Page 3") },
        { "UPPER('abc')", QStringLiteral("ABC") },
        { "UNKNOWN", QString() },
        { "", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TQRExpression e { QString::fromUtf8(c.Text) };
        EXPECT_TRUE(e.IsValid()) << qPrintable(e.Error());
        EXPECT_EQ(QRValueToText(e.Evaluate(Env())), c.Result);
    }
}

TEST(TQRExpression, ReportsTextsThatDoNotParse)
{
    // In turn: a quote left open, an operand lacking, a bracket left open, and two names with no
    // operator between them.
    for (const char* text : { "'open", "1 +", "SUM(QTY", "a b" }) {
        SCOPED_TRACE(text);
        const TQRExpression e { QString::fromLatin1(text) };
        EXPECT_FALSE(e.IsValid());
        // Evaluating an invalid expression does not throw; the error comes back as the value, so
        // it would appear in place of the result.
        EXPECT_TRUE(QRValueToText(e.Evaluate(Env())).startsWith(QLatin1String("Error: ")));
    }
}

TEST(TQRExpression, AggregatesAddUpTheRowsUntilReset)
{
    TQRExpression sum(QStringLiteral("SUM(P2.金额)"));
    TQRExpression count(QStringLiteral("COUNT"));
    TQRExpression max(QStringLiteral("MAX(QTY)"));
    EXPECT_TRUE(sum.IsAggregate());
    EXPECT_TRUE(count.IsAggregate());
    EXPECT_FALSE(TQRExpression(QStringLiteral("QTY")).IsAggregate());
    // The environment returns the same values on each pass, so three rows give 3 * 12.5 = 37.5 for
    // the sum, 3 for the count and 4 for the maximum.
    for (int i = 0; i < 3; ++i) {
        sum.Accumulate(Env());
        count.Accumulate(Env());
        max.Accumulate(Env());
    }
    EXPECT_EQ(QRValueToText(sum.Evaluate(Env())), QStringLiteral("37.5"));
    EXPECT_EQ(QRValueToText(count.Evaluate(Env())), QStringLiteral("3"));
    EXPECT_EQ(QRValueToText(max.Evaluate(Env())), QStringLiteral("4"));
    // After Reset the sum is the number 0, not an empty text.
    sum.Reset();
    EXPECT_EQ(QRValueToText(sum.Evaluate(Env())), QStringLiteral("0"));
}
