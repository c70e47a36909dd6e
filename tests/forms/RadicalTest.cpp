// TfrmRadical: the packet, showing in every style, messages by ID, lookups, the usage log, keys,
// colours, field settings and help media, against a host main window that records requests.
#include "forms/Radical.h"

#include "forms/FormsModule.h"
#include "forms/urDBGrid.h"
#include "forms/urEdit.h"
#include "platform/controls/stdctrls/TComboBox.h"

#include "data/urADODataSet.h"
#include "host/LibColor.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TField.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/TRegistry.h"
#include "tests/forms/FakeHost.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A window of the suite: its class name gives the program code TESTWINDOW.
class TfrmTestWindow : public TfrmRadical {
    Q_OBJECT
public:
    // Tests TfrmRadical through small descendants that count calls of their hooks, while a fake
    // host records the SQL, messages and windows asked for. Most tests start with MakeWindow,
    // which creates a window owned by the host, forgets the requests made during creation and then
    // hands over a packet, so later checks see what the test itself caused. Query answers are
    // picked by SQL fragment, the first entry being the one for the usage log. Registry folders,
    // application tag, colour scheme and date separator are shared by the whole process, so
    // whatever a test changes there has to be put back.
    Q_INVOKABLE explicit TfrmTestWindow(TComponent* owner = nullptr)
        : TfrmRadical(owner)
    {
    }
    // Records the key and the control that was active, and leaves the key itself unchanged.
    void KeyF2(Word& key, TWinControl* active) override
    {
        F2Keys << key;
        F2Controls << active;
    }
    void KeyF3(Word&, TWinControl*) override { ++F3Count; }
    void KeyF12(Word&, TWinControl*) override { ++F12Count; }
    // The style is set after the base form's work, as a descendant would do it; the default of -1
    // leaves the requested style alone.
    bool InitForm() override
    {
        ++InitCount;
        const bool ok = TfrmRadical::InitForm();
        if (NextShowStyle >= 0)
            SetShowStyleValue(NextShowStyle);
        return ok;
    }
    // Null unless a test supplies a module, so most tests run without one.
    TComponent* GetDataModule() override { return DataModule; }
    QList<Word> F2Keys;
    QList<TWinControl*> F2Controls;
    TComponent* DataModule = nullptr;
    int F3Count = 0, F12Count = 0, InitCount = 0;
    int NextShowStyle = -1;
};

// A window whose class name has CRM at characters 5 to 7.
class TfrmCRMWindow : public TfrmRadical {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TfrmCRMWindow(TComponent* owner = nullptr)
        : TfrmRadical(owner)
    {
    }
};

// A window with a description of its own, read after the base form's.
class TfrmColourWindow : public TfrmRadical {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TfrmColourWindow(TComponent* owner = nullptr)
        : TfrmRadical(owner)
    {
    }
};

// A data control as far as the field settings look at one.
class TFieldProbe : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField MEMBER FDataField)
    Q_PROPERTY(TDataSource* DataSource MEMBER FDataSource)
    Q_PROPERTY(QString Caption MEMBER FCaption)
public:
    Q_INVOKABLE explicit TFieldProbe(TComponent* owner = nullptr)
        : TWinControl(owner)
    {
    }
    QString FDataField;
    TDataSource* FDataSource = nullptr;
    QString FCaption;
};

// A control with the hot key property of the button edits.
class THotkeyProbe : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int Hotkey MEMBER FHotkey)
public:
    Q_INVOKABLE explicit THotkeyProbe(TComponent* owner = nullptr)
        : TWinControl(owner)
    {
        // The hot key test expects this control to become the active one.
        SetTabStop(true);
    }
    // Different from F2, the key that a control without this property gets, so the test can tell
    // whether the property was read.
    int FHotkey = VK::F3;
};

// Install and System both get the same folder. Both values are filled in one arg call, so a
// percent sign in the folder name is not taken for a placeholder. With an empty appInfo the packet
// has no AppInfo element.
QString Packet(const QString& appInfo, const QString& install = QString())
{
    return QStringLiteral(
        "<ZAM><ConnectInfo/><UsrInfo ID=\"A001\" Name=\"Chen\"/><CompanyInfo ID=\"01\"/>"
        "<PathInfo Install=\"%1\" System=\"%1\"/>%2<CommonInfo CAA003=\"/\"/></ZAM>")
        .arg(install, appInfo);
}

// The rights are a string of T and F, ten characters long when it is complete.
QString AppInfo(const QString& power, const QString& caption = QStringLiteral("Test window"))
{
    return QStringLiteral(
        "<AppInfo Caption=\"%1\" AppPower=\"%2\" Name=\"testapp\" HelpContext=\"12\"/>")
        .arg(caption, power);
}

// A fragment of the query that looks for the usage log's database objects; it serves as the key of
// its answer.
const QString kSysObjects = QStringLiteral("sysobjects WHERE (name = 'SaveToZAMBUE'");
// With 0 nothing is found, with 1 only the table, and with 2 the table and the stored procedure.
QString UsageObjects(int rows)
{
    QList<QStringList> list;
    if (rows > 0)
        list << QStringList { QStringLiteral("ZAMBUE") };
    if (rows > 1)
        list << QStringList { QStringLiteral("SaveToZAMBUE") };
    return AdoRowset({ QStringLiteral("name") }, list);
}

// Lists the event codes of the usage entries in the order written and skips other statements.
QStringList UsageEvents(const TFakeHost& host)
{
    QStringList events;
    for (const QString& sql : host.Statements())
        if (sql.startsWith(QLatin1String("EXEC dbo.SaveToZAMBUE"))) {
            const int at = int(sql.indexOf(QStringLiteral("@BUE006 = '")));
            // The marker is 11 characters long, so "@BUE006 = '2A'" gives the two characters 2A.
            events << sql.mid(at + 11, 2);
        }
    return events;
}

class RadicalTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The variables are set before any window is created, so registry reads and writes go to
        // temporary folders instead of the user's own settings.
        Registry = new QTemporaryDir;
        qputenv("ZAM_REGISTRY_USER_DIR",
            QDir(Registry->path()).filePath(QStringLiteral("user")).toUtf8());
        qputenv("ZAM_REGISTRY_SYSTEM_DIR",
            QDir(Registry->path()).filePath(QStringLiteral("system")).toUtf8());
        TClassRegistry::Register<TfrmRadical>();
        TClassRegistry::Register<TfrmTestWindow>();
        TClassRegistry::Register<TfrmCRMWindow>();
        TClassRegistry::Register<TfrmColourWindow>();
        RegisterFormsModule();
    }
    static void TearDownTestSuite()
    {
        // Held by a static pointer, so the folders must be removed here explicitly.
        delete Registry;
        Registry = nullptr;
    }
    void SetUp() override
    {
        Host = new TFakeHost;
        // Must stay the first entry: tests replace this answer through SqlAnswers.first() and
        // address later ones by index.
        Host->SqlAnswers << qMakePair(kSysObjects, UsageObjects(2));
        Host->Messages.insert(QStringLiteral("120001002"), QStringLiteral("簽核代號[%s]不存在！"));
        Host->Versions.insert(QStringLiteral("testapp"), QStringLiteral("TESTAPP 1.0"));
        // The choice of the help file depends on this tag, so each test starts from 0.
        Application()->SetTag(0);
    }
    void TearDown() override
    {
        // A window that freed itself has cleared the QPointer. One that is still alive goes before
        // the host, its owner.
        if (Window)
            Window->Free();
        delete Host;
        // The colours are shared by all windows, so a scheme read in one test would otherwise show
        // up in the next.
        ResetColorScheme();
    }
    TfrmTestWindow* MakeWindow(
        const QString& packet = Packet(AppInfo(QStringLiteral("TTTTTTTTTT"))))
    {
        Window = TClassRegistry::Create<TfrmTestWindow>(Host);
        // Made in a test program, the window ran its stand-alone initialisation already.
        Window->InitCount = 0;
        // Creation already wrote a usage entry of its own, which the tests must not count.
        Host->Requests.clear();
        Window->SetMetaphor(packet);
        return Window;
    }

    static QTemporaryDir* Registry;
    TFakeHost* Host = nullptr;
    TMessageRecorder Messages;
    QPointer<TfrmTestWindow> Window;
};

QTemporaryDir* RadicalTest::Registry = nullptr;

}

TEST_F(RadicalTest, CreationReadsTheDescriptionAndFillsAStandalonePacket)
{
    // Created without MakeWindow, because what happens during creation is the subject here.
    auto* form = TClassRegistry::Create<TfrmRadical>(Host);
    EXPECT_EQ(form->Width(), 607);
    EXPECT_EQ(form->Height(), 457);
    EXPECT_EQ(form->Font()->Name(), QStringLiteral("細明體"));
    EXPECT_EQ(form->Font()->Charset(), CHINESEBIG5_CHARSET);
    EXPECT_EQ(form->Font()->Height(), -12);
    EXPECT_TRUE(form->KeyPreview());
    EXPECT_TRUE(form->CloseFree());
    EXPECT_EQ(form->EditMode(), 3);
    EXPECT_FALSE(form->FonLvShowIt.IsEmpty());
    EXPECT_EQ(form->FonLvShowIt.MethodName(), QByteArray("DoShowIt"));
    EXPECT_EQ(form->FgetExcep.MethodName(), QByteArray("GetExceptionText"));
    // A test program is no plug-in library: the form fills its own packet.
    EXPECT_EQ(form->Decoder()->ReadValue(psUsrInfo, QStringLiteral("ID")), QStringLiteral("LV"));
    EXPECT_EQ(form->Decoder()->ReadValue(psAppInfo, QStringLiteral("AppPower")),
        QStringLiteral("TTTTTTTTTT"));
    // Ten rights set the bits 0 to 9, which is 0x3FF.
    EXPECT_EQ(form->AppPowers().Bits(), 0x3FF);
    EXPECT_FALSE(form->Decoder()->ReadValue(psPathInfo, QStringLiteral("Install")).isEmpty());
    // Creation alone writes one usage entry, with event 2A.
    EXPECT_EQ(UsageEvents(*Host), QStringList { QStringLiteral("2A") });
    form->Free();
}

TEST_F(RadicalTest, PacketSetsCaptionAndRights)
{
    MakeWindow(Packet(AppInfo(QStringLiteral("FFFFFTFFFF"), QStringLiteral("整批傳真"))));
    EXPECT_EQ(Window->Caption(), QStringLiteral("整批傳真"));
    // The one T is the sixth character and sets bit 6, 0x40; the caption comes from the packet as
    // well.
    EXPECT_EQ(Window->AppPowers().Bits(), 0x40);
    EXPECT_EQ(Window->Metaphor().left(5), QStringLiteral("<ZAM>"));
    EXPECT_EQ(Window->GetProgramID(), QStringLiteral("testapp"));

    // A packet without AppInfo: no caption, and only element 9 (the string is short).
    Window->SetMetaphor(Packet(QString()));
    EXPECT_EQ(Window->Caption(), QString());
    // Bit 9 alone is 1 << 9 = 0x200.
    EXPECT_EQ(Window->AppPowers().Bits(), 0x200);
}

