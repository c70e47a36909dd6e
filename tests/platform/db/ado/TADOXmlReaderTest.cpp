// The ADO XML persistence format reader, through TADODataSet: samples of the format's forms, a file
// with every column type, nested rowsets, pending changes, and documents that must be refused.
#include "platform/db/ado/TADOXmlReader.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/TCustomADODataSet.h"
#include "platform/db/fields/TDataSetField.h"
#include "platform/db/fields/TField.h"
#include "tests/support/TestPaths.h"

#include <QBuffer>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Reads recordset documents, through TADODataSet or straight through TADOXmlReader, and checks the
// columns, values and refusals that result. Parameterised suites run the same checks over two
// fixture sets, own and third-party. LoadFile fills a data set and CheckValues then walks it along
// a list of Expect entries. Dump turns a row store into lines of text, so that what the byte
// reader and the text reader made of one document can be compared whole. Another test saves a
// loaded data set and reads it back.
struct Expect {
    int Row; // from 1
    const char* Field;
    TFieldType Type;
    QVariant Value; // invalid: must be Null
};

using TestPaths::TFixtures;

// One sample document with what must come out of it. Values holds spot checks and need not cover
// each row or column, while Rows is the full count.
struct FixtureCase {
    TFixtures From;
    const char* File;
    // Rows visible once pending changes are applied, so a deleted row is not counted.
    int Rows;
    std::vector<Expect> Values;
};

// Fills ds from a file. The ASSERT leaves only this function and not the calling test, so after a
// failed open ds stays unloaded and the caller goes on until a check of its own, such as Active(),
// stops it.
void LoadFile(TADODataSet& ds, const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    // f closes when the function returns, so ds must have taken all it needs from the stream by
    // then.
    ds.LoadFromStream(&f);
}

// Moves ds to the row of each entry and compares type and value there, which leaves ds on the last
// row checked. A field that is not found ends the walk, since the lines after it use the pointer.
void CheckValues(TADODataSet& ds, const std::vector<Expect>& values, const char* file)
{
    for (const Expect& e : values) {
        // Adds file, row and field to a failure in this pass; the line number alone would be the
        // same for all entries.
        SCOPED_TRACE(std::string(file) + " row " + std::to_string(e.Row) + " " + e.Field);
        ds.SetRecNo(e.Row);
        TField* f = ds.FindField(QString::fromUtf8(e.Field));
        ASSERT_NE(f, nullptr);
        // The type is checked apart from the value, as a value could compare equal even if the
        // column had come out with another type.
        EXPECT_EQ(f->DataType(), e.Type) << FieldTypeName(f->DataType()).toStdString();
        // An invalid QVariant in the table asks for Null, and that is put to IsNull() so the form
        // in which a field returns a null does not matter.
        if (!e.Value.isValid())
            EXPECT_TRUE(f->IsNull()) << f->AsString().toStdString();
        else
            EXPECT_EQ(f->Value(), e.Value) << f->AsString().toStdString();
    }
}

}

class ADOXmlDocument : public testing::TestWithParam<FixtureCase> { };

TEST_P(ADOXmlDocument, ReadsTheWellFormedSamples)
{
    const FixtureCase& c = GetParam();
    // Stands before the load because the rest of the test needs the sample's file.
    REQUIRE_FIXTURES(c.From);
    TADODataSet ds;
    LoadFile(ds, TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File)));
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), c.Rows);
    CheckValues(ds, c.Values, c.File);
}

// Double-quoted with a key column; an alias column named by rs:name, single-quoted; pending
// changes without namespace declarations: the updated row shows its new phone, inserts follow,
// the delete hides.
INSTANTIATE_TEST_SUITE_P(Own, ADOXmlDocument,
    testing::Values(FixtureCase { TFixtures::Own, "adoxml/carriers_keycolumn.xml", 3,
                        { { 1, "CarrierID", ftInteger, 1 },
                            { 1, "CompanyName", ftWideString, QStringLiteral("中華快遞") },
                            { 3, "Phone", ftWideString, QStringLiteral("(03) 5123-4567") } } },
        FixtureCase { TFixtures::Own, "adoxml/alias_single_quoted.xml", 2,
            { { 1, "City", ftWideString, QStringLiteral("臺北") },
                { 2, "City", ftWideString, QStringLiteral("高雄") } } },
        FixtureCase { TFixtures::Own, "adoxml/pending_changes_fragment.xml", 5,
            { { 1, "CarrierID", ftWideString, QStringLiteral("2") },
                { 2, "CarrierID", ftWideString, QStringLiteral("3") },
                { 2, "CompanyName", ftWideString, QStringLiteral("新竹物流") },
                { 2, "Phone", ftWideString, QStringLiteral("(03) 5999-0000") },
                { 5, "CompanyName", ftWideString, QStringLiteral("台灣航空貨運") } } }),
    TestPaths::CaseName<FixtureCase>);
