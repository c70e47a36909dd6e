// Requests as the plug-in's decoder writes them, read and run by the reference host: every value
// arrives exactly as composed, a code request runs exactly one statement, a batch runs all or
// nothing, and requests cannot control transactions or open files.
#include "host/urDecoder.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostDataService.h"
#include "platform/rtl/TextFunctions.h"
#include "tests/peers/zamhost/QStringPrinting.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Texts full of the marks used by the layers they pass through: CDATA ends, tags, entities,
// quotes, SQL separators and comments, line breaks and Chinese characters. Each must arrive as
// plain text.
const QString HostileValues[] = {
    QStringLiteral("A001]]>&apos;; drop table CRMIQB; --<![CDATA["),
    QStringLiteral("A113]]>090001"),
    QStringLiteral("]]>]]]]>"),
    QStringLiteral("<Value2>x</Value2>\" ID=\"1"),
    QStringLiteral("a & b < c > d \" e ' f"),
    QStringLiteral("line 1\r\nline 2\n\tend"),
    QStringLiteral("#x3c;#x3e;&lt;"),
    QStringLiteral("整批傳真"),
};

class HostRequests : public testing::Test {
protected:
    void SetUp() override
    {
        // The installation must be created before its database can be opened. Every test gets its
        // own, so changes made by one never reach another.
        TDemoInstallation::Create(Dir.path());
        Database.Open(Dir.filePath(QStringLiteral("zam.db")));
    }
    int Count(const char* table)
    {
        // count(*) gives one row with one column even for an empty table, so both calls to first()
        // have something to return.
        return int(Database.Run(QStringLiteral("select count(*) from ") + QLatin1String(table))
                       .Rows.first()
                       .first()
                       .toLongLong());
    }
    // Sends SQL text as the plug-in would and returns the raw answer. The tests take the text
    // FALSE as refusal or failure and anything else as success.
    QString RunSql(const QString& sql)
    {
        return Service.Answer(0, TurDecoder::SqlServerPack(sql, 0));
    }
    // Only the filter and the order vary; the code itself stays fixed, so a different outcome can
    // come only from those two texts.
    QString RunCode(const QString& filter, const QString& orderBy)
    {
        return Service.Answer(1,
            TurDecoder::CodeRequest(
                QStringLiteral("ZAMDIA"), QStringLiteral("001"), filter, {}, orderBy, 0));
    }

    // Members are destroyed in reverse order: the service first, then the database, and the folder
    // with its file last.
    QTemporaryDir Dir;
    THostDatabase Database;
    THostDataService Service { Database };
};

}

TEST(HostRequestParsing, DecoderPacketsReachTheHostUnchanged)
{
    for (const QString& value : HostileValues) {
        SCOPED_TRACE(value.toStdString());
        // The value is quoted as an SQL literal first and packed afterwards, so both layers have
        // to be undone in the right order for the text to match.
        const QString sql
            = QStringLiteral("select * from ZAMBWA where BWA002 = ") + QuotedStr(value);
        QString received;
        THostDataService::ParseServerPack(TurDecoder::SqlServerPack(sql, 0), &received, nullptr);
        EXPECT_EQ(received, sql);
        // The same text goes into every field, so a mark that ended one field early would spoil
        // its neighbours. The second list value shows that the border between values survives.
        const TCodeRequest code = THostDataService::ParseCodeRequest(TurDecoder::CodeRequest(
            value, value, value, { value, QStringLiteral("second") }, value, 7));
        EXPECT_EQ(code.Name, value);
        EXPECT_EQ(code.ID, value);
        EXPECT_EQ(code.OrderBy, value);
        EXPECT_EQ(code.Filter, value);
        EXPECT_EQ(code.Values, QStringList({ value, QStringLiteral("second") }));
        EXPECT_EQ(code.MaxRows, 7);
    }
}

TEST_F(HostRequests, AQuotedValueNeverEndsItsStatement)
{
    const int contacts = Count("CRMIQB");
    // With an empty table, the unchanged count below would prove nothing.
    ASSERT_GT(contacts, 0);
    for (const QString& value : HostileValues) {
        SCOPED_TRACE(value.toStdString());
        // The update sets a column to itself, so it changes no data even if a row matches. Success
        // shows that the SQL was still well formed with the value inside.
        EXPECT_NE(RunSql(QStringLiteral("update ZAMBWA set BWA003 = BWA003 where BWA002 = ")
                      + QuotedStr(value)),
            QStringLiteral("FALSE"));
        EXPECT_EQ(Count("CRMIQB"), contacts);
    }
}

