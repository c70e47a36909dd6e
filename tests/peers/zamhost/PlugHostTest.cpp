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

#include <QTemporaryDir>

namespace {

// Takes a plug-in library through the host from loading to unloading and checks what passes
// between the two. One test compares the window's ADO XML answer with the same table read straight
// from the database. Others put a TurDecoder on a plain form, so that the packet and the lookups
// can be tested without a library. The fixture gives each test its own demo folder, database,
// service and options, and registers the main form with the application until TearDown. The last
// test stands apart and lists the exports of a built library.
class PlugPath : public testing::Test {
protected:
    void SetUp() override
    {
        TDemoInstallation::Create(Dir.path());
        Database.Open(Dir.filePath(QStringLiteral("zam.db")));
        Options.InstallFolder = Dir.path();
        Options.Params = { TDemoInstallation::ActivityWithContacts() };
        Options.Headless = true;
        // The form is given the fixture's own Service and Options, which are declared above it and
        // so outlive it.
        MainForm = std::make_unique<THostMainForm>(Service, Options);
        Application()->SetMainForm(MainForm.get());
    }
    // Runs before the members are destroyed, so the application is not left with a pointer to a
    // deleted form.
    void TearDown() override { Application()->SetMainForm(nullptr); }
    // Declared first and so destroyed last: the database object is gone before its folder is
    // removed.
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
    // The main form owns the window although the library created it, which is why its component
    // count can show later whether the window is gone.
    EXPECT_EQ(window->Owner(), MainForm.get());
    const QString answer = host.Show(window, THostPacket::Build(Database, Options), 3);
    // Kind 0 is the request that carries an SQL statement, and showing the window must send
    // exactly one.
    EXPECT_EQ(MainForm->RequestCount(0), 1);

