// The statements the plug-in sends, exactly as it composes them, run on the demo installation
// through the dialect adapter; each with the rows it must return or the change it must make.
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/DemoInstallation.h"

#include <QTemporaryDir>

#include "tests/peers/zamhost/QStringPrinting.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>

namespace {

// Sends SQL statements and code requests to the data service over a fresh demo database, and
// checks the rowsets parsed from its XML answers. Run wraps a statement in a ServerPack request,
// sends it as request kind 0 and passes the answer to Parse. Kind 1 reads code tables, while kinds
// 8 and 9 answer plain texts. Count goes past the service to the database, so a change is judged
// by the table itself. The folder is shared by the suite; the database object and the service are
// new for each test.
class HostStatements : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Held by a static pointer because googletest builds a new fixture object for each test,
        // and the folder has to outlive them.
        Dir = std::make_unique<QTemporaryDir>();
        TDemoInstallation::Create(Dir->path());
    }
    // Destroying the QTemporaryDir removes the folder. By now the last fixture object is gone, and
    // its Database with it.
    static void TearDownTestSuite() { Dir.reset(); }
    void SetUp() override
    {
        // Every test starts from the demo data.
        TDemoInstallation::Create(Dir->path());
        Database.Open(Dir->filePath(QStringLiteral("zam.db")));
    }

    // Rows and Schema are light pugixml handles into Doc and are valid only as long as it lives. A
    // document cannot be copied, so an Answer is passed around by unique_ptr.
    struct Answer {
        pugi::xml_document Doc;
        QList<pugi::xml_node> Rows;
        pugi::xml_node Schema;
        QString Text(int row, const char* name) const
        {
            // An absent attribute reads as an empty text here, so Text cannot tell NULL from ''.
            // Use Has where that matters.
            return QString::fromUtf8(Rows.at(row).attribute(name).value());
        }
        bool Has(int row, const char* name) const { return bool(Rows.at(row).attribute(name)); }
        QStringList Columns() const
        {
            // The names keep the order of the schema, which the tests rely on when they look at
            // the last column.
            QStringList names;
            for (pugi::xml_node a : Schema.children("s:AttributeType"))
                names.append(QString::fromUtf8(a.attribute("name").value()));
            return names;
        }
    };
    std::unique_ptr<Answer> Parse(const QString& xml)
    {
        auto answer = std::make_unique<Answer>();
        const QByteArray bytes = xml.toUtf8();
        // A text such as FALSE has no root element and fails here, so a refused statement cannot
        // pass as an answer with no rows. load_buffer copies the bytes, so the local array may go
        // away afterwards.
        EXPECT_TRUE(answer->Doc.load_buffer(bytes.constData(), size_t(bytes.size())))
            << qPrintable(xml);
        // No step is checked: in pugixml a missing child gives an empty node, whose children are
        // empty too. A bad answer therefore ends with no rows and no columns.
        answer->Schema = answer->Doc.child("xml").child("s:Schema").child("s:ElementType");
        for (pugi::xml_node r : answer->Doc.child("xml").child("rs:data").children("z:row"))
            answer->Rows.append(r);
        return answer;
    }
    std::unique_ptr<Answer> Run(const QString& sql)
    {
        return Parse(Service.Answer(0, ServerPack(sql)));
    }
    int Count(const QString& table)
    {
        // count(*) gives one row even for an empty table, so both first() calls have something to
        // return.
        return int(Database.Run(QStringLiteral("select count(*) from ") + table)
                       .Rows.first()
                       .first()
                       .toLongLong());
    }
    static QString ServerPack(const QString& sql)
    {
        // CDATA lets the statement carry <, & and quotes unescaped; only the sequence ]]> would
        // end it early. MaxRows 0 sets no limit, as the four-row report query shows.
        return QStringLiteral(
            "<ZAM><ServerPack MaxRows=\"0\"><SQL><![CDATA[%1]]></SQL></ServerPack></ZAM>")
            .arg(sql);
    }
    static QString Quoted(const QString& value)
    {
        // Doubles inner quotes, so O'Neil becomes 'O''Neil'. The copy is needed because replace
        // changes the string it is called on.
        return u'\'' + QString(value).replace(u'\'', QLatin1String("''")) + u'\'';
    }

    // The batch-fax report's query parts, composed as the report composes them.
    static QString ReportQuery(bool preview, const QString& activity)
    {
        const QString select = QStringLiteral(" select ")
            + (preview ? QStringLiteral(" top 1 ") : QString())
            + QStringLiteral(" CRMIQB.*,DFA002,DFA003  ");
        // The left join keeps contacts whose customer is in neither table. The union drops
        // identical rows, so a customer held alike in both tables does not double the contact.
        const QString from
            = QStringLiteral(" from CRMIQB  left join (      select DFA001,DFA002,DFA003 from "
                             "ZAMDFA      union                                        select "
                             "DHA001,DHA002,DHA003 from ZAMDHA) as CUST on DFA001 = IQB004 ");
        return select + from + QStringLiteral("where IQB001= ") + Quoted(activity);
    }

    static std::unique_ptr<QTemporaryDir> Dir;
    THostDatabase Database;
    // Must stay below Database: members are built in the order of declaration, and this one is
    // built from it.
    THostDataService Service { Database };
};

