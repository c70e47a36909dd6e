// TBasicAction: a command that controls and menu items link to (Action): executing it runs
// OnExecute; its clients follow its changes. Layer: platform/controls.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"

#include <QList>
#include <QPointer>
#include <functional>

class TBasicAction : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TMethod OnExecute MEMBER FOnExecute)
    Q_PROPERTY(TMethod OnUpdate MEMBER FOnUpdate)
public:
    Q_INVOKABLE explicit TBasicAction(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }
    ~TBasicAction() override;

    // Runs the action for a client; true when something handled it.
    virtual bool Execute();
    // Lets OnUpdate set the action's state; true when something handled it.
    virtual bool Update();
    // The client that executes the action now (the clicked button or menu item); none otherwise.
    TComponent* ActionComponent() const { return FActionComponent; }
    void SetActionComponent(TComponent* c) { FActionComponent = c; }

    // Clients (controls, menu items) register a callback that runs whenever the action changes;
    // the callback is dropped when the client goes away.
    void AddClient(QObject* client, std::function<void()> changed);
    void RemoveClient(QObject* client);
    int ClientCount() const { return int(FClients.size()); }

    TMethod FOnExecute, FOnUpdate;

protected:
    void Change();

private:
    struct Client {
        QPointer<QObject> Object;
        std::function<void()> Changed;
    };
    QList<Client> FClients;
    TWeak<TComponent> FActionComponent;
};
