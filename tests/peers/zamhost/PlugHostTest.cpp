// The real path: a library exporting StartPlug is loaded by the host, its window's decoder asks
// through OnLoadData, the host runs the statement on SQLite and answers ADO XML.
#include "tests/peers/zamhost/PlugTestSupport.h"

#include "host/urDecoder.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostMainForm.h"
#include "peers/zamhost/HostPacket.h"
#include "peers/zamhost/PlugHost.h"
#include "platform/classes/TypInfo.h"
#include "platform/controls/TApplication.h"
#include "platform/report/preview/TQRPrinting.h"
#include "tests/support/PrivateCups.h"

#include <QPrinter>
#include <QTemporaryDir>

namespace {

// Sets up a demo installation in a temporary folder, with its database, data service and main
// form. The order of the members matters: Service is built on Database and MainForm on Service and
// Options, so the form is destroyed first and the folder last. Tests change Options after SetUp
// has built the form and rely on the change being seen.
class PlugPath : public testing::Test {
protected:
    void SetUp() override
    {
        // The installation has to exist before the next line, which opens the zam.db inside it.
        TDemoInstallation::Create(Dir.path());
        Database.Open(Dir.filePath(QStringLiteral("zam.db")));
        Options.InstallFolder = Dir.path();
        Options.Params = { TDemoInstallation::ActivityWithContacts() };
        Options.Headless = true;
        MainForm = std::make_unique<THostMainForm>(Service, Options);
        Application()->SetMainForm(MainForm.get());
    }
    // The fixture's members are destroyed after TearDown, so the application must let go of the
    // main form here or it would keep a pointer to a deleted one.
    void TearDown() override { Application()->SetMainForm(nullptr); }
    QTemporaryDir Dir;
    THostDatabase Database;
    THostDataService Service { Database };
    THostOptions Options;
    std::unique_ptr<THostMainForm> MainForm;
};

}

TEST_F(PlugPath, WindowOfTheLibraryGetsItsRowsAsAdoXml)
{
    TPlugHost host(MainForm.get(), Options);
    QString error;
    ASSERT_TRUE(host.Load(PlugTest::StandInPlugin(), &error)) << error.toStdString();
    TComponent* window = host.Start(QStringLiteral("BFAX07"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Owner(), MainForm.get());
    // Show hands the window its packet and returns the window's answer, here the ADO XML that the
    // window got for its one request.
    const QString answer = host.Show(window, THostPacket::Build(Database, Options), 3);
    EXPECT_EQ(MainForm->RequestCount(0), 1);

    const PlugTest::TAdoAnswer ado(answer);
    ASSERT_TRUE(ado.Parsed) << answer.toStdString();
    // The same rows are read straight from the database, to serve as the reference for what
    // arrived through the library.
    const THostRowset table
        = Database.Run(QStringLiteral("select * from CRMIQB where IQB001 = ?1 order by IQB002"),
            { TDemoInstallation::ActivityWithContacts() });
    ASSERT_EQ(ado.Rows.size(), table.Rows.size());
    // The fixed count keeps the comparison below from passing on two empty results.
    ASSERT_EQ(ado.Rows.size(), 4);
    for (int r = 0; r < table.Rows.size(); ++r)
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QByteArray name = table.Columns.at(c).Name.toUtf8();
            const QVariant value = table.Rows.at(r).at(c);
            // A null column is left out of its row, so the attribute must be there exactly when
            // the table has a value.
            EXPECT_EQ(bool(ado.Rows.at(r).attribute(name.constData())), !value.isNull())
                << name.constData();
            // Date columns are skipped here because the XML may write them differently from the
            // table's text; one of them is checked by its exact text further down.
            if (!value.isNull()
                && !table.Columns.at(c).DeclaredType.startsWith(QLatin1String("datetime"))) {
                EXPECT_EQ(ado.Text(r, name.constData()), value.toString()) << name.constData();
            }
        }
    // Each column's type and length follow the table's declaration.
    const QString lengths[][2] = { { QStringLiteral("IQB001"), QStringLiteral("12") },
        { QStringLiteral("IQB005"), QStringLiteral("20") },
        { QStringLiteral("IQB011"), QStringLiteral("20") },
        { QStringLiteral("IQB007"), QStringLiteral("60") } };
    for (const auto& l : lengths) {
        EXPECT_STREQ(ado.Datatype(l[0]).attribute("dt:type").value(), "string");
        // The length is compared as text with the number in the table above, for instance 12 for
        // IQB001.
        EXPECT_EQ(QString::fromUtf8(ado.Datatype(l[0]).attribute("dt:maxLength").value()), l[1]);
    }
    EXPECT_STREQ(ado.Datatype(QStringLiteral("IQB902")).attribute("dt:type").value(), "dateTime");
    EXPECT_STREQ(ado.Datatype(QStringLiteral("IQB001")).attribute("rs:maybenull").value(), "false");
    EXPECT_EQ(ado.Text(0, "IQB902"), QStringLiteral("2024-09-01T10:05:00"));
    host.Unload();
    // The window was owned by the main form, so a count of zero shows that unloading also removed
    // it. A window left behind would still need code of the unloaded library.
    EXPECT_EQ(MainForm->ComponentCount(), 0);
}

