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

    // Runs exactly one SQLite statement and answers its rows (or its changes). Parameters bind
    // ?1..?n; maxRows above 0 keeps only that many rows. columnOrigins names, for result
    // columns SQLite cannot type, the table column whose declared type they carry (see
    // TSqlDialectAdapter). A text that holds anything but blanks and comments after its first
    // statement is refused before anything runs. Raises EHostSqlError with SQLite's message
    // when the statement fails or is refused.
    THostRowset Run(const QString& sql, const QStringList& parameters = {}, int maxRows = 0,
        const QHash<QString, QString>& columnOrigins = {});
    // Runs the statements of the text in order in one transaction, all or nothing, as a server
    // that aborts a failed batch does: when one fails, the changes of those before it are
    // undone and EHostSqlError is raised. Answers the rows of the last statement that returns
    // columns (or the changes of the last one when none does).
    THostRowset RunBatch(
        const QString& sql, int maxRows = 0, const QHash<QString, QString>& columnOrigins = {});
    // Run and RunBatch refuse statements that control transactions (begin, commit, rollback,
    // savepoints) or attach database files: a request does not decide what is kept, nor which
    // files the host opens.
    // Runs statements that return nothing (a script); raises EHostSqlError on failure.
    void Execute(const QString& sql);

    bool TableExists(const QString& name);
    // The declared type and NOT NULL flag of a column of one of the tables.
    bool FindColumn(
        const QStringList& tables, const QString& column, QString* declaredType, bool* notNull);

private:
    THostRowset RunStatements(const QString& sql, const QStringList& parameters, int maxRows,
        const QHash<QString, QString>& columnOrigins, bool single);

    sqlite3* FDb = nullptr;
    QString FFileName;
};
