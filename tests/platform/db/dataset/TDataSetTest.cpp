// TDataSet's behaviour, through a client data set: the order of its events, editing and
// posting, required and validated fields, filters, calculated and lookup fields, bookmarks,
// searching, and what its data sources hear.
#include "DataSetTestHelpers.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/db/DbModule.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TDateTimeField.h"
#include "platform/db/fields/TFloatField.h"
#include "platform/db/fields/TNumericField.h"
#include "platform/db/fields/TStringField.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

// Exercises TDataSet through a real TClientDataSet held in memory, one behaviour per test. Most
// tests build the table with MakeItems, change state or properties, and check the result through
// fields, RecNo and RecordCount. Handlers from TEventLog are attached as properties holding a
// TMethod, and the data set calls them as it opens, edits, posts, filters, validates or formats.
// Each test has its own data set, but the date separator changed near the end is shared outside it
// and has to be put back.
TEST(DataSet, EventsFireInTheClassLibrarysOrder)
{
    TClientDataSet ds;
    TEventLog log;
    ds.FieldDefs()->Add(QStringLiteral("Name"), ftString, 20);
    ds.FieldDefs()->Add(QStringLiteral("Qty"), ftInteger);
    log.BindAll(&ds);
    // BindAll leaves this event out, and the default Qty of 1 checked below depends on it.
    ds.setProperty("OnNewRecord", QVariant::fromValue(TMethod(&log, "NewRecord")));
    ds.CreateDataSet();
    // The new data set has no rows, so opening it brings no scroll event.
    EXPECT_EQ(log.Events, QStringList({ "BeforeOpen", "AfterOpen" }));

    log.Events.clear();
    ds.Append();
    EXPECT_EQ(ds.State(), dsInsert);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), 1); // set by OnNewRecord
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("x"));
    ds.Post();
    // The scroll pair is interleaved with the insert pair: BeforeScroll comes before the new
    // record is prepared, AfterScroll after AfterInsert. Posting adds no scroll of its own.
    EXPECT_EQ(log.Events,
        QStringList({ "BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll",
            "BeforePost", "AfterPost" }));

    log.Events.clear();
    ds.Edit();
    ds.FieldByName(QStringLiteral("Qty"))->SetAsInteger(2);
    ds.Cancel();
    // Editing and cancelling stay on the same row, so no scroll events appear, and Qty returns
    // from 2 to the posted 1.
    EXPECT_EQ(
        log.Events, QStringList({ "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel" }));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Qty"))->AsInteger(), 1);

    log.Events.clear();
    ds.Delete();
    EXPECT_EQ(
        log.Events, QStringList({ "BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll" }));
    EXPECT_TRUE(ds.IsEmpty());

    log.Events.clear();
    ds.Close();
    EXPECT_EQ(log.Events, QStringList({ "BeforeClose", "AfterClose" }));
    // Opening on rows scrolls to the first one after AfterOpen.
    log.Events.clear();
    ds.SetData(QByteArray(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"Name\" "
        "fieldtype=\"string\" WIDTH=\"20\"/>"
        "<FIELD attrname=\"Qty\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW "
        "Name=\"a\"/></ROWDATA></DATAPACKET>"));
    EXPECT_EQ(log.Events, QStringList({ "BeforeOpen", "AfterOpen", "AfterScroll" }));
}

TEST(DataSet, NavigationKeepsBofAndEofLikeTheClassLibrary)
{
    TClientDataSet ds;
    MakeItems(ds);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    int seen = 0;
    while (!ds.Eof()) {
        ++seen;
        ds.Next();
    }
    EXPECT_EQ(seen, 4);
    // Going past the last row sets Eof but leaves the cursor on row 4.
    EXPECT_EQ(ds.RecNo(), 4);
    // MoveBy returns the distance really moved: from row 4 only three steps back are possible, so
    // asking for -10 gives -3 and sets Bof.
    EXPECT_EQ(ds.MoveBy(-10), -3);
    EXPECT_TRUE(ds.Bof());
    ds.Last();
    // Last sets Eof at once, without a further Next.
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("O'Neil"));
}

TEST(DataSet, EditingNeedsEditStateAndWritableFields)
{
    TClientDataSet ds;
    MakeItems(ds);
    TField* name = ds.FieldByName(QStringLiteral("Name"));
    // The data set is still browsing, so the write is refused whatever the field allows.
    EXPECT_THROW(name->SetAsString(QStringLiteral("x")), EDatabaseError);
    name->SetReadOnly(true);
    ds.Edit();
    // Edit state alone is not enough: a read-only field refuses the write too.
    EXPECT_THROW(name->SetAsString(QStringLiteral("x")), EDatabaseError);
    ds.Cancel();
    name->SetReadOnly(false);
    // Edit on an empty data set inserts.
    ds.EmptyDataSet();
    ds.Edit();
    EXPECT_EQ(ds.State(), dsInsert);
    ds.Cancel();
    // FieldByName throws for an unknown name, so callers need no null check.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Missing")), EDatabaseError);
}

