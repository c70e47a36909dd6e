// Runs the plug-in as a host does. Layer: peers/zamhost.
#include "peers/zamhost/PlugHost.h"

#include "platform/classes/TypInfo.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/rtl/Big5.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QWidget>

#include <cstdio>

namespace {

// Drives a plug-in library through one session: Load finds its export, Start creates the window,
// Show hands it the packet and shows it, and Unload frees its objects before the library. While
// Show runs, a timer calls Tick, which first runs the scripted actions once the window is visible
// and then, when headless, closes the remaining windows one per tick. A second timer closes modal
// windows that block a running action. The flags and the counters for answers, file names and
// pictures are shared by these steps, and the counters run on over the host's whole life.
void PrintLine(const QString& line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString OneLine(QString text)
{
    // CR LF is replaced before the single characters, so that one line break gives one "\n" mark.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\\n"))
        .replace(u'\r', QLatin1String("\\n"))
        .replace(u'\n', QLatin1String("\\n"));
}

}

TPlugHost::TPlugHost(TComponent* mainWindow, const THostOptions& options)
    : FMainWindow(mainWindow)
    , FOptions(options)
{
    FTimer.setInterval(20);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    // A modal window an action opens (a preview) runs its own loop inside the action, where the
    // script's timer cannot fire again: this one runs the actions meant for that window and
    // then closes it, as a user would.
    FModalCloser.setInterval(50);
    QObject::connect(&FModalCloser, &QTimer::timeout, [this] { DriveActionModal(); });
    if (FOptions.Headless) {
        Application()->SetFileDialogHook([this](TOpenDialog* dialog) {
            PrintLine(QStringLiteral("FILEDIALOG ") + dialog->Filter());
            if (FNextSaveFile >= FOptions.SaveFiles.size())
                return false;
            dialog->SetFileName(FOptions.SaveFiles.at(FNextSaveFile++));
            return true;
        });
    }
}

TPlugHost::~TPlugHost()
{
    // The plug-in's objects go while the hook is still in place. The hook captures this host, so
    // it must be taken out before the host is gone.
    Unload();
    if (FOptions.Headless)
        Application()->SetFileDialogHook(nullptr);
}

bool TPlugHost::Load(const QString& fileName, QString* error)
{
    FLibrary.setFileName(fileName);
    // Qt's type system keeps pointers to the type information of the library that registered a
    // type first (the parameter and property types of the plug-in's classes among them); a
    // library taken out of memory would leave them dangling for the next window. Unloading
    // releases the library and it stays mapped; its start-up registers its classes again for
    // each window.
    FLibrary.setLoadHints(QLibrary::PreventUnloadHint);
    if (!FLibrary.load()) {
        if (error)
            *error = FLibrary.errorString();
        return false;
    }
    FStartPlug = reinterpret_cast<TStartPlugProc>(FLibrary.resolve("StartPlug"));
    if (!FStartPlug) {
        if (error)
            *error = QStringLiteral("%1 exports no StartPlug").arg(fileName);
        FLibrary.unload();
        return false;
    }
    return true;
}

QByteArray TPlugHost::ShortString(const QString& text)
{
    // The length must fit in one byte, so the cut is made on the encoded bytes and not on the
    // characters. "AB" becomes the bytes 2, 'A', 'B', and an empty text a single zero byte.
    const QByteArray bytes = Big5::Encode(text).left(255);
    return char(bytes.size()) + bytes;
}

TComponent* TPlugHost::Start(const QString& param)
{
    if (!FStartPlug)
        return nullptr;
    // The plug-in receives a pointer into this local array, which is valid only during the call.
    const QByteArray shortString = ShortString(param);
    FWindow
        = FStartPlug(FMainWindow, reinterpret_cast<const unsigned char*>(shortString.constData()));
    return FWindow;
}

int TPlugHost::ButtonOfName(const QString& name)
{
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("ok"))
        return IDOK;
    if (n == QLatin1String("cancel"))
        return IDCANCEL;
    if (n == QLatin1String("abort"))
        return IDABORT;
    if (n == QLatin1String("retry"))
        return IDRETRY;
    if (n == QLatin1String("ignore"))
        return IDIGNORE;
    if (n == QLatin1String("yes"))
        return IDYES;
    if (n == QLatin1String("no"))
        return IDNO;
    // No button has the number 0, so it can stand for an unknown name.
    return 0;
}

