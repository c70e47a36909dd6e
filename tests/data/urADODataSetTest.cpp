// TurADODataSet: loading the host's answers and its exact, case-sensitive locate and lookup.
#include "data/urADODataSet.h"
#include "peers/zamhost/AdoXmlWriter.h"
#include "platform/db/fields/TField.h"
#include "tests/support/TestPaths.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A packet as the host writes it: one text column Name (size 10), Code (size 4), Qty.
THostColumn Column(const QString& name, const QString& type)
{
    THostColumn c;
    c.Name = name;
    c.DeclaredType = type;
    return c;
}

QString Packet(const QList<QVariantList>& rows)
{
    // Each row must give its values in the order Name, Code, Qty; an invalid QVariant stands for
    // null.
    THostRowset rowset;
    rowset.Columns = { Column(QStringLiteral("Name"), QStringLiteral("varchar(10)")),
        Column(QStringLiteral("Code"), QStringLiteral("varchar(4)")),
        Column(QStringLiteral("Qty"), QStringLiteral("int")) };
    rowset.Rows = rows;
    return TAdoXmlWriter::Write(rowset);
}

QString Name(TDataSet& ds) { return ds.FieldByName(QStringLiteral("Name"))->AsString(); }

}

// The settings must hold straight after construction, before any property is set or packet loaded.
TEST(urADODataSet, IsCreatedForTheHostsAnswers)
{
    TurADODataSet ds;
    EXPECT_EQ(ds.CommandType(), TCustomADODataSet::cmdText);
    EXPECT_EQ(ds.CursorLocation(), TCustomADODataSet::clUseClient);
    EXPECT_EQ(ds.CursorType(), TCustomADODataSet::ctStatic);
    EXPECT_EQ(ds.LockType(), TCustomADODataSet::ltBatchOptimistic);
}

TEST(urADODataSet, LoadFromXMLAnswersWhetherThePacketWasLoaded)
{
    TurADODataSet ds;
    // The second row carries the edge cases: a null Code and a negative Qty.
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("王小明"), QStringLiteral("A1"), 3 },
        { QStringLiteral("b"), QVariant(), qint64(-2) } })));
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(Name(ds), QStringLiteral("王小明"));
    // The column is declared varchar(10), yet the field must be a wide string, and its size stays
    // at the declared 10.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->DataType(), ftWideString);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->Size(), 10);
    ds.Next();
    // A null must come back as null, not as empty text.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("Code"))->IsNull());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), -2);

    // Empty text: false, and the rows stay.
    EXPECT_FALSE(ds.LoadFromXML(QString()));
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 2);

    // A malformed answer: false (not the success the old code reported), and the data set closed.
    EXPECT_FALSE(ds.LoadFromXML(QStringLiteral("<xml><rs:data><z:row Name='x'></xml>")));
    EXPECT_FALSE(ds.Active());
    // Plain text that is not XML at all is refused in the same way; the data set is already closed
    // here and must stay so.
    EXPECT_FALSE(ds.LoadFromXML(QStringLiteral("FALSE")));
    EXPECT_FALSE(ds.Active());

    // An empty rowset loads: open, with its fields, and no rows.
    ASSERT_TRUE(ds.LoadFromXML(Packet({})));
    EXPECT_TRUE(ds.Active());
    EXPECT_TRUE(ds.IsEmpty());
    // The three fields come from the packet's column definitions, since there is no row to derive
    // them from.
    EXPECT_EQ(ds.FieldCount(), 3);
}

// A well-formed sample of three rows loads; one that is not well-formed answers false and
// leaves the data set closed.
struct TStreamCase {
    // The fixture set that both paths below are looked up in.
    TestPaths::TFixtures From;
    // Must hold exactly three rows, because the test checks the record count for every case.
    const char* File;
    // Loaded into the data set that File has just opened, so the check shows that a failed load
    // closes it rather than leaving the earlier rows.
    const char* Broken;
};

// Holds no state of its own; it exists so that one test body can run over several sets of samples.
class urADODataSetStream : public testing::TestWithParam<TStreamCase> { };

