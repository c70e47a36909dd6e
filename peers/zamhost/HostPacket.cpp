// Builds the host packet. Layer: peers/zamhost.
#include "peers/zamhost/HostPacket.h"

#include "peers/zamhost/HostScrambler.h"

#include <QDir>

#include <algorithm>
#include <iterator>

#include <pugixml.hpp>

#include <sstream>

namespace {

// Assembles the packet as an XML tree and returns it as one line of text. Build settles the user
// and company first, reads one row each for user, company, common settings and program, and then
// fills the sections in a fixed order. Three setters decide the form of a value: attribute, CDATA
// child, or scrambled child. A missing table or row does not stop the work; it leads to a fallback
// or an empty value, while a failing statement raises out of Build.
QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// The plug-in turns these marks back into angle brackets when it reads an attribute; a "#" that
// begins the text of a mark is itself marked ("#x23;"), so such a text reaches it unchanged.
QString WithAngleMarks(const QString& text)
{
    static const QString marks[]
        = { QStringLiteral("#x3c;"), QStringLiteral("#x3e;"), QStringLiteral("#x23;") };
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only a "#" that starts one of the three marks is replaced: "#x3c;" becomes "#x23;x3c;",
        // while "#1" stays as it is. Without this, a literal "#x3c;" would come back as "<".
        const bool beginsMark = c == u'#'
            && std::any_of(std::begin(marks), std::end(marks),
                [&](const QString& m) { return QStringView(text).sliced(i).startsWith(m); });
        result += c == u'<' ? marks[0] : c == u'>' ? marks[1] : beginsMark ? marks[2] : QString(c);
    }
    return result;
}

void SetValue(pugi::xml_node section, const QString& key, const QString& value)
{
    // append_attribute adds and does not replace, so a key should be set once per section. pugixml
    // copies the text, so the temporary UTF-8 buffers need to live only for this statement.
    section.append_attribute(Utf8(key).constData()) = Utf8(WithAngleMarks(value)).constData();
}

void SetChildValue(pugi::xml_node section, const QString& key, const QString& value)
{
    // CDATA carries angle brackets as they are, so the marks used for attributes are not applied
    // here.
    section.append_child(Utf8(key).constData())
        .append_child(pugi::node_cdata)
        .set_value(Utf8(value).constData());
}

void SetHiddenValue(pugi::xml_node section, const QString& key, const QString& value)
{
    // The comment node goes in before the data and labels the value as scrambled:
    // <ConnectString><!--Encrypt--><![CDATA[...]]></ConnectString>.
    pugi::xml_node element = section.append_child(Utf8(key).constData());
    element.append_child(pugi::node_comment).set_value("Encrypt");
    element.append_child(pugi::node_cdata)
        .set_value(Utf8(HostScrambler::Encrypt(value)).constData());
}

QString WithSeparator(const QString& folder)
{
    // "/opt/zam" becomes "/opt/zam/", while the root "/" is not doubled.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Every column of the first row, as name and text; NULL columns are left out.
QList<QPair<QString, QString>> FirstRow(
    THostDatabase& database, const QString& sql, const QString& key)
{
    QList<QPair<QString, QString>> values;
    // The key is bound to ?1 and not pasted into the statement, so a quote in an ID stays part of
    // the value.
    const THostRowset rows = database.Run(sql, { key });
    if (rows.Rows.isEmpty())
        return values;
    for (int i = 0; i < rows.Columns.size(); ++i)
        if (!rows.Rows.first().at(i).isNull())
            values.append({ rows.Columns.at(i).Name, rows.Rows.first().at(i).toString() });
    return values;
}

// Ignores case, because with "select *" the names come spelled as the table declares them. An
// absent column and one that was NULL look the same here: both give an empty text.
QString ValueOf(const QList<QPair<QString, QString>>& values, const QString& name)
{
    for (const auto& v : values)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            return v.second;
    return QString();
}

QString FirstValue(THostDatabase& database, const QString& table, const QString& sql)
{
    // Asking first makes a database without the table give an empty text; running the query on it
    // would raise EHostSqlError.
    if (!database.TableExists(table))
        return QString();
    const THostRowset rows = database.Run(sql);
    return rows.Rows.isEmpty() ? QString() : rows.Rows.first().first().toString();
}

}