TEST_F(PlugPath, PacketReachesTheWindow)
{
    TPlugHost host(MainForm.get(), Options);
    // The error pointer may be null when the caller does not want the reason.
    ASSERT_TRUE(host.Load(PlugTest::StandInPlugin(), nullptr));
    TComponent* window = host.Start(QStringLiteral("BFAX07"));
    ASSERT_NE(window, nullptr);
    // The packet is assigned as a property without calling Show; the caption checked next shows
    // that the window has taken it in.
    TypInfo::SetStrProp(window, QStringLiteral("Metaphor"), THostPacket::Build(Database, Options));
    EXPECT_EQ(TypInfo::GetStrProp(window, QStringLiteral("Caption")), QStringLiteral("整批傳真"));
    host.Unload();
}

TEST_F(PlugPath, DecoderReadsThePacketTheHostBuilds)
{
    // The angle brackets would break the packet's markup if written as they are; the value must
    // come back unchanged as _KeyValue1 below.
    Options.Keys = { { QStringLiteral("IQA001"), QStringLiteral("A<1>") } };
    Options.Parent = QStringLiteral("CRMIQ01");
    TForm window;
    TurDecoder decoder(&window);
    decoder.LoadPacket(THostPacket::Build(Database, Options));
    EXPECT_EQ(decoder.HostWindow(), MainForm.get());
    // The connection text travels hidden and is read back whole.
    EXPECT_FALSE(decoder.PacketText().contains(QLatin1String("zam.db")));
    EXPECT_EQ(decoder.ReadValue(psConnectInfo, QStringLiteral("ConnectString")),
        QStringLiteral("Provider=SQLite;Data Source=") + QDir(Dir.path()).absolutePath()
            + QStringLiteral("/zam.db"));
    EXPECT_EQ(decoder.ReadValue(psUsrInfo, QStringLiteral("ID")), QStringLiteral("A001"));
    EXPECT_EQ(decoder.ReadValue(psUsrInfo, QStringLiteral("Name")), QStringLiteral("陳志明"));
    EXPECT_EQ(
        decoder.ReadValue(psCompanyInfo, QStringLiteral("ProductType")), QStringLiteral("CRM"));
    EXPECT_EQ(decoder.ReadValue(psAppInfo, QStringLiteral("Name")), QStringLiteral("BFAX07"));
    EXPECT_EQ(
        decoder.ReadValue(psAppInfo, QStringLiteral("AppPower")), QStringLiteral("TTTTTTTTTT"));
    EXPECT_EQ(decoder.ReadValue(psPathInfo, QStringLiteral("Custom")),
        QDir(Dir.path()).absolutePath() + QStringLiteral("/modify/"));
    EXPECT_EQ(
        decoder.ReadValue(psCommonInfo, QStringLiteral("BAA005")), QStringLiteral("(02)2700-5678"));
    EXPECT_EQ(decoder.ReadValue(psCommonInfo, QStringLiteral("CAA003")), QStringLiteral("/"));
    EXPECT_EQ(decoder.ReadValue(psCommonInfo, QStringLiteral("CAA013")), QStringLiteral("4"));
    // The counts come from Options: SetUp gives one parameter and this test one key. The numbered
    // names start at 1, not 0.
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_ParamCount")), QStringLiteral("1"));
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_ParamValue1")),
        TDemoInstallation::ActivityWithContacts());
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_Parent")), QStringLiteral("CRMIQ01"));
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_KeyCount")), QStringLiteral("1"));
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_KeyValue1")), QStringLiteral("A<1>"));
    // The demo's product-type file is found in the system folder.
    decoder.LoadProductTypeIni();
    EXPECT_NE(decoder.ProductTypeIni(), nullptr);
}

