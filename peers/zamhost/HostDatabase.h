// The reference host's database: an SQLite file (the installation's zam.db). Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HostRowset.h"
#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct sqlite3;

// A statement the database refused; the message is SQLite's.
ZAM_EXCEPTION(EHostSqlError, Exception)

class THostDatabase {
public:
    THostDatabase() = default;
    ~THostDatabase();
    THostDatabase(const THostDatabase&) = delete;
    THostDatabase& operator=(const THostDatabase&) = delete;

    // Opens the file; create makes it when missing. Raises EInOutError when it cannot be opened.
    void Open(const QString& fileName, bool create = false);
    void Close();
    bool IsOpen() const { return FDb != nullptr; }
    QString FileName() const { return FFileName; }

    // Runs the SQLite statements of the text in order and answers the rows of the last one that
    // returns columns (or the changes of the last one when none does). Parameters bind ?1..?n.
    // maxRows above 0 keeps only that many rows. columnOrigins names, for result columns SQLite
    // cannot type, the table column whose declared type they carry (see TSqlDialectAdapter).
    // Raises EHostSqlError with SQLite's message when a statement fails.
    THostRowset Run(const QString& sql, const QStringList& parameters = {}, int maxRows = 0,
                    const QHash<QString, QString>& columnOrigins = {});
    // Runs statements that return nothing (a script); raises EHostSqlError on failure.
    void Execute(const QString& sql);

    bool TableExists(const QString& name);
    // The declared type and NOT NULL flag of a column of one of the tables.
    bool FindColumn(const QStringList& tables, const QString& column, QString* declaredType, bool* notNull);

private:
    sqlite3* FDb = nullptr;
    QString FFileName;
};
