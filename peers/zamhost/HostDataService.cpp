// The reference host's answers to data requests. Layer: peers/zamhost.
#include "peers/zamhost/HostDataService.h"

#include "peers/zamhost/AdoXmlWriter.h"
#include "peers/zamhost/SqlDialectAdapter.h"
#include "platform/rtl/XmlWellFormed.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <cstdio>
#include <pugixml.hpp>

namespace {

// A leading U+FEFF of a value is part of it, not a byte-order mark.
QString Text(const char* utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8));
}

// The returned node is only a handle into doc, so the caller's document must outlive it and the
// nodes reached from it.
pugi::xml_node ParseRoot(pugi::xml_document& doc, const QString& packet)
{
    // A request that is not XML is refused whole, as a server's parser refuses it. Line ends
    // are kept as sent, and blank values: a statement reaches the database exactly as composed.
    if (const QString fault = XmlWellFormedError(QStringView(packet)); !fault.isEmpty())
        throw EXmlParseError(QStringLiteral("Request is not well-formed XML: %1").arg(fault));
    const QByteArray bytes = packet.toUtf8();
    // The default flags would turn CR LF into LF and drop text made only of blanks; masking out
    // parse_eol and adding parse_ws_pcdata keeps both.
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.constData(), size_t(bytes.size()),
        (pugi::parse_default | pugi::parse_comments | pugi::parse_ws_pcdata) & ~pugi::parse_eol,
        pugi::encoding_utf8);
    if (!parsed)
        throw EXmlParseError(
            QStringLiteral("Request is not well-formed XML: %1").arg(Text(parsed.description())));
    pugi::xml_node root = doc.child("ZAM");
    if (!root)
        throw EXmlParseError(QStringLiteral("Request has no ZAM element"));
    return root;
}

// The text of the element's CDATA (or plain text) content.
QString ContentOf(pugi::xml_node node)
{
    QString text;
    // The pieces are joined because one text can span several sections: ServerPack sends "a]]>b"
    // as "a]]" and ">b", which become one string again here. Comment nodes are skipped.
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_cdata || child.type() == pugi::node_pcdata)
            text += Text(child.value());
    return text;
}

void Report(int kind, const QString& what, const QString& packet)
{
    // The packet is simplified so that a statement of many lines takes one line in the log.
    std::fprintf(stderr, "zamhost: request of kind %d failed: %s\n  %s\n", kind,
        what.toUtf8().constData(), packet.simplified().toUtf8().constData());
    std::fflush(stderr);
}

}

QString THostDataService::ServerPack(const QString& sql, int maxRows)
{
    QString body = sql;
    // A "]]>" inside the statement would end the CDATA section early. "a]]>b" becomes
    // "a]]]]><![CDATA[>b", so the mark is cut between two sections.
    body.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    // Both arguments go into one arg call, which replaces them in a single pass. With chained
    // calls, a "%1" or "%2" inside the SQL, as in a like pattern, could be taken for a place
    // marker.
    return QStringLiteral(
        "<ZAM><ServerPack MaxRows=\"%1\"><SQL><![CDATA[%2]]></SQL></ServerPack></ZAM>")
        .arg(QString::number(maxRows), body);
}

// Either output pointer may be null when the caller does not need that part. A missing MaxRows
// reads as 0, which means no row limit further down.
void THostDataService::ParseServerPack(const QString& packet, QString* sql, int* maxRows)
{
    pugi::xml_document doc;
    const pugi::xml_node pack = ParseRoot(doc, packet).child("ServerPack");
    if (!pack || !pack.child("SQL"))
        throw EXmlParseError(QStringLiteral("Request is not an SQL server pack"));
    if (sql)
        *sql = ContentOf(pack.child("SQL"));
    if (maxRows)
        *maxRows = pack.attribute("MaxRows").as_int(0);
}

// Filter and Values are read as siblings of Code under the root, not as its children. Only Code is
// required: an absent element or attribute gives an empty string, 0 or an empty list, because
// pugixml lets null nodes be queried.
TCodeRequest THostDataService::ParseCodeRequest(const QString& packet)
{
    pugi::xml_document doc;
    const pugi::xml_node root = ParseRoot(doc, packet);
    const pugi::xml_node code = root.child("Code");
    if (!code)
        throw EXmlParseError(QStringLiteral("Request is not a code request"));
    TCodeRequest request;
    request.Name = Text(code.attribute("Name").value());
    request.ID = Text(code.attribute("ID").value());
    request.MaxRows = code.attribute("MaxRows").as_int(0);
    request.OrderBy = Text(code.attribute("OrderBy").value());
    request.Filter = ContentOf(root.child("Filter"));
    // Values are numbered from 1: Value1, Value2, ...
    const pugi::xml_node values = root.child("Values");
    // Counting stops at the first absent number, so the position in the list is the value's number
    // less one: Value2 lands at index 1.
    for (int i = 1;; ++i) {
        const pugi::xml_node value
            = values.child(QStringLiteral("Value%1").arg(i).toUtf8().constData());
        if (!value)
            break;
        request.Values.append(ContentOf(value));
    }
    return request;
}

