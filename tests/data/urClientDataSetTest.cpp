// TurClientDataSet: its locate and lookup build their own expression, so quotes and Nulls work.
#include "data/urClientDataSet.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TField.h"

#include <gtest/gtest.h>

namespace {

// Builds four rows whose Qty, 1 to 4, tells the tests which row the cursor is on. The field
// definitions have to be in place before CreateDataSet makes the columns from them. First leaves
// the cursor on Qty 1, so a failed search can be told from one that moved.
void MakeCustomers(TurClientDataSet& ds)
{
    ds.FieldDefs()->Add(QStringLiteral("Name"), ftString, 20);
    ds.FieldDefs()->Add(QStringLiteral("Qty"), ftInteger);
    ds.FieldDefs()->Add(QStringLiteral("Day"), ftDate);
    ds.FieldDefs()->Add(QStringLiteral("Note"), ftMemo);
    ds.CreateDataSet();
    ds.AppendRecord({ QStringLiteral("ONeil"), 1, QDate(2024, 1, 1) });
    ds.AppendRecord({ QStringLiteral("O'Neil"), 2, QDate(2024, 1, 2) });
    // Two values for four fields: Name is given as Null, and Day and Note get no value.
    ds.AppendRecord({ QVariant(), 3 });
    ds.AppendRecord({ QStringLiteral("o'neill"), 4, QDate(2024, 1, 2) });
    ds.First();
}

int Qty(TDataSet& ds) { return ds.FieldByName(QStringLiteral("Qty"))->AsInteger(); }

}

TEST(urClientDataSet, LocateFindsAValueHoldingASingleQuote)
{
    TurClientDataSet ds;
    MakeCustomers(ds);
    // The quote inside the value is doubled, the number stands bare, and the two conditions are
    // joined with "and".
    EXPECT_EQ(ds.LocateExpression(QStringLiteral("Name;Qty"),
                  QVariantList { QStringLiteral("O'Neil"), 2 }, TLocateOptions()),
        QStringLiteral("[Name]='O''Neil' and [Qty]=2"));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("O'Neil"), TLocateOptions()));
    EXPECT_EQ(Qty(ds), 2);
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name;Day"),
        QVariantList { QStringLiteral("o'neill"), QDate(2024, 1, 2) }, TLocateOptions()));
    EXPECT_EQ(Qty(ds), 4);
}

TEST(urClientDataSet, LocateFindsANullKey)
{
    TurClientDataSet ds;
    MakeCustomers(ds);
    EXPECT_EQ(ds.LocateExpression(QStringLiteral("Name"), QVariant(), TLocateOptions()),
        QStringLiteral("[Name] IS NULL"));
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QVariant(), TLocateOptions()));
    EXPECT_EQ(Qty(ds), 3);
}

TEST(urClientDataSet, OptionsChooseCaseAndPartialComparison)
{
    TurClientDataSet ds;
    MakeCustomers(ds);
    // Without options, case counts and the whole value must match: neither O'Neil nor o'neill
    // equals o'neil, so the cursor stays on Qty 1.
    EXPECT_FALSE(ds.Locate(QStringLiteral("Name"), QStringLiteral("o'neil"), TLocateOptions()));
    EXPECT_EQ(Qty(ds), 1);
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("o'neil"), loCaseInsensitive));
    EXPECT_EQ(Qty(ds), 2);
    // Ignoring case, both O'Neil and o'neill start with o'neil; the earlier row, Qty 2, is the one
    // found.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("o'neil"),
        TLocateOptions(loCaseInsensitive | loPartialKey)));
    EXPECT_EQ(Qty(ds), 2);
    // Partial comparison alone still minds case, so o'ne fits o'neill but not O'Neil. An integer
    // key may stand beside the partial text.
    EXPECT_TRUE(ds.Locate(
        QStringLiteral("Qty;Name"), QVariantList { 4, QStringLiteral("o'ne") }, loPartialKey));
    EXPECT_EQ(Qty(ds), 4);
    // Whole values without the partial option: a value ending in "*" is no pattern.
    EXPECT_FALSE(ds.Locate(QStringLiteral("Name"), QStringLiteral("O*"), TLocateOptions()));
}

TEST(urClientDataSet, LookupAnswersResultFieldsWithoutMoving)
{
    TurClientDataSet ds;
    MakeCustomers(ds);
    // Starting on Qty 4 while the match is Qty 2 would expose a lookup that moves the cursor.
    ds.Last();
    EXPECT_EQ(
        ds.Lookup(QStringLiteral("Name"), QStringLiteral("O'Neil"), QStringLiteral("Qty;Day")),
        QVariant(QVariantList { 2, QDate(2024, 1, 2) }));
    EXPECT_EQ(Qty(ds), 4);
    EXPECT_FALSE(ds.Lookup(QStringLiteral("Name"), QStringLiteral("nobody"), QStringLiteral("Qty"))
                     .isValid());
}

TEST(urClientDataSet, AKeyFieldOfAnUnsupportedTypeRaises)
{
    TurClientDataSet ds;
    MakeCustomers(ds);
    // Caught by hand because the message is checked too; FAIL ends the test when no exception
    // comes.
    try {
        ds.Locate(QStringLiteral("Note"), QStringLiteral("x"), TLocateOptions());
        FAIL() << "a memo key was accepted";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Field 'Note' is of an unsupported type")));
    }
}

TEST(urClientDataSet, ActiveIsNeverWrittenToAFormDescription)
{
    TurClientDataSet ds;
    EXPECT_FALSE(ds.IsActiveStored());
    TClientDataSet plain;
    EXPECT_TRUE(plain.IsActiveStored());
}
