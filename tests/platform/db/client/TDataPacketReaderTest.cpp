// The client data set's XML data packets: our own and the third-party packets load with the right types and
// values, what the data set writes reads back the same, and the change log survives the trip.
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/fields/TBlobField.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/Big5.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One value to look for. Row counts from 1, as SetRecNo takes it, and a default QVariant in Value
// means that the field must be null.
struct Expect {
    int Row;
    const char* Field;
    TFieldType Type;
    QVariant Value;
};

// Rows is the full record count of the packet, while Values only samples it.
struct PacketCase {
    TestPaths::TFixtures From;
    const char* File;
    int Rows;
    std::vector<Expect> Values;
};

QString PacketPath(TestPaths::TFixtures from, const char* file)
{
    return TestPaths::FixtureIn(from, QStringLiteral("datapacket/") + QString::fromUtf8(file));
}

// Gives whole seconds, with midnight as the default time; an expectation with milliseconds has to
// build its QDateTime itself, as the one with 250 ms does.
QDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

// Moves the cursor of ds to the row of each expectation, so these may stand in any order and the
// caller finds the data set on another row afterwards. A missing field ends this function but not
// the calling test, because a gtest ASSERT only returns from the function it stands in.
void Check(TClientDataSet& ds, const std::vector<Expect>& values)
{
    for (const Expect& e : values) {
        SCOPED_TRACE(std::string("row ") + std::to_string(e.Row) + " " + e.Field);
        ds.SetRecNo(e.Row);
        TField* f = ds.FindField(QString::fromUtf8(e.Field));
        ASSERT_NE(f, nullptr);
        // The type is checked apart from the value, because a QVariant comparison may convert
        // between numeric types and let a wrong field type pass.
        EXPECT_EQ(f->DataType(), e.Type) << FieldTypeName(f->DataType()).toStdString();
        // Null needs its own branch: comparing with an invalid QVariant would depend on how the
        // field represents its empty value.
        if (!e.Value.isValid())
            EXPECT_TRUE(f->IsNull()) << f->AsString().toStdString();
        else
            EXPECT_EQ(f->Value(), e.Value) << f->AsString().toStdString();
    }
}

}

using TestPaths::TFixtures;

// Adds nothing to the gtest base. It gives the load test a name of its own, so that the same body
// can be instantiated once for each source of packets.
class DataPacketFile : public testing::TestWithParam<PacketCase> { };

TEST_P(DataPacketFile, LoadsWithItsTypesAndValues)
{
    const PacketCase& c = GetParam();
    // Stands before the first access to a packet, so that the test does not go on to load files
    // from a source that is not there.
    REQUIRE_FIXTURES(c.From);
    TClientDataSet ds;
    ds.LoadFromFile(PacketPath(c.From, c.File));
    // Fatal, since the record count and the cursor moves below need an open data set.
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), c.Rows);
    Check(ds, c.Values);
}

