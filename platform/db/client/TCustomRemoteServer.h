// TCustomRemoteServer: a client data set's link to the providers of an application server.
// Layer: platform/db.
//
// A connection component derives from it and answers for the providers it reaches by name:
// their records as a data packet, a data request, and the application of a delta packet.
#pragma once

#include "platform/classes/TComponent.h"

#include <QByteArray>
#include <QStringList>
#include <QVariant>

class TCustomRemoteServer : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Connected READ Connected WRITE SetConnected STORED false)
public:
    explicit TCustomRemoteServer(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }

    virtual bool Connected() const { return FConnected; }
    virtual void SetConnected(bool value) { FConnected = value; }
    void Open() { SetConnected(true); }
    void Close() { SetConnected(false); }

    // Up to count records (-1: all) as a data packet; recordsOut tells how many came.
    virtual QByteArray GetRecords(
        const QString& providerName, int count, int& recordsOut, const QVariant& params)
        = 0;
    // The provider's answer to a request the client and the provider agree on.
    virtual QVariant DataRequest(const QString& providerName, const QVariant& input) = 0;
    // Applies the changes of a delta packet; answers the number of changes that failed.
    virtual int ApplyUpdates(const QString& providerName, const QByteArray& delta, int maxErrors)
        = 0;
    virtual QStringList ProviderNames() { return {}; }

private:
    bool FConnected = false;
};
