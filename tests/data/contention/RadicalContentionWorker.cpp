// One workstation of the contention test: adds records in numbering mode 0 through its own data
// module while another process does the same on the same installation, then prints
// "saved <n> failed <n> messages <n>" (messages: how many times "110001002" was shown).
// Arguments: installation folder, packet file, number of records, longest retry wait in ms.
#include "tests/data/radical/RadicalFixture.h"

#include "platform/db/fields/TField.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: RadicalContentionWorker install packet count maxwait\n");
        return 2;
    }
    QFile packetFile(args[2]);
    if (!packetFile.open(QIODevice::ReadOnly))
        return 2;
    const QString packet = QString::fromUtf8(packetFile.readAll());
    const int count = args[3].toInt();
    const int maxWait = args[4].toInt();
    int saved = 0;
    int failed = 0;
    int messages = 0;
    int retries = 0;
    try {
        TTestOwner owner(args[1], packet);
        TdmDemoA* module = TRadicalInstall::NewModule(&owner);
        module->AutoNumber = true;
        module->RetryWait = [maxWait, &retries] {
            ++retries;
            return maxWait > 0 ? int(QRandomGenerator::global()->bounded(maxWait)) : 0;
        };
        owner.Mode = 2;
        for (int i = 0; i < count; ++i) {
            module->cdsMaster->Append();
            module->cdsMaster->FieldByName(QStringLiteral("A002"))
                ->SetAsString(
                    QStringLiteral("%1 %2").arg(QCoreApplication::applicationPid()).arg(i));
            if (module->SaveChanges(true))
                ++saved;
            else
                ++failed;
        }
        messages = int(owner.Messages.count(QStringLiteral("110001002")));
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    std::printf("saved %d failed %d messages %d\n", saved, failed, messages);
    // How often the other workstation took a number first.
    std::fprintf(stderr, "retries %d\n", retries);
    return 0;
}