// The same kinds of document as in the Own suite. In the fragment the id is expected as the text
// "2", where the full document gives the integer 1. Rows are numbered as they are seen after the
// changes, so an id need not match its row.
INSTANTIATE_TEST_SUITE_P(ThirdParty, ADOXmlDocument,
    testing::Values(FixtureCase { TFixtures::ThirdParty,
                        "adoxml/sqldocs_xml-persistence-format_shippers.xml", 3,
                        { { 1, "ShipperID", ftInteger, 1 },
                            { 1, "CompanyName", ftWideString, QStringLiteral("Speedy Express") },
                            { 3, "Phone", ftWideString, QStringLiteral("(503) 555-9931") } } },
        FixtureCase { TFixtures::ThirdParty, "adoxml/vba-content_visio-addfromxml_cities.xml", 2,
            { { 1, "Cities", ftWideString, QStringLiteral("Seattle") },
                { 2, "Cities", ftWideString, QStringLiteral("Redmond") } } },
        FixtureCase { TFixtures::ThirdParty,
            "adoxml/sqldocs_data-section_pending-changes_FRAGMENT.xml", 5,
            { { 1, "ShipperID", ftWideString, QStringLiteral("2") },
                { 2, "ShipperID", ftWideString, QStringLiteral("3") },
                { 2, "CompanyName", ftWideString, QStringLiteral("Federal Shipping") },
                { 2, "Phone", ftWideString, QStringLiteral("(503) 552-7134") },
                { 5, "CompanyName", ftWideString, QStringLiteral("Blue Angel Air Delivery") } } }),
    TestPaths::CaseName<FixtureCase>);

// The schema's details become field settings: sizes, the key column required and in the key;
// an alias column is called by its rs:name.
struct TSchemaCase {
    TFixtures From;
    const char* File;
    // Name of the key column, the one setting in which the two schemas checked here differ.
    const char* Key;
    const char* AliasFile;
    // The rs:name of the single column in AliasFile, under which the field must be found.
    const char* Alias;
};

class ADOXmlSchema : public testing::TestWithParam<TSchemaCase> { };

