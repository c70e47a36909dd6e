// TClientDataSet: the client-like data set: rows in memory with a change log, indexes, and a
// link to a provider; it saves and loads the XML data packet. Layer: platform/db.
//
// Closing a client data set lets its rows go (after saving them to FileName when one is set);
// it opens again from its provider, its file, or data given with SetData. Changes are logged
// until MergeChangeLog or a successful ApplyUpdates.
#pragma once

#include "platform/db/client/TCustomRemoteServer.h"
#include "platform/db/client/TDataPacket.h"
#include "platform/db/client/TIndexDefs.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/store/TRowOrder.h"

#include <QIODevice>

class TClientDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString ProviderName READ ProviderName WRITE SetProviderName)
    Q_PROPERTY(TCustomRemoteServer* RemoteServer READ RemoteServer WRITE SetRemoteServer)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(QString IndexFieldNames READ IndexFieldNames WRITE SetIndexFieldNames)
    Q_PROPERTY(QString IndexName READ IndexName WRITE SetIndexName)
    Q_PROPERTY(bool FetchOnDemand MEMBER FFetchOnDemand)
    Q_PROPERTY(int PacketRecords MEMBER FPacketRecords)
    Q_PROPERTY(bool LogChanges READ LogChanges WRITE SetLogChanges)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool StoreDefs MEMBER FStoreDefs)
public:
    Q_INVOKABLE explicit TClientDataSet(TComponent* owner = nullptr);
    ~TClientDataSet() override;

    QString ProviderName() const { return FProviderName; }
    void SetProviderName(const QString& name) { FProviderName = name; }
    TCustomRemoteServer* RemoteServer() const { return FRemoteServer; }
    void SetRemoteServer(TCustomRemoteServer* server);
    QString FileName() const { return FFileName; }
    void SetFileName(const QString& name) { FFileName = name; }
    bool FetchOnDemand() const { return FFetchOnDemand; }
    void SetFetchOnDemand(bool value) { FFetchOnDemand = value; }
    int PacketRecords() const { return FPacketRecords; }
    void SetPacketRecords(int value) { FPacketRecords = value; }
    bool StoreDefs() const { return FStoreDefs; }
    void SetStoreDefs(bool value) { FStoreDefs = value; }

    // ---- indexes ----
    QString IndexFieldNames() const { return FIndexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    QString IndexName() const { return FIndexName; }
    // Raises EDatabaseError for a name IndexDefs lacks (when open).
    void SetIndexName(const QString& name);
    TIndexDefs* IndexDefs() { return &FIndexDefs; }
    void AddIndex(const QString& name, const QString& fields, TIndexOptions options,
        const QString& descFields = QString(), const QString& caseInsFields = QString());
    void DeleteIndex(const QString& name);

    // ---- data ----
    // Makes empty rows from FieldDefs (or from the fields when there are no definitions) and opens.
    void CreateDataSet();
    // Deletes every row; the change log goes with them.
    void EmptyDataSet();
    // The whole data (rows and change log) as a packet, and replacing it (the data set opens
    // on it; empty data closes the data set).
    QByteArray Data() const;
    void SetData(const QByteArray& packet);
    QString XMLData() const;
    void SetXMLData(const QString& text);
    void LoadFromFile(const QString& fileName = QString());
    void LoadFromStream(QIODevice* stream);
    // XML unless XMLUTF8 is asked for (the binary form is written as XML too); the file is
    // written whole or not at all.
    void SaveToFile(const QString& fileName = QString(),
        TDataPacketFormat format = TDataPacketFormat::XML) const;
    void SaveToStream(QIODevice* stream, TDataPacketFormat format = TDataPacketFormat::XML) const;
    // The PARAMS of the packet the data came with (DEFAULT_ORDER, PRIMARY_KEY, LCID ...).
    const std::vector<std::pair<QString, QString>>& PacketParams() const { return FParams; }

    // ---- change log ----
    bool LogChanges() const { return FLogChanges; }
    void SetLogChanges(bool value) { FLogChanges = value; }
    int ChangeCount() const { return int(FLog.size()); }
    QByteArray Delta() const;
    void MergeChangeLog();
    void CancelUpdates();
    bool UndoLastChange(bool followChange);
    void RevertRecord();
    TUpdateStatus UpdateStatus() const;

    // ---- provider ----
    bool HasAppServer() const { return FRemoteServer != nullptr && !FProviderName.isEmpty(); }
    // Sends the changes to the provider; with no failed change the log is merged.
    int ApplyUpdates(int maxErrors);
    QVariant DataRequest(const QVariant& data);
    // Fetches the next packet of records from the provider; answers how many came.
    int GetNextPacket();
    bool AllFetched() const { return FAllFetched; }
    void FetchAll();

    TRowStore* Store() const override { return FStore.get(); }
    TDataSet* CreateNestedDataSet(TDataSetField* field) override;
    void AttachNestedStore(const TRowStorePtr& store) override;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    void GetCursorRows(std::vector<int>& rows) override;
    int InternalInsertRow(int beforeRow) override;
    void InternalBeforeUpdate(int row) override;
    void InternalDelete(int row) override;
    void InternalRefresh() override;
    void Notification(TComponent* component, TOperation operation) override;
    void TakePacket(TDataPacket packet);

private:
    TSortKeys CurrentSortKeys() const;
    void ResyncIndex();
    void Undo(const TChangeEntry& entry);
    QByteArray FetchPacket(int count, int& recordsOut);

    QString FProviderName;
    TCustomRemoteServer* FRemoteServer = nullptr;
    QString FFileName;
    QString FIndexFieldNames;
    QString FIndexName;
    TIndexDefs FIndexDefs;
    bool FFetchOnDemand = true;
    int FPacketRecords = -1;
    bool FLogChanges = true;
    bool FStoreDefs = false;
    bool FAllFetched = true;
    bool FKeepDataOnClose = false;
    TRowStorePtr FStore;
    std::vector<TChangeEntry> FLog;
    std::vector<std::pair<QString, QString>> FParams;
};
