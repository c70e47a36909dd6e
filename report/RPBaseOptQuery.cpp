// TRPBaseOpt: the query helpers the designer's property editor uses: the statement and fields of
// the report, testing a statement, and the check that keeps them to reading. Layer: report.
#include "data/urADODataSet.h"
#include "host/urDecoder.h"
#include "platform/db/fields/TField.h"
#include "platform/db/fields/TFields.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPQueryRule.h"

#include <algorithm>

namespace {

TQueryParts PartsOf(const TRPBaseFmt* report)
{
    return report ? report->QueryParts() : TQueryParts();
}

// Names of result fields the field list leaves out: the host's bookkeeping columns.
bool IsBookkeepingField(const QString& name)
{
    for (const char* mark : { "901", "902", "903", "904" }) {
        if (name.contains(QLatin1String(mark)))
            return true;
    }
    return false;
}

}

bool TRPBaseOpt::IsReadOnlyStatement(const QString& text)
{
    const QString upper = text.toUpper();
    for (const char* word : { "INSERT", "DELETE", "UPDATE", "DROP", "TRUNCATE", "ALTER" }) {
        if (upper.contains(QLatin1String(word)))
            return false;
    }
    return true;
}

bool TRPBaseOpt::ListQueryFields(const QString& text, QString& fieldList)
{
    fieldList.clear();
    if (!IsReadOnlyStatement(text))
        return false;
    try {
        QString query = text;
        query.replace(QueryRule::WhereMarker, QStringLiteral(" where (0=1)"), Qt::CaseSensitive);
        const TRPBaseFmt* report = FReport.data();
        query = QueryRule::ReplaceConditionMarkers(query, report ? report->FromCondText : QString(),
            report ? report->WhereCondText : QString());
        QString answer;
        Decoder()->RunSql(query, 0, answer);
        TurADODataSet* data = urADODataSet1();
        if (!data || answer.toUpper() == QLatin1String("FALSE") || !data->LoadFromXML(answer))
            return false;
        QStringList names;
        for (int i = 0; i < data->Fields()->Count(); ++i) {
            const QString name = data->Fields()->Fields(i)->FieldName();
            if (!IsBookkeepingField(name))
                names.append(name);
        }
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        fieldList = names.join(QStringLiteral("\r\n"));
        return true;
    } catch (const std::exception&) {
        fieldList.clear();
        return false;
    }
}

bool TRPBaseOpt::EvaluateQuery(const QString& text, QString& value)
{
    value.clear();
    if (text.trimmed().isEmpty() || !IsReadOnlyStatement(text))
        return false;
    try {
        Decoder()->RunSql(text, 0, value);
    } catch (const std::exception&) {
        value.clear();
        return false;
    }
    // The host answers "FALSE" when the statement failed; a length rule alone would take that
    // five-letter answer for a result.
    return value.toUpper() != QLatin1String("FALSE") && value != QLatin1String("0");
}

QString TRPBaseOpt::DesignQueryText() const
{
    return QueryRule::DesignQueryText(PartsOf(FReport.data()));
}

bool TRPBaseOpt::DesignQueryFields(QString& fieldList)
{
    return ListQueryFields(QueryRule::DesignFieldsQuery(PartsOf(FReport.data())), fieldList);
}