std::unique_ptr<QTemporaryDir> HostStatements::Dir;

}

TEST_F(HostStatements, ContactCheckFindsTheContactWithoutJobTitle)
{
    // Selects the contacts of an activity that have at least one of three fields blank. By SQL
    // rules = '' does not match NULL, so only empty texts are reported.
    auto check = [](const QString& activity) -> QString {
        return QStringLiteral("select IQB002 from CRMIQB where IQB001=") + Quoted(activity)
            + QStringLiteral(" and (IQB005 = '' or IQB006 = '' or IQB008='')");
    };
    const auto refused = Run(check(TDemoInstallation::ActivityMissingJobTitle()));
    // ASSERT, because the next line reads row 0 and must not run on an empty list.
    ASSERT_EQ(refused->Rows.size(), 1);
    EXPECT_EQ(refused->Text(0, "IQB002"), QStringLiteral("C02"));
    // No row: an empty rowset that still has its schema.
    const auto complete = Run(check(TDemoInstallation::ActivityWithContacts()));
    EXPECT_EQ(complete->Rows.size(), 0);
    EXPECT_EQ(complete->Columns(), QStringList { QStringLiteral("IQB002") });
}

TEST_F(HostStatements, ActivityRowCarriesItsFields)
{
    const auto a = Run(QStringLiteral("select * from CRMIQA where IQA001=")
        + Quoted(TDemoInstallation::ActivityWithContacts()));
    ASSERT_EQ(a->Rows.size(), 1);
    EXPECT_EQ(a->Text(0, "IQA009"), QStringLiteral("秋季新品發表說明會"));
    EXPECT_EQ(a->Text(0, "IQA005"), QStringLiteral("0930"));
    EXPECT_EQ(a->Text(0, "IQA006"), QStringLiteral("1200"));
    EXPECT_EQ(a->Text(0, "IQA003"), QStringLiteral("20240915"));
    // An XML parser turns a plain line break inside an attribute into blanks. CR LF survives only
    // if the answer writes both as character references.
    EXPECT_TRUE(a->Text(0, "IQA010").contains(QLatin1String("\r\n")));
    // A datetime is answered in the ISO form, with a T between date and time.
    EXPECT_EQ(a->Text(0, "IQA902"), QStringLiteral("2024-09-01T10:00:00"));
    const auto b = Run(QStringLiteral("select * from CRMIQA where IQA001=")
        + Quoted(TDemoInstallation::ActivityMissingJobTitle()));
    ASSERT_EQ(b->Rows.size(), 1);
    // NULL is sent by leaving the attribute out, so the test asks for its presence and not for an
    // empty text.
    EXPECT_FALSE(b->Has(0, "IQA903"));
}

