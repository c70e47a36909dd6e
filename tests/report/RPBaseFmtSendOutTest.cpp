// TRPBaseFmt's send-out: recipient lines and lookups, the send-out library (and every way it can
// be missing), the send log's line, and page pictures with their conversion window.
#include "data/urADODataSet.h"
#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/db/fields/TField.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/Big5.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPConvPicF.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One page per row (the detail band fills the page); every printed row records its page for
// the row's KEY, MAIL and FAX.
class TfmtSendOutTest : public TRPBaseFmt {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the constructor callable through the meta-object, which is all that
    // ToptSendOutTest::Configure hands over as the report class.
    Q_INVOKABLE explicit TfmtSendOutTest(TComponent* owner = nullptr)
        : TRPBaseFmt(owner)
    {
    }
    void Initialize() override
    {
        TQRBand* detail = QuickRep1()->CreateBand(QuickRpt::rbDetail);
        detail->setObjectName(QStringLiteral("DetailBand1"));
        detail->Size()->SetHeightValue(2500);
        // The handler is named as text, so a rename of DetailAfterPrint that misses this string
        // still compiles, but no recipient would be recorded.
        detail->setProperty("AfterPrint", QVariant::fromValue(TMethod(this, "DetailAfterPrint")));
        // The kinds are bits: 1 is e-mail and 2 is fax, so 3 offers both.
        SendOutKinds = 3;
    }
    // The conditions argument is ignored, which is why the tests can call Run with an empty
    // string.
    bool SetConditions(const QVariant&) override
    {
        SelectPart = QStringLiteral(" select KEY, MAIL, FAX");
        FromPart = QStringLiteral(" from CONTACTS");
        return true;
    }
    Q_INVOKABLE void DetailAfterPrint(TObject*, bool printed)
    {
        if (!printed || !Record)
            return;
        TurADODataSet* d = urADODataSet1();
        AddRecipientPage(QuickRep1()->PageNumber(),
            d->FieldByName(QStringLiteral("KEY"))->AsString(),
            d->FieldByName(QStringLiteral("MAIL"))->AsString(),
            d->FieldByName(QStringLiteral("FAX"))->AsString());
    }
    // Turned off to get pages without recipient lines. It has to be set before the pages are
    // generated, because the handler reads it row by row.
    bool Record = true;
};

// The least option form that can own the report: it names the report class and leaves everything
// else to TRPBaseOpt.
class ToptSendOutTest : public TRPBaseOpt {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ToptSendOutTest(TComponent* owner = nullptr)
        : TRPBaseOpt(owner)
    {
    }
    void Configure() override { SetReportClass(&TfmtSendOutTest::staticMetaObject); }
};

QString ContactRows(const QList<QStringList>& rows)
{
    return AdoRowset(
        { QStringLiteral("KEY"), QStringLiteral("MAIL"), QStringLiteral("FAX") }, rows);
}

// Three rows make three pages, and the first two must merge into one recipient. C001 has no mail
// address, so a fax goes to two recipients with three pages in all, but an e-mail only to C002
// with one page.
const QList<QStringList> kContacts {
    { QStringLiteral("C001"), QString(), QStringLiteral("02-2345-6789") },
    { QStringLiteral("C001"), QString(), QStringLiteral("02-2345-6789") },
    { QStringLiteral("C002"), QStringLiteral("lin@example.com"), QStringLiteral("(02)8765-4321") }
};

// The built libraries live in the build tree's lib folder.
QString BuiltLibrary(const QString& name)
{
    return TestPaths::BinaryDir() + QStringLiteral("/lib/lib") + name + ".so";
}