TEST(DataSet, RequiredFieldsAreCheckedAfterBeforePost)
{
    TClientDataSet ds;
    MakeItems(ds);
    ds.FieldByName(QStringLiteral("Name"))->SetRequired(true);
    ds.Append();
    ds.FieldByName(QStringLiteral("Qty"))->SetAsInteger(9);
    try {
        ds.Post();
        // Reached only if Post succeeds; without it a missing exception would let the test go on
        // unnoticed.
        FAIL() << "a required field was empty";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'Name' must have a value"));
    }
    // A refused post keeps the insert pending, so the missing value can be filled in and the same
    // record posted again, giving 4 + 1 = 5 rows.
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("date"));
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 5);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("date"));
}

TEST(DataSet, OnValidateSeesTheNewValueAndCanRefuseIt)
{
    TClientDataSet ds;
    MakeItems(ds);
    TEventLog log;
    log.ForbiddenValue = QStringLiteral("bad");
    TField* name = ds.FieldByName(QStringLiteral("Name"));
    name->setProperty("OnValidate", QVariant::fromValue(TMethod(&log, "ValidateName")));
    ds.Edit();
    // The EAbort thrown by the handler reaches the caller, and the field falls back to the value
    // it had before the assignment.
    EXPECT_THROW(name->SetAsString(QStringLiteral("bad")), EAbort);
    EXPECT_EQ(name->AsString(), QStringLiteral("apple"));
    name->SetAsString(QStringLiteral("good"));
    EXPECT_EQ(name->AsString(), QStringLiteral("good"));
    // During the edit OldValue still gives the value from before Edit, while the field itself
    // reads the new one.
    EXPECT_EQ(name->OldValue().toString(), QStringLiteral("apple"));
    ds.Post();
    EXPECT_EQ(name->AsString(), QStringLiteral("good"));
}