TEST_F(RadicalTest, MessageByIdFormatsTheHostsTextOrNamesTheMissingId)
{
    MakeWindow();
    // The recorder gives this answer to the boxes that follow, and MessageByID must pass it on.
    Messages.Answer = IDYES;
    // The %s of the host's text is replaced by the argument, and the caption is the window's
    // because none is given.
    EXPECT_EQ(Window->MessageByID(QStringLiteral("120001002"), { QStringLiteral("S01") },
                  MB::YESNO | MB::ICONWARNING),
        IDYES);
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("簽核代號[S01]不存在！"));
    EXPECT_EQ(Messages.Shown[0].Caption, QStringLiteral("Test window"));
    EXPECT_EQ(Messages.Shown[0].Flags, MB::YESNO | MB::ICONWARNING);
    // The ID is the whole packet of a request of kind 9.
    EXPECT_EQ(Host->Requests.last(), qMakePair(9, QStringLiteral("120001002")));

    // The host has no text for this ID, so the box names the ID and drops the argument. A caption
    // given by the caller replaces the window's.
    Window->MessageByID(QStringLiteral("999000111"), { QStringLiteral("ignored") }, 0,
        QStringLiteral("Own caption"));
    EXPECT_EQ(Messages.Shown[1].Text, QStringLiteral("Message ID[999000111] not define"));
    EXPECT_EQ(Messages.Shown[1].Caption, QStringLiteral("Own caption"));
}

TEST_F(RadicalTest, OpenLookupChoosesTheHostWindow)
{
    // A name after the dash chooses the window directly: "ZAMDFA-UWspecial" opens UWspecial for
    // table ZAMDFA. Otherwise the table decides, and for some tables also the form or the program:
    // ZAMDGA opens UWSUPPLY-RVX for rvx001 but UWsupply for testapp.
    const struct {
        const char* Table;
        const char* AppName;
        bool CrmForm;
        const char* Window;
        const char* TableName;
    } cases[] = {
        { "ZAMDFA-UWspecial", "testapp", false, "UWspecial", "ZAMDFA" },
        { "ZAMDEA", "testapp", false, "UWgoods", "ZAMDEA" },
        { "ZAMDFA", "testapp", false, "UWcust", "ZAMDFA" },
        { "ZAMDHA", "testapp", true, "UWCrmcust", "ZAMDHA" },
        { "ZAMDGA", "rvx001", false, "UWSUPPLY-RVX", "ZAMDGA" },
        { "ZAMDGA", "testapp", false, "UWsupply", "ZAMDGA" },
        { "HYAFJA", "testapp", false, "UWPARTNER", "HYAFJA" },
        { "ZAMDIA", "testapp", false, "UWcommon", "ZAMDIA" },
    };
    for (const auto& c : cases) {
        // The casts give both branches one type, which the conditional expression needs.
        TfrmRadical* form = c.CrmForm
            ? static_cast<TfrmRadical*>(TClassRegistry::Create<TfrmCRMWindow>(Host))
            : static_cast<TfrmRadical*>(TClassRegistry::Create<TfrmTestWindow>(Host));
        form->SetMetaphor(Packet(QStringLiteral("<AppInfo AppPower=\"TTTTTTTTTT\" Name=\"%1\"/>")
                                     .arg(QLatin1String(c.AppName))));
        Host->FormAnswer = QStringLiteral("answer");
        // Starts with a text of its own, to show that the host's answer replaces it.
        QString result = QStringLiteral("old");
        form->OpenLookup(QLatin1String(c.Table), QStringLiteral("001"), {}, {}, false, result);
        EXPECT_EQ(Host->FormName, QLatin1String(c.Window)) << c.Table;
        EXPECT_TRUE(
            Host->FormValues.startsWith(QStringLiteral("<TableName><![CDATA[%1]]></TableName>")
                                            .arg(QLatin1String(c.TableName))))
            << Host->FormValues.toStdString();
        EXPECT_EQ(result, QStringLiteral("answer"));
        EXPECT_EQ(Host->FormMode, 1);
        // These windows are not held by the fixture, so each round frees its own.
        form->Free();
    }
}

TEST_F(RadicalTest, OpenLookupSendsItsRequestValuesInOrder)
{
    MakeWindow();
    auto* edit = new TEdit(Window);
    edit->SetName(QStringLiteral("edtSigninID"));
    edit->SetParent(Window);
    edit->SetText(QStringLiteral("S0"));
    // The lookup sends the text of the active control as its Value, so the edit must be active
    // before the call.
    Window->SetActiveControl(edit);
    QString result;
    Window->OpenLookup(QStringLiteral("ZAMDIA"), QStringLiteral("001"),
        { QStringLiteral("p1"), QStringLiteral("p2") },
        { QStringLiteral("DIA001"), QStringLiteral("DIA003") }, true, result);
    // Each list entry is followed by a tab, the last one too, so p1 and p2 are sent as "p1\tp2\t".
    // MPowerKind repeats the rights from the packet.
    EXPECT_EQ(Host->FormValues,
        QStringLiteral(
            "<TableName><![CDATA[ZAMDIA]]></TableName><SeqID><![CDATA[001]]></SeqID>"
            "<ParamValues><![CDATA[p1\tp2\t]]></ParamValues>"
            "<ReturnFields><![CDATA[DIA001\tDIA003\t]]></ReturnFields>"
            "<MultiSelected><![CDATA[True]]></MultiSelected>"
            "<MPowerKind><![CDATA[TTTTTTTTTT]]></MPowerKind><Value><![CDATA[S0]]></Value>"));
}

TEST_F(RadicalTest, LookupFromAGridSendsTheSelectedFieldsDisplayedText)
{
    MakeWindow();
    auto* rows = new TurADODataSet(Window);
    rows->LoadFromXML(AdoRowset({ QStringLiteral("DFA001"), QStringLiteral("DFA002") },
        { { QStringLiteral("C001"), QStringLiteral("Alpha") },
            { QStringLiteral("C002"), QStringLiteral("Beta") } }));
    auto* source = new TDataSource(Window);
    source->SetDataSet(rows);
    auto* grid = new TurDBGrid(Window);
    grid->SetParent(Window);
    grid->SetDataSource(source);
    // The second row and the second column are selected, so "Beta" can come neither from the first
    // row nor from the first field.
    rows->Next();
    grid->SetSelectedField(rows->FieldByName(QStringLiteral("DFA002")));
    Window->SetActiveControl(grid);
    QString result;
    Window->OpenLookup(QStringLiteral("ZAMDFA"), QStringLiteral("001"), {},
        { QStringLiteral("DFA001") }, false, result);
    // Value is the last element of the request, so the end of the text is enough to check it.
    EXPECT_TRUE(Host->FormValues.endsWith(QStringLiteral("<Value><![CDATA[Beta]]></Value>")))
        << Host->FormValues.toStdString();
}

