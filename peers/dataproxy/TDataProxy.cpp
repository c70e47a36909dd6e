// The data proxy over the installation's SQLite database. Layer: peers/dataproxy.
#include "peers/dataproxy/TDataProxy.h"

#include "peers/zamhost/SqlDialectAdapter.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TDataPacketReader.h"
#include "platform/db/client/TDataPacketWriter.h"

#include <QRegularExpression>

#include <pugixml.hpp>

namespace {
// Serves one table of a SQLite database to clients as row packets and writes their changes back.
// SetProperty must first supply the connection string and the table with its keys; the database is
// opened only when a call needs it. GetRecords and DataRequest both end in Fetch, which composes a
// select, translates it, runs it and packs the rows. ApplyUpdates goes the other way and turns
// each logged change into a statement with bound values, inside one transaction. Bad settings and
// requests raise EDatabaseError, while a refused change is answered with 1 and its message is kept
// in FLastError.
const QString kProvider = QStringLiteral("dspProxy");

// Names cannot be bound as parameters, so SetProperty puts the table and key names through this
// check before they become part of statement texts. An empty name does not match either, which is
// how missing metadata is noticed.
bool IsPlainName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

// A value of TableInfo: its attribute, else the text of its child element.
QString TableInfoValue(const pugi::xml_node& info, const char* name)
{
    QString value = QString::fromUtf8(info.attribute(name).value());
    if (value.isEmpty())
        value = QString::fromUtf8(info.child(name).text().get());
    return value.trimmed();
}

// Maps a declared column type to a field type by the words it contains, in the order of the tests.
// "varchar(40)" gives a string of size 40, "text" or no declaration a string of 255, "bigint" an
// integer and "decimal(10,2)" a float, both with size 0. A type that matches nothing, such as
// "date", is passed on as a string of 255.
TFieldType TypeOf(const QString& declared, int* size)
{
    const QString type = declared.toLower();
    *size = 0;
    static const QRegularExpression width(QStringLiteral("\\((\\d+)"));
    if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"))
        || type.isEmpty()) {
        const auto match = width.match(type);
        *size = match.hasMatch() ? match.captured(1).toInt() : 255;
        return ftString;
    }
    if (type.contains(QLatin1String("int")))
        return ftInteger;
    if (type.contains(QLatin1String("money")) || type.contains(QLatin1String("real"))
        || type.contains(QLatin1String("float")) || type.contains(QLatin1String("numeric"))
        || type.contains(QLatin1String("decimal")) || type.contains(QLatin1String("double")))
        return ftFloat;
    *size = 255;
    return ftString;
}

// A statement's parameters as the database binds them (texts; Null stays Null).
QString BindText(const QVariant& value) { return value.isValid() ? value.toString() : QString(); }
}

