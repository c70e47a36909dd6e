// Runs the plug-in as a host does: loads the library, calls its export StartPlug with the main
// window as owner, writes the packet into the window's Metaphor and shows it through its
// onLvShowIt with a show style, receiving the window's return text. Headless, it answers the
// message boxes and runs the --do actions once the window is shown; the actions meant for a
// modal window that an action opened run inside that window's loop. Layer: peers/zamhost.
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
    // A modal window that a running action opened: the next actions meant for it run in its
    // loop, one at a time; then, headless, it is snapped and closed.
    void DriveActionModal();
    // Headless: a printer set-up dialog chooses --printer and is confirmed, else is cancelled.
    void AnswerPrintDialog(QWidget* dialog);
    // Runs one action; a failure is told on standard error and fails the script.
    void RunAction(TComponent* window, const THostAction& action);

    TComponent* FMainWindow;
    const THostOptions& FOptions;
    QLibrary FLibrary;
    TStartPlugProc FStartPlug = nullptr;
    TWeak<TComponent> FWindow;
    QList<THostAction> FActions;
    // The next action to run, whichever window it is for.
    int FNextAction = 0;
    // The modal windows with an action of theirs running or about to run.
    QList<QPointer<QWidget>> FDriven;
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
