// Fields, field texts and expression names of a report. Layer: platform/report.
#include "platform/report/engine/QRDataAccess.h"

#include "platform/db/VariantKinds.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"
#include "platform/report/bands/TQRStringsBand.h"
#include "platform/report/bands/TQRSubDetail.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"

#include <QDateTime>

namespace QRData {

// Finds the fields a report's expressions name and turns values into text. The data sets are
// listed without nulls or repeats: the preferred one, the report's own, then those of the
// sub-detail bands. FindField searches them in that order, and Environment wraps this search,
// together with the report's built-in names, in two callbacks for the expression evaluator.
// FieldText and FormatValue apply a mask according to the type of the field or value.
QList<TDataSet*> ReportDataSets(TQuickRep* report, TDataSet* preferred)
{
    QList<TDataSet*> sets;
    const auto add = [&sets](TDataSet* d) {
        if (d && !sets.contains(d))
            sets.append(d);
    };
    add(preferred);
    if (report) {
        add(report->DataSet());
        for (TQRCustomBand* band : report->Bands())
            if (auto* sub = qobject_cast<TQRSubDetail*>(band))
                add(sub->DataSet());
    }
    return sets;
}

TField* FindField(
    TQuickRep* report, TDataSet* preferred, const QString& qualifier, const QString& name)
{
    const QList<TDataSet*> sets = ReportDataSets(report, preferred);
    if (!qualifier.isEmpty()) {
        TDataSet* named = nullptr;
        for (TDataSet* d : sets)
            if (d->Name().compare(qualifier, Qt::CaseInsensitive) == 0)
                named = d;
        // The report's owner is asked as well, so an expression can name a data set that no band
        // uses.
        if (!named && report && report->Owner())
            named = qobject_cast<TDataSet*>(report->Owner()->FindComponent(qualifier));
        // A qualifier that is unknown or names a closed data set ends the search; the other sets
        // are not tried.
        if (!named || !named->Active())
            return nullptr;
        return named->FindField(name);
    }
    // The first open set that has the field wins, so a field of the preferred set hides one of the
    // same name in the report's set.
    for (TDataSet* d : sets)
        if (d->Active())
            if (TField* f = d->FindField(name))
                return f;
    return nullptr;
}

QString FormatValue(const QVariant& value, const QString& mask)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (mask.isEmpty())
        return QRValueToText(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return FormatDateTime(mask, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QTime:
        // A time needs some date to be formatted; 30 December 1899 is day zero of the Delphi date
        // format.
        return FormatDateTime(mask, QDateTime(QDate(1899, 12, 30), value.toTime()));
    case QMetaType::QDateTime:
        return FormatDateTime(mask, value.toDateTime());
    default:
        // The mask applies only to dates, times and numbers; other values ignore it.
        if (VariantKinds::IsNumber(value))
            return FormatFloat(mask, value.toDouble());
        return value.toString();
    }
}

QString FieldText(const TField* field, const QString& mask)
{
    if (!field)
        return QString();
    // A null field keeps its own display text even when there is a mask, so it is not formatted as
    // 0.
    if (mask.isEmpty() || field->IsNull())
        return field->DisplayText();
    switch (field->DataType()) {
    case DB::ftSmallint:
    case DB::ftInteger:
    case DB::ftWord:
    case DB::ftFloat:
    case DB::ftCurrency:
    case DB::ftBCD:
    case DB::ftAutoInc:
    case DB::ftLargeint:
    case DB::ftFMTBcd:
        return FormatFloat(mask, field->AsFloat());
    case DB::ftDate:
    case DB::ftTime:
    case DB::ftDateTime:
    case DB::ftTimeStamp:
        // FormatValue picks the date or time form from the type of the value itself.
        return FormatValue(field->Value(), mask);
    default:
        return field->DisplayText();
    }
}

// The callbacks keep the two pointers and read through them at each evaluation, so they give
// current values, and both objects must outlive the environment.
TQRExprEnvironment Environment(TQuickRep* report, TDataSet* preferred)
{
    TQRExprEnvironment env;
    env.Field = [report, preferred](
                    const QString& qualifier, const QString& name, bool* found) -> QVariant {
        TField* f = FindField(report, preferred, qualifier, name);
        *found = f != nullptr;
        return f ? f->Value() : QVariant();
    };
    env.Function = [report](const QString& name, bool* found) -> QVariant {
        *found = true;
        if (!report) {
            *found = false;
            return {};
        }
        if (name == QLatin1String("PAGENUMBER"))
            return report->PageNumber();
        if (name == QLatin1String("REPORTTITLE"))
            return report->ReportTitle();
        if (name == QLatin1String("COLUMNNUMBER"))
            return 1;
        if (name == QLatin1String("DETAILNO"))
            return report->RecordNumber();
        if (name == QLatin1String("RECORDCOUNT"))
            return report->RecordCount();
        // Built-in names are matched first and in capitals only, so they win over a strings band
        // of the same name. Band names match in any case and give the line being printed.
        for (TQRCustomBand* band : report->Bands())
            if (auto* strings = qobject_cast<TQRStringsBand*>(band))
                if (strings->Name().compare(name, Qt::CaseInsensitive) == 0)
                    return strings->CurrentItem();
        *found = false;
        return {};
    };
    return env;
}

}
