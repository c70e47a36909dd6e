// The data proxy on its own: its metadata, its field table, filter packets in the suite's
// dialect (one statement only) and changes applied all or nothing with bound values.
#include "peers/dataproxy/TDataProxy.h"

#include "platform/db/client/TDataPacketReader.h"
#include "platform/db/client/TDataPacketWriter.h"
#include "platform/rtl/Exceptions.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// A filter packet as the data modules send one.
QString FilterPack(const QString& filter, const QString& order, int maxRows)
{
    // The arg call with several strings fills all places in one pass, so a filter that itself
    // contains %2 is left alone. That form takes strings only, hence QString::number. The filter
    // stands in a CDATA section and must not contain ]]>.
    return QStringLiteral(
        "<ZAM><ServerPack "
        "MaxRows=\"%1\"><Filter><![CDATA[%2]]></Filter><OrderBy><![CDATA[%3]]></OrderBy>"
        "</ServerPack></ZAM>")
        .arg(QString::number(maxRows), filter, order);
}

// The keys are separated by a semicolon, and Keys() gives them in this order.
const QString kMeta = QStringLiteral(
    "<Projects><Project><TableInfo "
    "Unique_Table=\"T1\"><Unique_Keys>K1;K2</Unique_Keys></TableInfo></Project></Projects>");

// Db and Proxy work on the same database file. Db sets up the table and later looks at it
// directly, so a test sees what really was stored and not what the proxy reports.
class DataProxy : public ::testing::Test {
protected:
    void SetUp() override
    {
        File = Dir.path() + QStringLiteral("/zam.db");
        Db.Open(File, true);
        Db.Execute(QStringLiteral(
            "create table T1 (K1 varchar(10) not null, K2 varchar(10) not null, V nvarchar(40))"));
        Db.Execute(QStringLiteral(
            "insert into T1 values ('a', '1', 'x'), ('a', '2', 'y'), ('b', '1', 'z')"));
        Proxy.SetProperty(QStringLiteral("ConnectionString"),
            QString(QStringLiteral("Provider=SQLite;Data Source=") + File));
        Proxy.SetProperty(QStringLiteral("ProviderMetaData"), kMeta);
    }
    // Takes a filter through the whole path: packet text, DataRequest, the byte array in the
    // answer and the packet reader. The default limit of 0 does not cut the rows off.
    TDataPacket Request(const QString& filter, const QString& order = QString(), int maxRows = 0)
    {
        const QVariant answer
            = Proxy.DataRequest(QStringLiteral("dspProxy"), FilterPack(filter, order, maxRows));
        return TDataPacketReader::Read(answer.toByteArray());
    }
    QTemporaryDir Dir;
    QString File;
    THostDatabase Db;
    TDataProxy Proxy;
};

TEST_F(DataProxy, ReadsTheTableAndKeysFromItsMetadata)
{
    EXPECT_EQ(Proxy.Table(), QStringLiteral("T1"));
    EXPECT_EQ(Proxy.Keys(), (QStringList { QStringLiteral("K1"), QStringLiteral("K2") }));
    // The answer is two lists side by side, the field names and a second list with one entry for
    // each field.
    const QVariantList table = Proxy.Invoke(QStringLiteral("GetFieldTable"), {}).toList();
    ASSERT_EQ(table.size(), 2);
    EXPECT_EQ(table[0].toStringList(),
        (QStringList { QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("V") }));
    EXPECT_EQ(table[1].toStringList().size(), 3);
    // A table or key name that is not a plain name never reaches a statement.
    for (const char* bad : { "T1; drop table T1", "T1]--", "" }) {
        const QString meta = QStringLiteral("<Projects><Project><TableInfo Unique_Table=\"%1\" "
                                            "Unique_Keys=\"K1\"/></Project></Projects>")
                                 .arg(QString::fromLatin1(bad));
        EXPECT_THROW(Proxy.SetProperty(QStringLiteral("ProviderMetaData"), meta), Exception) << bad;
    }
    // Refused metadata changes nothing: the table set in SetUp is still in force after three
    // failed attempts.
    EXPECT_EQ(Proxy.Table(), QStringLiteral("T1"));
}