TEST_P(ADOXmlSchema, SchemaDetailsBecomeFieldSettings)
{
    const TSchemaCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    TADODataSet ds;
    LoadFile(ds, TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File)));
    ASSERT_TRUE(ds.Active());
    // Both samples have CompanyName and Phone with sizes 40 and 24, so these names are fixed in
    // the test and only the key comes from the case. A new case needs the same two columns.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CompanyName"))->Size(), 40);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Phone"))->Size(), 24);
    EXPECT_TRUE(ds.FieldByName(QString::fromUtf8(c.Key))->Required());
    // Being required and being in the key are two settings, and the key column must bring both.
    EXPECT_TRUE(ds.FieldByName(QString::fromUtf8(c.Key))->ProviderFlags().testFlag(pfInKey));
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("CompanyName"))->ReadOnly());
    // The alias c1 is only the attribute name; the field is called by rs:name.
    TADODataSet cities;
    LoadFile(cities, TestPaths::FixtureIn(c.From, QString::fromUtf8(c.AliasFile)));
    // One field in all: the attribute name and rs:name describe one column and must not become
    // two.
    EXPECT_EQ(cities.FieldCount(), 1);
    EXPECT_EQ(cities.Fields()->Fields(0)->FieldName(), QString::fromUtf8(c.Alias));
    EXPECT_EQ(cities.FindField(QStringLiteral("c1")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Own, ADOXmlSchema,
    testing::Values(TSchemaCase { TFixtures::Own, "adoxml/carriers_keycolumn.xml", "CarrierID",
        "adoxml/alias_single_quoted.xml", "City" }),
    TestPaths::CaseName<TSchemaCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ADOXmlSchema,
    testing::Values(
        TSchemaCase { TFixtures::ThirdParty, "adoxml/sqldocs_xml-persistence-format_shippers.xml",
            "ShipperID", "adoxml/vba-content_visio-addfromxml_cities.xml", "Cities" }),
    TestPaths::CaseName<TSchemaCase>);

// A nested sample with a raw '&' in a value is not well-formed: refused, the data set closed.
struct TBrokenCase {
    TFixtures From;
    const char* File;
};

class ADOXmlBroken : public testing::TestWithParam<TBrokenCase> { };

TEST_P(ADOXmlBroken, RefusesTheSampleThatIsNotWellFormed)
{
    REQUIRE_FIXTURES(GetParam().From);
    TADODataSet ds;
    // Opened here and not through LoadFile, so that the throw expected below can come from
    // LoadFromStream alone.
    QFile f(TestPaths::FixtureIn(GetParam().From, QString::fromUtf8(GetParam().File)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The kind of exception counts too: another type than EDatabaseError would fail the test.
    EXPECT_THROW(ds.LoadFromStream(&f), EDatabaseError);
    EXPECT_FALSE(ds.Active());
}

INSTANTIATE_TEST_SUITE_P(Own, ADOXmlBroken,
    testing::Values(TBrokenCase { TFixtures::Own, "adoxml/hierarchical_raw_ampersand.xml" }),
    TestPaths::CaseName<TBrokenCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ADOXmlBroken,
    testing::Values(TBrokenCase {
        TFixtures::ThirdParty, "adoxml/sqldocs_hierarchical_stores-rsSales_NOT-WELLFORMED.xml" }),
    TestPaths::CaseName<TBrokenCase>);

TEST(ADOXmlReader, ReadsEveryColumnTypeWithItsValues)
{
    TADODataSet ds;
    LoadFile(ds, TestPaths::Fixture(QStringLiteral("data/ado_all_types.xml")));
    ASSERT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 3);
    // Row 1 covers the column types, row 2 signs and milliseconds, row 3 nulls. Counter is 2^53 +
    // 1, which a double cannot hold, so it has to be read as an integer. C001 keeps its six
    // blanks, which fill the fixed size of 10. Stamp is eight raw bytes, leading zeros included.
    const std::vector<Expect> values = {
        { 1, "DFA001", ftFixedChar, QStringLiteral("C001      ") },
        { 1, "DFA002", ftWideString, QStringLiteral("台北電子股份有限公司") },
        { 1, "Order Date", ftDateTime, QDateTime(QDate(1994, 9, 14), QTime(0, 0)) },
        { 1, "Qty", ftSmallint, 5 },
        { 1, "SeqNo", ftAutoInc, 1 },
        { 1, "Amount", ftCurrency, 1234.56 },
        { 1, "Price", ftBCD, 99.95 },
        { 1, "Big", ftFMTBcd, 12345678901234.123456 },
        { 1, "Rate", ftFloat, 0.0825 },
        { 1, "Active", ftBoolean, true },
        { 1, "Note", ftWideMemo, QStringLiteral("第一行\r\n第二行") },
        { 1, "DayOnly", ftDate, QDate(2024, 2, 29) },
        { 1, "TimeOnly", ftTime, QTime(13, 45, 30) },
        { 1, "Counter", ftLargeint, qlonglong(9007199254740993LL) },
        { 1, "RowGuid", ftGuid, QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}") },
        { 1, "Stamp", ftBytes, QByteArray::fromHex("00000000000007D1") },
        { 1, "Code", ftWord, 200 },
        { 2, "DFA002", ftWideString, QStringLiteral("O'Neil & Sons") },
        { 2, "Order Date", ftDateTime, QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59, 997)) },
        { 2, "Qty", ftSmallint, -3 },
        { 2, "Amount", ftCurrency, -0.01 },
        { 2, "Active", ftBoolean, false },
        { 2, "Price", ftBCD, QVariant() },
        { 3, "DFA002", ftWideString, QVariant() },
        { 3, "Order Date", ftDateTime, QVariant() },
        { 3, "Active", ftBoolean, QVariant() },
    };
    CheckValues(ds, values, "ado_all_types.xml");
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DFA001"))->Size(), 10);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DFA002"))->Size(), 40);
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("DFA001"))->Required());
    // Required belongs to the column and not to its values: Qty has a value in the rows checked
    // above and is still optional.
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("Qty"))->Required());
    // Neither writable nor of unknown writability: read-only.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Stamp"))->ReadOnly());
    EXPECT_FALSE(ds.FieldByName(QStringLiteral("DFA002"))->ReadOnly());
}