// Each test gets its own temporary installation folder, a host that answers SQL from a table, and
// an initialised option form. The host owns the option form, which in turn owns the report.
class RPBaseFmtSendOutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        TClassRegistry::Register<TfmtSendOutTest>();
        TClassRegistry::Register<ToptSendOutTest>();
    }
    void SetUp() override
    {
        // The closing slash matters, because the tests make their paths by appending to Root
        // directly.
        Root = Dir.path() + u'/';
        QDir(Root).mkpath(QStringLiteral("BIN"));
        QDir(Root).mkpath(QStringLiteral("LOG"));
        QDir(Root).mkpath(QStringLiteral("temp"));
        Host = new TFakeHost;
        Host->SqlAnswers.append({ QStringLiteral("from CONTACTS"), ContactRows(kContacts) });
        Opt = TClassRegistry::Create<ToptSendOutTest>(Host);
        // One arg call fills every %1 with Root. The user A001, the company 01 and the program
        // RPTEST come back as columns of the send log. The packet has to be in place before
        // InitForm takes its values over.
        Opt->SetMetaphor(QStringLiteral("<ZAM><ConnectInfo/><UsrInfo ID=\"A001\" "
                                        "Name=\"陳\"/><CompanyInfo ID=\"01\" Name=\"示範公司\"/>"
                                        "<PathInfo Install=\"%1\" Temp=\"%1temp\" "
                                        "RprFormat=\"%1RPTFORMAT/\" Custom=\"%1modify/\"/>"
                                        "<AppInfo Caption=\"活動通知\" AppPower=\"TTTTTTTTTT\" "
                                        "Name=\"RPTEST\"/><Recive/><CommonInfo/></ZAM>")
                             .arg(Root));
        Opt->InitForm();
    }
    void TearDown() override
    {
        // Owned objects go before their owners. A QPointer is null when a test has already deleted
        // its object, and deleting null does nothing.
        delete Report.data();
        delete Opt.data();
        delete Host;
    }
    // Runs the query only; the pages come later, from GeneratePages or from an operation that
    // needs them all. A failed run is noted with EXPECT, because ASSERT can't be used in a
    // function that returns a value.
    TfmtSendOutTest* RunReport()
    {
        Report = TClassRegistry::Create<TfmtSendOutTest>(Opt);
        EXPECT_TRUE(Report->Run(QString()));
        return Report.data();
    }
    // The installed name is separate from the built one, so another library can be put where the
    // report looks for SendWire. QFile::copy refuses an existing target.
    void InstallLibrary(const QString& built, const QString& as)
    {
        ASSERT_TRUE(QFile::exists(built)) << built.toStdString();
        ASSERT_TRUE(QFile::copy(built, Root + QStringLiteral("BIN/") + as));
    }
    void InstallSendWire()
    {
        InstallLibrary(BuiltLibrary(QStringLiteral("SendWire")), QStringLiteral("libSendWire.so"));
        QFile ini(Root + QStringLiteral("BIN/SendWire.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The outbox folder is only named here, not made. Its presence after a test shows that a
        // send-out wrote something.
        ini.write("[Outbox]\nFolder=" + (Root + QStringLiteral("FAX/outbox/")).toUtf8() + "\n");
    }
    // A missing log and an empty one both give an empty array. The bytes stay undecoded so that
    // line ends can be counted exactly.
    QByteArray LogBytes() const
    {
        QFile log(Root + QStringLiteral("LOG/Sendout.Log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
    QStringList ShownTexts() const { return Messages.Texts(); }

    QTemporaryDir Dir;
    QString Root;
    TFakeHost* Host = nullptr;
    QPointer<ToptSendOutTest> Opt;
    QPointer<TfmtSendOutTest> Report;
    TMessageRecorder Messages;
};

}

TEST_F(RPBaseFmtSendOutTest, PagesOfTheSameKeyMakeOneRecipientLine)
{
    TfmtSendOutTest* report = RunReport();
    ASSERT_TRUE(report->GeneratePages());
    EXPECT_EQ(report->QuickRep1()->QRPrinter()->PageCount(), 3);
    // A line reads key=mail|fax|pages. Rows 1 and 2 both carry C001, so page 2 joins the existing
    // line as "1,2", and C002 starts a second line with page 3.
    EXPECT_EQ(report->Recipients->Text(),
        QStringLiteral("C001=|02-2345-6789|1,2\r\nC002=lin@example.com|(02)8765-4321|3\r\n"));
    // A second generation starts the lines afresh.
    ASSERT_TRUE(report->GeneratePages());
    EXPECT_EQ(report->Recipients->Count(), 2);
}

TEST_F(RPBaseFmtSendOutTest, WithoutLookupsAnEmptyKeyIsRecordedToo)
{
    // No query is needed, since AddRecipientPage takes all its values as arguments. The second
    // call finds the line with the empty key and adds page 4 to it.
    Report = TClassRegistry::Create<TfmtSendOutTest>(Opt);
    Report->AddRecipientPage(1, QString(), QString(), QStringLiteral("0223"));
    Report->AddRecipientPage(4, QString(), QString(), QStringLiteral("0223"));
    EXPECT_EQ(Report->Recipients->Text(), QStringLiteral("=|0223|1,4\r\n"));
}

TEST_F(RPBaseFmtSendOutTest, ALookupSuppliesFaxAndMailOfTheCurrentRecord)
{
    Host->SqlAnswers.prepend({ QStringLiteral("from CRMDIR"),
        AdoRowset({ QStringLiteral("fKey"), QStringLiteral("Fax"), QStringLiteral("eMail") },
            { { QStringLiteral("C001"), QStringLiteral("07-1234567"),
                QStringLiteral("wang@example.com") } }) });
    Report = TClassRegistry::Create<TfmtSendOutTest>(Opt);
    // The five names are the directory table, its key, fax and mail columns, and the report field
    // whose value is looked up. They have to be added before the pages are generated.
    Report->RecipientLookups.append({ QStringLiteral("CRMDIR"), QStringLiteral("CNO"),
        QStringLiteral("CFAX"), QStringLiteral("CMAIL"), QStringLiteral("KEY") });
    // A definition that is not plain names never reaches the statement.
    Report->RecipientLookups.append({ QStringLiteral("X;drop"), QStringLiteral("A"),
        QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("KEY") });
    ASSERT_TRUE(Report->Run(QString()));
    ASSERT_TRUE(Report->GeneratePages());
    // C001 is found; C002 is not, but its row has fax and e-mail of its own.
    EXPECT_EQ(Report->Recipients->Text(),
        QStringLiteral(
            "C001=wang@example.com|07-1234567|1,2\r\nC002=lin@example.com|(02)8765-4321|3\r\n"));
    int lookups = 0;
    // Three rows are printed but one statement is expected: the whole table is fetched without a
    // where clause and serves each key.
    for (const QString& sql : Host->Statements())
        if (sql.contains(QStringLiteral("CRMDIR"))) {
            ++lookups;
            EXPECT_EQ(
                sql, QStringLiteral("select CNO as fKey, CFAX as Fax, CMAIL as eMail from CRMDIR"));
        }
    EXPECT_EQ(lookups, 1);
}

TEST_F(RPBaseFmtSendOutTest, ALookupThatFindsNothingDropsARowMissingItsFax)
{
    Host->SqlAnswers.prepend({ QStringLiteral("from CRMDIR"),
        AdoRowset(
            { QStringLiteral("fKey"), QStringLiteral("Fax"), QStringLiteral("eMail") }, {}) });
    // Prepended so that it comes before SetUp's answer for the same text; appended, it would stand
    // behind the three contacts.
    Host->SqlAnswers.prepend({ QStringLiteral("from CONTACTS"),
        ContactRows({ { QStringLiteral("C009"), QStringLiteral("x@example.com"), QString() } }) });
    Report = TClassRegistry::Create<TfmtSendOutTest>(Opt);
    Report->RecipientLookups.append({ QStringLiteral("CRMDIR"), QStringLiteral("CNO"),
        QStringLiteral("CFAX"), QStringLiteral("CMAIL"), QStringLiteral("KEY") });
    ASSERT_TRUE(Report->Run(QString()));
    ASSERT_TRUE(Report->GeneratePages());
    // C009 has an e-mail address but no fax number, and the lookup adds nothing. With a lookup
    // defined, such a row makes no line at all.
    EXPECT_EQ(Report->Recipients->Count(), 0);
}

TEST_F(RPBaseFmtSendOutTest, NoRecipientsSendsNothing)
{
    InstallSendWire();
    TfmtSendOutTest* report = RunReport();
    // Set before SendOut, which generates the pages and so calls the row handler.
    report->Record = false;
    EXPECT_FALSE(report->SendOut(2));
    EXPECT_FALSE(report->SendOut(0));
    EXPECT_FALSE(report->SendOut(3));
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join(u'|').toStdString();
    EXPECT_TRUE(LogBytes().isEmpty());
    EXPECT_FALSE(QDir(Root + QStringLiteral("FAX/outbox")).exists());
}

TEST_F(RPBaseFmtSendOutTest, ASendOutLibraryThatCannotServeFailsWithItsMessage)
{
    // The cases fail at successive points: no file, a file that can't be loaded, a library without
    // the entry function, and one without the interface. The user must see the same message for
    // all four.
    const struct {
        const char* name;
        QString builtLibrary; // empty: no file; "garbage": a file that is no library
    } cases[] = {
        { "missing", QString() },
        { "not a library", QStringLiteral("garbage") },
        { "no GetSendOutComp", BuiltLibrary(QStringLiteral("LVBmpToFile")) },
        { "no send-out interface", BuiltLibrary(QStringLiteral("SendWireWithoutInterface")) },
    };
    for (const auto& c : cases) {
        // Removes what the case before installed; QFile::copy would fail on it, and a leftover
        // file would spoil a case that has none.
        QFile::remove(Root + QStringLiteral("BIN/libSendWire.so"));
        if (c.builtLibrary == QLatin1String("garbage")) {
            QFile f(Root + QStringLiteral("BIN/libSendWire.so"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not an ELF file");
        } else if (!c.builtLibrary.isEmpty()) {
            InstallLibrary(c.builtLibrary, QStringLiteral("libSendWire.so"));
        }
        Messages.Shown.clear();
        TfmtSendOutTest* report = RunReport();
        EXPECT_FALSE(report->SendOut(2)) << c.name;
        ASSERT_EQ(Messages.Shown.size(), 1) << c.name;
        EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("Load DLL Error SendWire.dll")) << c.name;
        EXPECT_EQ(Messages.Shown[0].Caption, QStringLiteral("Error")) << c.name;
        EXPECT_TRUE(Messages.Shown[0].Flags & MB::ICONERROR) << c.name;
        EXPECT_TRUE(LogBytes().isEmpty()) << c.name;
        delete Report.data();
    }
}

TEST_F(RPBaseFmtSendOutTest, AFaxSendOutWritesTheDocumentsAndOneLogLine)
{
    InstallSendWire();
    TfmtSendOutTest* report = RunReport();
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_TRUE(report->SendOut(2));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QStringList jobs
        = QDir(Root + QStringLiteral("FAX/outbox")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(jobs.size(), 1);
    const QString job = Root + QStringLiteral("FAX/outbox/") + jobs[0] + u'/';
    EXPECT_TRUE(QFile::exists(job + QStringLiteral("fax0001.tif")));
    EXPECT_TRUE(QFile::exists(job + QStringLiteral("fax0002.tif")));

    const QByteArray bytes = LogBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Equal counts of CR LF and of LF prove that there is one line and no lone LF inside it.
    EXPECT_EQ(bytes.count("\r\n"), 1);
    EXPECT_EQ(bytes.count('\n'), 1);
    // The line end is cut off so that it does not stick to the last column. The columns are time,
    // user, company, program and text.
    const QStringList columns = Big5::Decode(bytes.chopped(2)).split(u'\t');
    ASSERT_EQ(columns.size(), 5) << Big5::Decode(bytes).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}$"))
                    .match(columns[0])
                    .hasMatch());
    const QDateTime written
        = QDateTime::fromString(columns[0], QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    // The lower bound loses its milliseconds because the logged time has none: 10:00:04.700 is
    // compared as 10:00:04.000.
    EXPECT_TRUE(written >= before.addMSecs(-before.time().msec()) && written <= after)
        << columns[0].toStdString();
    EXPECT_EQ(columns[1], QStringLiteral("A001"));
    EXPECT_EQ(columns[2], QStringLiteral("01"));
    EXPECT_EQ(columns[3], QStringLiteral("RPTEST"));
    EXPECT_TRUE(columns[4].startsWith(QStringLiteral("傳真 2 位收件人共 3 頁")))
        << columns[4].toStdString();
    EXPECT_TRUE(ShownTexts().isEmpty());

    // The log is appended to, never rewritten.
    ASSERT_TRUE(report->SendOut(1));
    const QByteArray twice = LogBytes();
    EXPECT_TRUE(twice.startsWith(bytes));
    EXPECT_EQ(twice.count("\r\n"), 2);
    EXPECT_TRUE(Big5::Decode(twice.mid(bytes.size()))
                    .contains(QStringLiteral("電子郵件 1 位收件人共 1 頁")));
}

TEST_F(RPBaseFmtSendOutTest, ALogFolderThatCannotBeWrittenSendsTheLogToTheUsersCopy)
{
    InstallSendWire();
    QTemporaryDir store;
    // Declared after store and so destroyed first: the setting ends before the folder it points to
    // is deleted.
    ScopedEnv env("XDG_DATA_HOME", store.path().toUtf8());
    QDir(store.path()).mkpath(QStringLiteral("VirtualStore"));
    // A file stands where the log folder must be: no user, root included, writes the log there.
    ASSERT_TRUE(QDir(Root + QStringLiteral("LOG")).removeRecursively());
    {
        QFile blocker(Root + QStringLiteral("LOG"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    TfmtSendOutTest* report = RunReport();
    ASSERT_TRUE(report->SendOut(2));
    EXPECT_TRUE(QFileInfo(Root + QStringLiteral("LOG")).isFile());
    EXPECT_TRUE(LogBytes().isEmpty());
    QFile copy(
        store.path() + QStringLiteral("/VirtualStore") + Root + QStringLiteral("LOG/Sendout.Log"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll().count("\r\n"), 1);
}

TEST_F(RPBaseFmtSendOutTest, PagesBecomePictureFilesOfThePaperSizeAtThePictureDpi)
{
    InstallLibrary(
        BuiltLibrary(QStringLiteral("LVBmpToFile")), QStringLiteral("libLVBmpToFile.so"));
    TfmtSendOutTest* report = RunReport();
    report->PictureDpi = 0; // below 1: 96
    const struct {
        int format;
        const char* extension;
    } formats[] = { { 0, "bmp" }, { 1, "jpg" }, { 2, "gif" } };
    for (const auto& f : formats) {
        Messages.Shown.clear();
        const QString base = Root + QStringLiteral("pic%1_").arg(f.format);
        ASSERT_TRUE(report->ConvertPagesToPictures(base, f.format)) << f.extension;
        EXPECT_EQ(report->PictureDpi, 96);
        for (int page = 1; page <= 3; ++page) {
            const QImage image(base + QString::number(page) + u'.' + QLatin1String(f.extension));
            // A4 is 210 by 297 mm: 210 / 25.4 * 96 is 793.7 and 297 / 25.4 * 96 is 1122.5, rounded
            // to 794 and 1123. A missing file gives an image of size 0 by 0 and fails here too.
            EXPECT_EQ(image.size(), QSize(794, 1123)) << f.extension << " page " << page;
        }
        EXPECT_FALSE(QFile::exists(base + QStringLiteral("4.") + QLatin1String(f.extension)));
        EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("轉圖檔成功! 共有3個圖檔") });
        EXPECT_EQ(Messages.Shown[0].Caption, report->Caption());
    }
    // Another resolution: A4 at 200 dpi.
    report->PictureDpi = 200;
    // PageToPicture adds only the extension to the name, not the page number. At 200 dpi, 210 mm
    // is 1653.5 and 297 mm is 2338.6 pixels.
    ASSERT_TRUE(report->PageToPicture(Root + QStringLiteral("fine"), 0, 2));
    EXPECT_EQ(QImage(Root + QStringLiteral("fine.bmp")).size(), QSize(1654, 2339));
    EXPECT_FALSE(report->PageToPicture(Root + QStringLiteral("none"), 0, 4));
    EXPECT_FALSE(report->PageToPicture(Root + QStringLiteral("none"), 0, 0));
    EXPECT_TRUE(report->Enabled());
}

TEST_F(RPBaseFmtSendOutTest, CancellingAfterThePageInHandStopsWithTheFailureMessage)
{
    TfmtSendOutTest* report = RunReport();
    Host->SqlAnswers.clear();
    // The cancel button is pressed while the second page is shown as being converted.
    QTimer clicker;
    // The window exists only during the conversion, so the pointer is read afresh at each tick.
    // The timer fires only if the conversion processes events between pages.
    QObject::connect(&clicker, &QTimer::timeout, [report] {
        auto* window = qobject_cast<TfrmConvPic*>(report->ConvertWindow.data());
        if (window && window->lblState()->Caption() == QStringLiteral("2/3"))
            window->btnCancel()->Click();
    });
    clicker.start(0);
    const QString base = Root + QStringLiteral("cancel");
    EXPECT_FALSE(report->ConvertPagesToPictures(base, 0));
    // Page 2 was in hand when the button was pressed and is still written; page 3 is not. No
    // picture library is installed in this test, so BMP files are made without it.
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("1.bmp")));
    EXPECT_TRUE(QFile::exists(base + QStringLiteral("2.bmp")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral("3.bmp")));
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("轉圖檔失敗!") });
    EXPECT_TRUE(report->ConvertWindow.isNull());
    EXPECT_TRUE(report->Enabled());
}

TEST_F(RPBaseFmtSendOutTest, APictureLibraryThatIsMissingEndsTheConversionAsAFailure)
{
    TfmtSendOutTest* report = RunReport();
    EXPECT_FALSE(report->ConvertPagesToPictures(Root + QStringLiteral("p"), 1));
    EXPECT_EQ(ShownTexts(),
        (QStringList {
            QStringLiteral("Can't found DLL file ") + Root + QStringLiteral("BIN/LVBmpToFile.dll"),
            QStringLiteral("轉圖檔失敗!") }));
    EXPECT_EQ(Messages.Shown[0].Caption, QStringLiteral("Error"));
}

TEST_F(RPBaseFmtSendOutTest, ANameOverTwoHundredFiftyCharactersFailsWithoutAMessage)
{
    InstallLibrary(
        BuiltLibrary(QStringLiteral("LVBmpToFile")), QStringLiteral("libLVBmpToFile.so"));
    TfmtSendOutTest* report = RunReport();
    ASSERT_TRUE(report->GeneratePages());
    // Up to 250 characters the library is asked; one more fails before it.
    const QString folder = Root + QStringLiteral("n/");
    QDir(folder).mkpath(QStringLiteral("."));
    // The limit counts folder and name but not the extension. With a folder of 30 characters, 220
    // letters fill it to 250, and the extra letter makes 251.
    const QString fits = folder + QString(250 - folder.size(), u'a');
    EXPECT_TRUE(report->PageToPicture(fits, 2, 1));
    EXPECT_TRUE(QFile::exists(fits + QStringLiteral(".gif")));
    EXPECT_FALSE(report->PageToPicture(fits + u'b', 2, 1));
    EXPECT_FALSE(QFile::exists(fits + QStringLiteral("b.gif")));
    EXPECT_TRUE(ShownTexts().isEmpty());
}

TEST_F(RPBaseFmtSendOutTest, TwoSendersAppendTheirLinesToOneLogWithoutLosingAny)
{
    // Two workstations' report forms with the log open at the same time.
    QPointer<TfmtSendOutTest> first = TClassRegistry::Create<TfmtSendOutTest>(Opt);
    QPointer<TfmtSendOutTest> second = TClassRegistry::Create<TfmtSendOutTest>(Opt);
    {
        QFile log(Root + QStringLiteral("LOG/Sendout.Log"));
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write(Big5::Encode(QStringLiteral("2026/12/01 08:00:00\tA000\t01\tOLD\t舊的一行\r\n")));
    }
    // Both logs are open before either writes. A sender that kept its position from the opening
    // would overwrite the other's lines, so each write has to go to the current end.
    first->OpenSendLog();
    second->OpenSendLog();
    for (int i = 0; i < 3; ++i) {
        first->WriteSendLog(QStringLiteral("甲 %1").arg(i));
        second->WriteSendLog(QStringLiteral("乙 %1\r\n換行\t與定位").arg(i));
    }
    first->CloseSendLog();
    second->CloseSendLog();
    const QStringList lines
        = Big5::Decode(LogBytes()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << Big5::Decode(LogBytes()).toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("舊的一行")));
    for (int i = 0; i < 3; ++i) {
        // The writes alternate after the old line: for i = 1 the first sender's text is in
        // lines[3] and the second's in lines[4].
        EXPECT_EQ(lines[1 + 2 * i].split(u'\t').value(4), QStringLiteral("甲 %1").arg(i));
        // A text's own breaks and tabs never split the line or its columns.
        const QStringList columns = lines[2 + 2 * i].split(u'\t');
        ASSERT_EQ(columns.size(), 5);
        // Each of CR, LF and tab becomes one space, so the line break leaves two spaces and the
        // tab one.
        EXPECT_EQ(columns[4], QStringLiteral("乙 %1  換行 與定位").arg(i));
    }
    delete first.data();
    delete second.data();
}

#include "RPBaseFmtSendOutTest.moc"
