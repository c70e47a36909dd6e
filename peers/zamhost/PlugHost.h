// Runs the plug-in as a host does: loads the library, calls its export StartPlug with the main
// window as owner, writes the packet into the window's Metaphor and shows it through its
// onLvShowIt with a show style, receiving the window's return text. Headless, it answers the
// message boxes and runs the --do actions once the window is shown. Layer: peers/zamhost.
#pragma once

#include "peers/zamhost/HeadlessActions.h"
#include "peers/zamhost/HostOptions.h"
#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"

#include <QLibrary>
#include <QPointer>
#include <QTimer>

class QWidget;

// The plug-in's export: the owner, a length-prefixed short string (accepted and not used by the
// plug-in); answers the new window or null.
using TStartPlugProc = TComponent* (*)(TComponent* owner, const unsigned char* param);

class TPlugHost {
public:
    TPlugHost(TComponent* mainWindow, const THostOptions& options);
    ~TPlugHost();

    // Loads the library and finds StartPlug; false with a reason on failure.
    bool Load(const QString& fileName, QString* error);
    // StartPlug(main window, param); the window or null.
    TComponent* Start(const QString& param);
    // Sets Metaphor, then calls onLvShowIt(style, Return) and answers Return. Raises
    // EPropertyError when the window lacks either. Headless, the actions run once the window
    // shows, and then whatever the plug-in still shows is closed, as a user ends the session.
    QString Show(TComponent* window, const QString& packet, int showStyle);
    // Frees what the plug-in left owned by the main window, then unloads the library.
    void Unload();

    // The headless answer to a message box: prints "MESSAGE <caption> | <text>" and takes the
    // next --answer, or the box's default button.
    int AnswerMessage(const QString& caption, const QString& text, int defaultResult);
    // Whether every --do action ran (false when an action failed or the window never showed).
    bool ActionsDone() const { return FActionsDone; }

    static int ButtonOfName(const QString& name);
    // A length-prefixed short string of at most 255 bytes (Big5), as StartPlug takes it.
    static QByteArray ShortString(const QString& text);

private:
    void Tick();
    bool IsShown() const;
    // With --snap, saves the window as a PNG picture before the host closes it.
    void Snap(QWidget* widget);
    // Headless: snaps and closes a modal window that a running action opened.
    void CloseActionModal();

    TComponent* FMainWindow;
    const THostOptions& FOptions;
    QLibrary FLibrary;
    TStartPlugProc FStartPlug = nullptr;
    TWeak<TComponent> FWindow;
    QList<THostAction> FActions;
    QTimer FTimer;
    QTimer FModalCloser;
    bool FInAction = false;
    bool FActionsRun = false;
    bool FActionsDone = false;
    bool FAnnounced = false;
    int FNextAnswer = 0;
    int FNextSaveFile = 0;
    int FSnaps = 0;
};
