// The base data module over a demo installation and the data proxy: numbering, audit fields,
// checks, saving and the save log.
#include "data/RadicalD.h"
#include "data/DataSetTools.h"
#include "data/urADODataSet.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/TApplication.h"
#include "platform/db/fields/TField.h"
#include "tests/data/radical/RadicalFixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

namespace {
// Gives each test its own demo installation, owner and data module, so rows, messages and log
// entries of one test are not seen by another.
class RadicalD : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can use the module
    // without checking for the proxy again.
    void SetUp() override
    {
        Owner = Install.NewOwner();
        Module = TRadicalInstall::NewModule(Owner.get());
        ASSERT_NE(Module->ProxyConnection, nullptr) << "the data proxy library is not in BIN";
    }
    TField* Field(const char* name) const
    {
        return Module->cdsMaster->FieldByName(QString::fromLatin1(name));
    }
    // Reads straight from the owner's database, not through the module, so a test sees what was
    // really stored.
    QList<QVariantList> Rows(const QString& sql) { return Owner->Database.Run(sql).Rows; }
    // Adds a record the way an editing window does: edit mode 2, append, fill, save.
    bool Add(const QString& key, const QString& text)
    {
        Owner->Mode = 2;
        Module->cdsMaster->Append();
        // A null key leaves A001 unset for automatic numbering to fill; an empty but non-null text
        // would be written to the field.
        if (!key.isNull())
            Field("A001")->SetAsString(key);
        Field("A002")->SetAsString(text);
        return Module->SaveChanges(true);
    }

    // Members are destroyed in reverse order, so the owner goes before the installation it works
    // on. Module is a plain pointer that the fixture does not delete.
    TRadicalInstall Install;
    std::unique_ptr<TTestOwner> Owner;
    TdmDemoA* Module = nullptr;
};

TEST_F(RadicalD, NumbersByModeFromTheHighestNumberOfTheDatePart)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    struct Case {
        int Mode;
        QString Prefix;
        QString Existing;
        QString Expected;
    };
    const QString padded = QStringLiteral("%1").arg(1, 40 - 8, 10, QLatin1Char('0'));
    // A001 is 40 wide, and the expected numbers fill it. Mode 0 is 8 date digits, 31 zeros and
    // "1"; mode 2 is 6 digits, 33 zeros and "1"; mode 4 is "PO", 8 digits, 29 zeros and "1". With
    // 41 as the highest number, 42 follows. The short number, date and "7", is 9 long and gets 30
    // zeros and "1" after it.
    const Case cases[] = {
        { 0, QString(), QString(), today + QString(40 - 8 - 1, u'0') + u'1' },
        { 2, QString(), QString(), today.left(6) + QString(40 - 6 - 1, u'0') + u'1' },
        { 3, QString(), QString(), today.left(4) + QString(40 - 4 - 1, u'0') + u'1' },
        { 5, QStringLiteral("PO"), QString(),
            QStringLiteral("PO") + today.left(6) + QString(40 - 8 - 1, u'0') + u'1' },
        { 6, QStringLiteral("PO"), QString(),
            QStringLiteral("PO") + today.left(4) + QString(40 - 6 - 1, u'0') + u'1' },
        { 4, QStringLiteral("PO"), QString(),
            QStringLiteral("PO") + today + QString(40 - 10 - 1, u'0') + u'1' },
        // The highest number of the date part goes on by one.
        { 0, QString(), today + QString(40 - 8 - 2, u'0') + QStringLiteral("41"),
            today + QString(40 - 8 - 2, u'0') + QStringLiteral("42") },
        // A number shorter than the width is lengthened by a 1 written to the full width.
        { 0, QString(), today + QStringLiteral("7"),
            today + QStringLiteral("7") + QString(40 - 9 - 1, u'0') + u'1' },
    };
    Q_UNUSED(padded);
    for (const Case& c : cases) {
        // Emptied for each case, or the number left by an earlier case would count as the highest
        // one.
        Owner->Database.Execute(QStringLiteral("delete from DEMOA"));
        if (!c.Existing.isEmpty())
            Owner->Database.Run(
                QStringLiteral("insert into DEMOA (A001) values (?1)"), { c.Existing });
        Module->NumberingMode = c.Mode;
        Module->NumberPrefix = c.Prefix;
        EXPECT_EQ(Module->NextNumber(1), c.Expected)
            << "mode " << c.Mode << " existing " << qPrintable(c.Existing);
    }
}

