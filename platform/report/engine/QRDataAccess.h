// How report controls reach the data: fields by name in the report's data sets, field texts
// with a mask, and the names expressions can use. Layer: platform/report.
#pragma once

#include "platform/report/engine/TQRExpression.h"

class TQuickRep;
class TDataSet;
class TField;

namespace QRData {

// The data sets a report prints from: the given one first, then the report's, then those of its
// sub-detail bands.
QList<TDataSet*> ReportDataSets(TQuickRep* report, TDataSet* preferred);
// A field by name; with a qualifier, only in the data set of that name (the report's data sets,
// then the components of the report's owner). None when the name is unknown or the set is closed.
TField* FindField(
    TQuickRep* report, TDataSet* preferred, const QString& qualifier, const QString& name);
// A field's text as the report prints it: with a mask, numbers through FormatFloat and dates and
// times through the date format; without one, its display text.
QString FieldText(const TField* field, const QString& mask);
// A value through a mask as FieldText does.
QString FormatValue(const QVariant& value, const QString& mask);
// Fields of the report's data sets and its functions (PAGENUMBER, REPORTTITLE, COLUMNNUMBER,
// DETAILNO, RECORDCOUNT, the strings bands' current lines).
TQRExprEnvironment Environment(TQuickRep* report, TDataSet* preferred);

}