TEST_F(HostStatements, ReportQueryJoinsContactsToBothCustomerTables)
{
    const auto all = Run(ReportQuery(false, TDemoInstallation::ActivityWithContacts()));
    ASSERT_EQ(all->Rows.size(), 4);
    QStringList shortNames;
    for (int i = 0; i < 4; ++i)
        shortNames.append(all->Text(i, "DFA002"));
    // The query has no order by, so the row order is open. QStringList sorts by character code,
    // and the expected names are listed in that order.
    shortNames.sort();
    EXPECT_EQ(shortNames,
        (QStringList { QStringLiteral("南星科技"), QStringLiteral("同興企業"),
            QStringLiteral("建國資訊"), QStringLiteral("文華商行") }));
    // The 15 columns of CRMIQB.* plus DFA002 and DFA003 make 17.
    EXPECT_EQ(all->Columns().size(), 17);
    EXPECT_EQ(all->Columns().last(), QStringLiteral("DFA003"));
    // Preview asks for the first contact only.
    EXPECT_EQ(Run(ReportQuery(true, TDemoInstallation::ActivityWithContacts()))->Rows.size(), 1);
    // A customer in neither table leaves its names NULL: absent attributes.
    const auto unknown = Run(ReportQuery(false, QStringLiteral("A113100003")));
    ASSERT_EQ(unknown->Rows.size(), 2);
    int missing = 0;
    // Counts instead of naming a row, since the order is not fixed: one of the two contacts has a
    // customer and the other has none.
    for (int i = 0; i < 2; ++i)
        missing += unknown->Has(i, "DFA002") ? 0 : 1;
    EXPECT_EQ(missing, 1);
}

TEST_F(HostStatements, DesignFieldListQueryAnswersTheSchemaWithoutRows)
{
    QString q = ReportQuery(false, QStringLiteral("x"));
    // Cuts the condition off, with its activity value, and puts in one that is false for every
    // row. The select list and the join stay, and they decide the schema.
    q = q.left(q.indexOf(QLatin1String("where IQB001="))) + QStringLiteral(" where (0=1)");
    const auto a = Run(q);
    EXPECT_EQ(a->Rows.size(), 0);
    EXPECT_TRUE(a->Columns().contains(QStringLiteral("IQB011")));
    EXPECT_TRUE(a->Columns().contains(QStringLiteral("IQB901")));
}

TEST_F(HostStatements, UsageLogObjectsAndProcedure)
{
    // SQLite has no stored procedures, yet SaveToZAMBUE must be found next to the table ZAMBUE,
    // which makes two rows.
    EXPECT_EQ(
        Run(QStringLiteral(
                "SELECT * FROM  sysobjects WHERE (name = 'SaveToZAMBUE' or  name = 'ZAMBUE' )"))
            ->Rows.size(),
        2);
    EXPECT_EQ(
        Run(QStringLiteral("SELECT * FROM  sysobjects where (name ='ZAMBCB')"))->Rows.size(), 1);
    EXPECT_EQ(
        Run(QStringLiteral("SELECT * FROM  sysobjects where (name ='NOSUCH')"))->Rows.size(), 0);

    // Starts from an empty log, so the row found later can only come from the call below.
    ASSERT_EQ(Count(QStringLiteral("ZAMBUE")), 0);
    // The adapter turns the call into an insert into ZAMBUE. BUE001 is not among the parameters.
    Run(QStringLiteral(
        "exec dbo.SaveToZAMBUE @BUE002='BFAX07',@BUE003='',@BUE004='',@BUE005='LV',@BUE006='2A',"
        "@BUE007='',@BUE008='',@BUE901='A001',@BUE903='A001'"));
    const auto log = Run(QStringLiteral("select * from ZAMBUE"));
    ASSERT_EQ(log->Rows.size(), 1);
    EXPECT_EQ(log->Text(0, "BUE002"), QStringLiteral("BFAX07"));
    EXPECT_EQ(log->Text(0, "BUE006"), QStringLiteral("2A"));
    EXPECT_EQ(log->Text(0, "BUE903"), QStringLiteral("A001"));
    // The procedure stamps the time.
    EXPECT_EQ(log->Text(0, "BUE001").size(), 19);
}