TEST_F(PlugPath, LookupWindowsAnswerTheChosenRowsReturnFields)
{
    // Stands for the user's choice in the lookup window: the row whose key is S01.
    Options.Lookup = QStringLiteral("S01");
    Options.HasLookup = true;
    TForm window;
    TurDecoder decoder(&window);
    // The request values a window sends with a lookup.
    decoder.AddRequestValue(QStringLiteral("TableName"), QStringLiteral("ZAMDIA"), true);
    decoder.AddRequestValue(QStringLiteral("SeqID"), QStringLiteral("001"));
    decoder.AddRequestValue(QStringLiteral("ParamValues"), QString());
    // Field names are separated by tabs, with one after the last name as well; the answer below
    // has the same form.
    decoder.AddRequestValue(QStringLiteral("ReturnFields"),
        QStringLiteral("DIA001\tDIA003\tDIA004\tDIA005\tDIA006\tDIA007\t"));
    decoder.AddRequestValue(QStringLiteral("MultiSelected"), QStringLiteral("False"));
    decoder.AddRequestValue(QStringLiteral("MPowerKind"), QStringLiteral("TTTTTTTTTT"));
    decoder.AddRequestValue(QStringLiteral("Value"), QString());
    QString result;
    decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
    EXPECT_EQ(result, QStringLiteral("S01\t總經理\t經理\t主管\t經辦\t"));
    // Nothing chosen: no answer; a window that is not a lookup opens nothing.
    Options.Lookup = QStringLiteral("S99");
    // The variable still holds the row of S01, so the empty text expected next proves that the
    // call overwrites it when nothing is chosen.
    decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
    EXPECT_EQ(result, QString());
    decoder.OpenHostForm(QStringLiteral("CRMIQ01"), result);
    EXPECT_EQ(result, QString());
}

// Asks nm for the dynamic symbols that the built library defines. The list must equal the single
// name StartPlug, so one more exported symbol fails the test just as a missing StartPlug does.
TEST(PluginLibrary, ExportsOnlyStartPlug)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"),
        { QStringLiteral("-D"), QStringLiteral("--defined-only"),
            PlugTest::BuiltFile(QStringLiteral("lib/libbfax07.so")) });
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList symbols;
    // A line of nm holds address, type and name, as in "0000000000001119 T StartPlug"; the last
    // field is the name.
    for (const QString& line :
        QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        symbols.append(line.section(u' ', -1));
    EXPECT_EQ(symbols, QStringList { QStringLiteral("StartPlug") });
}

// ---- actions inside the modal windows that actions open ----

namespace {

class TScriptEdit : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER FText)
public:
    using TControl::TControl;
    // Backs the Text property, so a value set through the property by name is what the dialog
    // reads directly from this field.
    QString FText;
};

