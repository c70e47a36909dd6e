// The connection to a data server library. Layer: platform/db.
#include "platform/db/client/TDCOMConnection.h"

#include "platform/db/EDatabaseError.h"
#include "platform/rtl/Environment.h"

#include <QDir>
#include <QLibrary>

// Opens a server library kept as a plugin, obtains one server object from its exported factory and
// forwards the data calls to it. The server pointer is the connection state itself: it is set as
// the last step of a successful opening and cleared on closing, and the three forwarding methods
// pass through CheckServer, which raises an error while it is null. Names and folder are read at
// opening, so changing them later leaves a live connection as it is.
TDCOMConnection::TDCOMConnection(TComponent* owner)
    : TCustomRemoteServer(owner)
{
}

TDCOMConnection::~TDCOMConnection() { Disconnect(); }

// DataProxy.Proxy with folder /opt/srv gives /opt/srv/DataProxy. QLibrary adds the platform's
// prefix and suffix itself; without a folder the bare name leaves the search to the system.
QString TDCOMConnection::LibraryBaseName() const
{
    const QString base = FServerName.section(u'.', 0, 0);
    return FServerFolder.isEmpty() ? base : QDir(FServerFolder).filePath(base);
}

void TDCOMConnection::SetConnected(bool value)
{
    if (value == Connected())
        return;
    if (!value) {
        Disconnect();
        return;
    }
    const QString computer = FComputerName.trimmed();
    if (!computer.isEmpty()
        && computer.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0
        && computer.compare(GetComputerName(), Qt::CaseInsensitive) != 0)
        DatabaseError(
            QStringLiteral("Server %1 is not reachable on computer %2").arg(FServerName, computer),
            this);
    if (FServerName.section(u'.', 0, 0).isEmpty())
        DatabaseError(QStringLiteral("No server name"), this);
    auto library = std::make_unique<QLibrary>(LibraryBaseName());
    if (!library->load())
        DatabaseError(QStringLiteral("Class %1 is not registered: %2")
                          .arg(FServerName, library->errorString()),
            this);
    auto create = reinterpret_cast<TCreateAppServer>(library->resolve("CreateAppServer"));
    IAppServer* server = create ? create(FServerName.toUtf8().constData()) : nullptr;
    if (!server) {
        // Destroying a QLibrary does not unload it, so the failed attempt has to release the
        // library explicitly.
        library->unload();
        DatabaseError(QStringLiteral("Class %1 is not registered").arg(FServerName), this);
    }
    // Members change only after every check has passed; a failed opening leaves the connection
    // closed with nothing to undo.
    FLibrary = std::move(library);
    FServer = server;
}

void TDCOMConnection::Disconnect()
{
    // The server's code lives in the library, so the object goes first, while that code is
    // certainly still mapped.
    delete FServer;
    FServer = nullptr;
    // The library stays loaded: another connection of the process may still use its objects,
    // and the runtime's own handles in it (the database library's) outlive a single connection.
    FLibrary.reset();
}

IAppServer* TDCOMConnection::CheckServer() const
{
    if (!FServer)
        DatabaseError(QStringLiteral("Not connected"), this);
    return FServer;
}

QByteArray TDCOMConnection::GetRecords(
    const QString& providerName, int count, int& recordsOut, const QVariant& params)
{
    return CheckServer()->GetRecords(providerName, count, recordsOut, params);
}

QVariant TDCOMConnection::DataRequest(const QString& providerName, const QVariant& input)
{
    return CheckServer()->DataRequest(providerName, input);
}

int TDCOMConnection::ApplyUpdates(
    const QString& providerName, const QByteArray& delta, int maxErrors)
{
    return CheckServer()->ApplyUpdates(providerName, delta, maxErrors);
}