// Our packets: no encoding declaration (the ANSI code page, Big5) or UTF-8; every field type;
// milliseconds run on and midnight shortened; NULL as an absent attribute; entities and
// character references in values; a picture; the other writers' lowercase width.
INSTANTIATE_TEST_SUITE_P(Own, DataPacketFile,
    testing::Values(
        PacketCase { TFixtures::Own, "country_params_big5.xml", 4,
            { { 1, "Name", ftString, QStringLiteral("臺灣") }, { 1, "Area", ftFloat, 36197.0 },
                { 4, "Area", ftFloat, 728.6 }, { 4, "Population", ftFloat, 5450000.0 } } },
        PacketCase { TFixtures::Own, "customer_datetime_null_big5.xml", 3,
            { { 1, "CustNo", ftFloat, 1221.0 },
                { 1, "Addr2", ftString, QStringLiteral("三樓之二") },
                { 1, "LastInvoiceDate", ftDateTime,
                    QDateTime(QDate(2024, 1, 31), QTime(9, 5, 3, 250)) },
                { 2, "LastInvoiceDate", ftDateTime, At(2023, 12, 25) },
                { 2, "Addr2", ftString, QVariant() },
                { 3, "LastInvoiceDate", ftDateTime, At(1999, 12, 31, 23, 59, 59) },
                { 3, "TaxRate", ftFloat, 8.5 } } },
        PacketCase { TFixtures::Own, "orders_money_memo_blob_big5.xml", 3,
            { { 1, "OrderNo", ftAutoInc, 1001 }, { 1, "SaleDate", ftDate, QDate(2024, 3, 15) },
                { 1, "ShipTime", ftTime, QTime(10, 0) },
                { 2, "ShipTime", ftTime, QTime(14, 30, 15) },
                { 1, "ItemsTotal", ftCurrency, 1250.5 }, { 2, "Qty", ftSmallint, -3 },
                { 1, "Paid", ftBoolean, true }, { 2, "Paid", ftBoolean, false },
                { 2, "Company", ftString, QStringLiteral("林 & 陳 貿易") },
                { 1, "Terms", ftString, QStringLiteral("月結30天") },
                { 1, "Remarks", ftMemo, QStringLiteral("第一行\r\n第二行 it's") },
                { 3, "ItemsTotal", ftCurrency, QVariant() },
                { 3, "Remarks", ftMemo, QVariant() } } },
        PacketCase { TFixtures::Own, "fullwidth_changelog_utf8.xml", 2,
            { { 1, "Ｎｏ", ftInteger, 1 }, { 1, "Field1", ftString, QStringLiteral("測試１") },
                { 2, "Field2", ftString, QStringLiteral("フィールド２") } } },
        PacketCase { TFixtures::Own, "fixed_bcd_changelog_big5.xml", 3,
            { { 1, "id", ftInteger, QVariant() }, { 1, "valor", ftBCD, 646.0 },
                { 2, "valor", ftBCD, 1234.56 },
                { 3, "nome", ftString, QStringLiteral("文件夾") } } }),
    [](const testing::TestParamInfo<PacketCase>& info) { return TestPaths::CaseName(info); });