TEST_F(RadicalTest, CodeLookupJoinsRowsWithACarriageReturnOnly)
{
    MakeWindow();
    Host->CodeAnswer = AdoRowset({ QStringLiteral("DIA003"), QStringLiteral("DIA004") },
        { { QStringLiteral("Lin"), QStringLiteral("Manager") },
            { QStringLiteral("Wang"), QStringLiteral("Clerk") } });
    QString result;
    // DIA999 is not in the answer, so its place stays empty: Lin and Manager are joined as
    // "Lin\t\tManager". Rows are separated by a carriage return, with none after the last row.
    Window->RunCodeLookup(QStringLiteral("ZAMDIA"), QStringLiteral("001"), { QStringLiteral("v") },
        { QStringLiteral("DIA003"), QStringLiteral("DIA999"), QStringLiteral("DIA004") },
        QStringLiteral("DIA001='S1'"), result);
    EXPECT_EQ(result, QStringLiteral("Lin\t\tManager\rWang\t\tClerk"));
    const QString packet = Host->Requests.last().second;
    EXPECT_EQ(Host->Requests.last().first, 1);
    EXPECT_TRUE(packet.contains(
        QStringLiteral("<Code Name=\"ZAMDIA\" ID=\"001\" MaxRows=\"-1\" OrderBy=\"\"/>")))
        << packet.toStdString();
    EXPECT_TRUE(packet.contains(QStringLiteral("<Filter><![CDATA[DIA001='S1']]></Filter>")));

    // An answer with columns but no rows must clear the result, which still holds the text of the
    // first lookup.
    Host->CodeAnswer = AdoRowset({ QStringLiteral("DIA003") }, {});
    Window->RunCodeLookup(QStringLiteral("ZAMDIA"), QStringLiteral("001"), {},
        { QStringLiteral("DIA003") }, QString(), result);
    EXPECT_EQ(result, QString());
}

TEST_F(RadicalTest, UsageLogNeedsItsDatabaseObjects)
{
    // The table without its stored procedure is not enough, so no entry may be written.
    Host->SqlAnswers.first().second = UsageObjects(1);
    MakeWindow();
    Window->LogUsage(QStringLiteral("X"), {}, {}, {}, QStringLiteral("2A"), {}, {}, {}, {});
    EXPECT_TRUE(UsageEvents(*Host).isEmpty());
    // The one statement is the query for the objects.
    EXPECT_EQ(Host->Statements().size(), 1);

    // A failed search is not remembered: with both objects present, the next entry asks again and
    // is written.
    Host->SqlAnswers.first().second = UsageObjects(2);
    Host->Requests.clear();
    Window->LogUsage(QStringLiteral("TEST'1"), QStringLiteral("a"), QStringLiteral("b"),
        QStringLiteral("ws"), QStringLiteral("2A"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("u1"), QStringLiteral("u2"));
    Window->LogUsage(QStringLiteral("TEST"), {}, {}, {}, QStringLiteral("2C"), {}, {}, {}, {});
    const QStringList statements = Host->Statements();
    // One search for the objects and two entries.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements[0].contains(QStringLiteral("sysobjects")));
    // The quote in TEST'1 is doubled inside its literal, and each argument goes to a parameter of
    // its own in the order of the call.
    EXPECT_EQ(statements[1],
        QStringLiteral(
            "EXEC dbo.SaveToZAMBUE @BUE002 = 'TEST''1', @BUE003 = 'a', @BUE004 = 'b', @BUE005 = "
            "'ws', "
            "@BUE006 = '2A', @BUE007 = 'c', @BUE008 = 'd', @BUE901 = 'u1', @BUE903 = 'u2'"));
    // The objects were found once; the next entry is written without asking again.
    EXPECT_TRUE(statements[2].contains(QStringLiteral("@BUE006 = '2C'")));
}

TEST_F(RadicalTest, FieldEntriesOfTheUsageLogOnlyForChangesOfZamscPrograms)
{
    MakeWindow();
    // A plain component serves as the data module; the form finds the data set in it by the name
    // cdsMaster.
    auto* module = new TComponent(Window);
    auto* master = new TClientDataSet(module);
    master->SetName(QStringLiteral("cdsMaster"));
    master->FieldDefs()->Add(QStringLiteral("K1"), ftString, 10);
    master->FieldDefs()->Add(QStringLiteral("V1"), ftString, 10);
    master->CreateDataSet();
    // The quote at the end of the value checks the escaping in the field entries further down.
    master->AppendRecord({ QStringLiteral("k"), QStringLiteral("v'") });
    Window->DataModule = module;
    // Run after the module is set, so the form can take it over before entries are logged.
    Window->InitForm();
    struct Case {
        const char* Program;
        const char* Event;
        QStringList Expected;
    };
    // Two fields give two extra entries: 4A is followed by two of 6A and 4B by two of 6B. Other
    // events add none, and the program name must begin with ZAMSC, so XZAMSC01 adds none either.
    const Case cases[] = {
        { "ZAMSC01", "4A", { QStringLiteral("4A"), QStringLiteral("6A"), QStringLiteral("6A") } },
        { "ZAMSC01", "4B", { QStringLiteral("4B"), QStringLiteral("6B"), QStringLiteral("6B") } },
        { "ZAMSC01", "3A", { QStringLiteral("3A") } },
        { "ZAMBFAX", "4A", { QStringLiteral("4A") } },
        { "XZAMSC01", "4A", { QStringLiteral("4A") } },
    };
    for (const Case& c : cases) {
        Host->Requests.clear();
        Window->LogUsage(QString::fromLatin1(c.Program), QStringLiteral("K1"), QStringLiteral("k"),
            QStringLiteral("ws"), QString::fromLatin1(c.Event), {}, {}, {}, {});
        EXPECT_EQ(UsageEvents(*Host), c.Expected) << c.Program << " " << c.Event;
    }
    // The field entries name each field of the master and its value.
    Host->Requests.clear();
    Window->LogUsage(QStringLiteral("ZAMSC01"), {}, {}, {}, QStringLiteral("4A"), {}, {}, {}, {});
    const QStringList statements = Host->Statements();
    // The program's own entry comes first, then one for K1 and one for V1. The earlier rounds
    // already found the database objects, so they are not looked up again.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_TRUE(statements[2].contains(
        QStringLiteral("@BUE003 = 'V1', @BUE004 = 'v''', @BUE005 = '', @BUE006 = '6A'")))
        << qPrintable(statements[2]);
}