TEST_F(DataProxy, AnswersFilterPacketsWithTheKeyFieldsMarked)
{
    // The filter matches ('a', '1') and ('a', '2'); sorted by K2 downwards the second comes first,
    // so the first row in Order() reads 2.
    const TDataPacket rows = Request(QStringLiteral("K1 = 'a'"), QStringLiteral("K2 DESC"));
    ASSERT_EQ(rows.Rows->LiveCount(), 2);
    EXPECT_EQ(rows.Rows->Text(rows.Rows->Order()[0], 1), QStringLiteral("2"));
    EXPECT_TRUE(rows.Rows->Schema().Columns[0].Key);
    EXPECT_TRUE(rows.Rows->Schema().Columns[1].Key);
    EXPECT_FALSE(rows.Rows->Schema().Columns[2].Key);
    // An empty filter selects the whole table of three rows. A limit of 1 cuts it to one row, and
    // -1 gives all three.
    EXPECT_EQ(Request(QString(), QString(), 1).Rows->LiveCount(), 1);
    EXPECT_EQ(Request(QString(), QString(), -1).Rows->LiveCount(), 3);
}

TEST_F(DataProxy, RefusesAFilterOfMoreThanOneStatement)
{
    EXPECT_THROW(Request(QStringLiteral("1=1; delete from T1")), Exception);
    // The exception alone would not show whether the delete had run before it, so the rows are
    // counted through Db.
    EXPECT_EQ(Db.Run(QStringLiteral("select count(*) from T1")).Rows[0][0].toInt(), 3);
}

TEST_F(DataProxy, AppliesChangesAllOrNothingAndEnforcesTheKey)
{
    TDataPacket rows = Request(QStringLiteral("K1 = 'a' and K2 = '1'"));
    TRowStore& store = *rows.Rows;
    const int original = store.Order()[0];
    // A changed value with quotes and a line break, and a new row that duplicates a key.
    const int changed = store.CloneRow(original);
    // The new value goes into a clone, so the row called original keeps the old values and the log
    // can name both. The text has a quote, a line break and ]]>, which would break a statement or
    // a CDATA section put together from raw text.
    store.SetValue(changed, 2, QStringLiteral("it's\r\n]]>"));
    const int inserted = store.AddRow();
    store.SetValue(inserted, 0, QStringLiteral("b"));
    store.SetValue(inserted, 1, QStringLiteral("1"));
    store.SetStatus(changed, usModified);
    store.SetStatus(inserted, usInserted);
    // The change comes before the insert on purpose: it has already been made when the insert
    // fails, so there is something to undo. The inserted row has no earlier version and carries -1
    // in that place.
    std::vector<TChangeEntry> log { { changed, original, usModified, -1 },
        { inserted, -1, usInserted, -1 } };
    // The key ('b', '1') is already in the table, so the insert is refused. The result counts 1
    // error, and LastError holds a text.
    EXPECT_EQ(Proxy.ApplyUpdates(QStringLiteral("dspProxy"),
                  TDataPacketWriter::WriteDelta(store, log, TDataPacketFormat::XMLUTF8), 0),
        1);
    EXPECT_FALSE(Proxy.LastError().isEmpty());
    EXPECT_EQ(Db.Run(QStringLiteral("select V from T1 where K1 = 'a' and K2 = '1'"))
                  .Rows[0][0]
                  .toString(),
        QStringLiteral("x"))
        << "the change before the refused one is undone";

    // The key ('b', '9') is free. The same store and log are sent again with just this value
    // corrected, and now both entries go through: the result is 0 and the table grows from 3 rows
    // to 4.
    store.SetValue(inserted, 1, QStringLiteral("9"));
    EXPECT_EQ(Proxy.ApplyUpdates(QStringLiteral("dspProxy"),
                  TDataPacketWriter::WriteDelta(store, log, TDataPacketFormat::XMLUTF8), 0),
        0);
    EXPECT_EQ(Db.Run(QStringLiteral("select V from T1 where K1 = 'a' and K2 = '1'"))
                  .Rows[0][0]
                  .toString(),
        QStringLiteral("it's\r\n]]>"));
    EXPECT_EQ(Db.Run(QStringLiteral("select count(*) from T1")).Rows[0][0].toInt(), 4);
}
}