TEST_F(HostStatements, ClosingAndDeletingRemoveTheirRecords)
{
    ASSERT_EQ(Count(QStringLiteral("ZAMBWA")), 1);
    // Run also expects the answer to parse as XML, so a delete answered with FALSE already fails
    // here.
    Run(QStringLiteral(
        "delete from ZAMBWA where BWA001='LV' and BWA002='A001' and BWA003='BFAX07'"));
    EXPECT_EQ(Count(QStringLiteral("ZAMBWA")), 0);
    ASSERT_EQ(Count(QStringLiteral("ZAMBGA")), 1);
    Run(QStringLiteral("delete from ZAMBGA where BGA001='BFAX07' and BGA002='A113080009'"));
    EXPECT_EQ(Count(QStringLiteral("ZAMBGA")), 0);
}

TEST_F(HostStatements, ColumnSettingsAndHelpMedia)
{
    // Ends inside the where clause, so that further conditions can be appended before the order
    // by.
    const QString base = QStringLiteral(
        " Select * from ZAMBCB where BCB001='A001' and BCB002='BFAX07' and BCB005='F'");
    EXPECT_EQ(Run(base + QStringLiteral(" order by BCB007 "))->Rows.size(), 1);
    EXPECT_EQ(
        Run(base + QStringLiteral(" and BCB004= 'gdMaster'") + QStringLiteral(" order by BCB007 "))
            ->Rows.size(),
        1);
    EXPECT_EQ(
        Run(base + QStringLiteral(" and BCB004= 'other'") + QStringLiteral(" order by BCB007 "))
            ->Rows.size(),
        0);
    const auto media
        = Run(QStringLiteral("SELECT BCA002,BCA027,BCA028 FROM ZAMBCA where BCA002= 'BFAX07'"));
    ASSERT_EQ(media->Rows.size(), 1);
    // Holds for NULL and for an empty text alike, as Text returns the same for both.
    EXPECT_EQ(media->Text(0, "BCA028"), QString());
}

TEST_F(HostStatements, NumberingAnswersTheHighestNumberWithItsColumnsSize)
{
    const auto found = Run(
        QStringLiteral("select MAXNO = max(IQA001) from CRMIQA where IQA001 like ( 'A11309%' )  "));
    ASSERT_EQ(found->Rows.size(), 1);
    // max compares texts here. That gives the highest number because the numbers are equally long
    // and padded with zeros: A113090002 comes after A113090001.
    EXPECT_EQ(found->Text(0, "MAXNO"), QStringLiteral("A113090002"));
    const auto none = Run(
        QStringLiteral("select MAXNO = max(IQA001) from CRMIQA where IQA001 like ( 'A11401%' )  "));
    // An aggregate over no rows still returns one row, holding NULL. The answer is therefore one
    // row without the MAXNO attribute, not an empty rowset.
    ASSERT_EQ(none->Rows.size(), 1);
    EXPECT_FALSE(none->Has(0, "MAXNO"));
    // The data module takes the number's width from the column's size.
    const pugi::xml_node dt
        = none->Schema.find_child_by_attribute("s:AttributeType", "name", "MAXNO")
              .child("s:datatype");
    // A computed column has no declared size in SQLite. The adapter notes that MAXNO comes from
    // IQA001, and the size has to be there even when no number was found.
    EXPECT_STREQ(dt.attribute("dt:maxLength").value(), "12");
    EXPECT_STREQ(dt.attribute("dt:type").value(), "string");
    // The key check of the data module.
    EXPECT_EQ(
        Run(QStringLiteral("select * from CRMIQA where IQA001='A113090001' "))->Rows.size(), 1);
}

TEST_F(HostStatements, FailedStatementAnswersFalse)
{
    // An SQL error and a request that is not well-formed XML give the same text, so a caller
    // cannot tell them apart.
    EXPECT_EQ(Service.Answer(0, ServerPack(QStringLiteral("select * from NOSUCHTABLE"))),
        QStringLiteral("FALSE"));
    EXPECT_EQ(Service.Answer(0, QStringLiteral("<ZAM><ServerPack")), QStringLiteral("FALSE"));
}

