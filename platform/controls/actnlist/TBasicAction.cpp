// TBasicAction. Layer: platform/controls.
#include "platform/controls/actnlist/TBasicAction.h"

// Runs the action's own handlers, reporting false when none is assigned, and tells registered
// clients about changes. Derived setters call Change, which runs the callbacks stored by
// AddClient.
TBasicAction::~TBasicAction() = default;

bool TBasicAction::Execute()
{
    if (FOnExecute.IsEmpty())
        return false;
    FOnExecute(static_cast<TObject*>(this));
    return true;
}

bool TBasicAction::Update()
{
    if (FOnUpdate.IsEmpty())
        return false;
    FOnUpdate(static_cast<TObject*>(this));
    return true;
}

void TBasicAction::AddClient(QObject* client, std::function<void()> changed)
{
    // Registering again replaces the old callback, so a client is not notified twice.
    RemoveClient(client);
    FClients.append({ client, std::move(changed) });
}

void TBasicAction::RemoveClient(QObject* client)
{
    FClients.removeIf(
        [client](const Client& c) { return c.Object.isNull() || c.Object == client; });
}

void TBasicAction::Change()
{
    // A callback may add or remove clients, so the loop uses a copy.
    const QList<Client> clients = FClients;
    for (const Client& c : clients)
        if (!c.Object.isNull() && c.Changed)
            c.Changed();
}