TEST_P(urADODataSetStream, LoadFromStreamReadsTheSamples)
{
    const TStreamCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    TurADODataSet ds;
    QFile f(TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ds.LoadFromStream(&f));
    EXPECT_EQ(ds.RecordCount(), 3);
    QFile bad(TestPaths::FixtureIn(c.From, QString::fromUtf8(c.Broken)));
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ds.LoadFromStream(&bad));
    EXPECT_FALSE(ds.Active());
}

// Each fixture set has its own instantiation, so its cases can be selected by the prefix Own or
// ThirdParty.
INSTANTIATE_TEST_SUITE_P(Own, urADODataSetStream,
    testing::Values(TStreamCase { TestPaths::TFixtures::Own, "adoxml/carriers_keycolumn.xml",
        "adoxml/hierarchical_raw_ampersand.xml" }),
    TestPaths::CaseName<TStreamCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, urADODataSetStream,
    testing::Values(TStreamCase { TestPaths::TFixtures::ThirdParty,
        "adoxml/sqldocs_xml-persistence-format_shippers.xml",
        "adoxml/sqldocs_hierarchical_stores-rsSales_NOT-WELLFORMED.xml" }),
    TestPaths::CaseName<TStreamCase>);

TEST(urADODataSet, LocateComparesExactlyAndWithLetterCase)
{
    TurADODataSet ds;
    // Two near misses stand before the wanted row: "ABC" differs only in letter case and "abcd"
    // only begins with the value. The last row checks that a null Name does no harm.
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("ABC"), QStringLiteral("1"), 1 },
        { QStringLiteral("abcd"), QStringLiteral("2"), 2 },
        { QStringLiteral("abc"), QStringLiteral("3"), 3 },
        { QVariant(), QStringLiteral("4"), 4 } })));
    // Both passes must reach the row with Code 3: loCaseInsensitive is accepted but does not
    // loosen the comparison.
    for (TLocateOptions options : { TLocateOptions(), TLocateOptions(loCaseInsensitive) }) {
        // Without this the second pass would start on the row the first one found, and a search
        // that did nothing could still pass.
        ds.First();
        EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("abc"), options));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("3"));
    }
    ds.First();
    // "Abc" equals none of the names exactly, so even the case-insensitive option finds nothing,
    // and the failed search leaves the cursor on the first row.
    EXPECT_FALSE(ds.Locate(QStringLiteral("Name"), QStringLiteral("Abc"), loCaseInsensitive));
    EXPECT_EQ(ds.RecNo(), 1);
    // Numbers are compared as text; an unknown field is simply not found.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Qty"), 2, TLocateOptions()));
    EXPECT_EQ(Name(ds), QStringLiteral("abcd"));
    EXPECT_FALSE(ds.Locate(QStringLiteral("Nothing"), 2, TLocateOptions()));
    // The cursor still stands on the row found by Qty 2, so a search on an unknown field does not
    // move it either.
    EXPECT_EQ(Name(ds), QStringLiteral("abcd"));
}

TEST(urADODataSet, PartialKeyPrefersTheExactRowThenTheFirstThatStartsWithTheValue)
{
    TurADODataSet ds;
    // The order of the rows matters: "AB" stands before "ab" and "abc2" before "abc1", so taking
    // the first row in packet order would give the wrong answer in both searches.
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("AB"), QStringLiteral("1"), 1 },
        { QStringLiteral("ab"), QStringLiteral("2"), 2 },
        { QStringLiteral("abc2"), QStringLiteral("3"), 3 },
        { QStringLiteral("abc1"), QStringLiteral("4"), 4 },
        { QStringLiteral("O'Neil"), QStringLiteral("5"), 5 } })));
    // "AB" would match the provider's search first; the exact scan finds "ab".
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("ab"), loPartialKey));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("2"));
    // No exact row: the first in key order that starts with the value.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("abc"), loPartialKey));
    // "abc2" comes earlier in the packet, but "abc1" sorts lower and wins.
    EXPECT_EQ(Name(ds), QStringLiteral("abc1"));
    // The same value without loPartialKey fails, which proves that the hit above came from the
    // partial match.
    EXPECT_FALSE(ds.Locate(QStringLiteral("Name"), QStringLiteral("abc"), TLocateOptions()));
    // A quote in the value is searched with the other quote character.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("O'N"), loPartialKey));
    EXPECT_EQ(Name(ds), QStringLiteral("O'Neil"));
    // Several keys: the last one partial.
    EXPECT_TRUE(ds.Locate(
        QStringLiteral("Qty;Name"), QVariantList { 4, QStringLiteral("abc") }, loPartialKey));
    // Qty must equal 4 in full while "abc" only has to begin the name; "abc2" also begins with it
    // but has Qty 3.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("4"));
}