TEST_F(RadicalTest, ShowModalClosedByEscReturnsEmptyAndLogsOpenAndClose)
{
    MakeWindow();
    // Set in advance to prove that closing with Esc discards it.
    Window->SetReturnValue(QStringLiteral("should not be returned"));
    // The form frees itself on closing, so the test watches it through a pointer that becomes
    // null.
    QPointer<TfrmTestWindow> window = Window;
    // The key press waits in the event queue and is delivered once the modal loop inside DoShowIt
    // runs.
    QTimer::singleShot(0, [window] {
        if (window)
            QTest::keyClick(window->Handle(), Qt::Key_Escape);
    });
    QString result = QStringLiteral("old");
    window->DoShowIt(1, result);
    // The result is emptied, and the old text does not remain.
    EXPECT_EQ(result, QString());
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(UsageEvents(*Host), QStringList({ QStringLiteral("2A"), QStringLiteral("2C") }));
    const QString station = WorkstationName(QStringLiteral("LV"));
    // On closing, the form also removes its row for this workstation and user; the program name is
    // in upper case there, although the packet has it in lower case.
    EXPECT_TRUE(Host->Statements().contains(QStringLiteral(
        "DELETE FROM ZAMBWA WHERE BWA001 = '%1' AND BWA002 = 'A001' AND BWA003 = 'TESTAPP'")
                                                .arg(station)));
    // The cursor must be back to the default once the window is gone.
    EXPECT_EQ(Screen()->Cursor(), crDefault);
}

TEST_F(RadicalTest, ShowModalClosedWithOkReturnsTheReturnValue)
{
    MakeWindow();
    QPointer<TfrmTestWindow> window = Window;
    // Runs inside the modal loop. The null check covers the case that the window is gone before
    // the timer fires.
    QTimer::singleShot(0, [window] {
        if (!window)
            return;
        // The return value is set before the modal result that closes the window.
        window->SetReturnValue(QStringLiteral("A113\tchosen"));
        window->SetModalResult(mrOk);
    });
    QString result;
    window->DoShowIt(1, result);
    // With mrOk the return value is handed over unchanged, its tab included.
    EXPECT_EQ(result, QStringLiteral("A113\tchosen"));
    EXPECT_TRUE(window.isNull());
}

TEST_F(RadicalTest, ShowStylesWithoutShowing)
{
    // No style here shows the window: 0 and 3 free it, and 3 also hands back its return value,
    // while 7 keeps it for the caller.
    const struct {
        int Style;
        int StyleFromInit;
        const char* Return;
        bool Freed;
    } cases[] = {
        { 0, -1, "", true },
        { 3, -1, "ret", true },
        { 7, -1, "", false },
        // InitForm may change the style: asked for modal, the form is freed unshown.
        { 1, 0, "", true },
    };
    for (const auto& c : cases) {
        // Each round needs a new window, since most styles free the one they get.
        MakeWindow();
        Window->NextShowStyle = c.StyleFromInit;
        Window->SetReturnValue(QStringLiteral("ret"));
        QPointer<TfrmTestWindow> window = Window;
        QString result = QStringLiteral("old");
        window->DoShowIt(c.Style, result);
        // The result is written for each style; the "old" text must not survive even where nothing
        // is returned.
        EXPECT_EQ(result, QLatin1String(c.Return)) << c.Style;
        EXPECT_EQ(window.isNull(), c.Freed) << c.Style;
        // The kept window was initialised once without being shown. It is freed here because the
        // next round only replaces the fixture's pointer to it.
        if (window) {
            EXPECT_FALSE(window->Visible());
            EXPECT_EQ(window->InitCount, 1);
            window->Free();
        }
    }
}

TEST_F(RadicalTest, ShowStyleTwoIsAChildOfTheHostsMdiArea)
{
    QWidget* frame = Host->Handle();
    // Placed in the host's widget, where the form has to find it as the parent of an MDI child.
    auto* area = new QMdiArea(frame);
    area->resize(800, 600);
    MakeWindow();
    QString result;
    Window->DoShowIt(2, result);
    ASSERT_TRUE(Window);
    EXPECT_EQ(Window->FormStyle(), fsMDIChild);
    ASSERT_EQ(area->subWindowList().size(), 1);
    EXPECT_EQ(area->subWindowList().first()->widget(), Window->Widget());
    // The window is centred across the screen, and 120 pixels are taken off the height first: on
    // 1920 x 1080 this gives left (1920 - 607) / 2 = 656 and top (1080 - 457 - 120) / 2 = 251.
    EXPECT_EQ(Window->Left(), (Screen()->Width() - 607) / 2);
    EXPECT_EQ(Window->Top(), (Screen()->Height() - 457 - 120) / 2);
    // The window's own menu commands are in the sub-window's system menu.
    EXPECT_TRUE(area->subWindowList().first()->systemMenu()->actions().contains(
        Window->SystemMenuActions().at(1)));
}

