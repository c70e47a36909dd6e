// TurADODataSet: the data set that holds every answer of the host, loaded from its ADO XML
// dataset packet, with an exact, case-sensitive locate and lookup. Layer: data.
#pragma once

#include "platform/db/ado/TCustomADODataSet.h"

class TurADODataSet : public TADODataSet {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurADODataSet(TComponent* owner = nullptr);
    ~TurADODataSet() override;

    // The host's answer into rows. Empty text answers false and leaves the data set as it was;
    // a packet that cannot be loaded answers false and leaves the data set closed.
    bool LoadFromXML(const QString& text);
    // Closes the data set, opens a new recordset from the stream and the data set on it;
    // false (and the data set closed) when anything on the way fails. Nothing is reported.
    virtual bool LoadFromStream(QIODevice* stream);

    // The first row whose key fields hold the key values, compared exactly and with letter case
    // (the case-insensitive option is not used); with the partial-key option and no exact row,
    // the first row whose last key starts with the value. Any error answers not found.
    bool Locate(const QString& keyFields, const QVariant& keyValues,
        TLocateOptions options = TLocateOptions()) override;
    // The result fields of the row Locate would find, without moving; Null when none.
    QVariant Lookup(
        const QString& keyFields, const QVariant& keyValues, const QString& resultFields) override;

    // The read-only clone the searches walk; made on the first search and kept.
    const TADORecordsetPtr& LookupCursor() const { return FLookupCursor; }

protected:
    void DestroyLookupCursor() override { FLookupCursor.reset(); }

private:
    bool LocateRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
        bool syncCursor);

    TADORecordsetPtr FLookupCursor;
};

// Puts TurADODataSet into the class registry.
void RegisterurADODataSet();