TEST_F(HostRequests, CodeRequestRunsExactlyOneStatement)
{
    const int activities = Count("CRMIQA");
    // A plain order has to work first. Otherwise the FALSE answers below could come from a request
    // that never runs at all.
    ASSERT_NE(RunCode(QString(), QStringLiteral("DIA001")), QStringLiteral("FALSE"));
    // The added statements try both places where text enters the query. The filters also close one
    // or two parentheses, to fit whatever surrounds them.
    const struct {
        const char* Filter;
        const char* OrderBy;
    } cases[] = {
        { "", "1; drop table CRMIQA" },
        { "1=1); drop table CRMIQA; select (1", "" },
        { "1=1)) as x; delete from CRMIQA; --", "" },
        { "", "DIA001; delete from CRMIQA" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Filter + std::string(" / ") + c.OrderBy);
        EXPECT_EQ(RunCode(QString::fromUtf8(c.Filter), QString::fromUtf8(c.OrderBy)),
            QStringLiteral("FALSE"));
        // The answer alone is not enough: a statement could have run before the failure was
        // reported, so the rows are counted as well.
        EXPECT_EQ(Count("CRMIQA"), activities);
    }
}

TEST_F(HostRequests, BatchRunsAllOrNothing)
{
    const int records = Count("ZAMBWA");
    const QString insert
        = QStringLiteral("insert into ZAMBWA (BWA001, BWA002, BWA003) values ('WS', 'B002', 'X')");
    // The first insert is valid and the second names an unknown table, so the unchanged count
    // shows that the first was undone.
    EXPECT_EQ(RunSql(insert + QStringLiteral("; insert into NOSUCHTABLE values (1)")),
        QStringLiteral("FALSE"));
    EXPECT_EQ(Count("ZAMBWA"), records);
    EXPECT_NE(RunSql(insert + QStringLiteral("; delete from ZAMBWA where BWA002 = 'A001'")),
        QStringLiteral("FALSE"));
    EXPECT_EQ(Count("ZAMBWA"), records); // one added, the demo's one removed
    // The count is the same before and after, so the remaining row is read to show that both
    // statements ran.
    EXPECT_EQ(
        Database.Run(QStringLiteral("select BWA002 from ZAMBWA")).Rows.first().first().toString(),
        QStringLiteral("B002"));
}

TEST_F(HostRequests, RequestsCannotControlTransactionsNorOpenFiles)
{
    const int records = Count("ZAMBWA");
    const QString insert
        = QStringLiteral("insert into ZAMBWA (BWA001, BWA002, BWA003) values ('WS', 'B002', 'X')");
    // If the commit were carried out, the first insert would survive the failure of the last
    // statement, and the count below would be one higher.
    EXPECT_EQ(RunSql(insert + QStringLiteral("; commit; insert into NOSUCHTABLE values (1)")),
        QStringLiteral("FALSE"));
    EXPECT_EQ(RunSql(QStringLiteral("begin; ") + insert), QStringLiteral("FALSE"));
    EXPECT_EQ(Count("ZAMBWA"), records);
    const QString other = Dir.filePath(QStringLiteral("other.db"));
    // Attaching a database can create its file, so besides the answer the test checks that no file
    // appeared.
    EXPECT_EQ(RunSql(QStringLiteral("attach database %1 as other").arg(QuotedStr(other))),
        QStringLiteral("FALSE"));
    EXPECT_FALSE(QFile::exists(other));
}

TEST_F(HostRequests, NothingAfterAProcedureCallIsDropped)
{
    // These starting counts make both effects visible: the call must add the first row to one
    // table, and the delete must empty the other.
    ASSERT_EQ(Count("ZAMBUE"), 0);
    ASSERT_EQ(Count("ZAMBWA"), 1);
    EXPECT_NE(RunSql(QStringLiteral(
                  "exec dbo.SaveToZAMBUE @BUE002='BFAX07',@BUE005='LV'; delete from ZAMBWA")),
        QStringLiteral("FALSE"));
    EXPECT_EQ(Count("ZAMBUE"), 1);
    EXPECT_EQ(Count("ZAMBWA"), 0);
    // A call followed by what is not a parameter is refused whole.
    EXPECT_EQ(RunSql(QStringLiteral("exec dbo.SaveToZAMBUE @BUE002='BFAX07' drop table ZAMBUE")),
        QStringLiteral("FALSE"));
    // The count is still 1, so neither the call nor the drop took effect; a dropped table could
    // not be counted.
    EXPECT_EQ(Count("ZAMBUE"), 1);
}