TEST_F(RadicalTest, FunctionKeysReachTheirHooksOnce)
{
    MakeWindow();
    auto* edit = new TEdit(Window);
    edit->SetParent(Window);
    // The window is shown before the edit is made active, so that the keys sent to the edit take
    // their usual way to the form.
    Window->Show();
    Window->SetActiveControl(edit);
    QTest::keyClick(edit->Handle(), Qt::Key_F2);
    QTest::keyClick(edit->Handle(), Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClick(edit->Handle(), Qt::Key_F3);
    QTest::keyClick(edit->Handle(), Qt::Key_F12);
    // Two presses give two records, with and without Ctrl. The keys are sent to the edit but must
    // reach the form's hooks once each, and not a second time from the form itself.
    EXPECT_EQ(Window->F2Keys, QList<Word>({ VK::F2, VK::F2 }));
    EXPECT_EQ(Window->F2Controls.value(0), edit);
    EXPECT_EQ(Window->F3Count, 1);
    EXPECT_EQ(Window->F12Count, 1);

    // Ctrl+Alt+V shows the version with the help context; Ctrl+V alone is the edit's.
    QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Messages.Shown.isEmpty());
    QTest::keyClick(edit->Handle(), Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_EQ(Messages.Shown.size(), 1);
    // The first line is the host's version text for the program, and the 12 is the HelpContext
    // from the packet.
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("TESTAPP 1.0\r\nHelpContextID=12"));
    EXPECT_EQ(Messages.Shown[0].Flags, MB::OK);
}

TEST_F(RadicalTest, ButtonEditDialogRunsTheKeyOfItsHotkey)
{
    MakeWindow();
    auto* probe = new THotkeyProbe(Window);
    probe->SetParent(Window);
    auto* plain = new TEdit(Window);
    plain->SetParent(Window);
    Window->Show();
    // The probe has a Hotkey of F3, so the dialog runs the F3 hook and makes the probe the active
    // control.
    Window->urDBButtonEditDialog(probe);
    EXPECT_EQ(Window->F3Count, 1);
    EXPECT_EQ(Window->ActiveControl(), probe);
    Window->SetActiveControl(plain);
    // An edit without a Hotkey property falls back to F2.
    Window->urDBButtonEditDialog(plain);
    EXPECT_EQ(Window->F2Keys, QList<Word>({ VK::F2 }));
    EXPECT_EQ(Window->F2Controls.value(0), plain);
}

TEST_F(RadicalTest, EnterMovesToTheNextControl)
{
    MakeWindow();
    auto* first = new TEdit(Window);
    first->SetParent(Window);
    auto* second = new TEdit(Window);
    second->SetParent(Window);
    second->SetTop(30);
    Window->Show();
    first->SetFocus();
    // Makes sure the focus starts on the first edit; otherwise the move below would prove nothing.
    ASSERT_EQ(Window->ActiveControl(), first);
    QTest::keyClick(first->Handle(), Qt::Key_Return);
    EXPECT_EQ(Window->ActiveControl(), second);
}