TEST_F(RadicalD, WidthTwelveGivesTheDateAndFourDigits)
{
    // The table is made again with a 12 wide key after the module was opened. The expected number
    // follows that width: 8 date digits leave 4, so the first is "0001".
    Owner->Database.Execute(QStringLiteral("drop table DEMOA"));
    Owner->Database.Execute(QStringLiteral(
        "create table DEMOA (A001 varchar(12) not null primary key, A002 nvarchar(60), "
        "A003 money, A901 varchar(10), A903 varchar(10), A904 varchar(30))"));
    EXPECT_EQ(Module->NextNumber(1),
        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("0001"));
}

TEST_F(RadicalD, BeforePostStampsAuditFields)
{
    Module->UserID = QStringLiteral("U2");
    Owner->Mode = 2;
    Module->cdsMaster->Append();
    // The creator is filled with another user than the module's, to show that the post keeps it
    // while A903 takes the module's user.
    Field("A001")->SetAsString(QStringLiteral("K1"));
    Field("A901")->SetAsString(QStringLiteral("U1"));
    Module->cdsMaster->Post();
    EXPECT_EQ(Field("A901")->AsString(), QStringLiteral("U1")) << "a filled creator stays";
    EXPECT_EQ(Field("A903")->AsString(), QStringLiteral("U2"));
    const QString stamp = Field("A904")->AsString();
    EXPECT_TRUE(stamp.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd "))))
        << qPrintable(stamp);

    // The second post meets the A904 that the first one filled and is expected to empty it. The
    // creator is cleared first, so this time it takes the module's user.
    Module->cdsMaster->Edit();
    Field("A901")->Clear();
    Module->cdsMaster->Post();
    EXPECT_EQ(Field("A901")->AsString(), QStringLiteral("U2")) << "an empty creator is the user";
    EXPECT_TRUE(Field("A904")->AsString().isEmpty()) << "a filled stamp is emptied";
}

TEST_F(RadicalD, RequiredAndDuplicateKeysStopThePost)
{
    Owner->Mode = 2;
    // The entry is the data set's name followed by the field's name: cdsMaster and A002.
    Module->RequiredFields->Add(QStringLiteral("cdsMasterA002"));
    Module->cdsMaster->Append();
    // A001 is reported although it is not in the list: the key field is required by itself and
    // comes before the listed ones.
    EXPECT_THROW(Module->cdsMaster->Post(), EAbort);
    ASSERT_EQ(Owner->Messages.size(), 1);
    EXPECT_EQ(Owner->Messages.last(), QStringLiteral("110001003:A001"));

    // The refused post left the new record open, so the test goes on filling the same one.
    Field("A001")->SetAsString(QStringLiteral("K1"));
    EXPECT_THROW(Module->cdsMaster->Post(), EAbort);
    EXPECT_EQ(Owner->Messages.last(), QStringLiteral("110001003:A002"));

    // Put in directly, past the module, so the client's own records do not show the duplicate and
    // the check has to ask the database.
    Owner->Database.Execute(QStringLiteral("insert into DEMOA (A001) values ('K1')"));
    Field("A002")->SetAsString(QStringLiteral("text"));
    EXPECT_THROW(Module->cdsMaster->Post(), EAbort);
    EXPECT_EQ(Owner->Messages.last(), QStringLiteral("110001004:A001"));

    // The same open record passes once its key is free, so the earlier refusals left nothing
    // behind that blocks it.
    Field("A001")->SetAsString(QStringLiteral("K2"));
    EXPECT_NO_THROW(Module->cdsMaster->Post());
}

TEST_F(RadicalD, SavedHostileTextsReadBackExactly)
{
    // The texts hold what could break on the way: a quote ends an SQL literal, "]]>" ends a CDATA
    // section, and an XML parser turns a plain CR LF into LF. They must come back character for
    // character, the key as well as the text.
    const QString key = QStringLiteral("O'K]]>\r\nx");
    const QString text = QStringLiteral("it's ]]> a\r\nline\n' or 1=1 --");
    ASSERT_TRUE(Add(key, text));
    const auto rows = Rows(QStringLiteral("select A001, A002 from DEMOA"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), key);
    EXPECT_EQ(rows[0][1].toString(), text);

    // A second window reads it back through the proxy and finds it by its key.
    auto other = Install.NewOwner();
    // A second owner and module over the same installation, so the record has to come from the
    // server and not from the first module's memory.
    TdmDemoA* module = TRadicalInstall::NewModule(other.get());
    ASSERT_EQ(module->cdsMaster->RecordCount(), 1);
    EXPECT_EQ(module->cdsMaster->FieldByName(QStringLiteral("A001"))->AsString(), key);
    EXPECT_EQ(module->cdsMaster->FieldByName(QStringLiteral("A002"))->AsString(), text);
    EXPECT_TRUE(module->KeyExists(false));

    // Changed and deleted by the key.
    other->Mode = 3;
    // The quote and line break are now in the key that finds the row, so the change and the delete
    // test the condition built from it.
    module->cdsMaster->Edit();
    module->cdsMaster->FieldByName(QStringLiteral("A002"))->SetAsString(text + u'2');
    ASSERT_TRUE(module->SaveChanges(true));
    EXPECT_EQ(Rows(QStringLiteral("select A002 from DEMOA"))[0][0].toString(), text + u'2');
    // With false the save deletes the current record; the table is empty afterwards.
    ASSERT_TRUE(module->SaveChanges(false));
    EXPECT_TRUE(Rows(QStringLiteral("select * from DEMOA")).isEmpty());
}

TEST_F(RadicalD, AutoNumberedAddsGetSuccessiveNumbers)
{
    Module->AutoNumber = true;
    // The null key leaves the number to the save. The second add must find the first one's number
    // and go on by one.
    ASSERT_TRUE(Add(QString(), QStringLiteral("first")));
    ASSERT_TRUE(Add(QString(), QStringLiteral("second")));
    const auto rows = Rows(QStringLiteral("select A001, A002 from DEMOA order by A001"));
    ASSERT_EQ(rows.size(), 2);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // 8 date digits, 31 zeros and one digit make the full 40.
    EXPECT_EQ(rows[0][0].toString(), today + QString(31, u'0') + u'1');
    EXPECT_EQ(rows[1][0].toString(), today + QString(31, u'0') + u'2');
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("second"));
    EXPECT_EQ(Module->cdsMaster->RecordCount(), 2) << "the master keeps every saved record";
    // No pending change is left, so a later save would not send these records again.
    EXPECT_EQ(Module->cdsMaster->ChangeCount(), 0);
}