TEST(DataSet, ConversionErrorsAndRanges)
{
    TClientDataSet ds;
    MakeItems(ds);
    ds.Edit();
    TField* qty = ds.FieldByName(QStringLiteral("Qty"));
    try {
        qty->SetAsString(QStringLiteral("abc"));
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid integer value"));
    }
    // Empty text clears an integer field to null; it is not a conversion error like "abc".
    qty->SetAsString(QString());
    EXPECT_TRUE(qty->IsNull());
    auto* integer = qobject_cast<TIntegerField*>(qty);
    ASSERT_NE(integer, nullptr);
    // The range is inclusive: with limits 1 and 10, setting 11 throws and 10 is accepted.
    integer->SetMinValue(1);
    integer->SetMaxValue(10);
    EXPECT_THROW(qty->SetAsInteger(11), EDatabaseError);
    qty->SetAsInteger(10);
    // 2024 is a leap year, so 29 February parses; the same day in 2023 does not exist and is
    // refused.
    ds.FieldByName(QStringLiteral("Day"))->SetAsString(QStringLiteral("2024/02/29"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Day"))->Value(), QVariant(QDate(2024, 2, 29)));
    EXPECT_THROW(ds.FieldByName(QStringLiteral("Day"))->SetAsString(QStringLiteral("2023/02/29")),
        EConvertError);
    ds.Post();
}

TEST(DataSet, FiltersByExpressionAndByEvent)
{
    TClientDataSet ds;
    MakeItems(ds);
    ds.SetFilter(QStringLiteral("Qty > 2"));
    ds.SetFiltered(true);
    // Quantities 3, 5 and 7 pass; cherry with 1 is hidden.
    EXPECT_EQ(ds.RecordCount(), 3);
    // A trailing star matches by prefix, but the comparison respects case, so 'b*' does not find
    // Banana until foCaseInsensitive is set. Changing the options applies to the active filter at
    // once.
    ds.SetFilter(QStringLiteral("[Name]='b*'"));
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.SetFilterOptions(foCaseInsensitive);
    EXPECT_EQ(ds.RecordCount(), 1);
    // Without partial comparison the star is an ordinary character, and no name is literally "b*".
    ds.SetFilterOptions(TFilterOptions(foCaseInsensitive | foNoPartialCompare));
    EXPECT_EQ(ds.RecordCount(), 0);
    ds.SetFilter(QStringLiteral("Day IS NULL"));
    EXPECT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("cherry"));
    // Clearing the expression leaves the event handler as the only test a row must pass.
    ds.SetFilter(QString());
    TEventLog log;
    log.RejectFilterName = QStringLiteral("apple");
    ds.setProperty("OnFilterRecord", QVariant::fromValue(TMethod(&log, "FilterRecord")));
    // Switching filtering off and on again makes the rows be tested with the handler just bound.
    ds.SetFiltered(false);
    ds.SetFiltered(true);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Banana"));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
    // The expression is checked when it is set, even though filtering is off here.
    EXPECT_THROW(ds.SetFilter(QStringLiteral("Nope = 1")), EDatabaseError);
}

TEST(DataSet, CalculatedAndLookupFields)
{
    TClientDataSet prices;
    MakeItems(prices);
    TClientDataSet ds;
    TEventLog log;
    // The fields are created by hand before CreateDataSet, and there are no FieldDefs, so the
    // table's structure comes from these fields.
    auto* name = new TStringField(&ds);
    name->SetFieldName(QStringLiteral("Name"));
    name->SetDataSet(&ds);
    auto* qty = new TIntegerField(&ds);
    qty->SetFieldName(QStringLiteral("Qty"));
    qty->SetDataSet(&ds);
    auto* total = new TIntegerField(&ds);
    total->SetFieldName(QStringLiteral("Total"));
    total->SetFieldKind(fkCalculated);
    total->SetDataSet(&ds);
    auto* price = new TFloatField(&ds);
    price->SetFieldName(QStringLiteral("UnitPrice"));
    price->SetFieldKind(fkLookup);
    // The lookup takes Name from the current row, finds the row in prices with the same Name and
    // returns its Price. Banana gives 0.25; kiwi has no match, so the field is null.
    price->SetKeyFields(QStringLiteral("Name"));
    price->SetLookupDataSet(&prices);
    price->SetLookupKeyFields(QStringLiteral("Name"));
    price->SetLookupResultField(QStringLiteral("Price"));
    price->SetDataSet(&ds);
    ds.setProperty("OnCalcFields", QVariant::fromValue(TMethod(&log, "CalcFields")));
    ds.CreateDataSet();
    // Only the two stored fields get values; Total and UnitPrice are worked out.
    ds.AppendRecord({ QStringLiteral("Banana"), 4 });
    ds.AppendRecord({ QStringLiteral("kiwi"), 2 });
    ds.First();
    EXPECT_EQ(total->AsInteger(), 40);
    EXPECT_EQ(price->AsFloat(), 0.25);
    ds.Next();
    EXPECT_EQ(total->AsInteger(), 20);
    EXPECT_TRUE(price->IsNull());
    // Calculated values follow the edited record while it is being edited.
    ds.Edit();
    qty->SetAsInteger(7);
    // The calculation runs again on the unposted Qty, 7 * 10 = 70, and Cancel brings back 2 * 10 =
    // 20.
    EXPECT_EQ(total->AsInteger(), 70);
    ds.Cancel();
    EXPECT_EQ(total->AsInteger(), 20);
    // Row indexes count from 0 here, unlike RecNo, so this reads Banana's 4 * 10 while the cursor
    // is on kiwi.
    EXPECT_EQ(ds.FieldValueAt(0, total).toInt(), 40);
    EXPECT_THROW(total->SetAsInteger(1), EDatabaseError);
    // Persistent fields stay through a close.
    ds.Close();
    EXPECT_EQ(ds.FieldCount(), 4);
}

TEST(DataSet, BookmarksSurviveSortingAndTellWhenTheRowIsGone)
{
    TClientDataSet ds;
    MakeItems(ds);
    ds.SetRecNo(3);
    const TBookmark cherry = ds.Bookmark();
    // Sorting keeps the cursor on the same record, not the same position: cherry has the lowest
    // Qty, so its RecNo goes from 3 to 1.
    ds.SetIndexFieldNames(QStringLiteral("Qty"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("cherry"));
    EXPECT_EQ(ds.RecNo(), 1);
    // Moves away from cherry first, so that GotoBookmark has to do the moving.
    ds.Last();
    ds.GotoBookmark(cherry);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("cherry"));
    ds.Delete();
    // BookmarkValid reports a deleted row by returning false, while going there throws; callers
    // can ask first.
    EXPECT_FALSE(ds.BookmarkValid(cherry));
    EXPECT_THROW(ds.GotoBookmark(cherry), EDatabaseError);
}

TEST(DataSet, IndexesOrderRowsAscendingAndDescending)
{
    TClientDataSet ds;
    MakeItems(ds);
    // Starts from First on each call because the previous walk left the cursor at the end.
    auto names = [&] {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("Name"))->AsString();
        return out;
    };
    ds.SetIndexFieldNames(QStringLiteral("Day;Name"));
    // Null sorts before any date, so cherry leads, followed by the days in ascending order.
    EXPECT_EQ(names(), QStringList({ "cherry", "O'Neil", "Banana", "apple" }));
    ds.IndexDefs()->Clear();
    ds.IndexDefs()->Add(QStringLiteral("Qty"), QStringLiteral("Qty"), ixDescending);
    ds.SetIndexName(QStringLiteral("Qty"));
    // Choosing an index by name clears the field-list index, as only one of them orders the rows.
    EXPECT_EQ(ds.IndexFieldNames(), QString());
    EXPECT_EQ(names(), QStringList({ "O'Neil", "Banana", "apple", "cherry" }));
    EXPECT_THROW(ds.SetIndexName(QStringLiteral("None")), EDatabaseError);
    ds.SetIndexName(QString());
    // With no index the rows return to the order in which they were appended.
    EXPECT_EQ(names(), QStringList({ "apple", "Banana", "cherry", "O'Neil" }));
}