TEST_F(RadicalTest, DescendantDescriptionAndColoursFromTheScheme)
{
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // The colours are written before the window is created, since it takes them over during
    // creation. A value is either a hexadecimal number, "$00112233" giving 0x112233, or a colour
    // name such as clYellow.
    ASSERT_TRUE(registry.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM\\Colors\\"), true));
    registry.WriteString(QStringLiteral("FormColor"), QStringLiteral("$00112233"));
    registry.WriteString(QStringLiteral("FontColor"), QStringLiteral("$00445566"));
    registry.WriteString(QStringLiteral("CommonFieldColor"), QStringLiteral("clYellow"));
    registry.WriteString(QStringLiteral("CommonFieldFontColor"), QStringLiteral("clNavy"));
    registry.CloseKey();

    auto* form = TClassRegistry::Create<TfrmColourWindow>(Host);
    // The base form's description first (size, font, handlers), then the window's own.
    EXPECT_EQ(form->Width(), 607);
    EXPECT_EQ(form->Caption(), QStringLiteral("顏色"));
    EXPECT_EQ(form->FOnKeyDown.MethodName(), QByteArray("FormKeyDown"));
    // The controls come from the window's own description and are found by name; the assertion
    // below stops the test before a missing one is used.
    auto* name = qobject_cast<TurEdit*>(form->FindComponent(QStringLiteral("edName")));
    auto* kind = qobject_cast<TControl*>(form->FindComponent(QStringLiteral("cboKind")));
    auto* ok = qobject_cast<TControl*>(form->FindComponent(QStringLiteral("btnOk")));
    ASSERT_TRUE(name && kind && ok);
    EXPECT_EQ(name->Caption(), QStringLiteral("名稱"));

    EXPECT_EQ(form->Color(), TColor(0x112233));
    EXPECT_EQ(form->Font()->Color(), TColor(0x445566));
    // Input fields take the field colours, while the label beside the field follows the form's
    // font colour.
    EXPECT_EQ(name->Color(), clYellow);
    EXPECT_EQ(name->Font()->Color(), clNavy);
    EXPECT_EQ(name->LabelColor(), TColor(0x445566));
    EXPECT_EQ(kind->Color(), clYellow);
    // A button is not an input field and keeps its own colour.
    EXPECT_NE(ok->Color(), clYellow);
    form->Free();
    // The registry folder serves the whole suite, so the colours are deleted for the tests that
    // follow.
    registry.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM"), false);
    registry.DeleteKey(QStringLiteral("Colors"));
}

TEST_F(RadicalTest, ProductTypeFileSetsCaptionsAndVisibility)
{
    QTemporaryDir install;
    // The settings file is named after the packet's ProductType and lies in the installation
    // folder: CRM gives CRM.ini.
    QFile ini(QDir(install.path()).filePath(QStringLiteral("CRM.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FIELD]\r\nDFA002CAP=Customer\r\nDFA002VIS=TRUE\r\nDFA003VIS=FALSE\r\n");
    ini.close();
    // A packet of its own, because the usual one names no product type.
    const QString packet = QStringLiteral(
        "<ZAM><UsrInfo ID=\"A001\"/><CompanyInfo ID=\"01\" ProductType=\"CRM\"/>"
        "<PathInfo Install=\"%1/\" System=\"%1/\"/><AppInfo Name=\"testapp\"/></ZAM>")
                               .arg(install.path());
    MakeWindow(packet);
    ASSERT_NE(Window->Decoder()->ProductTypeIni(), nullptr);

    auto* rows = new TurADODataSet(Window);
    rows->LoadFromXML(AdoRowset({ QStringLiteral("DFA002"), QStringLiteral("DFA003") },
        { { QStringLiteral("a"), QStringLiteral("b") } }));
    auto* source = new TDataSource(Window);
    source->SetDataSet(rows);
    auto* name = new TFieldProbe(Window);
    name->SetName(QStringLiteral("edName"));
    name->FDataField = QStringLiteral("DFA002");
    name->FDataSource = source;
    // Each control starts in the opposite state: this one is hidden and must be shown by VIS=TRUE,
    // the other is visible and must be hidden by VIS=FALSE.
    name->SetVisible(false);
    auto* other = new TFieldProbe(Window);
    other->FDataField = QStringLiteral("DFA003");
    other->FDataSource = source;

    Window->ApplyFieldSettings();
    // The caption goes to the control and to the data field's label, so a grid on the same data
    // can show it too.
    EXPECT_EQ(name->FCaption, QStringLiteral("Customer"));
    EXPECT_EQ(
        rows->FieldByName(QStringLiteral("DFA002"))->DisplayLabel(), QStringLiteral("Customer"));
    EXPECT_TRUE(name->Visible());
    EXPECT_FALSE(other->Visible());
    EXPECT_FALSE(rows->FieldByName(QStringLiteral("DFA003"))->Visible());
}

TEST_F(RadicalTest, ColumnSettingsOfTheUserOrderHideAndFixColumns)
{
    // Tells the form that the table of column settings exists.
    Host->SqlAnswers << qMakePair(QStringLiteral("(name ='ZAMBCB')"),
        AdoRowset({ QStringLiteral("name") }, { { QStringLiteral("ZAMBCB") } }));
    const QStringList columns { QStringLiteral("BCB003"), QStringLiteral("BCB007"),
        QStringLiteral("BCB008") };
    // The columns listed here are to be shown, in the order C, B, H; C alone has a T in BCB008.
    Host->SqlAnswers << qMakePair(QStringLiteral("BCB005='F'"),
        AdoRowset(columns,
            { { QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("T") },
                { QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("F") },
                { QStringLiteral("H"), QStringLiteral("2"), QStringLiteral("F") } }));
    // The second list names the columns to hide, here A.
    Host->SqlAnswers << qMakePair(
        QStringLiteral("BCB005='T'"), AdoRowset(columns, { { QStringLiteral("A") } }));
    MakeWindow();
    auto* rows = new TurADODataSet(Window);
    rows->LoadFromXML(AdoRowset(
        { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("H") },
        { { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
            QStringLiteral("4") } }));
    // A field hidden for the provider stays hidden even when the user listed it.
    rows->FieldByName(QStringLiteral("H"))->SetVisible(false);
    // The new flag is added to the existing ones; setting pfHidden alone would clear them.
    rows->FieldByName(QStringLiteral("H"))
        ->SetProviderFlags(rows->FieldByName(QStringLiteral("H"))->ProviderFlags() | DB::pfHidden);
    auto* source = new TDataSource(Window);
    source->SetDataSet(rows);
    auto* grid = new TurDBGrid(Window);
    grid->SetName(QStringLiteral("gdData"));
    grid->SetDataSource(source);
    // Starts at 2, so the 1 expected below must come from the settings, where a single column has
    // the T.
    grid->SetFixedCols(2);

    Window->ApplyGridSettings(grid);
    // The settings are looked up by user, program and grid name, which is why the grid needs a
    // name.
    EXPECT_TRUE(Host->Statements().contains(
        QStringLiteral(" Select * from ZAMBCB where BCB001='A001' and BCB002='testapp' and "
                       "BCB005='F' and BCB004= 'gdData' order by BCB007 ")));
    EXPECT_EQ(grid->FixedCols(), 1);
    EXPECT_FALSE(rows->FieldByName(QStringLiteral("A"))->Visible());
    EXPECT_TRUE(rows->FieldByName(QStringLiteral("B"))->Visible());
    EXPECT_FALSE(rows->FieldByName(QStringLiteral("H"))->Visible());
    // The fields follow the order of the settings; in the data set itself B comes before C.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("C"))->Index(), 0);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("B"))->Index(), 1);
    // The entries were owned by the form only while they were applied.
    for (int i = 0; i < Window->ComponentCount(); ++i)
        EXPECT_FALSE(qobject_cast<TFieldData*>(Window->Components(i)));

    // An answer saying that the table or the data is missing counts as no settings.
    Host->SqlAnswers[2].second
        = AdoRowset({ QStringLiteral("Result") }, { { QStringLiteral("NOT DATA") } });
    // The caller owns the returned list, so the pointer frees it.
    std::unique_ptr<TStringList> none(Window->LoadColumnSettings(QString(), QStringLiteral("F")));
    EXPECT_EQ(none->Count(), 0);
}

TEST_F(RadicalTest, HelpMediaListsTheFilesThatExist)
{
    QTemporaryDir study;
    // The files are looked for in the folder of the Study value, then the program's folder CRM,
    // then wmv.
    QDir(study.path()).mkpath(QStringLiteral("CRM/wmv"));
    QFile present(QDir(study.path()).filePath(QStringLiteral("CRM/wmv/intro.wmv")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    // Only the folder part of this path counts; study.ini itself is not created.
    RegistryValue(QStringLiteral("\\Software\\NorVance\\ZAM"), QStringLiteral("Study"),
        QDir(study.path()).filePath(QStringLiteral("study.ini")), false);
    // The file names are one text separated by semicolons, and the second file is left out on
    // purpose.
    Host->SqlAnswers << qMakePair(QStringLiteral("FROM ZAMBCA where BCA002= 'testapp'"),
        AdoRowset({ QStringLiteral("BCA002"), QStringLiteral("BCA027"), QStringLiteral("BCA028") },
            { { QStringLiteral("testapp"), QStringLiteral("CRM"),
                QStringLiteral("intro.wmv;missing.wmv") } }));
    MakeWindow();
    EXPECT_TRUE(Window->InitForm());
    // The missing file is dropped; the one that exists stands in quotes with a semicolon after it.
    EXPECT_EQ(Window->MediaFiles(), QStringLiteral("\"%1/CRM/wmv/intro.wmv\";").arg(study.path()));
    // Clears the value for the later tests too. The second InitForm builds the list anew, so the
    // earlier file does not remain in it.
    RegistryValue(
        QStringLiteral("\\Software\\NorVance\\ZAM"), QStringLiteral("Study"), QString(), false);
    EXPECT_TRUE(Window->InitForm());
    EXPECT_EQ(Window->MediaFiles(), QString());
}

TEST_F(RadicalTest, F10PlaysTheHelpMediaAndTheMediaButtonShows)
{
    QTemporaryDir install;
    const QDir folder(install.path());
    // The button's picture is read from the installation folder, so the test has to supply one.
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("Cdrom.bmp")), "BMP"));
    // The media player: a script that writes down what it was given.
    QFile player(folder.filePath(QStringLiteral("HelpMediaPlayer.exe")));
    ASSERT_TRUE(player.open(QIODevice::WriteOnly));
    // The script writes its arguments to a file, since the test cannot see the started process in
    // any other way.
    player.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n")
                     .arg(folder.filePath(QStringLiteral("played.txt")))
                     .toUtf8());
    player.close();
    // The system runs the script by its first line and this permission; the .exe ending plays no
    // part.
    player.setPermissions(player.permissions() | QFileDevice::ExeOwner);
    folder.mkpath(QStringLiteral("study/CRM/wmv"));
    QFile media(folder.filePath(QStringLiteral("study/CRM/wmv/intro.wmv")));
    ASSERT_TRUE(media.open(QIODevice::WriteOnly));
    media.close();
    RegistryValue(QStringLiteral("\\Software\\NorVance\\ZAM"), QStringLiteral("Study"),
        folder.filePath(QStringLiteral("study/x.ini")), false);
    Host->SqlAnswers << qMakePair(QStringLiteral("FROM ZAMBCA"),
        AdoRowset({ QStringLiteral("BCA002"), QStringLiteral("BCA027"), QStringLiteral("BCA028") },
            { { QStringLiteral("testapp"), QStringLiteral("CRM"), QStringLiteral("intro.wmv") } }));

    MakeWindow(Packet(AppInfo(QStringLiteral("TTTTTTTTTT")), install.path() + u'/'));
    // The button does not exist before InitForm has found media for the program.
    EXPECT_EQ(Window->MediaButton(), nullptr);
    Window->InitForm();
    Window->Show();
    ASSERT_NE(Window->MediaButton(), nullptr);
    EXPECT_TRUE(Window->MediaButton()->isVisible());
    // QRect::right() is the last pixel inside the rectangle: with a client width of 600 it is 597,
    // which leaves two free pixels at the right, as at the top.
    EXPECT_EQ(Window->MediaButton()->geometry().right(), Window->ClientWidth() - 3);
    EXPECT_EQ(Window->MediaButton()->geometry().top(), 2);

    QTest::keyClick(Window->Handle(), Qt::Key_F10);
    const QString played = folder.filePath(QStringLiteral("played.txt"));
    // The player is a separate process, so the test waits for its file for up to 100 x 20 ms, two
    // seconds.
    for (int i = 0; i < 100 && !QFile::exists(played); ++i)
        QTest::qWait(20);
    QFile answer(played);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    // The quotes around the path belong to the command line and are gone by the time the script
    // gets it; the semicolon remains.
    EXPECT_EQ(QString::fromUtf8(answer.readAll()).trimmed(),
        folder.filePath(QStringLiteral("study/CRM/wmv/intro.wmv")) + u';');
    RegistryValue(
        QStringLiteral("\\Software\\NorVance\\ZAM"), QStringLiteral("Study"), QString(), false);
}

TEST_F(RadicalTest, InitFormTakesTheDateSeparatorAndTheHelpFile)
{
    // The help context "x1" is no number and the date separator differs from the usual slash, so
    // both effects can be seen.
    MakeWindow(QStringLiteral("<ZAM><UsrInfo ID=\"A001\"/><AppInfo Name=\"testapp\" "
                              "HelpContext=\"x1\"/><CommonInfo CAA003=\"-\"/></ZAM>"));
    Window->SetName(QStringLiteral("optCMSreport"));
    EXPECT_TRUE(Window->PrepareShow());
    // A help context that cannot be read as a number counts as 0.
    EXPECT_EQ(Window->FHelpContext, 0);
    EXPECT_EQ(Window->HelpFile(), QStringLiteral("Qelvo.Chm"));
    // The help file depends on the window's name and the application's tag: this same name gives
    // Quessa.chm with tag 2 and Bfa.chm with tag 0.
    Window->SetName(QStringLiteral("optBfax07"));
    Application()->SetTag(2);
    Window->PrepareShow();
    EXPECT_EQ(Window->HelpFile(), QStringLiteral("Quessa.chm"));
    Application()->SetTag(0);
    Window->PrepareShow();
    EXPECT_EQ(Window->HelpFile(), QStringLiteral("Bfa.chm"));

    // The separator is taken from the packet's CAA003 by InitForm.
    Window->InitForm();
    EXPECT_EQ(FormatSettings().DateSeparator, u'-');
    // The format settings hold for the whole process, so the slash is put back for other tests.
    SetFormatDateSeparator(u'/');
}

#include "RadicalTest.moc"
