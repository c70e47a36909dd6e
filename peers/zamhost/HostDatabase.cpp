// The reference host's SQLite database. Layer: peers/zamhost.
#include "peers/zamhost/HostDatabase.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// Runs SQL text on one SQLite connection and gathers rows together with what is known of their
// columns. Run and RunBatch both lead to RunStatements, which prepares, binds and steps one
// statement after another; Run accepts a single statement, while RunBatch wraps several in a
// savepoint. During RunStatements an authorizer denies transaction commands, so the host's own
// begin, commit and savepoint go through Execute, which works without it. Open has to succeed
// first, because a null FDb means that no database is open.
QString ErrorText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Ties a prepared statement's life to a scope.
struct Statement {
    sqlite3_stmt* Handle = nullptr;
    // Finalizing null does nothing, so a handle that prepare left empty needs no check. The
    // destructor also runs when an exception passes, which matters because sqlite3_close refuses
    // while statements remain.
    ~Statement() { sqlite3_finalize(Handle); }
};

QVariant ColumnValue(sqlite3_stmt* stmt, int i)
{
    // The switch follows the type of the stored value, not the column's declared type, as SQLite
    // can hold different types in one column.
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(
            static_cast<const char*>(sqlite3_column_blob(stmt, i)), sqlite3_column_bytes(stmt, i)));
    case SQLITE_NULL:
        // NULL becomes an invalid QVariant, which keeps it apart from an empty string.
        return QVariant();
    default:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                sqlite3_column_bytes(stmt, i)));
    }
}

// SQLite returns a null pointer where it has no name or type, for example the declared type of an
// expression.
QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// What a request's statements may not do: end or start transactions, or open other files.
int RequestAuthorizer(void*, int action, const char*, const char*, const char*, const char*)
{
    switch (action) {
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
        return SQLITE_DENY;
    default:
        return SQLITE_OK;
    }
}

// Puts the request authorizer in place for a scope.
struct RequestRules {
    explicit RequestRules(sqlite3* db)
        : Db(db)
    {
        // SQLite asks the authorizer while it compiles a statement, so a denied command fails in
        // prepare and has no effect.
        sqlite3_set_authorizer(Db, RequestAuthorizer, nullptr);
    }
    // The rules must be gone when RunStatements returns or throws: RunBatch then releases or rolls
    // back its savepoint, which the authorizer would deny.
    ~RequestRules() { sqlite3_set_authorizer(Db, nullptr, nullptr); }
    sqlite3* Db;
};

// Whether the text from tail to end holds only blanks and comments (no statement SQLite
// would prepare). A text that does not prepare holds more than blanks.
bool OnlyBlanks(sqlite3* db, const char* tail, const char* end)
{
    while (tail < end) {
        Statement stmt;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db, tail, int(end - tail), &stmt.Handle, &next) != SQLITE_OK)
            return false;
        // Blank or comment text prepares without error but yields no handle, so a handle means
        // that there is a real statement.
        if (stmt.Handle)
            return false;
        // Without progress the loop would never end, so this counts as more than blanks.
        if (next == tail)
            return false;
        tail = next;
    }
    return true;
}

}

THostDatabase::~THostDatabase() { Close(); }

void THostDatabase::Open(const QString& fileName, bool create)
{
    // Closing first means that a failed Open leaves the object closed, not on the previous
    // database.
    Close();
    if (!create && !QFileInfo::exists(fileName))
        throw EInOutError(
            QStringLiteral("Database %1 does not exist").arg(QDir::toNativeSeparators(fileName)));
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fileName.toUtf8().constData(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite normally hands back a handle even when opening fails. The message is read from it
        // before it is closed; a null handle means that there was no memory for one.
        const QString message = db ? ErrorText(db) : QStringLiteral("out of memory");
        sqlite3_close(db);
        throw EInOutError(
            QStringLiteral("Cannot open %1: %2").arg(QDir::toNativeSeparators(fileName), message));
    }
    // Waits up to 5000 milliseconds for another connection's lock before a statement fails as
    // busy.
    sqlite3_busy_timeout(db, 5000);
    FDb = db;
    FFileName = fileName;
}