TEST(DataSet, LocateAndLookupOfThePlatform)
{
    TClientDataSet ds;
    MakeItems(ds);
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name"), QStringLiteral("banana"), loCaseInsensitive));
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_FALSE(ds.Locate(QStringLiteral("Name"), QStringLiteral("banana"), TLocateOptions()));
    // A failed Locate leaves the cursor where it was.
    EXPECT_EQ(ds.RecNo(), 2);
    // Several key fields are separated by semicolons, and the values in the list match them by
    // position.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Name;Qty"), QVariantList { QStringLiteral("O'Neil"), 7 },
        TLocateOptions()));
    EXPECT_EQ(ds.RecNo(), 4);
    // A null value as the key finds the row whose Day is null.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Day"), QVariant(), TLocateOptions()));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("cherry"));
    ds.First();
    // Lookup reads from the matching row without moving the cursor, which stays on row 1. Two
    // result fields come back as a list in the order requested.
    EXPECT_EQ(
        ds.Lookup(QStringLiteral("Name"), QStringLiteral("O'Neil"), QStringLiteral("Qty;Price")),
        QVariant(QVariantList { 7, 2.0 }));
    EXPECT_EQ(ds.RecNo(), 1);
}

TEST(DataSet, DataSourcesHearChangesOnceControlsAreEnabledAgain)
{
    TClientDataSet ds;
    MakeItems(ds);
    TDataSource source;
    TCountingLink link;
    link.SetDataSource(&source);
    source.SetDataSet(&ds);
    EXPECT_TRUE(link.Active());
    // Attaching the link may already have notified it, so the counts restart before the first
    // move.
    link.Scrolls = link.Changes = 0;
    ds.Next();
    EXPECT_EQ(link.Scrolls, 1);
    ds.DisableControls();
    ds.Next();
    ds.Next();
    EXPECT_EQ(link.Scrolls, 1);
    const int changes = link.Changes;
    ds.EnableControls();
    // The two moves made while controls were disabled are reported as a single change, not as two
    // late scrolls.
    EXPECT_EQ(link.Changes, changes + 1);
    ds.Close();
    EXPECT_FALSE(link.Active());
}

TEST(DataSet, DisplayTextGoesThroughFormatsAndOnGetText)
{
    TClientDataSet ds;
    MakeItems(ds);
    auto* price = qobject_cast<TNumericField*>(ds.FieldByName(QStringLiteral("Price")));
    ASSERT_NE(price, nullptr);
    price->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The format pads 1.5 to two decimals in DisplayText and Text, while AsString ignores it.
    EXPECT_EQ(price->DisplayText(), QStringLiteral("1.50"));
    EXPECT_EQ(price->Text(), QStringLiteral("1.50"));
    EXPECT_EQ(price->AsString(), QStringLiteral("1.5"));
    TEventLog log;
    TField* name = ds.FieldByName(QStringLiteral("Name"));
    name->setProperty("OnGetText", QVariant::fromValue(TMethod(&log, "GetText")));
    EXPECT_EQ(name->DisplayText(), QStringLiteral("<apple>"));
    EXPECT_EQ(name->Text(), QStringLiteral("[apple]"));
    // Index 1 is the second row; its text also goes through OnGetText, although the cursor is on
    // apple.
    EXPECT_EQ(ds.DisplayTextAt(1, name), QStringLiteral("<Banana>"));
}

