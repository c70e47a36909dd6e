// TDataProxy: the data server behind a data module's master data set. Layer: peers/dataproxy.
//
// Properties "ConnectionString" ("Provider=SQLite;Data Source=<file>") and "ProviderMetaData"
// (the data module's metaphor: its table and key fields); method "GetFieldTable" -> a two-row
// array (field names, the names to use in SQL conditions). The provider "dspProxy" answers a
// data request with a filter server pack (<ZAM><ServerPack MaxRows=".."><Filter>..</Filter>
// <OrderBy>..</OrderBy></ServerPack></ZAM>) by the table's rows as a client data packet, the key
// fields marked; it applies a delta packet in one transaction, all or nothing. The filter and
// order texts are in the suite's dialect: they go through the host's dialect adapter and must be
// one statement; the values of a delta are bound, never written into the statement.
#pragma once

#include "peers/zamhost/HostDatabase.h"
#include "platform/db/client/IAppServer.h"

#include <QStringList>

class TDataProxy : public IAppServer {
public:
    TDataProxy() = default;

    void SetProperty(const QString& name, const QVariant& value) override;
    QVariant GetProperty(const QString& name) override;
    QVariant Invoke(const QString& method, const QVariantList& args) override;
    QByteArray GetRecords(
        const QString& provider, int count, int& recordsOut, const QVariant& params) override;
    QVariant DataRequest(const QString& provider, const QVariant& input) override;
    int ApplyUpdates(const QString& provider, const QByteArray& delta, int maxErrors) override;

    QString Table() const { return FTable; }
    QStringList Keys() const { return FKeys; }
    // The message of the last change the database refused (for the host's log).
    QString LastError() const { return FLastError; }

    // The database file a connection string names; empty when it names none.
    static QString DataSourceOf(const QString& connectionString);

private:
    void CheckProvider(const QString& provider) const;
    THostDatabase& Database();
    // The rows of the table for a filter and order, at most maxRows (0 or less: all).
    QByteArray Fetch(const QString& filter, const QString& orderBy, int maxRows, int& recordsOut);

    QString FConnectionString;
    QString FMetaData;
    QString FTable;
    QStringList FKeys;
    QString FLastError;
    THostDatabase FDatabase;
};