    const PlugTest::TAdoAnswer ado(answer);
    ASSERT_TRUE(ado.Parsed) << answer.toStdString();
    // Rows are compared by position below, so this order has to match the one in which the
    // window's rows arrive.
    const THostRowset table
        = Database.Run(QStringLiteral("select * from CRMIQB where IQB001 = ?1 order by IQB002"),
            { TDemoInstallation::ActivityWithContacts() });
    ASSERT_EQ(ado.Rows.size(), table.Rows.size());
    // The fixed count keeps two empty results from passing as equal.
    ASSERT_EQ(ado.Rows.size(), 4);
    for (int r = 0; r < table.Rows.size(); ++r)
        for (int c = 0; c < table.Columns.size(); ++c) {
            const QByteArray name = table.Columns.at(c).Name.toUtf8();
            const QVariant value = table.Rows.at(r).at(c);
            // The attribute must be there exactly when the value is not NULL, so both a lost value
            // and an invented one fail.
            EXPECT_EQ(bool(ado.Rows.at(r).attribute(name.constData())), !value.isNull())
                << name.constData();
            // Datetime texts are left out because the answer writes them in its own form, with a
            // T; one of them is checked further down.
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
        // The length is that of the declaration, not of the longest value found: IQB001 reports 12
        // while its values, such as A113100003, have 10 characters.
        EXPECT_EQ(QString::fromUtf8(ado.Datatype(l[0]).attribute("dt:maxLength").value()), l[1]);
    }
    EXPECT_STREQ(ado.Datatype(QStringLiteral("IQB902")).attribute("dt:type").value(), "dateTime");
    EXPECT_STREQ(ado.Datatype(QStringLiteral("IQB001")).attribute("rs:maybenull").value(), "false");
    EXPECT_EQ(ado.Text(0, "IQB902"), QStringLiteral("2024-09-01T10:05:00"));
    host.Unload();
    // Unload has to destroy the window as well, so the window pointer must not be used after it.
    EXPECT_EQ(MainForm->ComponentCount(), 0);
}

TEST_F(PlugPath, PacketReachesTheWindow)
{
    TPlugHost host(MainForm.get(), Options);
    ASSERT_TRUE(host.Load(PlugTest::StandInPlugin(), nullptr));
    TComponent* window = host.Start(QStringLiteral("BFAX07"));
    ASSERT_NE(window, nullptr);
    // The window is known here only as a TComponent, so its properties are reached by name through
    // the type information.
    TypInfo::SetStrProp(window, QStringLiteral("Metaphor"), THostPacket::Build(Database, Options));
    EXPECT_EQ(TypInfo::GetStrProp(window, QStringLiteral("Caption")), QStringLiteral("整批傳真"));
    host.Unload();
}

TEST_F(PlugPath, DecoderReadsThePacketTheHostBuilds)
{
    // The angle brackets would break the packet if they were written as they are. The value must
    // come back unchanged as _KeyValue1.
    Options.Keys = { { QStringLiteral("IQA001"), QStringLiteral("A<1>") } };
    Options.Parent = QStringLiteral("CRMIQ01");
    // A plain form is enough as the decoder's owner, since only the reading of the packet is
    // tested.
    TForm window;
    TurDecoder decoder(&window);
    decoder.LoadPacket(THostPacket::Build(Database, Options));
    // The packet must lead the decoder back to the very form object that was registered in SetUp.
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
    // The closing slash is part of the value.
    EXPECT_EQ(decoder.ReadValue(psPathInfo, QStringLiteral("Custom")),
        QDir(Dir.path()).absolutePath() + QStringLiteral("/modify/"));
    EXPECT_EQ(
        decoder.ReadValue(psCommonInfo, QStringLiteral("BAA005")), QStringLiteral("(02)2700-5678"));
    EXPECT_EQ(decoder.ReadValue(psCommonInfo, QStringLiteral("CAA003")), QStringLiteral("/"));
    EXPECT_EQ(decoder.ReadValue(psCommonInfo, QStringLiteral("CAA013")), QStringLiteral("4"));
    // The count tells how many numbered values follow, and the numbering starts at 1: one
    // parameter gives _ParamValue1.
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
    // Set after the main form was built, and the lookup must still follow it, so the form has to
    // read these options at the time of the call.
    Options.Lookup = QStringLiteral("S01");
    Options.HasLookup = true;
    TForm window;
    TurDecoder decoder(&window);
    // The request values a window sends with a lookup.
    decoder.AddRequestValue(QStringLiteral("TableName"), QStringLiteral("ZAMDIA"), true);
    decoder.AddRequestValue(QStringLiteral("SeqID"), QStringLiteral("001"));
    decoder.AddRequestValue(QStringLiteral("ParamValues"), QString());
    // Each field name is followed by a tab, the last one included.
    decoder.AddRequestValue(QStringLiteral("ReturnFields"),
        QStringLiteral("DIA001\tDIA003\tDIA004\tDIA005\tDIA006\tDIA007\t"));
    decoder.AddRequestValue(QStringLiteral("MultiSelected"), QStringLiteral("False"));
    decoder.AddRequestValue(QStringLiteral("MPowerKind"), QStringLiteral("TTTTTTTTTT"));
    decoder.AddRequestValue(QStringLiteral("Value"), QString());
    QString result;
    decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
    // Six fields are asked for and five tabs come back: S01, four titles and an empty last value
    // with no tab after it.
    EXPECT_EQ(result, QStringLiteral("S01\t總經理\t經理\t主管\t經辦\t"));
    // Nothing chosen: no answer; a window that is not a lookup opens nothing.
    Options.Lookup = QStringLiteral("S99");
    decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
    // result still held the previous row before this call, so the empty text shows that the call
    // clears it.
    EXPECT_EQ(result, QString());
    decoder.OpenHostForm(QStringLiteral("CRMIQ01"), result);
    EXPECT_EQ(result, QString());
}

TEST(PluginLibrary, ExportsOnlyStartPlug)
{
    QProcess nm;
    // -D lists the dynamic symbols, and --defined-only leaves out those the library merely
    // imports.
    nm.start(QStringLiteral("nm"),
        { QStringLiteral("-D"), QStringLiteral("--defined-only"),
            PlugTest::BuiltFile(QStringLiteral("lib/libbfax07.so")) });
    ASSERT_TRUE(nm.waitForFinished(30000));
    ASSERT_EQ(nm.exitCode(), 0) << nm.readAllStandardError().toStdString();
    QStringList symbols;
    for (const QString& line :
        QString::fromUtf8(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        symbols.append(line.section(u' ', -1));
    // Comparing the whole list makes any additional export fail the test too.
    EXPECT_EQ(symbols, QStringList { QStringLiteral("StartPlug") });
}