// The expected types follow each packet's own metadata and not the field name: SaleDate is a date
// and time in these orders but a plain date in the orders of the other suite. Some samples lie far
// from the start, such as row 16 of 18 in the country packet, so a load that goes wrong midway
// shows up too.
INSTANTIATE_TEST_SUITE_P(ThirdParty, DataPacketFile,
    testing::Values(
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_country.xml", 18,
            { { 1, "Name", ftString, QStringLiteral("Argentina") },
                { 1, "Area", ftFloat, 2777815.0 }, { 16, "Population", ftFloat, 249200000.0 } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_customer.xml", 55,
            { { 1, "CustNo", ftFloat, 1221.0 },
                { 1, "LastInvoiceDate", ftDateTime, At(1995, 2, 2, 1, 5, 3) },
                { 1, "TaxRate", ftFloat, 8.5 }, { 2, "Addr2", ftString, QVariant() } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_orders.xml", 205,
            { { 1, "SaleDate", ftDateTime, At(1988, 4, 12) },
                { 1, "ShipDate", ftDateTime, At(1988, 5, 3, 12) },
                { 1, "ItemsTotal", ftCurrency, 1250.0 }, { 1, "EmpNo", ftInteger, 114 } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_holdings.xml", 36,
            { { 1, "PUR_DATE", ftDate, QDate(1987, 9, 13) }, { 4, "PUR_PRICE", ftFloat, 12.75 } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_industry.xml", 7,
            { { 1, "IND_CODE", ftSmallint, 3579 },
                { 2, "LONG_NAME", ftString, QStringLiteral("Auto & Truck") } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_reservat.xml", 100,
            { { 1, "ResNo", ftAutoInc, 9 }, { 1, "Paid", ftBoolean, true },
                { 1, "Card_Exp", ftDate, QDate(1996, 11, 30) },
                { 2, "Amt_Paid", ftCurrency, 22.5 } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_custoly.xml", 30,
            { { 2, "Address1", ftString, QStringLiteral("Via Dell'Anguillara 10") },
                { 1, "Remarks", ftMemo,
                    QStringLiteral("VIP status since 1995.  Check on availability for translations "
                                   "(French, Indonesian)") },
                { 5, "EMail", ftString, QVariant() } } },
        PacketCase { TestPaths::TFixtures::ThirdParty, "emb-demos_events.xml", 23,
            { { 1, "Event_Time", ftTime, QTime(10, 0) },
                { 1, "Event_Date", ftDate, QDate(1996, 6, 15) },
                { 1, "Event_Name", ftString, QStringLiteral("Men's Track and Field") },
                { 1, "Ticket_price", ftCurrency, 5.0 } } },
        PacketCase { TestPaths::TFixtures::ThirdParty,
            "drtre001_TestTable_utf8-japanese-changelog.xml", 3,
            { { 1, "Ｎｏ", ftInteger, 1 }, { 1, "Field1", ftString, QStringLiteral("テスト１") },
                { 3, "Field9", ftString, QStringLiteral("フィールド９") } } },
        PacketCase { TestPaths::TFixtures::ThirdParty,
            "itasouza_ClientDataSet_temp_fixed-bcd-changelog.xml", 2,
            { { 1, "id", ftInteger, QVariant() }, { 1, "valor", ftBCD, 646.0 },
                { 2, "nome", ftString, QStringLiteral("xzvxzbvzx") } } }),
    [](const testing::TestParamInfo<PacketCase>& info) { return TestPaths::CaseName(info); });

// The details a packet gives its fields: a picture keeps the library's 8-byte header in front of
// the bitmap, a memo its line breaks, an autoinc key is read-only, a fixed field its decimals and
// a string its width, a required field and the primary key; inserted rows are changes.
struct TFieldDetailsCase {
    TFixtures From;
    // The case draws on three packets: File holds the picture, the memo and the read-only key,
    // BcdFile the decimal and text fields, and KeyFile the required, sized and key fields. One
    // packet may serve twice, as it does in the Own case.
    const char* File;
    const char* Picture;
    // Counts from 1 and applies to the memo alone; the picture is taken from the row that is
    // current after loading.
    int MemoRow;
    const char* Memo;
    // A piece of the memo that spans a line break, so finding it proves that the carriage return
    // and line feed came through unchanged.
    const char* MemoPart;
    const char* ReadOnly;
    const char* BcdFile;
    const char* Bcd;
    const char* BcdText;
    // The declared width in characters of the field BcdText, not the length of a value in it.
    int BcdTextSize;
    int BcdChanges;
    const char* KeyFile;
    const char* Required;
    const char* Sized;
    int Size;
    const char* Key;
};

// Each case bundles three packets, so one run of the test covers them together.
class DataPacketFields : public testing::TestWithParam<TFieldDetailsCase> { };

TEST_P(DataPacketFields, FieldDetailsOfThePackets)
{
    const TFieldDetailsCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    TClientDataSet events;
    events.LoadFromFile(PacketPath(c.From, c.File));
    const QByteArray photo
        = events.FieldByName(QString::fromUtf8(c.Picture))->Value().toByteArray();
    // Guards the look at bytes 8 and 9 below: more than 10 bytes means that the header, the two
    // signature letters and some data after them are there.
    ASSERT_GT(photo.size(), 10);
    // A Windows bitmap file starts with BM. Behind the 8-byte header these letters sit at offset
    // 8; had the reader dropped the header they would be at 0.
    EXPECT_EQ(photo.mid(8, 2), QByteArray("BM"));
    events.SetRecNo(c.MemoRow);
    EXPECT_TRUE(events.FieldByName(QString::fromUtf8(c.Memo))
                    ->AsString()
                    .contains(QString::fromUtf8(c.MemoPart)));
    EXPECT_TRUE(events.FieldByName(QString::fromUtf8(c.ReadOnly))->ReadOnly());

    TClientDataSet bcd;
    bcd.LoadFromFile(PacketPath(c.From, c.BcdFile));
    // For a BCD field Size means the number of decimals, which is 2 in both cases, while for the
    // string on the next line it means the width.
    EXPECT_EQ(bcd.FieldByName(QString::fromUtf8(c.Bcd))->Size(), 2);
    EXPECT_EQ(bcd.FieldByName(QString::fromUtf8(c.BcdText))->Size(), c.BcdTextSize);
    EXPECT_EQ(bcd.ChangeCount(), c.BcdChanges);
    // No cursor move comes before this, so it tells the state of the row that is current after
    // loading: the change log must mark that very row as inserted, besides adding up to the right
    // count.
    EXPECT_EQ(bcd.UpdateStatus(), usInserted);

    TClientDataSet orders;
    orders.LoadFromFile(PacketPath(c.From, c.KeyFile));
    EXPECT_TRUE(orders.FieldByName(QString::fromUtf8(c.Required))->Required());
    EXPECT_EQ(orders.FieldByName(QString::fromUtf8(c.Sized))->Size(), c.Size);
    // The packet's primary key shows up as a provider flag on the field itself, so no index has to
    // be looked up.
    EXPECT_TRUE(orders.FieldByName(QString::fromUtf8(c.Key))->ProviderFlags().testFlag(pfInKey));
}

INSTANTIATE_TEST_SUITE_P(Own, DataPacketFields,
    testing::Values(TFieldDetailsCase { TFixtures::Own, "orders_money_memo_blob_big5.xml", "Logo",
        1, "Remarks", "第一行\r\n第二行", "OrderNo", "fixed_bcd_changelog_big5.xml", "valor",
        "nome", 60, 3, "orders_money_memo_blob_big5.xml", "CustNo", "Terms", 20, "OrderNo" }),
    TestPaths::CaseName<TFieldDetailsCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, DataPacketFields,
    testing::Values(TFieldDetailsCase { TFixtures::ThirdParty, "emb-demos_events.xml",
        "Event_Photo", 3, "Event_Description", "weather.\r\n\r\nSemi-Final", "EventNo",
        "itasouza_ClientDataSet_temp_fixed-bcd-changelog.xml", "valor", "nome", 100, 2,
        "emb-demos_orders.xml", "CustNo", "ShipToContact", 20, "OrderNo" }),
    TestPaths::CaseName<TFieldDetailsCase>);

// A packet of inserted rows only: every row is a change until the changes are cancelled.
struct TChangeLogCase {
    TFixtures From;
    const char* File;
    // Equals the number of rows in the packet, since each of them is an insertion; a packet with
    // an unchanged row would not be empty after the cancel.
    int Changes;
};

class DataPacketChangeLog : public testing::TestWithParam<TChangeLogCase> { };

TEST_P(DataPacketChangeLog, InsertedRowsStayUntilTheChangesAreCancelled)
{
    REQUIRE_FIXTURES(GetParam().From);
    TClientDataSet ds;
    ds.LoadFromFile(PacketPath(GetParam().From, GetParam().File));
    EXPECT_EQ(ds.ChangeCount(), GetParam().Changes);
    // Undoing an insertion removes the row. With 3 inserted rows and no others, 3 changes become 0
    // rows.
    ds.CancelUpdates();
    EXPECT_TRUE(ds.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Own, DataPacketChangeLog,
    testing::Values(TChangeLogCase { TFixtures::Own, "fullwidth_changelog_utf8.xml", 2 },
        TChangeLogCase { TFixtures::Own, "fixed_bcd_changelog_big5.xml", 3 }),
    TestPaths::CaseName<TChangeLogCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, DataPacketChangeLog,
    testing::Values(TChangeLogCase {
        TFixtures::ThirdParty, "drtre001_TestTable_utf8-japanese-changelog.xml", 3 }),
    TestPaths::CaseName<TChangeLogCase>);

namespace {

// Builds 15 fields and 3 rows that reach the awkward corners of the packet format. AppendRecord
// takes its values by position, so a field added or moved here needs the same change in the rows
// below. The rows count as inserted until the caller merges the change log.
void BuildStyleLikeTable(TClientDataSet& ds)
{
    ds.FieldDefs()->Add(QStringLiteral("Seq"), ftInteger);
    ds.FieldDefs()->Add(QStringLiteral("FieldName"), ftString, 20);
    ds.FieldDefs()->Add(QStringLiteral("Caption"), ftString, 40);
    ds.FieldDefs()->Add(QStringLiteral("Wide"), ftWideString, 10);
    ds.FieldDefs()->Add(QStringLiteral("Amount"), ftCurrency);
    ds.FieldDefs()->Add(QStringLiteral("Rate"), ftFloat);
    ds.FieldDefs()->Add(QStringLiteral("Small"), ftSmallint);
    ds.FieldDefs()->Add(QStringLiteral("Flag"), ftBoolean);
    ds.FieldDefs()->Add(QStringLiteral("Day"), ftDate);
    ds.FieldDefs()->Add(QStringLiteral("Clock"), ftTime);
    ds.FieldDefs()->Add(QStringLiteral("Stamp"), ftDateTime);
    ds.FieldDefs()->Add(QStringLiteral("Note"), ftMemo);
    ds.FieldDefs()->Add(QStringLiteral("Big"), ftLargeint);
    ds.FieldDefs()->Add(QStringLiteral("Raw"), ftBlob);
    // Precision and scale have no place in the short Add call used above, so this definition is
    // filled in through the reference, and this has to happen before CreateDataSet builds the
    // fields. The 12 and 2 come out in the packet as WIDTH and DECIMALS.
    TFieldDef& price = ds.FieldDefs()->AddFieldDef();
    price.Info.Name = QStringLiteral("Price");
    price.Info.DataType = ftBCD;
    price.Info.Precision = 12;
    price.Info.Scale = 2;
    ds.CreateDataSet();
    // The values are chosen to break easily: a large integer beyond 32 bits (2 to the power 40), a
    // memo with line breaks, quotes and markup characters, times with milliseconds, and a blob
    // starting with a zero byte. The blob's length is given as 3 because QByteArray would
    // otherwise stop at that zero.
    ds.AppendRecord({ 1, QStringLiteral("IQB004"), QStringLiteral("客戶編號"),
        QStringLiteral("ｗｉｄｅ"), 1234.5, 0.125, -7, true, QDate(2024, 2, 29),
        QTime(8, 30, 15, 250), QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5, 6)),
        QStringLiteral("第一行\r\n第二行 \"quoted\" & <tag> 'x'"), qlonglong(1) << 40,
        QByteArray("\x00\x01\xff", 3), 12.34 });
    // Mixes nulls with values and stops at Stamp, giving nothing for the last four fields. Flag is
    // false and not null, two states that must stay apart, and Stamp is midnight, which the packet
    // writes without a time.
    ds.AppendRecord({ 2, QStringLiteral("DFA002"), QStringLiteral("客戶簡稱"), QVariant(),
        QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant(),
        QDateTime(QDate(1999, 12, 31), QTime(0, 0)) });
    // The last character is U+2000B, a surrogate pair in a QString. Big5 has no code for it, so
    // the ANSI packet must carry it as one reference, 131083 in decimal, and not as two halves.
    ds.AppendRecord({ 3, QStringLiteral("X"), QStringLiteral("日本語テスト・𠀋") });
}

// Compares the field layout, then the shown rows side by side. Change marks are not compared, so
// callers check ChangeCount themselves. Both data sets end up past their last row, and a caller
// that goes on reading must move the cursor first.
void ExpectSameData(TClientDataSet& a, TClientDataSet& b)
{
    // These two checks are fatal because the loops below index b by the field count of a and watch
    // only the end of a; with unequal counts they would run past what b holds.
    ASSERT_EQ(a.FieldCount(), b.FieldCount());
    ASSERT_EQ(a.RecordCount(), b.RecordCount());
    for (int i = 0; i < a.FieldCount(); ++i) {
        EXPECT_EQ(a.Fields()->Fields(i)->FieldName(), b.Fields()->Fields(i)->FieldName());
        EXPECT_EQ(a.Fields()->Fields(i)->DataType(), b.Fields()->Fields(i)->DataType())
            << a.Fields()->Fields(i)->FieldName().toStdString();
        // Catches a width or scale lost on the way even when the values in these rows are short
        // enough to look right.
        EXPECT_EQ(a.Fields()->Fields(i)->Size(), b.Fields()->Fields(i)->Size())
            << a.Fields()->Fields(i)->FieldName().toStdString();
    }
    a.First();
    b.First();
    while (!a.Eof()) {
        for (int i = 0; i < a.FieldCount(); ++i)
            EXPECT_EQ(a.Fields()->Fields(i)->Value(), b.Fields()->Fields(i)->Value())
                << a.Fields()->Fields(i)->FieldName().toStdString() << " row " << a.RecNo();
        // Both cursors must move in the same pass, or each later row would be compared with the
        // wrong one.
        a.Next();
        b.Next();
    }
}

}

TEST(DataPacket, WrittenPacketReadsBackTheSameInBothEncodings)
{
    TClientDataSet ds;
    BuildStyleLikeTable(ds);
    // Turns the appended rows into unchanged ones, so the packets hold plain data and the count of
    // changes read back must be 0.
    ds.MergeChangeLog();
    QTemporaryDir dir;
    // The same data set is saved twice, so the second pass also shows that saving in the first
    // format did not disturb its rows.
    for (TDataPacketFormat format : { TDataPacketFormat::XML, TDataPacketFormat::XMLUTF8 }) {
        const QString file
            = dir.filePath(format == TDataPacketFormat::XML ? QStringLiteral("big5.xml")
                                                            : QStringLiteral("utf8.xml"));
        ds.SaveToFile(file, format);
        TClientDataSet back;
        back.LoadFromFile(file);
        SCOPED_TRACE(file.toStdString());
        ExpectSameData(ds, back);
        EXPECT_EQ(back.ChangeCount(), 0);
    }
}

// Looks at the written bytes themselves. A round trip alone would still pass if writer and reader
// shared the same departure from the format.
TEST(DataPacket, AnsiPacketIsBig5OnOneLineWithTheLibrarysHeader)
{
    TClientDataSet ds;
    BuildStyleLikeTable(ds);
    ds.MergeChangeLog();
    QBuffer buffer;
    // A QBuffer takes writes only once it is open, and SaveToStream is handed it in that state.
    buffer.open(QIODevice::WriteOnly);
    ds.SaveToStream(&buffer, TDataPacketFormat::XML);
    const QByteArray bytes = buffer.data();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET "
                                 "Version=\"2.0\"><METADATA><FIELDS>"));
    // The memo in the first row holds line breaks, so this also shows that they are not written as
    // raw line feeds inside the attribute.
    EXPECT_FALSE(bytes.contains('\n'));
    EXPECT_TRUE(bytes.contains(Big5::Encode(QStringLiteral("客戶編號"))));
    // Characters Big5 lacks travel as character references.
    EXPECT_TRUE(bytes.contains("&#131083;"));
    EXPECT_TRUE(
        bytes.contains("<FIELD attrname=\"FieldName\" fieldtype=\"string\" WIDTH=\"20\"/>"));
    // The scale of 2 goes to DECIMALS and the precision of 12 to WIDTH; swapping them would still
    // give a well-formed packet.
    EXPECT_TRUE(bytes.contains(
        "<FIELD attrname=\"Price\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"12\"/>"));
    EXPECT_TRUE(bytes.contains("Day=\"20240229\""));
    // The milliseconds follow the seconds without a separator: 08:30:15 and 250 ms become
    // 08:30:15250.
    EXPECT_TRUE(bytes.contains("Clock=\"08:30:15250\""));
    // This is the second row, at midnight: the closing quote straight after the date proves that
    // no time part is written.
    EXPECT_TRUE(bytes.contains("Stamp=\"19991231\""));
    EXPECT_TRUE(bytes.contains("Flag=\"TRUE\""));
}

// Makes one change of each kind on merged rows: row 1 is edited, row 2 deleted and a new row
// added. The copy must show the same rows and also hold enough to undo the three changes.
TEST(DataPacket, ChangeLogTravelsWithTheData)
{
    TClientDataSet ds;
    BuildStyleLikeTable(ds);
    ds.MergeChangeLog();
    // Appending leaves the cursor on the last row, so it has to go back before the edit.
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Caption"))->SetAsString(QStringLiteral("新標題"));
    // Clearing a value is the hard case for a modified row: a value the row does not list is taken
    // from its original, so the packet must tell a cleared Rate from an untouched one or 0.125
    // would come back.
    ds.FieldByName(QStringLiteral("Rate"))->Clear();
    ds.Post();
    ds.Next();
    ds.Delete();
    ds.AppendRecord({ 9, QStringLiteral("NEW") });
    // Fatal, because the checks on the copy mean nothing unless the source really holds one edit,
    // one deletion and one insertion.
    ASSERT_EQ(ds.ChangeCount(), 3);

    TClientDataSet copy;
    copy.SetData(ds.Data());
    EXPECT_EQ(copy.ChangeCount(), 3);
    ExpectSameData(ds, copy);
    // Undoing everything in the copy gives the merged rows back.
    copy.CancelUpdates();
    // The deleted row returns and the inserted one goes, so the count is 3 again, the same as
    // before the undo; the values below tell the two states apart.
    EXPECT_EQ(copy.RecordCount(), 3);
    copy.First();
    EXPECT_EQ(copy.FieldByName(QStringLiteral("Caption"))->AsString(), QStringLiteral("客戶編號"));
    // The cleared value is back, which shows that the original of the edited row travelled in the
    // packet next to its new version.
    EXPECT_EQ(copy.FieldByName(QStringLiteral("Rate"))->AsFloat(), 0.125);
    copy.Next();
    // The deleted row returns to its old second place and not to the end.
    EXPECT_EQ(copy.FieldByName(QStringLiteral("FieldName"))->AsString(), QStringLiteral("DFA002"));
}

TEST(DataPacket, RefusesWhatIsNotAPacket)
{
    // From the top: a packet cut off before its closing tags, a foreign root element, no metadata,
    // text in an integer field, an unknown field type, and a change log that names row 7 where
    // there is one row. The last three are well-formed XML, so it takes the reader's own checks to
    // refuse them.
    const char* const packets[] = {
        "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"a\" fieldtype=\"i4\"/></FIELDS>",
        "<OTHER/>",
        "<DATAPACKET Version=\"2.0\"><ROWDATA/></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"a\" "
        "fieldtype=\"i4\"/></FIELDS></METADATA>"
        "<ROWDATA><ROW a=\"x1\"/></ROWDATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"a\" "
        "fieldtype=\"what\"/></FIELDS></METADATA></DATAPACKET>",
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"a\" "
        "fieldtype=\"i4\"/></FIELDS><PARAMS CHANGE_LOG=\"7 0 4\"/>"
        "</METADATA><ROWDATA><ROW a=\"1\"/></ROWDATA></DATAPACKET>",
    };
    for (const char* p : packets) {
        SCOPED_TRACE(p);
        // A new data set for each packet, so that its being closed afterwards is due to this
        // refusal and not left over from the one before.
        TClientDataSet ds;
        EXPECT_THROW(ds.SetData(QByteArray(p)), EDatabaseError);
        EXPECT_FALSE(ds.Active());
    }
}
