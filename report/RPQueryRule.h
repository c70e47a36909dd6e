// The one rule by which a report's query is composed from its text parts and the condition
// markers, and the query texts the designer is given. Layer: report.
//
// Markers are matched exactly as written; each step works on the result of the one before, so a
// marker brought in by an earlier step is replaced by a later one. A missing marker is no error.
#pragma once

#include <QString>

struct TQueryParts {
    QString SelectPart;
    QString FromPart;
    QString BeforeWherePart;
    QString WherePart;
    QString AfterWherePart;
    QString TailPart;
    QString FromCondText;
    QString WhereCondText;
    QString CustomQuery;
};

namespace QueryRule {

inline const QString WhereMarker = QStringLiteral("/*where*/");
inline const QString FromCondMarker = QStringLiteral("--%FromCond%--");
inline const QString WhereCondMarker = QStringLiteral("--%WhereCond%--");
inline const QString AndCondMarker = QStringLiteral("--%AndCond%--");

// The statement of a run: the custom query with "/*where*/" standing for WherePart, or the parts
// joined as they are; then the condition markers.
QString ComposeQuery(const TQueryParts& parts);
// "--%FromCond%--" becomes fromCond; "--%WhereCond%--" " where " + whereCond and "--%AndCond%--"
// " and " + whereCond, both nothing when whereCond is empty.
QString ReplaceConditionMarkers(
    const QString& query, const QString& fromCond, const QString& whereCond);
// The query the designer edits: the parts with "/*where*/" where a run inserts its where clause,
// so a text saved from the editor as the custom query keeps working.
QString DesignQueryText(const TQueryParts& parts);
// The statement whose fields the designer offers: the custom query when there is one, else the
// parts with a where clause that selects no rows (" where 1 = 0 ") in place of a non-empty one.
QString DesignFieldsQuery(const TQueryParts& parts);

}