TEST_F(RadicalD, ASaveRefusedTwentyTimesShowsTheMessageOnce)
{
    Module->AutoNumber = true;
    int attempts = 0;
    // Takes the place of the wait between attempts: it counts the calls and returns 0, so the test
    // does not spend real time waiting.
    Module->RetryWait = [&attempts] {
        ++attempts;
        return 0;
    };
    // The trigger refuses each insert, so no attempt can succeed whatever number it takes.
    Owner->Database.Execute(QStringLiteral("create trigger DEMOA_REFUSE before insert on DEMOA "
                                           "begin select raise(abort, 'refused'); end"));
    EXPECT_FALSE(Add(QString(), QStringLiteral("never")));
    // Waits lie between attempts, so there is one fewer than attempts: three attempts would wait
    // twice.
    EXPECT_EQ(attempts, TdmRadical::SaveAttempts - 1) << "a wait between each two attempts";
    EXPECT_EQ(Owner->Messages.count(QStringLiteral("110001002")), 1);
    ASSERT_FALSE(Owner->UsageLog.isEmpty());
    // Field 4 of a log entry, counted from 0, is the result code. In these tests 3, 4 and 5 stand
    // for add, change and delete, with A for a save that worked and B for a refused one.
    EXPECT_EQ(Owner->UsageLog.last().section(u'|', 4, 4), QStringLiteral("3B"));
}

