// The ADO XML writer: the schema and rows the plug-in's data sets read.
#include "peers/zamhost/AdoXmlWriter.h"

#include "tests/peers/zamhost/QStringPrinting.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace {

// Columns are nullable unless a test says otherwise. An empty type stands for an expression, whose
// type must come from its values.
THostColumn Column(const char* name, const char* type, bool notNull = false)
{
    THostColumn c;
    c.Name = QString::fromUtf8(name);
    c.DeclaredType = QString::fromUtf8(type);
    c.NotNull = notNull;
    return c;
}

// The parsed output and lookups in it. Schema and Data are handles into Doc, so they are valid
// only as long as this object lives.
struct Parsed {
    pugi::xml_document Doc;
    pugi::xml_node Schema;
    pugi::xml_node Data;

    explicit Parsed(const QString& xml)
    {
        // load_buffer parses a copy of its input, so these bytes may go when the constructor ends.
        const QByteArray bytes = xml.toUtf8();
        EXPECT_TRUE(Doc.load_buffer(bytes.constData(), size_t(bytes.size())));
        // In pugixml a missing child gives a null node, and looking further from it gives null
        // again. A wrong structure therefore shows up as failed expectations and not as a crash.
        Schema = Doc.child("xml").child("s:Schema").child("s:ElementType");
        Data = Doc.child("xml").child("rs:data");
    }
    // Finds a column by the attribute name its rows use, which for an aliased column is the alias
    // and not the real name.
    pugi::xml_node Attribute(const char* name) const
    {
        return Schema.find_child_by_attribute("s:AttributeType", "name", name);
    }
    pugi::xml_node Datatype(const char* name) const { return Attribute(name).child("s:datatype"); }
    // Rows count from 0. An absent attribute reads as empty text, just like an empty one, so tests
    // for NULL need Has; a missing row gives a marker of its own.
    QString Value(int row, const char* name) const
    {
        int i = 0;
        for (pugi::xml_node r : Data.children("z:row"))
            if (i++ == row)
                return QString::fromUtf8(r.attribute(name).value());
        return QStringLiteral("<no row>");
    }
    // Tells an absent attribute from an empty one. A missing row also gives false, so a test
    // should read another value of that row too.
    bool Has(int row, const char* name) const
    {
        int i = 0;
        for (pugi::xml_node r : Data.children("z:row"))
            if (i++ == row)
                return bool(r.attribute(name));
        return false;
    }
};

// One declared type and what its s:datatype must say. Extra is null when there is no further
// attribute to check.
struct TypeCase {
    const char* Declared;
    const char* DtType;
    const char* MaxLength;
    const char* Extra; // an attribute of s:datatype that must be 'true' or hold a value
    const char* ExtraValue;
};

}

TEST(AdoXmlWriter, WritesTheDeclarationsAndQuotesOfRealAdoOutput)
{
    THostRowset rowset;
    rowset.Columns = { Column("IQB001", "varchar(12)", true) };
    rowset.Rows = { { QStringLiteral("A1") } };
    const QString xml = TAdoXmlWriter::Write(rowset);
    EXPECT_TRUE(
        xml.startsWith(QLatin1String("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'")));
    EXPECT_TRUE(
        xml.contains(QLatin1String("xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'")));
    EXPECT_TRUE(xml.contains(QLatin1String("xmlns:rs='urn:schemas-microsoft-com:rowset'")));
    EXPECT_TRUE(xml.contains(QLatin1String("xmlns:z='#RowsetSchema'")));
    EXPECT_TRUE(xml.contains(QLatin1String("<s:Schema id='RowsetSchema'>")));
    // Attributes are quoted with apostrophes throughout, as the declarations above show, so not
    // one double quote may appear.
    EXPECT_FALSE(xml.contains(u'"'));
    EXPECT_FALSE(xml.startsWith(QLatin1String("<?xml")));
    const Parsed p(xml);
    // Columns are numbered from 1 in rs:number.
    EXPECT_STREQ(p.Attribute("IQB001").attribute("rs:number").value(), "1");
    // A NOT NULL column has no rs:nullable at all, while rs:maybenull is written out as false.
    EXPECT_FALSE(p.Attribute("IQB001").attribute("rs:nullable"));
    EXPECT_STREQ(p.Datatype("IQB001").attribute("rs:maybenull").value(), "false");
    EXPECT_EQ(p.Value(0, "IQB001"), QStringLiteral("A1"));
}

