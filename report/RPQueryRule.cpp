// The query composition rule. Layer: report.
#include "report/RPQueryRule.h"

namespace QueryRule {

// Builds a report's SQL by plain joining of text and replacement of markers. A run goes through
// ComposeQuery and from there into ReplaceConditionMarkers, while the two design functions return
// text whose condition markers are still in place. No separator is put between the parts, so each
// part has to bring its own blanks.
QString ComposeQuery(const TQueryParts& parts)
{
    QString q;
    if (!parts.CustomQuery.isEmpty()) {
        q = parts.CustomQuery;
        q.replace(WhereMarker, parts.WherePart, Qt::CaseSensitive);
    } else {
        q = parts.SelectPart + parts.FromPart + parts.BeforeWherePart + parts.WherePart
            + parts.AfterWherePart + parts.TailPart;
    }
    return ReplaceConditionMarkers(q, parts.FromCondText, parts.WhereCondText);
}

QString ReplaceConditionMarkers(
    const QString& query, const QString& fromCond, const QString& whereCond)
{
    QString q = query;
    q.replace(FromCondMarker, fromCond, Qt::CaseSensitive);
    // With whereCond "A = 1", "from T--%WhereCond%--" becomes "from T where A = 1"; with an empty
    // one it becomes "from T".
    q.replace(WhereCondMarker,
        whereCond.isEmpty() ? QString() : QStringLiteral(" where ") + whereCond, Qt::CaseSensitive);
    q.replace(AndCondMarker, whereCond.isEmpty() ? QString() : QStringLiteral(" and ") + whereCond,
        Qt::CaseSensitive);
    return q;
}

QString DesignQueryText(const TQueryParts& parts)
{
    return parts.SelectPart + parts.FromPart + parts.BeforeWherePart + WhereMarker
        + parts.AfterWherePart + parts.TailPart;
}

QString DesignFieldsQuery(const TQueryParts& parts)
{
    if (!parts.CustomQuery.isEmpty())
        return parts.CustomQuery;
    // A WherePart of blanks only counts as empty; the single blank then keeps the neighbouring
    // parts apart.
    const QString where = parts.WherePart.trimmed().isEmpty() ? QStringLiteral(" ")
                                                              : QStringLiteral(" where 1 = 0 ");
    return parts.SelectPart + parts.FromPart + parts.BeforeWherePart + where + parts.AfterWherePart
        + parts.TailPart;
}

}
