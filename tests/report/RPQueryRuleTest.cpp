// The query composition rule: custom queries and the where marker, the condition markers, and
// the query texts the designer is given.
#include "report/RPQueryRule.h"

#include <gtest/gtest.h>

namespace {

// Builds query parts whose joined text is easy to trace by eye. The defaults are null strings, so
// a test names just the custom query or condition it is about and the rest stays empty.
TQueryParts Parts(const QString& custom = QString(), const QString& whereCond = QString(),
    const QString& fromCond = QString())
{
    TQueryParts p;
    p.SelectPart = QStringLiteral(" select a, b");
    p.FromPart = QStringLiteral(" from T");
    // The from marker sits just before the where clause, and its text goes in without added
    // spaces: ", U" turns " from T --%FromCond%--" into " from T , U".
    p.BeforeWherePart = QStringLiteral(" --%FromCond%--");
    p.WherePart = QStringLiteral(" where a = 1");
    p.AfterWherePart = QStringLiteral(" group by a");
    p.TailPart = QStringLiteral(" order by a");
    p.CustomQuery = custom;
    p.WhereCondText = whereCond;
    p.FromCondText = fromCond;
    return p;
}

TEST(RPQueryRuleTest, ComposeQueryFollowsTheRuleStepByStep)
{
    // The rows pin the order of the replacements as well as their results. Text brought in by one
    // step is open to the steps after it, but a step does not search its own insertions again.
    // That is why the condition "c = 2--%AndCond%--" leaves one and marker in the final text.
    const struct {
        const char* Name;
        TQueryParts Parts;
        const char* Expected;
    } cases[] = {
        { "parts joined as they are", Parts(QString(), QString(), QStringLiteral(", U")),
            " select a, b from T , U where a = 1 group by a order by a" },
        { "custom query takes the where clause at its marker",
            Parts(QStringLiteral("select x from V /*where*/ order by x")),
            "select x from V  where a = 1 order by x" },
        { "custom query without the marker ignores the where clause",
            Parts(QStringLiteral("select x from V order by x")), "select x from V order by x" },
        { "the where marker twice", Parts(QStringLiteral("/*where*/|/*where*/")),
            " where a = 1| where a = 1" },
        { "empty condition drops the markers",
            Parts(QStringLiteral("select x from V--%WhereCond%--|--%AndCond%--")),
            "select x from V|" },
        { "condition after where and and",
            Parts(QStringLiteral("select x from V--%WhereCond%--|--%AndCond%--"),
                QStringLiteral("c = 2")),
            "select x from V where c = 2| and c = 2" },
        { "a marker twice is replaced at both places",
            Parts(QStringLiteral("A--%AndCond%--B--%AndCond%--"), QStringLiteral("c")),
            "A and cB and c" },
        { "the from marker brings in a where marker, replaced by the later step",
            Parts(QStringLiteral("select x from V--%FromCond%--"), QStringLiteral("c = 2"),
                QStringLiteral(" join W on 1 = 1--%WhereCond%--")),
            "select x from V join W on 1 = 1 where c = 2" },
        { "the condition brings in an and marker, replaced by the later step",
            Parts(QStringLiteral("S--%WhereCond%--"), QStringLiteral("c = 2--%AndCond%--")),
            "S where c = 2 and c = 2--%AndCond%--" },
        { "markers match with their letter case only",
            Parts(QStringLiteral("S--%wherecond%--/*WHERE*/"), QStringLiteral("c")),
            "S--%wherecond%--/*WHERE*/" },
    };
    for (const auto& c : cases) {
        // Puts the row's name into a failure message, since the rows share one assertion.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(QueryRule::ComposeQuery(c.Parts), QString::fromUtf8(c.Expected));
    }
}

TEST(RPQueryRuleTest, WherePartBroughtInByTheCustomQueryHasItsMarkersReplaced)
{
    TQueryParts p = Parts(QStringLiteral("select x from V /*where*/"), QStringLiteral("d = 3"));
    // The and marker is in the where part, not in the custom query, so it is found only if the
    // where clause goes in before the conditions. The blank before the marker and the one that
    // starts " and " give the two spaces expected below.
    p.WherePart = QStringLiteral("where 1 = 1 --%AndCond%--");
    EXPECT_EQ(QueryRule::ComposeQuery(p), QStringLiteral("select x from V where 1 = 1  and d = 3"));
}

TEST(RPQueryRuleTest, DesignTextsKeepTheWhereMarkerAndSelectNoRows)
{
    TQueryParts p = Parts();
    // The designer's text has the plain where marker in place of " where a = 1", and the from
    // marker stays unreplaced.
    EXPECT_EQ(QueryRule::DesignQueryText(p),
        QStringLiteral(" select a, b from T --%FromCond%--/*where*/ group by a order by a"));
    EXPECT_EQ(QueryRule::DesignFieldsQuery(p),
        QStringLiteral(" select a, b from T --%FromCond%-- where 1 = 0  group by a order by a"));

    // A where part of blanks counts as none: the marker then gives way to a single space instead
    // of " where 1 = 0 ".
    p.WherePart = QStringLiteral("   ");
    EXPECT_EQ(QueryRule::DesignFieldsQuery(p),
        QStringLiteral(" select a, b from T --%FromCond%--  group by a order by a"));

    // A custom query comes back exactly as written, with even its where marker left in.
    p.CustomQuery = QStringLiteral("select y from W /*where*/");
    EXPECT_EQ(QueryRule::DesignFieldsQuery(p), p.CustomQuery);
}

}
