// TurClientDataSet. Layer: data.
#include "data/urClientDataSet.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TField.h"
#include "platform/db/filter/TFilterExpression.h"

TurClientDataSet::TurClientDataSet(TComponent* owner)
    : TClientDataSet(owner)
{
}

// Turns the keys into filter text for LocateIndex: CODE "A1" and QTY 5 give [CODE]='A1' and
// [QTY]=5.
QString TurClientDataSet::LocateExpression(
    const QString& keyFields, const QVariant& keyValues, TLocateOptions options) const
{
    const QList<TField*> keys = GetFieldList(keyFields);
    const QVariantList values = KeyValueList(keyValues, int(keys.size()));
    QStringList parts;
    for (int k = 0; k < keys.size(); ++k) {
        TField* f = keys[k];
        const QVariant value = values.value(k);
        // Null needs its own test, because it has no literal to compare with.
        if (DBConvert::IsNull(value)) {
            parts << QStringLiteral("[%1] IS NULL").arg(f->FieldName());
            continue;
        }
        QString text;
        switch (f->DataType()) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftGuid: {
            QString v = DBConvert::VarToStr(value);
            // Quotes inside the value are doubled so that they do not end the literal: O'Neil
            // becomes 'O''Neil'.
            v.replace(u'\'', QStringLiteral("''"));
            // The asterisk goes only on the last key, and only if it is a string. It works
            // together with PartialCompare, which LocateIndex sets from the same option.
            const bool partial = options.testFlag(loPartialKey) && k == keys.size() - 1;
            text = u'\'' + v + (partial ? QStringLiteral("*'") : QStringLiteral("'"));
            break;
        }
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftBoolean:
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftAutoInc:
        case ftLargeint:
        case ftFMTBcd:
            text = DBConvert::VarToStr(value);
            break;
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp:
            text = u'\'' + DBConvert::VarToStr(value) + u'\'';
            break;
        default:
            // DatabaseError raises, so a key of an unsupported type never adds a part. Nothing
            // here catches it: Locate and Lookup pass the error to their caller, unlike those of
            // TurADODataSet.
            DatabaseError(DBConsts::FieldUnsupportedType().arg(f->FieldName()), this);
        }
        parts << QStringLiteral("[%1]=%2").arg(f->FieldName(), text);
    }
    return parts.join(QStringLiteral(" and "));
}

int TurClientDataSet::LocateIndex(
    const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    CursorPosChanged();
    // The loop below sees only rows already fetched, so the remaining packets are brought in
    // first. With PacketRecords 0, which asks for field definitions only, nothing is fetched.
    if (HasAppServer() && !AllFetched() && FetchOnDemand() && PacketRecords() != 0)
        FetchAll();
    const QString text = LocateExpression(keyFields, keyValues, options);
    const TFields* fields = Fields();
    // Field names are resolved to indexes once, at parsing; the loop then reads values by index
    // for each row.
    const auto expression = TFilterExpression::Parse(
        text, [fields](const QString& name) { return fields->IndexOf(fields->FindField(name)); },
        TFilterSyntax::ClientDataSet);
    TFilterSettings settings;
    settings.CaseInsensitive = options.testFlag(loCaseInsensitive);
    settings.PartialCompare = options.testFlag(loPartialKey);
    // Rows are tried one by one in their current order, without moving the data set, and the first
    // match wins.
    for (int i = 0; i < RecordCount(); ++i) {
        if (expression->Matches(
                [&](int field) { return FieldValueAt(i, fields->Fields(field)); }, settings))
            return i;
    }
    return -1;
}

bool TurClientDataSet::Locate(
    const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    // Pending edits are settled before the scroll event fires. The event comes before the search,
    // so it fires even when no row is found.
    CheckBrowseMode();
    DoBeforeScroll();
    const int index = LocateIndex(keyFields, keyValues, options);
    if (index < 0)
        return false;
    GotoFoundRow(index);
    return true;
}

QVariant TurClientDataSet::Lookup(
    const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    // Without options the comparison is case-sensitive and on whole values. No scroll event fires
    // and the current record stays.
    const int index = LocateIndex(keyFields, keyValues, TLocateOptions());
    if (index < 0)
        return QVariant();
    // LocateIndex answers a position in the current order, which RowAt turns into the row that
    // ResultValuesAt reads.
    return ResultValuesAt(RowAt(index), resultFields);
}

void RegisterurClientDataSet() { TClassRegistry::Register<TurClientDataSet>(); }