TEST_F(RadicalD, SavesAreLoggedWithTheirKeysAndADeleteRemovesItsInUseRows)
{
    ASSERT_TRUE(Add(QStringLiteral("K'1"), QStringLiteral("t")));
    Owner->Mode = 3;
    Module->cdsMaster->Edit();
    Field("A002")->SetAsString(QStringLiteral("u"));
    ASSERT_TRUE(Module->SaveChanges(true));
    // Two in-use rows with the same key value but different names in BGA001. The delete may take
    // only the DEMOA row, which shows that its condition names the table as well as the key.
    Owner->Database.Run(QStringLiteral("insert into ZAMBGA (BGA001, BGA002) values ('DEMOA', ?1)"),
        { QStringLiteral("K'1") });
    Owner->Database.Run(QStringLiteral("insert into ZAMBGA (BGA001, BGA002) values ('OTHER', ?1)"),
        { QStringLiteral("K'1") });
    ASSERT_TRUE(Module->SaveChanges(false));

    QStringList codes;
    for (const QString& entry : Owner->UsageLog) {
        const QStringList v = entry.split(u'|');
        codes << v[4];
        EXPECT_EQ(v[0], QStringLiteral("DEMOA"));
        EXPECT_EQ(v[1], QStringLiteral("A001"));
        // The log receives the key with its quote doubled, as it stands inside an SQL literal.
        EXPECT_EQ(v[2], QStringLiteral("K''1"));
        EXPECT_EQ(v[5], QStringLiteral("DEMOA"));
    }
    EXPECT_EQ(
        codes, (QStringList { QStringLiteral("3A"), QStringLiteral("4A"), QStringLiteral("5A") }));
    const auto left = Rows(QStringLiteral("select BGA001 from ZAMBGA where BGA002 = 'K''1'"));
    ASSERT_EQ(left.size(), 1) << qPrintable(
        Owner->Statements.filter(QStringLiteral("ZAMBGA")).join(u'\n'));
    EXPECT_EQ(left[0][0].toString(), QStringLiteral("OTHER"));
}