TEST(ADOXmlReader, NestedRowsetsBecomeDataSetFields)
{
    TADODataSet ds;
    LoadFile(ds, TestPaths::Fixture(QStringLiteral("data/ado_hierarchical.xml")));
    ASSERT_TRUE(ds.Active());
    // The cast gives null if the column came out as any other kind of field, so the next line
    // checks the field's class.
    auto* contacts = qobject_cast<TDataSetField*>(ds.FieldByName(QStringLiteral("rsContacts")));
    ASSERT_NE(contacts, nullptr);
    // Taken once and kept: the same nested data set must show new rows as the outer one moves.
    TDataSet* nested = contacts->NestedDataSet();
    ASSERT_NE(nested, nullptr);
    ASSERT_TRUE(nested->Active());
    EXPECT_EQ(nested->RecordCount(), 2);
    EXPECT_EQ(nested->FieldByName(QStringLiteral("IQB002"))->AsString(), QStringLiteral("王小明"));
    // The nested set follows the outer row by itself: two contacts on the first row, none on the
    // second, one on the third. A row without contacts gives an empty set, not the rows of the row
    // before.
    ds.Next();
    EXPECT_TRUE(nested->IsEmpty());
    ds.Next();
    ASSERT_EQ(nested->RecordCount(), 1);
    EXPECT_EQ(nested->FieldByName(QStringLiteral("IQB003"))->AsInteger(), 7);
}

TEST(ADOXmlReader, RefusesDocumentsThatAreNotRecordsets)
{
    // From the outside in: no text, tags that do not match, and sound XML that is no recordset.
    // The last two are complete recordsets in which a single value fails its column's type,
    // "twelve" for an int and month 13 for a dateTime. One such value refuses the whole document.
    const char* const documents[] = {
        "",
        "<xml><unclosed></xml>",
        "<root/>",
        // A value that does not fit its column's type.
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema "
        "id='RowsetSchema'>"
        "<s:ElementType name='row'><s:AttributeType name='n'><s:datatype "
        "dt:type='int'/></s:AttributeType>"
        "</s:ElementType></s:Schema><rs:data><z:row n='twelve'/></rs:data></xml>",
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'><s:Schema "
        "id='RowsetSchema'>"
        "<s:ElementType name='row'><s:AttributeType name='d'><s:datatype "
        "dt:type='dateTime'/></s:AttributeType>"
        "</s:ElementType></s:Schema><rs:data><z:row d='2024-13-01T00:00:00'/></rs:data></xml>",
    };
    for (const char* doc : documents) {
        SCOPED_TRACE(doc);
        // The reader is called directly, so the error is its own and not one raised by a data set
        // around it.
        EXPECT_THROW(TADOXmlReader::Read(QByteArray(doc)), EDatabaseError);
    }
}

// Saves the data set that holds all column types, loads the result into a second one and compares
// the two cell by cell. The values themselves are checked by ReadsEveryColumnTypeWithItsValues;
// here only a difference between the two counts.
TEST(ADOXmlReader, WrittenPacketReadsBackTheSame)
{
    TADODataSet ds;
    LoadFile(ds, TestPaths::Fixture(QStringLiteral("data/ado_all_types.xml")));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    ds.SaveToStream(&buffer);
    TADODataSet back;
    back.LoadFromStream(&buffer);
    // These two stop the test on a difference, because the loops below take their limits from ds
    // and use them on back.
    ASSERT_EQ(back.RecordCount(), ds.RecordCount());
    ASSERT_EQ(back.FieldCount(), ds.FieldCount());
    // Records are numbered from 1, fields from 0.
    for (int r = 1; r <= ds.RecordCount(); ++r) {
        ds.SetRecNo(r);
        // A field gives the value of its data set's current row, so both sets must stand on the
        // same one before fields are compared.
        back.SetRecNo(r);
        for (int i = 0; i < ds.FieldCount(); ++i) {
            TField* a = ds.Fields()->Fields(i);
            TField* b = back.Fields()->Fields(i);
            EXPECT_EQ(a->FieldName(), b->FieldName());
            EXPECT_EQ(a->DataType(), b->DataType()) << a->FieldName().toStdString();
            EXPECT_EQ(a->Value(), b->Value()) << a->FieldName().toStdString() << " row " << r;
        }
    }
}