TEST(DataSet, FieldTextsAndConversionsFollowTheRuntimeLibrary)
{
    TClientDataSet ds;
    ds.FieldDefs()->Add(QStringLiteral("Rate"), ftFloat);
    ds.FieldDefs()->Add(QStringLiteral("Qty"), ftInteger);
    ds.FieldDefs()->Add(QStringLiteral("Stamp"), ftDateTime);
    ds.FieldDefs()->Add(QStringLiteral("Code"), ftString, 12);
    ds.CreateDataSet();
    ds.AppendRecord(
        { 0.0, 0, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), QStringLiteral("3000000000") });
    // The loop below assigns Rate, which needs edit state.
    ds.Edit();
    auto* rate = qobject_cast<TNumericField*>(ds.FieldByName(QStringLiteral("Rate")));
    ASSERT_NE(rate, nullptr);
    struct Picture {
        const char* Format;
        double Value;
        const char* Expected;
    } pictures[] = {
        { "0.00;-0.00;'zero'", 0.001, "zero" },
        { "#.##", 0, "" },
        { "000-000", 12345, "012-345" },
        { "0.00E+00", 999.995, "1.00E+03" },
        { "", 0.4914064068899075, "0.491406406889907" },
    };
    // The first picture shows that the section is chosen after rounding: 0.001 becomes 0.00 and so
    // uses the zero section. In the fourth, rounding 999.995 carries into the exponent, giving
    // 1.00E+03. An empty format shows 15 significant digits.
    for (const Picture& p : pictures) {
        rate->SetValue(p.Value);
        rate->SetDisplayFormat(QString::fromUtf8(p.Format));
        EXPECT_EQ(rate->DisplayText(), QString::fromUtf8(p.Expected)) << p.Format;
    }
    // Group separators may appear in displayed text but are not accepted as input.
    EXPECT_THROW(rate->SetAsString(QStringLiteral("1,234.5")), EConvertError);
    TField* qty = ds.FieldByName(QStringLiteral("Qty"));
    // A leading dollar sign marks hexadecimal, so $FF is 15 * 16 + 15 = 255.
    qty->SetAsString(QStringLiteral("$FF"));
    EXPECT_EQ(qty->AsInteger(), 255);
    TField* code = ds.FieldByName(QStringLiteral("Code"));
    // 3000000000 is above the 32-bit limit of 2147483647, so it reads as a large integer, and
    // AsInteger throws instead of wrapping.
    EXPECT_EQ(code->AsLargeInt(), 3000000000LL);
    EXPECT_THROW(code->AsInteger(), EConvertError);

    auto* stamp = qobject_cast<TDateTimeField*>(ds.FieldByName(QStringLiteral("Stamp")));
    ASSERT_NE(stamp, nullptr);
    // After hours, mm means minutes: the result is 07 from 14:07:09, not month 03.
    stamp->SetDisplayFormat(QStringLiteral("hh:mm"));
    EXPECT_EQ(stamp->DisplayText(), QStringLiteral("14:07"));
    stamp->SetDisplayFormat(QStringLiteral("mmm d"));
    EXPECT_EQ(stamp->DisplayText(), QStringLiteral("三月 5"));
    EXPECT_EQ(stamp->AsString(), QStringLiteral("2024/03/05 14:07:09"));
    // The separator is a global format setting, not a property of the field, so AsString changes
    // at once.
    SetFormatDateSeparator(u'-');
    EXPECT_EQ(stamp->AsString(), QStringLiteral("2024-03-05 14:07:09"));
    // Restores the slash for later tests, which parse dates such as 2024/02/29. The EXPECT above
    // does not stop the test on failure, so this line still runs.
    SetFormatDateSeparator(u'/');
    ds.Cancel();
}

TEST(DataSet, TheModuleRegistersItsClassesByName)
{
    // Registration has to come before the lookups, since FindClass gives null for a name it does
    // not know.
    RegisterDbModule();
    for (const char* name : { "TClientDataSet", "TADODataSet", "TDataSource", "TStringField",
             "TIntegerField", "TDateTimeField", "TBCDField", "TMemoField", "TDataSetField" })
        EXPECT_NE(FindClass(QString::fromLatin1(name)), nullptr) << name;
    TComponent owner;
    // The new data set belongs to owner, so the test does not delete it itself.
    auto* ds = TClassRegistry::Create<TClientDataSet>(&owner);
    EXPECT_EQ(ds->Owner(), &owner);
}
