// The dataset utilities. Layer: data.
#include "data/DataSetTools.h"

#include "host/LibCommon.h"
#include "platform/classes/TypInfo.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/client/TDCOMConnection.h"
#include "platform/db/fields/TDataSetField.h"
#include "platform/db/fields/TField.h"
#include "platform/db/fields/TNumericField.h"
#include "platform/rtl/TextFunctions.h"

namespace {
// Copies records and field values between data sets, builds SQL key conditions, looks for blank
// fields and turns order-by texts into indexes. Copying runs from ReplaceRows or AppendRecord into
// CopyRecord, then through CopyFieldValue to SetFieldValue; a nested data set leads from
// CopyFieldValue back to ReplaceRows. TEventsOff guards the copies, so handlers and controls come
// back when the scope ends, also after an exception. DetachEvents and AttachEvents have to be
// paired, since the first disables the controls and the second enables them.
const char* const kEventNames[] = { "AfterScroll", "AfterEdit", "AfterInsert", "AfterOpen",
    "AfterPost", "AfterDelete", "BeforeEdit", "BeforeInsert", "BeforeOpen", "BeforePost",
    "BeforeDelete", "OnCalcFields", "OnNewRecord" };

// Restores the events (or the control updates) of the data sets when the scope ends.
class TEventsOff {
public:
    // With detach the handlers come off along with the control updates; without it only the
    // controls are disabled and the handlers still fire.
    TEventsOff(std::initializer_list<TDataSet*> dataSets, bool detach)
        : FDetach(detach)
    {
        for (TDataSet* dataSet : dataSets) {
            if (!dataSet)
                continue;
            FSets.push_back(dataSet);
            if (detach) {
                FSaved.push_back(DetachEvents(dataSet));
            } else {
                dataSet->DisableControls();
                // An empty entry keeps FSaved in step with FSets, because both are read by the
                // same index.
                FSaved.push_back({});
            }
        }
    }
    ~TEventsOff()
    {
        // Undone in reverse order, so a data set listed twice ends with the handlers saved first,
        // not with the blanks saved second.
        for (size_t i = FSets.size(); i-- > 0;) {
            if (FDetach)
                AttachEvents(FSets[i], FSaved[i]);
            else
                FSets[i]->EnableControls();
        }
    }

private:
    bool FDetach;
    std::vector<TDataSet*> FSets;
    std::vector<TSavedEvents> FSaved;
};

bool IsNumericType(TFieldType type)
{
    return type == ftSmallint || type == ftInteger || type == ftWord || type == ftFloat
        || type == ftCurrency || type == ftBCD || type == ftFMTBcd || type == ftLargeint
        || type == ftAutoInc;
}
}

TSavedEvents DetachEvents(TDataSet* dataSet)
{
    TSavedEvents saved;
    if (!dataSet)
        return saved;
    dataSet->DisableControls();
    for (const char* name : kEventNames) {
        const QString event = QString::fromLatin1(name);
        // The handler is saved before it is cleared. Detaching twice saves blanks the second time,
        // so nested calls have to be undone from the inside out.
        saved.insert(event, TypInfo::GetMethodProp(dataSet, event));
        TypInfo::SetMethodProp(dataSet, event, TMethod());
    }
    return saved;
}

void AttachEvents(TDataSet* dataSet, const TSavedEvents& events)
{
    if (!dataSet)
        return;
    for (const char* name : kEventNames) {
        const QString event = QString::fromLatin1(name);
        TypInfo::SetMethodProp(dataSet, event, events.value(event));
    }
    dataSet->EnableControls();
}

void ReplaceRows(TDataSet* target, TDataSet* source)
{
    if (!target || !source)
        return;
    // Both sets stay detached for the whole run; the TEventsOff that AppendRecord makes for each
    // row nests within this one.
    TEventsOff off({ target, source }, true);
    target->First();
    while (!target->IsEmpty())
        target->Delete();
    for (source->First(); !source->Eof(); source->Next())
        AppendRecord(source, target, true);
    target->First();
    source->First();
}