TEST_F(RadicalD, PhantomSavePathWritesThroughTheShadow)
{
    // The same add as elsewhere, sent down the other save path: the row must arrive in the table,
    // and the master must still stand on it.
    Module->UsePhantom = true;
    Module->AutoNumber = false;
    ASSERT_TRUE(Add(QStringLiteral("P1"), QStringLiteral("shadow")));
    const auto rows = Rows(QStringLiteral("select A001, A002 from DEMOA"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("shadow"));
    EXPECT_EQ(Field("A001")->AsString(), QStringLiteral("P1"));
}

TEST_F(RadicalD, FetchingForAllRowsOnAnOpenMasterOnlyEmptiesIt)
{
    Owner->Database.Execute(QStringLiteral("insert into DEMOA (A001) values ('X1')"));
    Module->OpenMaster(QString(), QString(), 0);
    ASSERT_EQ(Module->cdsMaster->RecordCount(), 1);
    // Added behind the open master. A real fetch would show two rows; the call with -1 is expected
    // to leave the data set open with none.
    Owner->Database.Execute(QStringLiteral("insert into DEMOA (A001) values ('X2')"));
    Module->FetchData(Module->cdsMaster, QString(), -1, QString());
    EXPECT_TRUE(Module->cdsMaster->Active());
    EXPECT_EQ(Module->cdsMaster->RecordCount(), 0);
}

TEST_F(RadicalD, AFailedDataRequestNamesTheDataSet)
{
    try {
        // The unknown column makes the database refuse the request, so the error comes from the
        // fetch itself.
        Module->OpenMaster(QStringLiteral("no_such_column = 1"), QString(), 0);
        FAIL() << "no error";
    } catch (const Exception& error) {
        // Only the start is compared: the owner's class, the data set and the fixed words. What
        // follows comes from the layer below.
        EXPECT_TRUE(error.Message().startsWith(
            QStringLiteral("TTestOwner\r\ncdsMaster DataRequest 發生錯誤\r\n")))
            << qPrintable(error.Message());
    }
}

TEST(RadicalDOrderBy, SplitsAndAppliesTheOrder)
{
    struct Case {
        const char* OrderBy;
        const char* First;
        bool Ascending;
        const char* Index;
    };
    // DESC is found without regard to case and taken out of the index fields: "B DESC,C" gives B,
    // descending, and "B;C". In " b desc " the first field is trimmed, while the index fields keep
    // their blanks.
    const Case cases[] = {
        { "B DESC,C", "B", false, "B;C" },
        { "B,C", "B", true, "B;C" },
        { " b desc ", "b", false, " b " },
        { "B ASC", "B", true, "B ASC" },
    };
    for (const Case& c : cases) {
        const TOrderBy order = SplitOrderBy(QString::fromLatin1(c.OrderBy));
        EXPECT_EQ(order.FirstField, QString::fromLatin1(c.First)) << c.OrderBy;
        EXPECT_EQ(order.Ascending, c.Ascending) << c.OrderBy;
        EXPECT_EQ(order.IndexFields, QString::fromLatin1(c.Index)) << c.OrderBy;
    }
    TClientDataSet data;
    // A client data set's IndexFieldNames sorts upwards only, so a descending order needs an index
    // definition of its own, named after the first field.
    ApplyOrderBy(&data, QStringLiteral("B DESC,C"));
    ASSERT_EQ(data.IndexDefs()->Count(), 1);
    EXPECT_EQ(data.IndexName(), QStringLiteral("B"));
    EXPECT_EQ(data.IndexDefs()->Items(0).Fields, QStringLiteral("B;C"));
    EXPECT_TRUE(data.IndexDefs()->Items(0).Options.testFlag(ixDescending));
    // An ascending order needs no definition and goes into IndexFieldNames.
    ApplyOrderBy(&data, QStringLiteral("B,C"));
    EXPECT_EQ(data.IndexFieldNames(), QStringLiteral("B;C"));
}

TEST_F(RadicalD, KeyConditionSpacingAndMappedNames)
{
    TClientDataSet data;
    data.FieldDefs()->Add(QStringLiteral("K1"), ftString, 10);
    data.FieldDefs()->Add(QStringLiteral("K2"), ftString, 10);
    data.FieldDefs()->Add(QStringLiteral("V"), ftString, 10);
    data.CreateDataSet();
    data.FieldByName(QStringLiteral("K1"))->SetProviderFlags(TProviderFlags(pfInKey | pfInWhere));
    data.FieldByName(QStringLiteral("K2"))->SetProviderFlags(TProviderFlags(pfInKey | pfInWhere));
    data.Append();
    data.FieldByName(QStringLiteral("K1"))->SetAsString(QStringLiteral("a"));
    data.FieldByName(QStringLiteral("K2"))->SetAsString(QStringLiteral("b'"));
    data.Post();
    // The first list names the fields of the data set and the second the names written into the
    // condition, pair by pair. "k2" in small letters must still find K2.
    const QVariant pairs
        = QVariantList { QStringList { QStringLiteral("K1"), QStringLiteral("k2") },
              QStringList { QStringLiteral("T.K1"), QStringLiteral("T.K2") } };
    // The spacing is part of what is checked: four blanks in front and none before "and", which
    // SQL accepts because the quote ends the literal. The value b' becomes 'b''' with its quote
    // doubled.
    EXPECT_EQ(BuildKeyCondition(&data, pairs), QStringLiteral("    T.K1 = 'a'and T.K2 = 'b'''"));
}

TEST_F(RadicalD, ARefusedChangeShowsTheMessageAndBringsBackTheServersRecord)
{
    ASSERT_TRUE(Add(QStringLiteral("K1"), QStringLiteral("kept")));
    ASSERT_TRUE(Add(QStringLiteral("K2"), QStringLiteral("other")));
    // Refuses updates only, so the two adds before it are stored and the change alone fails.
    Owner->Database.Execute(QStringLiteral("create trigger DEMOA_NO_CHANGE before update on DEMOA "
                                           "begin select raise(abort, 'refused'); end"));
    Owner->Mode = 3;
    // Moves back from K2, the record added last, so the test also shows that the refused record is
    // restored in its place and stays current.
    ASSERT_TRUE(Module->cdsMaster->Locate(QStringLiteral("A001"), QStringLiteral("K1")));
    Module->cdsMaster->Edit();
    Field("A002")->SetAsString(QStringLiteral("changed"));
    EXPECT_FALSE(Module->SaveChanges(true));
    EXPECT_EQ(Owner->Messages.count(QStringLiteral("110001002")), 1);
    EXPECT_EQ(Owner->UsageLog.last().section(u'|', 4, 4), QStringLiteral("4B"));
    // The master still holds both records, the refused one as the server keeps it.
    EXPECT_EQ(Module->cdsMaster->RecordCount(), 2);
    // The master must stand on the refused record again, with the server's text and not the typed
    // one.
    EXPECT_EQ(Field("A001")->AsString(), QStringLiteral("K1"));
    EXPECT_EQ(Field("A002")->AsString(), QStringLiteral("kept"));
}

TEST_F(RadicalD, AnAddingSaveWithoutANewRecordKeepsTheCurrentKey)
{
    ASSERT_TRUE(Add(QStringLiteral("K1"), QStringLiteral("server's")));
    Module->AutoNumber = true;
    // Add mode and automatic numbering are both on, which would number a new record. The current
    // one is not new, so its key must stay.
    Owner->Mode = 2;
    // The new record was cancelled: the master browses a record the server holds.
    Module->cdsMaster->Append();
    Module->cdsMaster->Cancel();
    ASSERT_EQ(Field("A001")->AsString(), QStringLiteral("K1"));
    // The result is not tested; what counts is that the table still holds one row with the old
    // key.
    Module->SaveChanges(true);
    const auto rows = Rows(QStringLiteral("select A001 from DEMOA"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("K1"));
}

TEST(RadicalDProxy, AMissingProxyLibraryLeavesNoConnection)
{
    // Uses its own installation instead of the fixture, whose SetUp demands a proxy. The library
    // must be removed before the module is made, because making it sets up the connection.
    TRadicalInstall install;
    ASSERT_TRUE(QFile::remove(install.Folder + QStringLiteral("BIN/libDataProxy.so")));
    auto owner = install.NewOwner();
    TdmDemoA* module = TRadicalInstall::NewModule(owner.get());
    EXPECT_EQ(module->ProxyConnection, nullptr);
    EXPECT_FALSE(module->cdsMaster->Active());
    try {
        // Making the module without a proxy raises nothing; the error comes with the first request
        // and names the data set like any other failed one.
        module->OpenMaster(QString(), QString(), 0);
        FAIL() << "fetched without a proxy";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("cdsMaster DataRequest 發生錯誤")))
            << qPrintable(error.Message());
    }
}