TEST(AdoXmlWriter, MapsDeclaredTypes)
{
    const TypeCase cases[] = {
        { "char(8)", "string", "8", "rs:fixedlength", "true" },
        { "nvarchar(60)", "string", "60", nullptr, nullptr },
        { "ntext", "string", "2147483647", "rs:long", "true" },
        { "int", "int", "4", "rs:precision", "10" },
        { "smallint", "i2", "2", "rs:precision", "5" },
        { "bit", "boolean", "2", "rs:fixedlength", "true" },
        { "money", "number", "8", "rs:dbtype", "currency" },
        { "numeric(12,2)", "number", "19", "rs:scale", "2" },
        { "float", "float", "8", "rs:precision", "15" },
        { "datetime", "dateTime", "16", "rs:precision", "23" },
    };
    THostRowset rowset;
    for (const TypeCase& c : cases) {
        // The size before the append serves as the index, so the columns are named C0 to C9 in the
        // order of the cases.
        const QByteArray name = QByteArray("C") + QByteArray::number(rowset.Columns.size());
        rowset.Columns.append(Column(name.constData(), c.Declared));
    }
    // There are no rows, so the types can come only from the declarations.
    const Parsed p(TAdoXmlWriter::Write(rowset));
    int i = 0;
    for (const TypeCase& c : cases) {
        // The names are rebuilt in the same order to match each column with its case.
        const QByteArray name = QByteArray("C") + QByteArray::number(i++);
        const pugi::xml_node dt = p.Datatype(name.constData());
        EXPECT_STREQ(dt.attribute("dt:type").value(), c.DtType) << c.Declared;
        EXPECT_STREQ(dt.attribute("dt:maxLength").value(), c.MaxLength) << c.Declared;
        if (c.Extra) {
            EXPECT_STREQ(dt.attribute(c.Extra).value(), c.ExtraValue) << c.Declared;
        }
        // Column was called without notNull, so every column here must be marked nullable.
        EXPECT_STREQ(p.Attribute(name.constData()).attribute("rs:nullable").value(), "true")
            << c.Declared;
    }
    // An empty rowset still has its schema and an empty data section.
    EXPECT_TRUE(p.Data);
    EXPECT_FALSE(p.Data.first_child());
}

TEST(AdoXmlWriter, WritesValuesAsAdoDoes)
{
    THostRowset rowset;
    rowset.Columns = { Column("D", "datetime"), Column("B", "bit"), Column("M", "money"),
        Column("T", "nvarchar(40)"), Column("N", "numeric(10,3)"), Column("I", "int") };
    // The second row holds the edge cases: a time of day, a false bit, a large amount, a zero and
    // two NULLs.
    rowset.Rows = {
        { QStringLiteral("1994-09-14"), qint64(1), 2.5, QStringLiteral("王'小\"明 & <b>\r\n第二行"),
            3.25, qint64(-7) },
        { QStringLiteral("2024-09-15 09:30:00"), qint64(0), 1500000.0, QVariant(), 0.0,
            QVariant() },
    };
    const QString xml = TAdoXmlWriter::Write(rowset);
    const Parsed p(xml);
    // A date without a time gets midnight, and the space between date and time becomes a T.
    EXPECT_EQ(p.Value(0, "D"), QStringLiteral("1994-09-14T00:00:00"));
    EXPECT_EQ(p.Value(1, "D"), QStringLiteral("2024-09-15T09:30:00"));
    EXPECT_EQ(p.Value(0, "B"), QStringLiteral("True"));
    EXPECT_EQ(p.Value(1, "B"), QStringLiteral("False"));
    EXPECT_EQ(p.Value(0, "M"), QStringLiteral("2.5"));
    // Whole amounts are written without decimals or exponent, so 1500000.0 reads 1500000.
    EXPECT_EQ(p.Value(1, "M"), QStringLiteral("1500000"));
    EXPECT_EQ(p.Value(0, "N"), QStringLiteral("3.25"));
    EXPECT_EQ(p.Value(0, "I"), QStringLiteral("-7"));
    // Quotes, markup and line breaks survive the attribute.
    EXPECT_EQ(p.Value(0, "T"), QStringLiteral("王'小\"明 & <b>\r\n第二行"));
    // Line breaks must be written as character references, since an XML parser turns raw ones in
    // an attribute into spaces.
    EXPECT_TRUE(xml.contains(QLatin1String("&#x0d;&#x0a;")));
    // NULL is an absent attribute; an empty text is an empty one.
    EXPECT_FALSE(p.Has(1, "T"));
    EXPECT_FALSE(p.Has(1, "I"));
    // Zero is a value and not NULL, so its attribute must be there.
    EXPECT_TRUE(p.Has(1, "N"));
}

TEST(AdoXmlWriter, TypesExpressionsByTheirValuesAndAliasesNamesThatAreNotXmlNames)
{
    THostRowset rowset;
    rowset.Columns = { Column("count(*)", ""), Column("x", ""), Column("X", ""), Column("r", "") };
    // With no declared types, the values decide: whole numbers give int, fractions give float, and
    // text takes the length of its longest value.
    rowset.Rows = { { qint64(3), QStringLiteral("abc"), QStringLiteral("ab"), 1.5 },
        { qint64(4), QStringLiteral("abcdef"), QVariant(), 2.0 } };
    const Parsed p(TAdoXmlWriter::Write(rowset));
    // The real name goes into rs:name; the attribute is c<number - 1>.
    EXPECT_STREQ(p.Attribute("c0").attribute("rs:name").value(), "count(*)");
    // The alias is also the attribute name in the rows, so type and value are both looked up as
    // c0.
    EXPECT_STREQ(p.Datatype("c0").attribute("dt:type").value(), "int");
    EXPECT_EQ(p.Value(1, "c0"), QStringLiteral("4"));
    // The longest value in this column is "abcdef", hence 6 and not the 3 of the first row.
    EXPECT_STREQ(p.Datatype("x").attribute("dt:maxLength").value(), "6");
    // A name repeated in another letter case is aliased too.
    EXPECT_STREQ(p.Attribute("c2").attribute("rs:name").value(), "X");
    // 2.0 has no fraction, but the column holds doubles and stays float.
    EXPECT_STREQ(p.Datatype("r").attribute("dt:type").value(), "float");
}