bool CopyFieldValue(TField* source, TField* target)
{
    if (!target)
        return true;
    if (auto* nestedTarget = qobject_cast<TDataSetField*>(target)) {
        auto* nestedSource = qobject_cast<TDataSetField*>(source);
        // A nested target gets the source's rows, or stays as it is when the source is not nested
        // too; both cases answer true.
        if (nestedSource)
            ReplaceRows(nestedTarget->NestedDataSet(), nestedSource->NestedDataSet());
        return true;
    }
    return SetFieldValue(source->Value(), target, true);
}

bool SetFieldValue(const QVariant& value, TField* field, bool suppressValidation)
{
    if (!field)
        return true;
    // The handler and the read-only flag are read first and put back after the catch, so a failed
    // write leaves the field's settings as they were.
    const TMethod validate = TypInfo::GetMethodProp(field, QStringLiteral("OnValidate"));
    const bool readOnly = field->ReadOnly();
    if (suppressValidation)
        TypInfo::SetMethodProp(field, QStringLiteral("OnValidate"), TMethod());
    field->SetReadOnly(false);
    bool ok = true;
    try {
        auto* numeric = qobject_cast<TNumericField*>(field);
        if (numeric && !numeric->DisplayFormat().isEmpty() && value.isValid() && !value.isNull()
            && IsNumericType(field->DataType())) {
            const QString format = numeric->DisplayFormat();
            const qsizetype dot = format.indexOf(u'.');
            // Counts the characters after the point: "0.00" has its point at index 1 and size 4,
            // so 4 - 1 - 1 = 2 digits. Without a point the value is rounded to 0 digits.
            const int digits = dot < 0 ? 0 : int(format.size() - dot - 1);
            field->SetValue(RoundDecimal(digits, value.toDouble()));
        } else {
            field->SetValue(value);
        }
    } catch (const Exception&) {
        ok = false;
    }
    field->SetReadOnly(readOnly);
    if (suppressValidation)
        TypInfo::SetMethodProp(field, QStringLiteral("OnValidate"), validate);
    return ok;
}

bool CopyRecord(TDataSet* source, TDataSet* target, bool detachEvents, bool forceAppend)
{
    TEventsOff off({ source, target }, detachEvents);
    // An empty target has no row to edit, so it gets a new one even without forceAppend.
    if (forceAppend || target->IsEmpty())
        target->Append();
    else
        target->Edit();
    for (int i = 0; i < source->FieldCount(); ++i) {
        TField* field = source->Fields()->Fields(i);
        // Fields are matched by name; one the target lacks is skipped, because CopyFieldValue
        // accepts a null target.
        CopyFieldValue(field, target->FindField(field->FieldName()));
    }
    target->Post();
    return true;
}

bool AppendRecord(TDataSet* source, TDataSet* target, bool detachEvents)
{
    return CopyRecord(source, target, detachEvents, true);
}

QString MappedFieldName(const QString& fieldName, const QVariant& keyPairs)
{
    const QVariantList rows = keyPairs.toList();
    if (rows.size() < 2)
        return QString();
    const QStringList names = rows.at(0).toStringList();
    const QStringList mapped = rows.at(1).toStringList();
    QString result;
    // The search runs on after a match, so the last of several equal names wins.
    for (qsizetype i = 0; i < names.size() && i < mapped.size(); ++i)
        if (names.at(i).compare(fieldName, Qt::CaseInsensitive) == 0)
            result = mapped.at(i);
    return result;
}

QString BuildKeyCondition(TDataSet* dataSet, const QVariant& keyPairs)
{
    QString condition;
    bool first = true;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()->Fields(i);
        if (!(field->ProviderFlags() & pfInKey))
            continue;
        const QString name = MappedFieldName(field->FieldName(), keyPairs);
        // Both places are filled in one arg call, so a %2 within a value is not taken for a
        // placeholder. Without a key field the condition stays empty.
        condition += (first ? QStringLiteral("    %1 = %2") : QStringLiteral("and %1 = %2"))
                         .arg(name, QuotedStr(field->AsString()));
        first = false;
    }
    return condition;
}