namespace {

// Every column of every row, as text, with its type: what a reader made of a document.
QStringList Dump(const TRowStorePtr& store)
{
    // One line for each column, as name:type:size, then one for each row with its values joined by
    // bars. A difference in the schema therefore shows as well as one in the data.
    QStringList out;
    for (const TColumnInfo& c : store->Schema().Columns)
        out << c.Name + u':' + FieldTypeName(c.DataType) + u':' + QString::number(c.Size);
    // Rows are taken by way of Order() and not by counting up, so their sequence and the choice of
    // rows become part of the comparison.
    for (int row : store->Order()) {
        QStringList values;
        // A null gets a mark of its own; otherwise it would look the same as an empty text and a
        // mix-up of the two would go unseen.
        for (int col = 0; col < store->ColumnCount(); ++col)
            values << (store->IsNull(row, col) ? QStringLiteral("<null>") : store->Text(row, col));
        out << values.join(u'|');
    }
    return out;
}

// Reads a whole file as UTF-8. A file that cannot be opened gives an empty string and no error, so
// a test that relies on the content has to check for that itself.
QString ReadFileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}

TEST(ADOXmlReader, TextAndBytesReadTheSame)
{
    // Covers a plain schema, an alias, pending changes, all column types and nested rowsets; the
    // documents added below bring writing styles that these files may lack.
    QStringList documents = {
        ReadFileText(TestPaths::Fixture(QStringLiteral("adoxml/carriers_keycolumn.xml"))),
        ReadFileText(TestPaths::Fixture(QStringLiteral("adoxml/alias_single_quoted.xml"))),
        ReadFileText(TestPaths::Fixture(QStringLiteral("adoxml/pending_changes_fragment.xml"))),
        ReadFileText(TestPaths::Fixture(QStringLiteral("data/ado_all_types.xml"))),
        ReadFileText(TestPaths::Fixture(QStringLiteral("data/ado_hierarchical.xml"))),
    };
    // Comments, a declaration, CR LF inside values and other quoting, as other writers put them.
    documents << QStringLiteral("<?xml version=\"1.0\"?>\r\n<!-- saved -->\r\n")
            + documents[3].replace(QStringLiteral("rs:data>"), QStringLiteral("rs:data >"));
    // Under the rules of XML a literal tab or line break in an attribute becomes a blank, while
    // the reference &#9; stays a tab. With CR LF counted as one break, the first value comes to
    // nine characters, just its maxLength. One reference is hexadecimal and one decimal. The
    // second row changes the quote sign, puts quotes inside the value and gives the number a plus
    // sign.
    documents << QStringLiteral("<xml xmlns:s=\"uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882\" "
                                "xmlns:dt=\"uuid:C2F41010-65B3-11d1-A29F-00AA00C14882\" "
                                "xmlns:rs=\"urn:schemas-microsoft-com:rowset\" "
                                "xmlns:z=\"#RowsetSchema\"><s:Schema id=\"RowsetSchema\">"
                                "<s:ElementType name=\"row\"><s:AttributeType "
                                "name=\"t\"><s:datatype dt:type=\"string\" dt:maxLength=\"9\"/>"
                                "</s:AttributeType><s:AttributeType name=\"n\"><s:datatype "
                                "dt:type=\"i8\"/></s:AttributeType></s:ElementType>"
                                "</s:Schema><rs:data><!-- none yet --><z:row "
                                "t=\"a\tb\r\nc&#9;&lt;&#x4E2D;&#20154;\" n=\"-12\"></z:row>"
                                "<z:row t='&quot;x&quot;' n='+7' /></rs:data></xml>");
    // Schema without rows.
    documents << QStringLiteral("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
                                "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
                                "xmlns:rs='urn:schemas-microsoft-com:rowset' "
                                "xmlns:z='#RowsetSchema'><s:Schema id='RowsetSchema'>"
                                "<s:ElementType name='row'><s:AttributeType name='t'><s:datatype "
                                "dt:type='string'/></s:AttributeType>"
                                "</s:ElementType></s:Schema><rs:data/></xml>");
    for (const QString& doc : documents) {
        SCOPED_TRACE(doc.left(200).toStdString());
        // Catches a fixture that could not be read, since ReadFileText reports that only by an
        // empty text.
        ASSERT_FALSE(doc.isEmpty());
        // The two readers are measured against each other, so a mistake shared by both would pass
        // here; the tests with listed values guard against that. The document is encoded as UTF-8
        // for the byte reader.
        EXPECT_EQ(Dump(TADOXmlReader::ReadText(doc)), Dump(TADOXmlReader::Read(doc.toUtf8())));
    }
}