void THostDatabase::Close()
{
    if (FDb)
        sqlite3_close(FDb);
    FDb = nullptr;
    FFileName.clear();
}

THostRowset THostDatabase::Run(const QString& sql, const QStringList& parameters, int maxRows,
    const QHash<QString, QString>& columnOrigins)
{
    return RunStatements(sql, parameters, maxRows, columnOrigins, true);
}

THostRowset THostDatabase::RunBatch(
    const QString& sql, int maxRows, const QHash<QString, QString>& columnOrigins)
{
    if (!FDb)
        throw EHostSqlError(QStringLiteral("No database is open"));
    // This runs before RunStatements puts the authorizer in place. With no transaction open, the
    // savepoint starts one and its release commits it.
    Execute(QStringLiteral("savepoint host_request"));
    try {
        THostRowset rows = RunStatements(sql, {}, maxRows, columnOrigins, false);
        Execute(QStringLiteral("release host_request"));
        return rows;
    } catch (...) {
        // Rolling back to a savepoint leaves it on the stack, so it must be released as well. The
        // result of sqlite3_exec is ignored here, so a failing rollback cannot replace the
        // exception being passed on.
        sqlite3_exec(
            FDb, "rollback to host_request; release host_request", nullptr, nullptr, nullptr);
        throw;
    }
}