TEST_F(HostStatements, CodeRequestsReadTheCodeTables)
{
    // Builds a kind 1 request and leaves the Filter element out when there is no filter. Each arg
    // works on its own literal before the parts are joined, so a % inside a filter is not taken
    // for a placeholder.
    auto code = [&](const QString& name, const QString& filter, const QString& values) {
        return Parse(Service.Answer(1,
            QStringLiteral("<ZAM><Code Name=\"%1\" ID=\"001\" MaxRows=\"-1\" OrderBy=\"\"/>")
                    .arg(name)
                + (filter.isEmpty() ? QString()
                                    : QStringLiteral("<Filter><![CDATA[%1]]></Filter>").arg(filter))
                + QStringLiteral("<Values>%1</Values></ZAM>").arg(values)));
    };
    const auto signoff = code(QStringLiteral("ZAMDIA"), QStringLiteral("DIA001='S01'"), QString());
    ASSERT_EQ(signoff->Rows.size(), 1);
    EXPECT_EQ(signoff->Text(0, "DIA003"), QStringLiteral("總經理"));
    EXPECT_EQ(
        code(QStringLiteral("ZAMDIA"), QStringLiteral("DIA001='S09'"), QString())->Rows.size(), 0);
    // The print-settings code name comes with a trailing blank.
    const auto settings
        = code(QStringLiteral("ZAMCCA "), QStringLiteral("CCA002='BFAX07'"), QString());
    // The row is found only if the blank is dropped before the name is used as a table name.
    ASSERT_EQ(settings->Rows.size(), 1);
    EXPECT_EQ(settings->Text(0, "CCA003"), QStringLiteral("F"));
    // Without filter and values: every row.
    EXPECT_EQ(code(QStringLiteral("ZAMDJA"), QString(), QString())->Rows.size(), 2);
    // Values fill the code definition's parameters; order-by and the row limit apply.
    const auto customers = Parse(Service.Answer(1,
        QStringLiteral("<ZAM><Code Name=\"ZAMDFA\" ID=\"002\" MaxRows=\"2\" OrderBy=\"DFA001 "
                       "desc\"/><Values><Value1>C%</Value1></Values></ZAM>")));
    ASSERT_EQ(customers->Rows.size(), 2);
    // Sorting has to come before the limit of 2; otherwise the highest customer number could be
    // cut off before it reached the top.
    EXPECT_EQ(customers->Text(0, "DFA001"), QStringLiteral("C0003"));
    EXPECT_EQ(customers->Columns().size(), 3);
    // A code name that is not a table name is refused.
    EXPECT_EQ(Service.Answer(1,
                  QStringLiteral("<ZAM><Code Name=\"ZAMDIA;drop table ZAMDIA\" ID=\"001\" "
                                 "MaxRows=\"0\" OrderBy=\"\"/><Values></Values></ZAM>")),
        QStringLiteral("FALSE"));
}

TEST_F(HostStatements, VersionAndMessageTexts)
{
    EXPECT_TRUE(Service.Answer(8, QStringLiteral("BFAX07")).contains(QStringLiteral("整批傳真")));
    // An unknown name gives an empty text here, not FALSE as for failed statements.
    EXPECT_EQ(Service.Answer(8, QStringLiteral("NOSUCH")), QString());
    const char* const ids[] = { "513011000", "203031003", "120001000", "120001001", "120001002",
        "120001003", "120001004", "120001005", "120001006", "120001007", "120001008", "120001009",
        "110001002", "110001003", "110001004", "110001032", "510021000" };
    for (const char* id : ids)
        EXPECT_FALSE(Service.Answer(9, QString::fromLatin1(id)).isEmpty()) << id;
    // The placeholders the callers fill.
    const char* const withArgument[] = { "513011000", "203031003", "120001002", "120001003",
        "120001009", "110001003", "110001004", "510021000" };
    // The service must hand out %s unfilled; a text that lost it would have no place for the
    // caller's argument.
    for (const char* id : withArgument)
        EXPECT_TRUE(Service.Answer(9, QString::fromLatin1(id)).contains(QLatin1String("%s"))) << id;
    EXPECT_EQ(Service.Answer(9, QStringLiteral("999999999")), QString());
}
