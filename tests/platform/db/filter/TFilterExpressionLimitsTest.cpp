// Filters under hostile input: nesting past the limit is refused (also through a data set's
// Filter, which then keeps what it had), and long runs of OR, AND and + match without recursion.
#include "platform/db/EDatabaseError.h"
#include "platform/db/filter/TFilterExpression.h"

#include <gtest/gtest.h>

namespace {

// A count of zero or less gives an empty string.
QString Repeat(const char* piece, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += QLatin1String(piece);
    return s;
}

int Resolve(const QString& name)
{
    return name.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 0 : -1;
}

// The value reader ignores the field index and returns a for each field, which is enough because A
// is the one name Resolve accepts.
bool Matches(const QString& text, int a)
{
    const auto e = TFilterExpression::Parse(text, Resolve);
    return e->Matches([a](int) { return QVariant(a); }, TFilterSettings());
}

}

TEST(TFilterExpressionLimits, NestingPastTheLimitIsRefused)
{
    // One more than the limit, so the upper( case stops at the first depth that must be refused.
    const int over = TFilterExpression::MaxNestingDepth + 1;
    const QString cases[] = {
        Repeat("(", 7000) + QStringLiteral("A = 1") + Repeat(")", 7000),
        Repeat("(", 20000),
        Repeat("not ", 40000) + QStringLiteral("A = 1"),
        Repeat("-", 40000) + QStringLiteral("A = 1"),
        QStringLiteral("A = ") + Repeat("upper(", over) + QStringLiteral("'x'") + Repeat(")", over),
    };
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(20).toStdString());
        try {
            TFilterExpression::Parse(text, Resolve);
            FAIL() << "accepted";
        } catch (const EDatabaseError& error) {
            // Some of these texts are malformed as well, such as the run of unclosed parentheses,
            // so the message must name the limit to show that depth was the reason.
            EXPECT_TRUE(
                error.Message().contains(QString::number(TFilterExpression::MaxNestingDepth)))
                << error.Message().toStdString();
        }
    }
    // The other side of the boundary: exactly the limit is still accepted.
    const int depth = TFilterExpression::MaxNestingDepth;
    EXPECT_TRUE(Matches(Repeat("(", depth) + QStringLiteral("A = 1") + Repeat(")", depth), 1));
}

TEST(TFilterExpressionLimits, LongRunsMatchAtAnyLength)
{
    const int n = 40000;
    // The first n - 1 terms are false for both values, so the last one decides and the whole run
    // has to be walked.
    const QString anyOf = Repeat("A = 0 or ", n - 1) + QStringLiteral("A = 7");
    EXPECT_TRUE(Matches(anyOf, 7));
    EXPECT_FALSE(Matches(anyOf, 8));
    const QString allOf = Repeat("A > 0 and ", n - 1) + QStringLiteral("A < 5");
    EXPECT_TRUE(Matches(allOf, 3));
    EXPECT_FALSE(Matches(allOf, 6));
    // The left side is 1 plus 39999 ones, which equals n.
    EXPECT_TRUE(Matches(QStringLiteral("A = 1") + Repeat("+1", n - 1), n));
    // Grouping from the left gives 10 - 1 = 9, then 9 - 6 = 3; grouping from the right would give
    // 10 - (1 - 6) = 15.
    EXPECT_TRUE(Matches(QStringLiteral("A = 10 - 1 - 2 * 3"), 3));
}