int TPlugHost::AnswerMessage(const QString& caption, const QString& text, int defaultResult)
{
    PrintLine(QStringLiteral("MESSAGE %1 | %2").arg(caption, OneLine(text)));
    if (FNextAnswer < FOptions.Answers.size()) {
        // An answer is used up even when its name is unknown. With the answers "yes" and "foo",
        // the first box gets IDYES, and the second and all later ones their default.
        const int button = ButtonOfName(FOptions.Answers.at(FNextAnswer++));
        if (button)
            return button;
    }
    return defaultResult;
}

void TPlugHost::RunAction(TComponent* window, const THostAction& action)
{
    try {
        THeadlessActions::Run(window, action);
    } catch (const Exception& e) {
        FActionsDone = false;
        std::fprintf(stderr, "zamhost: --do failed: %s\n", e.Message().toUtf8().constData());
    }
}

void TPlugHost::DriveActionModal()
{
    if (!FInAction)
        return;
    // The plug-in window is modal itself: the other modal windows are what the actions opened.
    auto* control = qobject_cast<TControl*>(FWindow.data());
    const QWidget* window = control ? control->Widget() : nullptr;
    // The window to see to: a visible modal one that is neither the plug-in window nor one with
    // an action of its own running (the last opened, as the windows under it wait for it).
    QWidget* top = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || w->windowModality() == Qt::NonModal
            || FDriven.contains(w))
            continue;
        if (!top || w == QApplication::activeModalWidget())
            top = w;
    }
    if (!top)
        return;
    if (top->inherits("QPrintDialog")) {
        AnswerPrintDialog(top);
        return;
    }
    TControl* form = ControlOfWidget(top);
    if (form && FNextAction < FActions.size()
        && THeadlessActions::IsForWindow(FActions.at(FNextAction), form)) {
        const THostAction action = THeadlessActions::InWindow(FActions.at(FNextAction++));
        // The action runs from a timer of its own: a modal window it opens in turn runs a loop
        // of its own inside it, where this timer must fire again.
        FDriven.append(top);
        const QPointer<QWidget> driven(top);
        const TWeak<TComponent> target(form);
        QTimer::singleShot(0, &FModalCloser, [this, driven, target, action] {
            if (target)
                RunAction(target.data(), action);
            FDriven.removeAll(driven);
        });
        return;
    }
    if (!FOptions.Headless)
        return;
    Snap(top);
    top->close();
}

void TPlugHost::AnswerPrintDialog(QWidget* dialog)
{
    if (!FOptions.Headless)
        return;
    auto* box = qobject_cast<QDialog*>(dialog);
    QComboBox* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    const int index = printers && !FOptions.Printer.isEmpty()
        ? printers->findText(FOptions.Printer, Qt::MatchExactly)
        : -1;
    Snap(dialog);
    if (!box || index < 0) {
        if (!FOptions.Printer.isEmpty()) {
            FActionsDone = false;
            std::fprintf(stderr, "zamhost: the printer dialog offers no printer %s\n",
                FOptions.Printer.toUtf8().constData());
        }
        dialog->close();
        return;
    }
    printers->setCurrentIndex(index);
    PrintLine(QStringLiteral("PRINTDIALOG ") + FOptions.Printer);
    box->accept();
}

void TPlugHost::Snap(QWidget* widget)
{
    if (FOptions.SnapFolder.isEmpty() || !widget)
        return;
    const TControl* control = ControlOfWidget(widget);
    const QString name
        = control ? control->ClassName() : QString::fromLatin1(widget->metaObject()->className());
    QDir folder(FOptions.SnapFolder);
    folder.mkpath(QStringLiteral("."));
    // The number is padded to two digits so that the pictures sort in the order taken: the third,
    // of a QDialog, is "03-QDialog.png".
    const QString file = folder.absoluteFilePath(
        QStringLiteral("%1-%2.png").arg(++FSnaps, 2, 10, QLatin1Char('0')).arg(name));
    if (widget->grab().save(file, "PNG"))
        PrintLine(QStringLiteral("SCREEN ") + QDir::toNativeSeparators(file));
    else
        std::fprintf(stderr, "zamhost: cannot write %s\n", file.toUtf8().constData());
}

