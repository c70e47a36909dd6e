// TDCOMConnection: a client data set's connection to a data server known by its class name.
// Layer: platform/db.
//
// Opening finds the server's library by the class name, as the system's class registration
// would: the part of the name before the first "." is the library's base name (DataProxy.Proxy
// -> libDataProxy.so / DataProxy.dll) in ServerFolder. The library makes the server object for
// the whole class name. Only the local computer is served: a ComputerName other than empty,
// "localhost" or this computer's name is refused.
#pragma once

#include "platform/db/client/IAppServer.h"
#include "platform/db/client/TCustomRemoteServer.h"

#include <memory>

class QLibrary;

class TDCOMConnection : public TCustomRemoteServer {
    Q_OBJECT
    Q_PROPERTY(QString ServerName READ ServerName WRITE SetServerName)
    Q_PROPERTY(QString ComputerName READ ComputerName WRITE SetComputerName)
    Q_PROPERTY(QString ServerFolder READ ServerFolder WRITE SetServerFolder)
public:
    Q_INVOKABLE explicit TDCOMConnection(TComponent* owner = nullptr);
    ~TDCOMConnection() override;

    QString ServerName() const { return FServerName; }
    void SetServerName(const QString& name) { FServerName = name; }
    QString ComputerName() const { return FComputerName; }
    void SetComputerName(const QString& name) { FComputerName = name; }
    QString ServerFolder() const { return FServerFolder; }
    void SetServerFolder(const QString& folder) { FServerFolder = folder; }

    bool Connected() const override { return FServer != nullptr; }
    // Raises EDatabaseError when the computer is not this one, the library is missing or lacks
    // the export, or it does not know the class.
    void SetConnected(bool value) override;

    // The server object while connected; none otherwise.
    IAppServer* AppServer() const { return FServer; }
    // The library file opening looks for (without the platform's prefix and suffix).
    QString LibraryBaseName() const;

    QByteArray GetRecords(
        const QString& providerName, int count, int& recordsOut, const QVariant& params) override;
    QVariant DataRequest(const QString& providerName, const QVariant& input) override;
    int ApplyUpdates(const QString& providerName, const QByteArray& delta, int maxErrors) override;

private:
    IAppServer* CheckServer() const;
    void Disconnect();

    QString FServerName;
    QString FComputerName;
    QString FServerFolder;
    std::unique_ptr<QLibrary> FLibrary;
    IAppServer* FServer = nullptr;
};