TEST_F(RadicalD, AskKeyValueTakesTheAnswerCutToTheFieldSize)
{
    QString caption;
    QString prompt;
    QString answer = QString(50, u'x');
    // The hook stands in for the input box: it records what was asked and gives the present
    // answer. It refers to this test's local variables, so it must be taken off before they end.
    Application()->SetInputHook([&](const QString& c, const QString& p, QString& value) {
        caption = c;
        prompt = p;
        value = answer;
        return true;
    });
    Field("A001")->SetDisplayLabel(QStringLiteral("單號"));
    Module->cdsMaster->Append();
    EXPECT_TRUE(Module->CheckLastKey());
    EXPECT_EQ(caption, QStringLiteral("複製"));
    EXPECT_EQ(prompt, QStringLiteral("請輸入單號"));
    // The answer has 50 characters and the field holds 40, so the rest is cut off and no error is
    // raised.
    EXPECT_EQ(Field("A001")->AsString(), QString(40, u'x'));
    EXPECT_TRUE(Module->CheckLastKey()) << "a filled key asks nothing";
    // The hook still confirms, but with an empty text, which counts as no key given.
    answer.clear();
    EXPECT_FALSE(Module->AskKeyValue(QStringLiteral("A001")));
    // The application object outlives the test; a hook left on it would refer to variables that
    // are gone.
    Application()->SetInputHook({});
}

TEST_F(RadicalD, TimeAndPercentFieldHandlers)
{
    TField* time = Field("A002");
    TField* percent = Field("A003");
    // The handlers are attached by name, as a form description would do it, so this also needs
    // them to be reachable under these names.
    TypInfo::SetMethodProp(time, QStringLiteral("OnGetText"), TMethod(Module, "TimeFieldGetText"));
    TypInfo::SetMethodProp(time, QStringLiteral("OnSetText"), TMethod(Module, "TimeFieldSetText"));
    TypInfo::SetMethodProp(
        percent, QStringLiteral("OnGetText"), TMethod(Module, "PercentFieldGetText"));
    TypInfo::SetMethodProp(
        percent, QStringLiteral("OnSetText"), TMethod(Module, "PercentFieldSetText"));
    Module->cdsMaster->Append();
    EXPECT_EQ(time->Text(), QString());
    // The colon belongs to the display only: "12:30" is stored as "1230" and shown as "12:30"
    // again.
    time->SetText(QStringLiteral("12:30"));
    EXPECT_EQ(time->AsString(), QStringLiteral("1230"));
    EXPECT_EQ(time->Text(), QStringLiteral("12:30"));
    // The typed percentage is divided by 100 for storing, 12.5 to 0.125, and shown times 100 with
    // two decimals. Text that is no number gives 0.
    percent->SetText(QStringLiteral("12.5%"));
    EXPECT_DOUBLE_EQ(percent->AsFloat(), 0.125);
    EXPECT_EQ(percent->Text(), QStringLiteral("12.50%"));
    percent->SetText(QStringLiteral("abc%"));
    EXPECT_DOUBLE_EQ(percent->AsFloat(), 0.0);
}

