// TCustomADODataSet and TADODataSet: the ADO-like data set over an in-memory recordset.
// Layer: platform/db.
//
// There is no connection: rows come from a recordset that is opened from the ADO XML
// persistence format (LoadFromStream, LoadFromFile) or attached with SetRecordset. The data
// set's cursor and its recordset's position move together; Sort orders the recordset.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/db/ado/TADORecordset.h"
#include "platform/db/ado/TParameters.h"
#include "platform/db/dataset/TDataSet.h"

#include <QIODevice>

class TCustomADODataSet : public TDataSet {
    Q_OBJECT
public:
    enum TCommandType { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };
    Q_ENUM(TCommandType)
    enum TCursorLocation { clUseServer, clUseClient };
    Q_ENUM(TCursorLocation)
    enum TCursorType { ctUnspecified, ctOpenForwardOnly, ctKeyset, ctDynamic, ctStatic };
    Q_ENUM(TCursorType)
    enum TADOLockType { ltUnspecified, ltReadOnly, ltPessimistic, ltOptimistic, ltBatchOptimistic };
    Q_ENUM(TADOLockType)

private:
    Q_PROPERTY(QString CommandText READ CommandText WRITE SetCommandText)
    Q_PROPERTY(TCommandType CommandType READ CommandType WRITE SetCommandType)
    Q_PROPERTY(TCursorLocation CursorLocation READ CursorLocation WRITE SetCursorLocation)
    Q_PROPERTY(TCursorType CursorType READ CursorType WRITE SetCursorType)
    Q_PROPERTY(TADOLockType LockType READ LockType WRITE SetLockType)
    Q_PROPERTY(QString Sort READ Sort WRITE SetSort)
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(int MaxRecords MEMBER FMaxRecords)
    // The connection a description names (another component, often of a data module); the rows
    // come from the host here, so it is kept, not used.
    Q_PROPERTY(TComponent* Connection READ Connection WRITE SetConnection)
    Q_PROPERTY(TParameters* Parameters READ Parameters)

public:
    explicit TCustomADODataSet(TComponent* owner = nullptr);
    ~TCustomADODataSet() override;

    TComponent* Connection() const { return FConnection; }
    void SetConnection(TComponent* connection) { FConnection = connection; }
    TParameters* Parameters() const { return FParameters; }
    QString CommandText() const { return FCommandText; }
    void SetCommandText(const QString& text) { FCommandText = text; }
    TCommandType CommandType() const { return FCommandType; }
    void SetCommandType(TCommandType type) { FCommandType = type; }
    TCursorLocation CursorLocation() const { return FCursorLocation; }
    void SetCursorLocation(TCursorLocation location) { FCursorLocation = location; }
    TCursorType CursorType() const { return FCursorType; }
    void SetCursorType(TCursorType type) { FCursorType = type; }
    TADOLockType LockType() const { return FLockType; }
    void SetLockType(TADOLockType type) { FLockType = type; }

    // The recordset's sort text ("A, B DESC"); the current row stays current.
    QString Sort() const;
    void SetSort(const QString& text);
    // "A;B" as the sort "A, B".
    QString IndexFieldNames() const;
    void SetIndexFieldNames(const QString& names);

    // The recordset the data set shows; none while it is closed without one.
    const TADORecordsetPtr& Recordset() const { return FRecordset; }
    // Attaches a recordset (the data set must be closed); Open then shows it.
    void SetRecordset(TADORecordsetPtr recordset);
    // Closes the data set, opens a recordset from the stream's ADO XML and the data set on it.
    // Raises EDatabaseError for a stream that is not a recordset; the data set is left closed.
    void LoadFromStream(QIODevice* stream);
    void LoadFromFile(const QString& fileName);
    // Writes the visible rows in the ADO XML persistence format, the whole file or nothing.
    void SaveToFile(const QString& fileName) const;
    void SaveToStream(QIODevice* stream) const;

    TRowStore* Store() const override { return FRecordset ? FRecordset->Store().get() : nullptr; }
    TDataSet* CreateNestedDataSet(TDataSetField* field) override;
    void AttachNestedStore(const TRowStorePtr& store) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void GetCursorRows(std::vector<int>& rows) override;
    void CursorMoved(int row) override;
    int InternalInsertRow(int beforeRow) override;
    void InternalAfterPost(int row, bool inserted) override;
    void InternalDelete(int row) override;
    TFilterSyntax FilterSyntax() const override { return TFilterSyntax::ADO; }
    // The platform's lookup cursor goes whenever the rows change or the data set closes.
    virtual void DestroyLookupCursor() { }

private:
    QString FCommandText;
    TCommandType FCommandType = cmdText;
    TCursorLocation FCursorLocation = clUseClient;
    TCursorType FCursorType = ctKeyset;
    TADOLockType FLockType = ltOptimistic;
    int FMaxRecords = 0;
    QString FPendingSort;
    TADORecordsetPtr FRecordset;
    TWeak<TComponent> FConnection;
    TParameters* FParameters = new TParameters(this);
};

class TADODataSet : public TCustomADODataSet {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TADODataSet(TComponent* owner = nullptr);
};
