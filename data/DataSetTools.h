// The dataset utilities of the data modules and the rest of the system: copying records with
// events switched off, key conditions, empty fields, order-by texts. Layer: data.
#pragma once

#include "platform/db/dataset/TDataSet.h"

#include <QHash>
#include <QVariant>

class TClientDataSet;
class TField;
class TCustomRemoteServer;

// The thirteen handlers DetachEvents takes off a data set, by event name.
using TSavedEvents = QHash<QString, TMethod>;

TSavedEvents DetachEvents(TDataSet* dataSet);
void AttachEvents(TDataSet* dataSet, const TSavedEvents& events);
void ReplaceRows(TDataSet* target, TDataSet* source);
bool CopyFieldValue(TField* source, TField* target);
// Writes the value with the field's validation handler detached (when asked) and a read-only
// field made writable for the moment; a numeric field with a display format gets the value
// rounded to the format's decimals. False when writing raised.
bool SetFieldValue(const QVariant& value, TField* field, bool suppressValidation);
bool CopyRecord(TDataSet* source, TDataSet* target, bool detachEvents, bool forceAppend);
bool AppendRecord(TDataSet* source, TDataSet* target, bool detachEvents);
// Key pairs: a two-row array, row 0 field names, row 1 the names for SQL conditions.
QString MappedFieldName(const QString& fieldName, const QVariant& keyPairs);
// "    K1 = 'a'and K2 = 'b'" over the fields that carry the key flag, values quoted.
QString BuildKeyCondition(TDataSet* dataSet, const QVariant& keyPairs);
// A connection to the data server of that class name on the computer (empty: this one), whose
// library lies in serverFolder; none when it cannot be opened.
TCustomRemoteServer* ConnectProxy(TComponent* owner, const QString& serverName,
    const QString& computerName, const QString& serverFolder);
void FillNullDefaults(TDataSet* dataSet);
TField* FindEmptyKeyField(TDataSet* dataSet, TProviderFlag flag);
TField* FindEmptyListedField(TDataSet* dataSet, const QStringList& list);

struct TOrderBy {
    QString FirstField;
    bool Ascending = true;
    QString IndexFields;
};
TOrderBy SplitOrderBy(const QString& orderBy);
void ApplyOrderBy(TClientDataSet* dataSet, const QString& orderBy);
void EmptyDataSetTree(TClientDataSet* dataSet);