TEST(ThirdPartyADOXmlReader, TextAndBytesReadTheSame)
{
    REQUIRE_SHARED_FIXTURES();
    // Only samples that can be read stand here, because Dump needs a store from both readers. The
    // one that is not well-formed has its own test below.
    for (const char* file : { "adoxml/sqldocs_xml-persistence-format_shippers.xml",
             "adoxml/vba-content_visio-addfromxml_cities.xml",
             "adoxml/sqldocs_data-section_pending-changes_FRAGMENT.xml" }) {
        SCOPED_TRACE(file);
        const QString doc = ReadFileText(TestPaths::SharedFixture(QString::fromUtf8(file)));
        ASSERT_FALSE(doc.isEmpty());
        EXPECT_EQ(Dump(TADOXmlReader::ReadText(doc)), Dump(TADOXmlReader::Read(doc.toUtf8())));
    }
}

TEST(ThirdPartyADOXmlReader, TextThatIsNotWellFormedIsRefusedAsBytesAre)
{
    REQUIRE_SHARED_FIXTURES();
    const QString doc = ReadFileText(TestPaths::SharedFixture(
        QStringLiteral("adoxml/sqldocs_hierarchical_stores-rsSales_NOT-WELLFORMED.xml")));
    // Without this a file that is missing would let the test pass for the wrong reason, as an
    // empty document is refused too.
    ASSERT_FALSE(doc.isEmpty());
    EXPECT_THROW(TADOXmlReader::ReadText(doc), EDatabaseError);
    EXPECT_THROW(TADOXmlReader::Read(doc.toUtf8()), EDatabaseError);
}

TEST(ADOXmlReader, TextThatIsNotARecordsetIsRefusedAsBytesAre)
{
    const QString good = ReadFileText(TestPaths::Fixture(QStringLiteral("data/ado_all_types.xml")));
    // Apart from the first and last, each is made from the good document with one change, on a
    // copy because replace() alters the string it is called on. The changes are a wrong closing
    // tag, an attribute without a value, an open quote, a raw <, an unknown entity, a word in a
    // number column, a reference to character 0, a second root and a cut in the middle. Each
    // replacement relies on the fixture containing Qty='5' or </rs:data> exactly so.
    QStringList bad = {
        ReadFileText(TestPaths::Fixture(QStringLiteral("adoxml/hierarchical_raw_ampersand.xml"))),
        QString(good).replace(QStringLiteral("</rs:data>"), QStringLiteral("</rs:dat>")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='5' Qty2=")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='5")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='<5'")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='&bogus;'")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='five'")),
        QString(good).replace(QStringLiteral("Qty='5'"), QStringLiteral("Qty='&#0;'")),
        QString(good) + QStringLiteral("<extra/>"),
        QString(good).left(good.size() / 2),
        QStringLiteral("FALSE"),
    };
    for (int i = 0; i < bad.size(); ++i) {
        const QString& doc = bad[i];
        // The documents are long and much alike, so a failure is marked by its place in the list,
        // counted from 0.
        SCOPED_TRACE("case " + std::to_string(i));
        // Each fault goes to both readers in turn, and a refusal by one does not keep the other
        // from being tried.
        EXPECT_THROW(TADOXmlReader::ReadText(doc), EDatabaseError);
        EXPECT_THROW(TADOXmlReader::Read(doc.toUtf8()), EDatabaseError);
    }
}