// What the windows of a script did, in order.
QStringList ScriptLog;

// The form owns the button, so FindComponent can reach it and it is deleted with the form. The
// handler is given by its name, and the handlers below are Q_INVOKABLE so that they can be called
// that way.
TControl* AddButton(TComponent* form, const char* name, const char* handler)
{
    auto* button = new TControl(form);
    button->SetName(QString::fromLatin1(name));
    button->FOnClick = TMethod(form, handler);
    return button;
}

// A dialog a window opens: a name to fill in, OK, and a button opening one more window.
class TScriptDialog : public TForm {
    Q_OBJECT
public:
    explicit TScriptDialog(TComponent* owner)
        : TForm(owner)
    {
        // The name differs from the class, so the scripts can address the dialog as dlgPick or as
        // TScriptDialog and test both.
        SetName(QStringLiteral("dlgPick"));
        (new TScriptEdit(this))->SetName(QStringLiteral("edName"));
        AddButton(this, "btnOk", "btnOkClick");
        AddButton(this, "btnMore", "btnMoreClick");
    }
    Q_INVOKABLE void btnOkClick(TObject*)
    {
        // The cast relies on the constructor having made edName as a TScriptEdit. Without a set
        // action before it the text is empty and the entry is just "picked " with its trailing
        // blank.
        ScriptLog << QStringLiteral("picked ")
                + static_cast<TScriptEdit*>(FindComponent(QStringLiteral("edName")))->FText;
        // Ends the dialog's ShowModal, which then returns mrOk to btnOpenClick.
        SetModalResult(mrOk);
    }
    Q_INVOKABLE void btnMoreClick(TObject*)
    {
        TForm inner(this);
        inner.SetName(QStringLiteral("frmInner"));
        // Blocks until the inner window is closed. It has no buttons and no script names it, so
        // the host has to close it before the next action for the dialog can run.
        inner.ShowModal();
        ScriptLog << QStringLiteral("inner closed");
    }
};

// A plug-in window as the host shows it (style 1, modal), with a button opening the dialog, one
// opening the printer set-up dialog, and one ending it.
class TScriptWindow : public TForm {
    Q_OBJECT
    Q_PROPERTY(QString Metaphor MEMBER FMetaphor)
    Q_PROPERTY(TMethod onLvShowIt MEMBER FShowIt)
public:
    // The window takes the place of one from a library: it offers the Metaphor and onLvShowIt
    // properties, and its buttons open the modal windows the scripts are about.
    explicit TScriptWindow(TComponent* owner)
        : TForm(owner)
    {
        SetName(QStringLiteral("frmScript"));
        SetCaption(QStringLiteral("腳本"));
        // The window publishes its own method as the show event, through which the host gets the
        // answer.
        FShowIt = TMethod(this, "DoShowIt");
        AddButton(this, "btnOpen", "btnOpenClick");
        AddButton(this, "btnPrinter", "btnPrinterClick");
        AddButton(this, "btnDone", "btnDoneClick");
    }
    Q_INVOKABLE void DoShowIt(int, QString& answer)
    {
        // Returns only when the window has ended, so the answer on the next line holds the entries
        // of everything that ran inside it.
        ShowModal();
        answer = ScriptLog.join(u'|');
    }
    Q_INVOKABLE void btnOpenClick(TObject*)
    {
        TScriptDialog dialog(this);
        // ShowModal is evaluated before the entry is appended, so whatever the dialog logs comes
        // first: "picked 東區" stands before "dialog ok".
        ScriptLog << QStringLiteral("dialog %1").arg(dialog.ShowModal() == mrOk ? "ok" : "closed");
    }
    Q_INVOKABLE void btnPrinterClick(TObject*)
    {
        std::unique_ptr<QPrinter> printer = TQRPrinting::CreatePrinter(-1);
        // A printer that could not be created and a dialog that was cancelled give the same entry.
        // The dialog is not called without a printer.
        ScriptLog << (printer && TQRPrinting::SetupDialog(*printer, nullptr)
                ? QStringLiteral("printer ") + printer->printerName()
                : QStringLiteral("no printer"));
    }
    // The result only ends the modal loop; DoShowIt does not look at it.
    Q_INVOKABLE void btnDoneClick(TObject*) { SetModalResult(mrOk); }
    QString FMetaphor;
    TMethod FShowIt;
};

}