bool TPlugHost::IsShown() const
{
    if (!FWindow)
        return false;
    // A control is asked directly; another component counts as shown only if it publishes Visible
    // and the value is not zero.
    if (auto* control = qobject_cast<TControl*>(FWindow.data()))
        return control->Showing();
    return TypInfo::IsPublishedProp(FWindow, QStringLiteral("Visible"))
        && TypInfo::GetOrdProp(FWindow, QStringLiteral("Visible")) != 0;
}

void TPlugHost::Tick()
{
    if (!FActionsRun) {
        if (!IsShown())
            return;
        FActionsRun = true;
        if (!FAnnounced) {
            FAnnounced = true;
            PrintLine(QStringLiteral("WINDOW %1")
                          .arg(TypInfo::IsPublishedProp(FWindow, QStringLiteral("Caption"))
                                  ? TypInfo::GetStrProp(FWindow, QStringLiteral("Caption"))
                                  : FWindow->Name()));
        }
        FActionsDone = true;
        // An action that opens a modal window returns when it closes, and the actions meant for
        // that window have run in the meantime: the next one is the first after them.
        while (FNextAction < FActions.size()) {
            const THostAction action = FActions.at(FNextAction++);
            if (!FWindow) {
                FActionsDone = false;
                std::fprintf(stderr, "zamhost: the window closed before --do %s\n",
                    action.Name.toUtf8().constData());
                break;
            }
            FInAction = true;
            RunAction(FWindow, action);
            FInAction = false;
            Application()->ProcessMessages();
        }
        return;
    }
    // The script is over: close what the plug-in still shows, modal windows first.
    if (!FOptions.Headless)
        return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        auto* control = qobject_cast<TControl*>(FWindow.data());
        if (!control || modal != control->Widget()) {
            Snap(modal);
            modal->close();
            return;
        }
    }
    if (auto* form = qobject_cast<TCustomForm*>(FWindow.data()); form && form->Showing()) {
        Snap(form->Widget());
        form->Close();
        return;
    }
    FTimer.stop();
}

QString TPlugHost::Show(TComponent* window, const QString& packet, int showStyle)
{
    FWindow = window;
    if (!TypInfo::IsPublishedProp(window, QStringLiteral("Metaphor")))
        throw EPropertyError(QStringLiteral("%1 has no Metaphor").arg(window->ClassName()));
    const TMethod showIt = TypInfo::GetMethodProp(window, QStringLiteral("onLvShowIt"));
    if (showIt.IsEmpty())
        throw EPropertyError(QStringLiteral("%1 has no onLvShowIt").arg(window->ClassName()));

    FActions = THeadlessActions::Parse(FOptions.Actions);
    FNextAction = 0;
    FDriven.clear();
    FActionsRun = false;
    FActionsDone = FActions.isEmpty();
    if (FOptions.Headless || !FActions.isEmpty()) {
        FTimer.start();
        FModalCloser.start();
    }

    // No mouse rests on the windows of a script: the pointer starts outside the screen, so no
    // control is drawn as under it.
    if (FOptions.Headless)
        QCursor::setPos(-10000, -10000);

    TypInfo::SetStrProp(window, QStringLiteral("Metaphor"), packet);
    QString returnText;
    showIt(showStyle, returnText);
    // A child window lives on after the call: headless, wait until the script has closed it.
    if (showStyle == 2 && FOptions.Headless) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!FTimer.isActive())
                loop.quit();
        });
        poll.start(20);
        loop.exec();
    }
    FTimer.stop();
    FModalCloser.stop();
    return returnText;
}

void TPlugHost::Unload()
{
    FTimer.stop();
    // The plug-in's objects live in its library: they go before it does.
    if (FMainWindow) {
        // Counting down keeps the remaining indexes valid as each deleted component leaves the
        // list. All components the main window owns are deleted, whoever created them.
        for (int i = FMainWindow->ComponentCount() - 1; i >= 0; --i)
            delete FMainWindow->Components(i);
    }
    if (FLibrary.isLoaded()) {
        // The handler may point into the library, so it is cleared before the code is unloaded. A
        // second Unload, such as the destructor's, skips this block.
        Application()->FOnException = TMethod();
        FStartPlug = nullptr;
        FLibrary.unload();
    }
}