THostPacket::TFolders THostPacket::FoldersOf(const QString& installFolder)
{
    TFolders f;
    // A relative folder is resolved against the current directory. The rest is text joined to this
    // path, which works because it ends in a separator; no folder is created.
    f.Install = WithSeparator(QDir(installFolder).absolutePath());
    f.System = f.Install;
    f.Temp = f.Install + QStringLiteral("TEMP/");
    f.LastCnd = f.Install + QStringLiteral("LASTCND/");
    f.RprFormat = f.Install + QStringLiteral("RPTFORMAT/");
    f.Custom = f.Install + QStringLiteral("modify/");
    f.Fax = f.Install + QStringLiteral("FAX/");
    return f;
}

QString THostPacket::DefaultUser(THostDatabase& database)
{
    // The ordering makes the choice repeatable: the lowest ID wins, whatever order the rows were
    // stored in. An empty table gives an empty ID.
    return FirstValue(database, QStringLiteral("ZAMUSR"),
        QStringLiteral("select USR001 from ZAMUSR order by USR001"));
}

QString THostPacket::DefaultCompany(THostDatabase& database)
{
    return FirstValue(database, QStringLiteral("ZAMBAA"),
        QStringLiteral("select BAA001 from ZAMBAA order by BAA001"));
}

QString THostPacket::Build(THostDatabase& database, const THostOptions& options)
{
    const TFolders folders = FoldersOf(options.InstallFolder);
    const QString userID = options.User.isEmpty() ? DefaultUser(database) : options.User;
    const QString companyID
        = options.Company.isEmpty() ? DefaultCompany(database) : options.Company;
    // Guards each lookup with the table test, so the code below can treat a missing table like a
    // missing row: an empty list.
    auto rowOf = [&](const QString& table, const QString& sql, const QString& key) {
        return database.TableExists(table) ? FirstRow(database, sql, key)
                                           : QList<QPair<QString, QString>>();
    };
    const auto user = rowOf(
        QStringLiteral("ZAMUSR"), QStringLiteral("select * from ZAMUSR where USR001 = ?1"), userID);
    const auto company = rowOf(QStringLiteral("ZAMBAA"),
        QStringLiteral("select * from ZAMBAA where BAA001 = ?1"), companyID);
    const auto common = rowOf(QStringLiteral("ZAMCAA"),
        QStringLiteral("select * from ZAMCAA where CAA001 = ?1"), companyID);
    // With nocase, "bfax07" finds the row of "BFAX07"; the Name attribute further down still
    // carries the spelling from the options.
    const auto program = rowOf(QStringLiteral("ZAMBCA"),
        QStringLiteral("select * from ZAMBCA where BCA002 = ?1 collate nocase"), options.App);

    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("ZAM");

    pugi::xml_node connect = root.append_child("ConnectInfo");
    // For the folder "/opt/zam/" the hidden text is "Provider=SQLite;Data Source=/opt/zam/zam.db".
    SetHiddenValue(connect, QStringLiteral("ConnectString"),
        QStringLiteral("Provider=SQLite;Data Source=") + folders.Install
            + QStringLiteral("zam.db"));

    pugi::xml_node usr = root.append_child("UsrInfo");
    SetValue(usr, QStringLiteral("ID"), userID);
    SetValue(usr, QStringLiteral("Name"), ValueOf(user, QStringLiteral("USR002")));

    pugi::xml_node companyInfo = root.append_child("CompanyInfo");
    SetValue(companyInfo, QStringLiteral("ID"), companyID);
    SetValue(companyInfo, QStringLiteral("Name"), ValueOf(company, QStringLiteral("BAA002")));
    SetValue(
        companyInfo, QStringLiteral("ProductType"), ValueOf(company, QStringLiteral("BAA007")));

    pugi::xml_node path = root.append_child("PathInfo");
    SetValue(path, QStringLiteral("Install"), folders.Install);
    SetValue(path, QStringLiteral("System"), folders.System);
    SetValue(path, QStringLiteral("Temp"), folders.Temp);
    SetValue(path, QStringLiteral("LastCnd"), folders.LastCnd);
    SetValue(path, QStringLiteral("RprFormat"), folders.RprFormat);
    SetValue(path, QStringLiteral("Custom"), folders.Custom);
    SetValue(path, QStringLiteral("Fax"), folders.Fax);

    pugi::xml_node app = root.append_child("AppInfo");
    const QString caption = ValueOf(program, QStringLiteral("BCA003"));
    SetValue(app, QStringLiteral("Caption"), caption.isEmpty() ? options.App : caption);
    // The first text that is not empty wins: the option, then the user's USR003, then the
    // constant. A user without a row therefore gets the constant unless the option is given.
    QString power = options.Power;
    if (power.isEmpty())
        power = ValueOf(user, QStringLiteral("USR003"));
    if (power.isEmpty())
        power = QStringLiteral("TTTTTTTTTT");
    SetValue(app, QStringLiteral("AppPower"), power);
    const QString help = ValueOf(program, QStringLiteral("BCA005"));
    SetValue(app, QStringLiteral("HelpContext"), help.isEmpty() ? QStringLiteral("0") : help);
    SetValue(app, QStringLiteral("Name"), options.App);
    SetValue(app, QStringLiteral("Design"), QStringLiteral("T"));
    SetValue(app, QStringLiteral("DesignCuser"), QStringLiteral("T"));

    pugi::xml_node recive = root.append_child("Recive");
    // The count is written even when it is 0, and the numbering starts at 1: the values a and b
    // give _ParamCount 2, _ParamValue1 a and _ParamValue2 b. The keys below follow the same
    // pattern.
    SetChildValue(recive, QStringLiteral("_ParamCount"), QString::number(options.Params.size()));
    for (int i = 0; i < options.Params.size(); ++i)
        SetChildValue(recive, QStringLiteral("_ParamValue%1").arg(i + 1), options.Params.at(i));
    if (!options.Parent.isEmpty())
        SetChildValue(recive, QStringLiteral("_Parent"), options.Parent);
    SetChildValue(recive, QStringLiteral("_KeyCount"), QString::number(options.Keys.size()));
    for (int i = 0; i < options.Keys.size(); ++i) {
        SetChildValue(recive, QStringLiteral("_KeyName%1").arg(i + 1), options.Keys.at(i).first);
        SetChildValue(recive, QStringLiteral("_KeyValue%1").arg(i + 1), options.Keys.at(i).second);
    }

    // Common settings: the company's settings row and its own row, column by column.
    pugi::xml_node commonInfo = root.append_child("CommonInfo");
    // The ID column is skipped, as CompanyInfo already carries it. Both loops write into the same
    // section under the raw column names, so a name present in both tables would appear twice.
    for (const auto& v : common)
        if (v.first.compare(QLatin1String("CAA001"), Qt::CaseInsensitive) != 0)
            SetValue(commonInfo, v.first, v.second);
    for (const auto& v : company)
        if (v.first.compare(QLatin1String("BAA001"), Qt::CaseInsensitive) != 0)
            SetValue(commonInfo, v.first, v.second);

    root.append_child("Response");

    std::ostringstream out;
    // Raw format adds no indents or line breaks, and without a declaration the text begins
    // directly with the ZAM element. The encoding has to match the fromUtf8 call that reads the
    // bytes back.
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QString::fromUtf8(out.str().c_str());
}
