// zamhost, the reference host: creates demo installations, answers statements, and runs the
// plug-in window against an installation. Layer: peers/zamhost.
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostMainForm.h"
#include "peers/zamhost/HostPacket.h"
#include "peers/zamhost/PlugHost.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Environment.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

void Print(FILE* stream, const QString& text)
{
    std::fprintf(stream, "%s\n", text.toUtf8().constData());
    std::fflush(stream);
}

QString DefaultPlugin()
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../lib/libbfax07.so"));
}

int RunPlugin(THostDatabase& database, THostDataService& service, const THostOptions& options)
{
    auto* mainForm = new THostMainForm(service, options);
    mainForm->AfterConstruction();
    Application()->SetMainForm(mainForm);
    int code = 0;
    {
        TPlugHost host(mainForm, options);
        if (options.Headless)
            Application()->SetMessageHook(
                [&host](const QString& caption, const QString& text, int, int defaultResult) {
                    return host.AnswerMessage(caption, text, defaultResult);
                });
        const QString plugin = options.PluginFile.isEmpty() ? DefaultPlugin() : options.PluginFile;
        QString error;
        if (!host.Load(plugin, &error)) {
            Print(stderr,
                QStringLiteral("zamhost: cannot load the plug-in %1: %2")
                    .arg(QDir::toNativeSeparators(plugin), error));
            code = 1;
        } else if (!options.Headless) {
            mainForm->Show();
        } else {
            // Unshown, but the frame a child window goes into.
            mainForm->Handle();
        }
        if (code == 0) {
            TComponent* window = host.Start(options.App);
            if (!window) {
                Print(stderr, QStringLiteral("zamhost: StartPlug answered no window"));
                code = 4;
            } else {
                try {
                    const QString packet = THostPacket::Build(database, options);
                    const QString answer = host.Show(window, packet, options.ShowStyle);
                    Print(stdout, QStringLiteral("RETURN ") + answer);
                    if (options.ShowStyle == 2 && !options.Headless)
                        QApplication::exec();
                    if (!host.ActionsDone())
                        code = 3;
                } catch (const EAbort&) {
                    // A silent abort: the window said what it had to say and is not shown.
                    Print(stdout, QStringLiteral("RETURN "));
                } catch (const Exception& e) {
                    Print(
                        stderr, QStringLiteral("zamhost: %1: %2").arg(e.ClassName(), e.Message()));
                    code = 1;
                }
            }
        }
        Application()->SetMessageHook({});
        host.Unload();
    }
    Application()->SetMainForm(nullptr);
    delete mainForm;
    return code;
}

}

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    THostOptions options;
    QString error;
    const bool parsed = ParseHostOptions(arguments, &options, &error);
    if (!parsed) {
        if (!error.isEmpty())
            Print(stderr, QStringLiteral("zamhost: ") + error);
        std::fputs(HostUsage().toUtf8().constData(), error.isEmpty() ? stdout : stderr);
        return error.isEmpty() ? 0 : 2;
    }
    // Only a plug-in window shown for a user needs a display.
    const bool needsDisplay = !options.Headless && !options.InitDemo && !options.HasSql;
    if (!needsDisplay && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // With a display or without, Qt wants a runtime folder of the user's own.
    EnsureRuntimeFolder();
    InitializeFontConfig();
    // The command line is the host's own (every option is checked above): Qt sees the program
    // name only, so that it takes none of it for one of its options (--plugin FILE would be
    // Qt's -plugin).
    int qtArgc = 1;
    char* qtArgv[] = { argv[0], nullptr };
    QApplication app(qtArgc, qtArgv);
    Application()->SetTitle(QStringLiteral("zamhost"));
    RegisterClassesModule();

    try {
        if (options.InitDemo) {
            TDemoInstallation::Create(options.InstallFolder);
            Print(stdout,
                QStringLiteral("zamhost: demo installation ready in %1")
                    .arg(QDir::toNativeSeparators(QDir(options.InstallFolder).absolutePath())));
            return 0;
        }
        THostDatabase database;
        database.Open(
            THostPacket::FoldersOf(options.InstallFolder).Install + QStringLiteral("zam.db"));
        THostDataService service(database);
        if (options.HasSql) {
            const QString answer = service.Answer(0, THostDataService::ServerPack(options.Sql));
            Print(stdout, answer.trimmed());
            return answer == QLatin1String("FALSE") ? 1 : 0;
        }
        return RunPlugin(database, service, options);
    } catch (const Exception& e) {
        Print(stderr, QStringLiteral("zamhost: ") + e.Message());
        return 1;
    }
}
