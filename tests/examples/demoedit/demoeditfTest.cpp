// The sample editing window on a demo installation: the host main window answers from the
// installation's database, the window's data module reads and writes through the data proxy.
#include "examples/demoedit/demoeditf.h"
#include "examples/demoedit/demoeditd.h"

#include "forms/FormsModule.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostOptions.h"
#include "peers/zamhost/HostPacket.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/db/fields/TField.h"
#include "tests/forms/FakeHost.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Drives the sample editing window against a real database file. The window's data requests go to
// a host main window, which passes them to a data service and hands the answer back through the
// reference parameter. The host has to be the application's main window while the editing window
// works, so it is created first and removed last. The test adds an order, has one save refused and
// one accepted, and compares the window's data set with the table read directly.
class THostOverDatabase : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMethod OnLoadData MEMBER FOnLoadData)
public:
    explicit THostOverDatabase(THostDatabase& database)
        : TForm(nullptr)
        , FService(database)
    {
        // The handler is bound by its name, so LoadData must stay invokable and the string must
        // follow a rename.
        FOnLoadData = TMethod(this, "LoadData");
        Application()->SetMainForm(this);
    }
    ~THostOverDatabase() override
    {
        // Cleared only if this host is still the registered one; otherwise another host's
        // registration would be lost.
        if (Application()->MainForm() == this)
            Application()->SetMainForm(nullptr);
    }
    Q_INVOKABLE void LoadData(TComponent*, int kind, const QString& packet, QString& answer)
    {
        answer = FService.Answer(kind, packet);
    }
    TMethod FOnLoadData;

private:
    THostDataService FService;
};

class DemoEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes must be registered before the window is created through the registry below.
        RegisterFormsModule();
        TClassRegistry::Register<TfrmDemoEdit>();
        // Ends with a slash because file names are appended to it directly.
        Folder = Dir.path() + u'/';
        TDemoInstallation::Create(Folder);
        Database.Open(Folder + QStringLiteral("zam.db"));
        THostOptions options;
        options.InstallFolder = Folder;
        options.App = QStringLiteral("DEMOEDIT");
        Host = new THostOverDatabase(Database);
        Window = TClassRegistry::Create<TfrmDemoEdit>(Host);
        // The packet carries the installation and program to the window, so it is set before
        // InitForm starts the window's work.
        Window->SetMetaphor(THostPacket::Build(Database, options));
        ASSERT_TRUE(Window->InitForm());
    }
    void TearDown() override
    {
        // The window goes before its owner, and both go before the database, a member that
        // outlives this call.
        delete Window;
        delete Host;
    }
    // Gives null when no component has the name or it is not a button; the tests use the result
    // without a check.
    TButton* Button(const char* name) const
    {
        return qobject_cast<TButton*>(Window->FindComponent(QString::fromLatin1(name)));
    }

    QTemporaryDir Dir;
    QString Folder;
    THostDatabase Database;
    THostOverDatabase* Host = nullptr;
    TfrmDemoEdit* Window = nullptr;
    // Answers message boxes by itself, so the refused save below does not wait for a user.
    TMessageRecorder Messages;
};

TEST_F(DemoEditWindow, AddsAnOrderWithTheNextNumberOfToday)
{
    TdmDemoEdit* module = Window->Module();
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->ProxyConnection, nullptr);
    // Counted first, so that the later checks do not depend on how many orders the demo data
    // holds.
    const int before = int(Database.Run(QStringLiteral("select * from DEMORD")).Rows.size());
    EXPECT_EQ(module->cdsMaster->RecordCount(), before);

    Button("btnAdd")->Click();
    // The mode is 2 after adding and 3 after a completed save; a refused save leaves it at 2.
    EXPECT_EQ(Window->EditMode(), 2);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(module->cdsMaster->FieldByName(QStringLiteral("ORD002"))->AsString(), today);
    // The customer is required: the save stops with its message.
    Button("btnSave")->Click();
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Window->EditMode(), 2);

    // A quote would end an SQL literal and "]]>" would end a CDATA section, so both values come
    // back unchanged only if each layer escapes them.
    module->cdsMaster->FieldByName(QStringLiteral("ORD003"))->SetAsString(QStringLiteral("C0'1"));
    module->cdsMaster->FieldByName(QStringLiteral("ORD004"))
        ->SetAsString(QStringLiteral("示範 ]]> 品項"));
    Button("btnSave")->Click();
    EXPECT_EQ(Window->EditMode(), 3);
    const auto rows
        = Database
              .Run(QStringLiteral("select ORD001, ORD003, ORD004 from DEMORD where ORD002 = ?1"),
                  { today })
              .Rows;
    ASSERT_EQ(rows.size(), 1);
    // This is the one order of today, so its number is the date followed by 0001: on 20240902 it
    // would be 202409020001.
    EXPECT_EQ(rows[0][0].toString(), today + QStringLiteral("0001"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("C0'1"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("示範 ]]> 品項"));
    EXPECT_EQ(module->cdsMaster->RecordCount(), before + 1);
}
}

#include "demoeditfTest.moc"