QString THostDataService::RunSql(const QString& sql, int maxRows)
{
    // The translation returns the SQL together with ColumnOrigins, which the database uses to find
    // a type for columns that SQLite reports without one.
    const TAdaptedStatement statement = TSqlDialectAdapter::Translate(sql);
    return TAdoXmlWriter::Write(
        FDatabase.RunBatch(statement.Sql, maxRows, statement.ColumnOrigins));
}

QString THostDataService::RunCode(const TCodeRequest& request)
{
    // The suite sends some code names with a trailing blank ("ZAMCCA "): the table is the name.
    const QString name = request.Name.trimmed();
    // The name is joined into the SQL as a table name and as an alias, where a bound parameter is
    // not possible, so it must be a plain identifier.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(name).hasMatch())
        throw EConvertError(
            QStringLiteral("Code table name %1 is not a table name").arg(request.Name));
    QString base = QStringLiteral("select * from ") + name;
    // A non-blank CODE003 replaces the plain select over the table. Without ZAMCODE, a matching
    // row or a text in it, the whole table is the base.
    if (FDatabase.TableExists(QStringLiteral("ZAMCODE"))) {
        const THostRowset definition = FDatabase.Run(
            QStringLiteral(
                "select CODE003 from ZAMCODE where CODE001 = ?1 collate nocase and CODE002 = ?2"),
            { name, request.ID.trimmed() });
        if (!definition.Rows.isEmpty()
            && !definition.Rows.first().first().toString().trimmed().isEmpty())
            base = definition.Rows.first().first().toString();
    }
    // The base becomes a subquery under the table's own name, so filter and order parts can still
    // qualify columns with it. For ZAMCCA and the filter "A = 1 or B = 2" this gives "select *
    // from (select * from ZAMCCA) as ZAMCCA where (A = 1 or B = 2)".
    QString sql = QStringLiteral("select * from (") + base + QStringLiteral(") as ") + name;
    if (!request.Filter.trimmed().isEmpty())
        sql += QStringLiteral(" where (") + request.Filter + u')';
    if (!request.OrderBy.trimmed().isEmpty())
        sql += QStringLiteral(" order by ") + request.OrderBy;
    // The statement is translated after it is put together, so the definition, filter and order
    // parts all pass through the adapter. Run then binds the request's values by position.
    const TAdaptedStatement statement = TSqlDialectAdapter::Translate(sql);
    return TAdoXmlWriter::Write(
        FDatabase.Run(statement.Sql, request.Values, request.MaxRows, statement.ColumnOrigins));
}

QString THostDataService::VersionText(const QString& programID)
{
    // An installation may lack the table; that counts as an unknown program and not as an error.
    if (!FDatabase.TableExists(QStringLiteral("ZAMBCA")))
        return QString();
    const THostRowset rows = FDatabase.Run(
        QStringLiteral("select BCA004 from ZAMBCA where BCA002 = ?1 collate nocase"),
        { programID.trimmed() });
    return rows.Rows.isEmpty() ? QString() : rows.Rows.first().first().toString();
}

QString THostDataService::MessageText(const QString& messageID)
{
    if (!FDatabase.TableExists(QStringLiteral("ZAMMSG")))
        return QString();
    const THostRowset rows = FDatabase.Run(
        QStringLiteral("select MSG002 from ZAMMSG where MSG001 = ?1"), { messageID.trimmed() });
    return rows.Rows.isEmpty() ? QString() : rows.Rows.first().first().toString();
}

// Sends a request to its handler and turns exceptions derived from Exception or std::exception
// into the answer the plug-in expects, so such a failure does not reach the caller.
QString THostDataService::Answer(int kind, const QString& packet)
{
    try {
        switch (kind) {
        case 0: {
            QString sql;
            int maxRows = 0;
            ParseServerPack(packet, &sql, &maxRows);
            // The inner try exists for the log: once the packet is unpacked, a failure is reported
            // with the SQL itself instead of the XML around it. A packet that cannot be read falls
            // through to the outer handler.
            try {
                return RunSql(sql, maxRows);
            } catch (const Exception& e) {
                Report(kind, e.Message(), sql);
                return QStringLiteral("FALSE");
            }
        }
        case 1:
            return RunCode(ParseCodeRequest(packet));
        // For kinds 8 and 9 the packet is the bare program or message ID, not XML, so it goes to
        // the lookup unparsed.
        case 8:
            return VersionText(packet);
        case 9:
            return MessageText(packet);
        default:
            Report(kind, QStringLiteral("unknown kind"), packet);
            return QString();
        }
    } catch (const Exception& e) {
        Report(kind, e.Message(), packet);
    } catch (const std::exception& e) {
        Report(kind, QString::fromLocal8Bit(e.what()), packet);
    }
    // A text request that fails has no text; a data request answers "FALSE".
    return kind == 8 || kind == 9 ? QString() : QStringLiteral("FALSE");
}