// The value is everything after the first "=", so a path may itself contain one: "Data
// Source=/data/a=b.db" gives "/data/a=b.db". A semicolon ends the value, and the first matching
// part wins.
QString TDataProxy::DataSourceOf(const QString& connectionString)
{
    for (const QString& part : connectionString.split(u';')) {
        const QString name = part.section(u'=', 0, 0).trimmed();
        if (name.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return part.section(u'=', 1).trimmed();
    }
    return QString();
}

void TDataProxy::SetProperty(const QString& name, const QVariant& value)
{
    if (name.compare(QLatin1String("ConnectionString"), Qt::CaseInsensitive) == 0) {
        FConnectionString = value.toString();
        // Closing here makes the next call of Database() open the file of the new string;
        // otherwise work would go on in the old one.
        FDatabase.Close();
        return;
    }
    if (name.compare(QLatin1String("ProviderMetaData"), Qt::CaseInsensitive) == 0) {
        pugi::xml_document document;
        const QByteArray text = value.toString().toUtf8();
        // Without parse_eol pugixml leaves line ends as they were sent instead of turning them
        // into single line feeds.
        if (!document.load_buffer(
                text.constData(), size_t(text.size()), pugi::parse_default & ~pugi::parse_eol))
            throw EDatabaseError(QStringLiteral("ProviderMetaData is not well-formed XML"));
        // pugixml answers a missing child with an empty node, so the chain needs no checks of its
        // own: the table name comes out empty and is refused below.
        const pugi::xml_node info = document.child("Projects").child("Project").child("TableInfo");
        const QString table = TableInfoValue(info, "Unique_Table");
        QStringList keys;
        for (const QString& key :
            TableInfoValue(info, "Unique_Keys").split(u';', Qt::SkipEmptyParts))
            keys << key.trimmed();
        // All checks come before the first assignment, so a refused text leaves the former
        // metadata, table and keys in force together. An empty key list is accepted.
        if (!IsPlainName(table))
            throw EDatabaseError(QStringLiteral("ProviderMetaData names no table: %1").arg(table));
        for (const QString& key : keys)
            if (!IsPlainName(key))
                throw EDatabaseError(
                    QStringLiteral("ProviderMetaData names an invalid key field: %1").arg(key));
        FMetaData = value.toString();
        FTable = table;
        FKeys = keys;
        return;
    }
    throw EDatabaseError(QStringLiteral("Unknown property %1").arg(name));
}

QVariant TDataProxy::GetProperty(const QString& name)
{
    if (name.compare(QLatin1String("ConnectionString"), Qt::CaseInsensitive) == 0)
        return FConnectionString;
    if (name.compare(QLatin1String("ProviderMetaData"), Qt::CaseInsensitive) == 0)
        return FMetaData;
    throw EDatabaseError(QStringLiteral("Unknown property %1").arg(name));
}

// Opens the database on first use and after each change of the connection string. The settings and
// the index below are therefore applied once per opening, not once per call, and callers must come
// through here rather than use FDatabase directly.
THostDatabase& TDataProxy::Database()
{
    if (!FDatabase.IsOpen()) {
        const QString file = DataSourceOf(FConnectionString);
        if (file.isEmpty())
            throw EDatabaseError(QStringLiteral("ConnectionString names no data source"));
        FDatabase.Open(file);
        // Several workstations write at once: readers do not block the writer, and a writer
        // waits for the other's transaction (the database's busy timeout) instead of failing.
        FDatabase.Execute(QStringLiteral("pragma journal_mode=WAL"));
        // The value is in milliseconds, so ten seconds. SQLite keeps this setting per connection
        // and it has to be repeated at each opening, while the WAL mode is stored in the database
        // file.
        FDatabase.Execute(QStringLiteral("pragma busy_timeout=10000"));
        // The table's key is unique, as the server's primary key is.
        if (!FTable.isEmpty() && !FKeys.isEmpty() && FDatabase.TableExists(FTable))
            FDatabase.Execute(
                QStringLiteral("create unique index if not exists [UQ_%1_KEY] on [%1] (%2)")
                    .arg(FTable, QStringLiteral("[") + FKeys.join(QStringLiteral("], [")) + u']'));
    }
    return FDatabase;
}

QVariant TDataProxy::Invoke(const QString& method, const QVariantList& args)
{
    Q_UNUSED(args);
    if (method.compare(QLatin1String("GetFieldTable"), Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Unknown method %1").arg(method));
    if (FTable.isEmpty())
        throw EDatabaseError(QStringLiteral("No ProviderMetaData"));
    // A limit of 0 yields the column descriptions without reading a row.
    const THostRowset rows
        = Database().Run(QStringLiteral("select * from [%1] limit 0").arg(FTable));
    QStringList names;
    QStringList sqlNames;
    for (const THostColumn& column : rows.Columns) {
        names << column.Name;
        // For a table Orders with a column Id the two lists hold "Id" and "Orders.Id" at the same
        // position, so a client can pair them by index.
        sqlNames << FTable + u'.' + column.Name;
    }
    return QVariantList { names, sqlNames };
}

// Runs first in each of the provider's entry points. FTable is set only together with accepted
// metadata, so a non-empty name means that the keys belong to it as well.
void TDataProxy::CheckProvider(const QString& provider) const
{
    if (provider.compare(kProvider, Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("Provider not found: %1").arg(provider));
    if (FTable.isEmpty())
        throw EDatabaseError(QStringLiteral("No ProviderMetaData"));
}

// Both texts are optional, and a blank one adds no clause. The select is translated only when it
// is complete, so the adapter sees the filter and the order in their place in the statement.
QByteArray TDataProxy::Fetch(
    const QString& filter, const QString& orderBy, int maxRows, int& recordsOut)
{
    QString sql = QStringLiteral("select * from ") + FTable;
    if (!filter.trimmed().isEmpty())
        sql += QStringLiteral(" where ") + filter;
    if (!orderBy.trimmed().isEmpty())
        sql += QStringLiteral(" order by ") + orderBy;
    const TAdaptedStatement statement = TSqlDialectAdapter::Translate(sql);
    // Negative counts become 0, so Run gets either 0 or a real limit.
    const THostRowset rows = Database().Run(statement.Sql, {}, maxRows > 0 ? maxRows : 0);

    // The columns are filled in before the store is built on the schema. The pointer stays shared,
    // and the loop over the key fields below reads the same columns.
    auto schema = std::make_shared<TStoreSchema>();
    for (const THostColumn& column : rows.Columns) {
        TColumnInfo info;
        info.Name = column.Name;
        info.DataType = TypeOf(column.DeclaredType, &info.Size);
        // Case is ignored because SQLite does so for column names, and the metadata may spell a
        // key differently from the table.
        info.Key = FKeys.contains(column.Name, Qt::CaseInsensitive);
        info.Required = info.Key;
        schema->Columns.push_back(info);
    }
    TRowStore store(schema);
    for (const QVariantList& values : rows.Rows) {
        const int row = store.AddRow();
        for (int c = 0; c < values.size() && c < store.ColumnCount(); ++c)
            store.SetValue(row, c, values.at(c));
        // The order list is what Write receives below as the rows to put out, so each added row
        // has to be entered here too.
        store.Order().push_back(row);
    }
    // Counts the rows delivered, not those that match: with a limit of 50 it is at most 50.
    recordsOut = int(rows.Rows.size());
    // The key fields, by their numbers from 1: the client marks them as the provider's key.
    QStringList keyNumbers;
    // Keys in the first and third columns give "1 3". Without any key column the parameter is left
    // out altogether.
    for (int c = 0; c < store.ColumnCount(); ++c)
        if (schema->Columns[size_t(c)].Key)
            keyNumbers << QString::number(c + 1);
    std::vector<std::pair<QString, QString>> params;
    if (!keyNumbers.isEmpty())
        params.emplace_back(QStringLiteral("PRIMARY_KEY"), keyNumbers.join(u' '));
    return TDataPacketWriter::Write(store, store.Order(), {}, params, TDataPacketFormat::XMLUTF8);
}

// Delivers the table without filter or order; count serves as the row limit.
QByteArray TDataProxy::GetRecords(
    const QString& provider, int count, int& recordsOut, const QVariant& params)
{
    Q_UNUSED(params);
    CheckProvider(provider);
    return Fetch(QString(), QString(), count, recordsOut);
}

// Unpacks filter, order and limit from the request and leaves the rest to Fetch. A missing Filter
// or OrderBy element reads as an empty text and adds no clause, and a missing MaxRows reads as 0,
// which means all rows.
QVariant TDataProxy::DataRequest(const QString& provider, const QVariant& input)
{
    CheckProvider(provider);
    pugi::xml_document document;
    const QByteArray text = input.toString().toUtf8();
    if (!document.load_buffer(
            text.constData(), size_t(text.size()), pugi::parse_default & ~pugi::parse_eol))
        throw EDatabaseError(QStringLiteral("The data request is not a filter packet"));
    const pugi::xml_node pack = document.child("ZAM").child("ServerPack");
    if (!pack)
        throw EDatabaseError(QStringLiteral("The data request is not a filter packet"));
    // The filter and order are CDATA sections, a "]]>" split over two: the element's whole text.
    const auto joined = [](const pugi::xml_node& node) {
        // Reading only the first text node would cut the filter at the split: "a]]>b" arrives as
        // the two sections "a]]" and ">b".
        QString out;
        for (pugi::xml_node part = node.first_child(); part; part = part.next_sibling())
            if (part.type() == pugi::node_cdata || part.type() == pugi::node_pcdata)
                out += QString::fromUtf8(part.value());
        return out;
    };
    int records = 0;
    return Fetch(joined(pack.child("Filter")), joined(pack.child("OrderBy")),
        pack.attribute("MaxRows").as_int(0), records);
}

// Answers 0 when the whole batch is stored and 1 when it is refused, however many changes it
// holds. The provider check, the reading of the packet and the opening of the database come before
// the transaction, so their exceptions reach the caller and there is nothing to undo.
int TDataProxy::ApplyUpdates(const QString& provider, const QByteArray& delta, int maxErrors)
{
    Q_UNUSED(maxErrors);
    CheckProvider(provider);
    const TDataPacket packet = TDataPacketReader::Read(delta);
    const TRowStore& rows = *packet.Rows;
    THostDatabase& db = Database();
    // Builds the condition that finds a record by its key fields and appends their values to the
    // caller's list. Placeholders take their number from the length of that list: after two values
    // for "set", the first key becomes ?3.
    const auto keyCondition = [&](int row, QStringList& parameters) {
        QStringList parts;
        for (const QString& key : FKeys) {
            const int col = rows.Schema().IndexOf(key);
            if (col < 0)
                throw EDatabaseError(QStringLiteral("The changes lack the key field %1").arg(key));
            // A Null key is bound as Null, and in SQL "= Null" is true for no row, so such a
            // change ends as a record not found.
            parameters << BindText(rows.Value(row, col));
            parts << QStringLiteral("[%1] = ?%2").arg(key).arg(parameters.size());
        }
        return parts.join(QStringLiteral(" and "));
    };
    // A change that fails undoes the whole batch, as the server's provider does with no errors
    // allowed: the client keeps its change log and tries again.
    db.Execute(QStringLiteral("begin immediate"));
    try {
        for (const TChangeEntry& change : packet.ChangeLog) {
            QStringList parameters;
            QString sql;
            if (change.Kind == usInserted) {
                QStringList names;
                QStringList marks;
                for (int c = 0; c < rows.ColumnCount(); ++c) {
                    // Columns left out of the insert get the table's own default, or Null if it
                    // has none.
                    if (rows.IsNull(change.Row, c))
                        continue;
                    names << u'[' + rows.Schema().Columns[size_t(c)].Name + u']';
                    parameters << BindText(rows.Value(change.Row, c));
                    marks << QStringLiteral("?%1").arg(parameters.size());
                }
                sql = QStringLiteral("insert into [%1] (%2) values (%3)")
                          .arg(FTable, names.join(u','), marks.join(u','));
            } else if (change.Kind == usModified) {
                // Original points to the row with the values before the change. The key is taken
                // from there, so a record whose key was edited is still found under its old key; a
                // negative number means that the changed row itself has to serve.
                const int original = change.Original >= 0 ? change.Original : change.Row;
                QStringList sets;
                for (int c = 0; c < rows.ColumnCount(); ++c) {
                    // Only columns with a value enter the set list; a Null leaves the stored value
                    // as it is.
                    if (rows.IsNull(change.Row, c))
                        continue;
                    parameters << BindText(rows.Value(change.Row, c));
                    sets << QStringLiteral("[%1] = ?%2")
                                .arg(rows.Schema().Columns[size_t(c)].Name)
                                .arg(parameters.size());
                }
                // An update with an empty set list would be a syntax error and would undo the
                // whole batch, so the entry is passed over.
                if (sets.isEmpty())
                    continue;
                sql = QStringLiteral("update [%1] set %2 where ")
                          .arg(FTable, sets.join(QStringLiteral(", ")));
                // Has to follow the set list, because the placeholder numbers continue from the
                // values already collected.
                sql += keyCondition(original, parameters);
            } else if (change.Kind == usDeleted) {
                const int original = change.Original >= 0 ? change.Original : change.Row;
                sql = QStringLiteral("delete from [%1] where ").arg(FTable);
                sql += keyCondition(original, parameters);
            } else {
                // Other kinds of log entries change nothing in the table.
                continue;
            }
            const THostRowset result = db.Run(sql, parameters);
            // The condition holds the key fields only, so no touched row means that no record has
            // this key any more. Throwing here also undoes the changes already made in this batch.
            if (change.Kind != usInserted && result.Changes == 0)
                throw EDatabaseError(QStringLiteral("Record not found or changed by another user"));
        }
        // Inside the try block, so that a commit that fails is rolled back and reported like a
        // failed change.
        db.Execute(QStringLiteral("commit"));
    } catch (const Exception& error) {
        FLastError = error.Message();
        qWarning(
            "dataproxy: changes to %s refused: %s", qPrintable(FTable), qPrintable(FLastError));
        // Ends the transaction and with it the write lock, so that the client's next attempt can
        // begin a new one.
        db.Execute(QStringLiteral("rollback"));
        return 1;
    }
    // Clears the message of an earlier refusal, so that LastError() does not report it after a
    // batch that went through.
    FLastError.clear();
    return 0;
}
