// What the reference host answers to the plug-in's data requests (its OnLoadData): SQL server
// packs (kind 0), code requests (kind 1), version texts (kind 8), message texts (kind 9).
// Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HostDatabase.h"

#include <QString>
#include <QStringList>

struct TCodeRequest {
    QString Name;
    QString ID;
    int MaxRows = 0;
    QString OrderBy;
    QString Filter;
    QStringList Values;
};

class THostDataService {
public:
    explicit THostDataService(THostDatabase& database)
        : FDatabase(database)
    {
    }

    // The answer to a request of that kind. A data request (kind 0 or 1) that fails answers
    // "FALSE", a text request (8 or 9) empty; either writes a line to standard error. An unknown
    // kind answers empty.
    QString Answer(int kind, const QString& packet);

    // Kind 0 on its own: the SQL text (in the suite's dialect) run through the adapter, its
    // statements in one transaction (all or nothing), answered as an ADO XML rowset. Raises on
    // failure.
    QString RunSql(const QString& sql, int maxRows = 0);
    // Kind 1: the rows of the code table, filtered, with the values bound to the table's code
    // definition (ZAMCODE), ordered: exactly one statement, so a filter or order part that
    // carries another is refused. Raises on failure.
    QString RunCode(const TCodeRequest& request);
    // Kind 8: the program's version text (ZAMBCA.BCA004); empty when unknown.
    QString VersionText(const QString& programID);
    // Kind 9: the message text (ZAMMSG.MSG002); empty when unknown.
    QString MessageText(const QString& messageID);

    THostDatabase& Database() const { return FDatabase; }

    // An SQL server pack of the text, as the plug-in writes one (a "]]>" split over sections).
    static QString ServerPack(const QString& sql, int maxRows = 0);
    // Packet readers. Raise EXmlParseError for a packet that is not one.
    static void ParseServerPack(const QString& packet, QString* sql, int* maxRows);
    static TCodeRequest ParseCodeRequest(const QString& packet);

private:
    THostDatabase& FDatabase;
};