TEST(RadicalDTools, CopyRecordKeepsTheEventsOfBothDataSets)
{
    TClientDataSet source;
    TClientDataSet target;
    for (TClientDataSet* data : { &source, &target }) {
        data->FieldDefs()->Add(QStringLiteral("K"), ftString, 10);
        data->FieldDefs()->Add(QStringLiteral("V"), ftString, 10);
        data->CreateDataSet();
    }
    source.AppendRecord({ QStringLiteral("a"), QStringLiteral("1") });
    // The handler serves only as a value to compare: it is read back before the copies and must be
    // the same afterwards.
    TypInfo::SetMethodProp(&source, QStringLiteral("BeforePost"), TMethod(&source, "deleteLater"));
    const TMethod before = TypInfo::GetMethodProp(&source, QStringLiteral("BeforePost"));
    // One row by each function, so the target ends with two.
    EXPECT_TRUE(CopyRecord(&source, &target, true, false));
    EXPECT_TRUE(AppendRecord(&source, &target, true));
    EXPECT_EQ(target.RecordCount(), 2);
    EXPECT_EQ(target.FieldByName(QStringLiteral("V"))->AsString(), QStringLiteral("1"));
    EXPECT_TRUE(TypInfo::GetMethodProp(&source, QStringLiteral("BeforePost")) == before)
        << "events restored";
    // Both must be back to enabled, or controls bound to the data sets would stop showing changes.
    EXPECT_FALSE(source.ControlsDisabled());
    EXPECT_FALSE(target.ControlsDisabled());
}

// Two workstations (two processes, each with its own data module) number and save at the same
// time: the table's unique key refuses the second of two equal numbers, and the refused save
// numbers again after its wait.
TEST(RadicalDContention, TwoWorkstationsAddingAtOnceLoseNothing)
{
    TRadicalInstall install;
    // The workers are separate processes and cannot see this object, so the packet text reaches
    // them through a file.
    const QString packetFile = install.Folder + QStringLiteral("packet.xml");
    {
        QFile file(packetFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(install.Packet.toUtf8());
    }
    const QString worker
        = QCoreApplication::applicationDirPath() + QStringLiteral("/RadicalContentionWorker");
    ASSERT_TRUE(QFile::exists(worker)) << qPrintable(worker);
    const int perWorker = 30;
    QProcess a;
    QProcess b;
    // Both are started before either is waited for; waiting inside this loop would run them one
    // after the other, without contention.
    for (QProcess* p : { &a, &b })
        p->start(worker,
            { install.Folder, packetFile, QString::number(perWorker), QStringLiteral("30") });
    for (QProcess* p : { &a, &b }) {
        // On a timeout the test returns, and the QProcess destructors end workers that still run.
        ASSERT_TRUE(p->waitForFinished(120000));
        const QByteArray errors = p->readAllStandardError();
        EXPECT_EQ(p->exitCode(), 0) << errors.constData();
        ::testing::Test::RecordProperty(
            p == &a ? "worker_a" : "worker_b", errors.trimmed().constData());
        // Each worker must report its 30 records saved with no failure and no message, so refused
        // numbers were settled by retries that the user would not notice.
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).trimmed(),
            QStringLiteral("saved %1 failed 0 messages 0").arg(perWorker));
    }
    THostDatabase db;
    db.Open(install.Folder + QStringLiteral("zam.db"));
    const auto rows = db.Run(QStringLiteral("select A001, A002 from DEMOA")).Rows;
    EXPECT_EQ(rows.size(), 2 * perWorker);
    // Sets drop equal values, so 60 entries from 60 rows mean that no two are alike: in numbers no
    // key was given twice, in texts each record arrived once.
    QSet<QString> numbers;
    QSet<QString> texts;
    for (const QVariantList& row : rows) {
        numbers.insert(row[0].toString());
        texts.insert(row[1].toString());
    }
    EXPECT_EQ(numbers.size(), 2 * perWorker) << "every record its own number";
    EXPECT_EQ(texts.size(), 2 * perWorker) << "no record lost or saved twice";
}
}
