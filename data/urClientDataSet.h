// TurClientDataSet: the client data set of the data modules and small local tables, whose
// locate and lookup quote key values themselves so that a value with a single quote is found.
// Layer: data.
#pragma once

#include "platform/db/client/TClientDataSet.h"

class TurClientDataSet : public TClientDataSet {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurClientDataSet(TComponent* owner = nullptr);

    // Never kept in a form description: the data set is opened by code.
    bool IsActiveStored() const override { return false; }

    // The first row matching the key values, found by a filter expression over the key fields:
    // case-insensitive with that option, comparing the start of the last key with the
    // partial-key option. Raises EDatabaseError for a key field of an unsupported type.
    bool Locate(const QString& keyFields, const QVariant& keyValues,
        TLocateOptions options = TLocateOptions()) override;
    QVariant Lookup(
        const QString& keyFields, const QVariant& keyValues, const QString& resultFields) override;

    // The filter expression the search evaluates ("[Name]='O''Neil' and [Qty]=3").
    QString LocateExpression(
        const QString& keyFields, const QVariant& keyValues, TLocateOptions options) const;

private:
    int LocateIndex(const QString& keyFields, const QVariant& keyValues, TLocateOptions options);
};

// Puts TurClientDataSet into the class registry.
void RegisterurClientDataSet();