TEST_F(PlugPath, ActionsForAModalWindowRunInItBeforeTheHostClosesIt)
{
    // Each case gives a script, the log it must leave and whether all its actions could be carried
    // out. In the third, the first click on btnOk closes the dialog, so the second finds no
    // dlgPick: the log stops at "picked |dialog ok" and Done is false.
    const struct {
        const char* Case;
        QStringList Actions;
        const char* Log;
        bool Done;
    } cases[] = {
        { "by class and by name, a window in between closed",
            { QStringLiteral("click:btnOpen"), QStringLiteral("set:TScriptDialog.edName=東區"),
                QStringLiteral("click:dlgPick.btnMore"), QStringLiteral("click:dlgPick.btnOk"),
                QStringLiteral("click:btnDone") },
            "inner closed|picked 東區|dialog ok", true },
        { "nothing for the dialog: closed as a user would",
            { QStringLiteral("click:btnOpen"), QStringLiteral("click:btnDone") }, "dialog closed",
            true },
        { "the dialog closed before its action: the action fails on the window",
            { QStringLiteral("click:btnOpen"), QStringLiteral("click:dlgPick.btnOk"),
                QStringLiteral("click:dlgPick.btnOk"), QStringLiteral("click:btnDone") },
            "picked |dialog ok", false },
        { "a window never opened",
            { QStringLiteral("click:dlgPick.btnOk"), QStringLiteral("click:btnDone") }, "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        // The log is shared by all windows and cases, so entries of the previous case would
        // otherwise turn up in this answer.
        ScriptLog.clear();
        Options.Actions = c.Actions;
        TPlugHost host(MainForm.get(), Options);
        auto* window = new TScriptWindow(MainForm.get());
        // The answer is the log joined with bars. Show must also return for the failing scripts,
        // whose window is not ended by btnDone.
        EXPECT_EQ(host.Show(window, QString(), 1), QString::fromUtf8(c.Log));
        EXPECT_EQ(host.ActionsDone(), c.Done);
        // The main form owns the window and outlives the loop, so without this the window of each
        // case would stay beside the next one.
        delete window;
    }
}

TEST_F(PlugPath, APrinterDialogChoosesTheNamedPrinterOrIsCancelled)
{
    // A print server of the test's own provides the queue, so the result does not depend on the
    // printers set up on the machine; without one the test is skipped.
    TPrivateCups cups(QStringLiteral("PlugHost"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    // An empty name means the dialog is cancelled, which is a valid outcome with Done true. An
    // unknown name also ends in "no printer", but counts as a failed action, so only Done tells
    // the two apart.
    const struct {
        QString Printer;
        QString Log;
        bool Done;
    } cases[] = {
        { cups.Queue(), QStringLiteral("printer ") + cups.Queue(), true },
        { QString(), QStringLiteral("no printer"), true },
        { QStringLiteral("NoSuchQueue"), QStringLiteral("no printer"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Printer.toStdString());
        ScriptLog.clear();
        // Set before the host is created, as are the actions, so that each case runs with its own
        // choice.
        Options.Printer = c.Printer;
        Options.Actions = { QStringLiteral("click:btnPrinter"), QStringLiteral("click:btnDone") };
        TPlugHost host(MainForm.get(), Options);
        auto* window = new TScriptWindow(MainForm.get());
        EXPECT_EQ(host.Show(window, QString(), 1), c.Log);
        EXPECT_EQ(host.ActionsDone(), c.Done);
        delete window;
    }
}

#include "PlugHostTest.moc"