THostRowset THostDatabase::RunStatements(const QString& sql, const QStringList& parameters,
    int maxRows, const QHash<QString, QString>& columnOrigins, bool single)
{
    if (!FDb)
        throw EHostSqlError(QStringLiteral("No database is open"));
    const RequestRules rules(FDb);
    const QByteArray text = sql.toUtf8();
    const char* tail = text.constData();
    const char* end = tail + text.size();
    THostRowset result;
    bool haveColumns = false;
    QStringList tables;
    while (tail < end) {
        Statement stmt;
        const char* next = nullptr;
        // Prepare compiles only the first statement and sets next behind it. As each one is
        // stepped before the following one is compiled, a batch can create a table and then use
        // it.
        if (sqlite3_prepare_v2(FDb, tail, int(end - tail), &stmt.Handle, &next) != SQLITE_OK)
            throw EHostSqlError(ErrorText(FDb));
        tail = next;
        if (!stmt.Handle)
            continue; // blanks or a comment
        // Checked before the first step, so a refused request has changed nothing.
        if (single && !OnlyBlanks(FDb, tail, end))
            throw EHostSqlError(QStringLiteral("The request holds more than one statement"));
        const int bindCount = sqlite3_bind_parameter_count(stmt.Handle);
        // SQLite numbers parameters from 1 and the list from 0. Surplus values are ignored and
        // parameters without a value stay NULL. SQLITE_TRANSIENT makes SQLite copy the text, since
        // value is gone after each pass.
        for (int p = 0; p < bindCount && p < parameters.size(); ++p) {
            const QByteArray value = parameters.at(p).toUtf8();
            sqlite3_bind_text(
                stmt.Handle, p + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(stmt.Handle);
        THostRowset rowset;
        for (int i = 0; i < columns; ++i) {
            THostColumn column;
            column.Name = Utf8(sqlite3_column_name(stmt.Handle, i));
            column.DeclaredType = Utf8(sqlite3_column_decltype(stmt.Handle, i));
            const QString table = Utf8(sqlite3_column_table_name(stmt.Handle, i));
            const QString origin = Utf8(sqlite3_column_origin_name(stmt.Handle, i));
            // Both names are present only when the column comes straight from a table; for an
            // expression they are empty.
            if (!table.isEmpty() && !origin.isEmpty()) {
                int notNull = 0, primaryKey = 0;
                if (sqlite3_table_column_metadata(FDb, nullptr, table.toUtf8().constData(),
                        origin.toUtf8().constData(), nullptr, nullptr, &notNull, &primaryKey,
                        nullptr)
                    == SQLITE_OK) {
                    column.NotNull = notNull != 0;
                    column.PrimaryKey = primaryKey != 0;
                }
                // A union's column reports its last branch: only a column that keeps its table
                // column's name names its base.
                if (origin.compare(column.Name, Qt::CaseInsensitive) == 0) {
                    column.BaseTable = table;
                    column.BaseColumn = origin;
                } else {
                    // A renamed column, such as "select A as B", gets no base names and must not
                    // be marked as a key, but it keeps its NotNull.
                    column.PrimaryKey = false;
                }
            } else if (column.DeclaredType.isEmpty()) {
                // The map is keyed by the lower-case result name. If it holds "m" for IQB001, an
                // untyped column M takes the declared type of IQB001.
                const QString origin = columnOrigins.value(column.Name.toLower());
                if (!origin.isEmpty()) {
                    // The list is read at the first need and reused for later columns and
                    // statements of this call.
                    if (tables.isEmpty()) {
                        Statement list;
                        sqlite3_prepare_v2(FDb,
                            "select name from sqlite_master where type = 'table'", -1, &list.Handle,
                            nullptr);
                        while (list.Handle && sqlite3_step(list.Handle) == SQLITE_ROW)
                            tables.append(Utf8(reinterpret_cast<const char*>(
                                sqlite3_column_text(list.Handle, 0))));
                    }
                    bool notNull = false;
                    // Only tables whose names occur in the SQL text are tried, since an unrelated
                    // table may have a column of the same name with another type.
                    QStringList named;
                    for (const QString& t : tables)
                        if (sql.contains(t, Qt::CaseInsensitive))
                            named.append(t);
                    // An aggregate of no rows is NULL, whatever its column says.
                    FindColumn(named, origin, &column.DeclaredType, &notNull);
                }
            }
            rowset.Columns.append(column);
        }
        int rc;
        while ((rc = sqlite3_step(stmt.Handle)) == SQLITE_ROW) {
            // Rows beyond the limit are stepped but not kept, so the statement still runs to its
            // end and a late error is still seen. With maxRows 2 and five rows, two are stored; 0
            // keeps them all.
            if (maxRows > 0 && rowset.Rows.size() >= maxRows)
                continue;
            QVariantList row;
            row.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.append(ColumnValue(stmt.Handle, i));
            rowset.Rows.append(row);
        }
        if (rc != SQLITE_DONE)
            throw EHostSqlError(ErrorText(FDb));
        // A select does not reset SQLite's change count, so it is read only for statements without
        // columns.
        rowset.Changes = columns == 0 ? sqlite3_changes(FDb) : 0;
        // The last statement with columns supplies the result, even if others follow: update,
        // select, update returns the select's rows. If none has columns, the last statement's
        // change count is returned.
        if (columns > 0 || !haveColumns) {
            result = rowset;
            haveColumns = haveColumns || columns > 0;
        }
    }
    return result;
}

void THostDatabase::Execute(const QString& sql)
{
    if (!FDb)
        throw EHostSqlError(QStringLiteral("No database is open"));
    char* error = nullptr;
    // The text may hold several statements. They stop at the first failure, and the effects of
    // earlier ones stay unless the caller has opened a transaction.
    if (sqlite3_exec(FDb, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : ErrorText(FDb);
        // SQLite allocated the message, so it is copied and then freed before the throw.
        sqlite3_free(error);
        throw EHostSqlError(message);
    }
}

bool THostDatabase::TableExists(const QString& name)
{
    const THostRowset rows = Run(QStringLiteral("select 1 from sqlite_master where type in "
                                                "('table', 'view') and name = ?1 collate nocase"),
        { name });
    return !rows.Rows.isEmpty();
}

bool THostDatabase::FindColumn(
    const QStringList& tables, const QString& column, QString* declaredType, bool* notNull)
{
    // The first table in the list that has the column decides. Either output may be null, and both
    // stay unchanged when no table matches.
    for (const QString& table : tables) {
        const char* type = nullptr;
        int nn = 0;
        if (sqlite3_table_column_metadata(FDb, nullptr, table.toUtf8().constData(),
                column.toUtf8().constData(), &type, nullptr, &nn, nullptr, nullptr)
            == SQLITE_OK) {
            if (declaredType)
                *declaredType = Utf8(type);
            if (notNull)
                *notNull = nn != 0;
            return true;
        }
    }
    return false;
}