TEST(urADODataSet, SeveralKeysCompareTheirPaddedTexts)
{
    TurADODataSet ds;
    // Joined without padding, both rows would read "abc" ("a" + "bc" and "ab" + "c"), and a search
    // for the second could stop on the first. Padding keeps the boundary between the fields
    // visible.
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("a"), QStringLiteral("bc"), 1 },
        { QStringLiteral("ab"), QStringLiteral("c"), 2 } })));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name;Code"),
        QVariantList { QStringLiteral("ab"), QStringLiteral("c") }, TLocateOptions()));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), 2);
    // The cursor is now on the second row and the target lies before it, so the search has to
    // cover earlier rows as well.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name;Code"),
        QVariantList { QStringLiteral("a"), QStringLiteral("bc") }, TLocateOptions()));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), 1);
}

TEST(urADODataSet, LookupAnswersWithoutMovingAndReusesItsCursor)
{
    TurADODataSet ds;
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("a"), QStringLiteral("X1"), 1 },
        { QStringLiteral("b"), QStringLiteral("X2"), 2 } })));
    EXPECT_EQ(ds.Lookup(QStringLiteral("Name"), QStringLiteral("b"), QStringLiteral("Code")),
        QVariant(QStringLiteral("X2")));
    // The match was in the second row, yet the data set itself stays on the first.
    EXPECT_EQ(ds.RecNo(), 1);
    const auto cursor = ds.LookupCursor();
    ASSERT_NE(cursor, nullptr);
    // One result field gives a plain value; several give a list in the order they were asked for.
    EXPECT_EQ(ds.Lookup(QStringLiteral("Name"), QStringLiteral("a"), QStringLiteral("Code;Qty")),
        QVariant(QVariantList { QStringLiteral("X1"), 1 }));
    // The second lookup used other result fields, and the cursor is still the same one.
    EXPECT_EQ(ds.LookupCursor(), cursor);
    // No match gives an invalid variant, which a caller can tell apart from an empty text.
    EXPECT_FALSE(
        ds.Lookup(QStringLiteral("Name"), QStringLiteral("c"), QStringLiteral("Code")).isValid());
    // Changed rows release the cursor; the next search makes a new one that sees them.
    ds.Edit();
    // The lookups have not moved the data set, so this renames the first row from "a" to "c" and
    // its Code stays X1.
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("c"));
    ds.Post();
    EXPECT_EQ(ds.LookupCursor(), nullptr);
    // The same search found nothing before the edit, so a stale cursor would fail here.
    EXPECT_EQ(ds.Lookup(QStringLiteral("Name"), QStringLiteral("c"), QStringLiteral("Code")),
        QVariant(QStringLiteral("X1")));
}

TEST(urADODataSet, FiltersTheWayTheRecipientLookupDoes)
{
    TurADODataSet ds;
    ASSERT_TRUE(ds.LoadFromXML(Packet({ { QStringLiteral("C001"), QStringLiteral("F1"), 1 },
        { QStringLiteral("C002"), QStringLiteral("F2"), 2 },
        { QStringLiteral("O'Neil"), QStringLiteral("F3"), 3 } })));
    // Inside the quoted literal a doubled quote stands for one, so the second condition matches
    // O'Neil.
    ds.SetFilter(QStringLiteral("Name = 'C002' or Name = 'O''Neil'"));
    ds.SetFiltered(true);
    // RecordCount counts only the rows that pass the filter, two of the three.
    EXPECT_EQ(ds.RecordCount(), 2);
    // The first row, C001, is filtered out, so the current record must be the first one that
    // passes, C002.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Code"))->AsString(), QStringLiteral("F2"));
}
