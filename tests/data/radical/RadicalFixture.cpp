// The data module tests' installation and owner.
#include "tests/data/radical/RadicalFixture.h"

#include "host/urDecoder.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostOptions.h"
#include "peers/zamhost/HostPacket.h"
#include "platform/classes/ClassRegistry.h"

#include <QDir>

// Sets up a disposable installation and an owner that stands in for the program around a data
// module. TRadicalInstall creates the folder, adds table DEMOA and only then builds the packet;
// each owner opens the same zam.db and loads that packet into its decoder. Data requests come back
// through LoadData, which records the statements and passes them to the service, while messages
// and usage calls are kept as text for the tests to compare.
TTestOwner::TTestOwner(const QString& installFolder, const QString& packet)
{
    Database.Open(installFolder + QStringLiteral("zam.db"));
    FService = std::make_unique<THostDataService>(Database);
    FOnLoadData = TMethod(this, "LoadData");
    FDecoder = new TurDecoder(this);
    FDecoder->LoadPacket(packet);
}

TTestOwner::~TTestOwner()
{
    // The module goes before the database it reads through.
    DestroyComponents();
}

void TTestOwner::LoadData(TComponent*, int kind, const QString& packet, QString& answer)
{
    // Requests of other kinds are answered too but leave no trace in Statements.
    if (kind == 0)
        Statements << packet;
    answer = FService->Answer(kind, packet);
}

int TTestOwner::MessageByID(const QString& messageID, const QVariantList& args, int, const QString&)
{
    // Without arguments the entry is the bare ID, so an exact count of an ID in Messages misses
    // entries that carry an argument.
    Messages << (args.isEmpty() ? messageID : messageID + u':' + args.first().toString());
    return 1;
}

void TTestOwner::LogUsage(const QString& v1, const QString& v2, const QString& v3,
    const QString& v4, const QString& v5, const QString& v6, const QString& v7, const QString& v8,
    const QString& v9)
{
    // Empty values keep their place, so an entry has eight bars from the join whatever was passed.
    UsageLog << QStringList { v1, v2, v3, v4, v5, v6, v7, v8, v9 }.join(u'|');
}

TdmDemoA::TdmDemoA(TComponent* owner)
    : TdmRadical(owner)
{
    ipMaster->Metaphor()->SetText(
        QStringLiteral("<Projects><Project><TableInfo Unique_Table=\"DEMOA\" "
                       "Unique_Keys=\"A001\"/></Project></Projects>"));
}

TRadicalInstall::TRadicalInstall()
{
    // File names are appended to Folder directly, so the slash must be part of it. QTemporaryDir
    // deletes the folder when it is destroyed, so owners must go before the installation does.
    Folder = Dir.path() + u'/';
    TDemoInstallation::Create(Folder);
    THostDatabase db;
    db.Open(Folder + QStringLiteral("zam.db"));
    db.Execute(QStringLiteral(
        "create table DEMOA (A001 varchar(40) not null primary key, A002 nvarchar(60), "
        "A003 money, A901 varchar(10), A903 varchar(10), A904 varchar(30))"));
    THostOptions options;
    options.InstallFolder = Folder;
    options.App = QStringLiteral("DEMOA");
    Packet = THostPacket::Build(db, options);
}

std::unique_ptr<TTestOwner> TRadicalInstall::NewOwner() const
{
    return std::make_unique<TTestOwner>(Folder, Packet);
}

TdmDemoA* TRadicalInstall::NewModule(TTestOwner* owner)
{
    // NewModule may run many times in one process; the class is registered only the first time.
    if (!TClassRegistry::IsRegistered(&TdmDemoA::staticMetaObject))
        TClassRegistry::Register<TdmDemoA>();
    // The owner destroys the module in its destructor, so callers must not delete the returned
    // pointer.
    auto* module = TClassRegistry::Create<TdmDemoA>(owner);
    module->FetchKeyPairs();
    // Retries do not wait by default; a caller that needs real pauses replaces this afterwards, as
    // the contention worker does.
    module->RetryWait = [] { return 0; };
    return module;
}