TCustomRemoteServer* ConnectProxy(TComponent* owner, const QString& serverName,
    const QString& computerName, const QString& serverFolder)
{
    auto* connection = new TDCOMConnection(owner);
    try {
        connection->SetComputerName(computerName);
        connection->SetServerName(serverName);
        connection->SetServerFolder(serverFolder);
        connection->Open();
    } catch (const Exception&) {
        // A connection that failed to open is deleted at once; otherwise the owner would hold it
        // until its own end.
        delete connection;
        return nullptr;
    }
    return connection;
}

void FillNullDefaults(TDataSet* dataSet)
{
    // Outside the edit and insert states nothing is written. Null fields of types not listed
    // below, dates for instance, stay null.
    if (!dataSet || (dataSet->State() != dsEdit && dataSet->State() != dsInsert))
        return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()->Fields(i);
        if (field->FieldKind() != fkData || !field->IsNull())
            continue;
        switch (field->DataType()) {
        case ftString:
        case ftWideString:
        case ftFixedChar:
        case ftFixedWideChar:
            field->SetValue(QStringLiteral(""));
            break;
        case ftSmallint:
        case ftInteger:
            field->SetValue(0);
            break;
        case ftFloat:
        case ftBCD:
            field->SetValue(0.0);
            break;
        case ftBoolean:
            field->SetValue(false);
            break;
        default:
            break;
        }
    }
}

TField* FindEmptyKeyField(TDataSet* dataSet, TProviderFlag flag)
{
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()->Fields(i);
        // A text of blanks counts as empty, and a read-only field is passed over. The first match
        // in field order is answered.
        if (field->FieldKind() == fkData && (field->ProviderFlags() & flag)
            && field->DataType() != ftDataSet && !field->ReadOnly()
            && field->AsString().trimmed().isEmpty())
            return field;
    }
    return nullptr;
}

TField* FindEmptyListedField(TDataSet* dataSet, const QStringList& list)
{
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()->Fields(i);
        // A list entry is the data set's name directly followed by the field name, such as
        // cdsMasterBGA001, and has to match in case.
        if (list.contains(dataSet->Name() + field->FieldName()) && !field->ReadOnly()
            && field->AsString().trimmed().isEmpty())
            return field;
    }
    return nullptr;
}

TOrderBy SplitOrderBy(const QString& orderBy)
{
    // "K1 DESC,K2" gives FirstField K1, Ascending false and IndexFields "K1;K2"; the first item
    // alone decides the direction.
    TOrderBy result;
    const QString item = orderBy.section(u',', 0, 0).trimmed();
    const qsizetype blank = item.indexOf(u' ');
    if (blank < 0) {
        result.FirstField = item;
    } else {
        result.FirstField = item.left(blank).trimmed();
        result.Ascending
            = item.mid(blank + 1).trimmed().compare(QLatin1String("DESC"), Qt::CaseInsensitive)
            != 0;
    }
    QString fields = orderBy;
    fields.remove(QStringLiteral(" DESC"), Qt::CaseInsensitive);
    result.IndexFields = fields.replace(u',', u';');
    return result;
}

void ApplyOrderBy(TClientDataSet* dataSet, const QString& orderBy)
{
    const TOrderBy order = SplitOrderBy(orderBy);
    if (order.Ascending) {
        dataSet->SetIndexName(QString());
        dataSet->SetIndexFieldNames(order.IndexFields);
        return;
    }
    // Old definitions are cleared so that a repeated call does not add the same index name twice.
    // The new index is descending as a whole.
    dataSet->IndexDefs()->Clear();
    dataSet->IndexDefs()->Add(order.FirstField, order.IndexFields, TIndexOptions(ixDescending));
    dataSet->SetIndexName(order.FirstField);
}

void EmptyDataSetTree(TClientDataSet* dataSet)
{
    if (dataSet && dataSet->Active())
        dataSet->EmptyDataSet();
}
