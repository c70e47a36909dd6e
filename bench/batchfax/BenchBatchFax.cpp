// The batch fax end to end on an activity of 1,000 contacts, in one process with the reference
// host's data service over a demo installation: the window's fax command composes the query,
// the host answers it, the report generates one page per contact, and the send-out library
// renders and codes one TIFF per recipient. Reports pages per second of each step and of the
// whole, the fax step on one core and on all cores in the same run with its speed-up per core
// and CPU time a page, and the peak memory.
#include "bench/support/BenchTimer.h"
#include "forms/FormsModule.h"
#include "forms/urChkBox.h"
#include "peers/zamhost/DemoInstallation.h"
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostDatabase.h"
#include "peers/zamhost/HostMainForm.h"
#include "peers/zamhost/HostPacket.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/Environment.h"
#include "plugin/PluginModule.h"
#include "plugin/bfax07o.h"
#include "plugin/bfax07r.h"
#include "report/ReportModule.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Also the divisor of the per-page figures and the page count that each pass must reach, so
// changing it scales data, check and report together.
constexpr int kContacts = 1000;

// On Linux ru_maxrss counts KiB, hence the division by 1024. It is a high-water mark of the whole
// process, so one call at the end covers set-up and both passes.
double PeakMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// An activity with kContacts contacts, each of its own customer and fax number.
void AddActivity(THostDatabase& database)
{
    QString sql = QStringLiteral(
        "insert into CRMIQA values ('B0001', '產品說明會', '20241120', '20241120', '1400', '1700', "
        "'陳志明', '業務部', "
        "'年度新產品發表會', '敬邀貴公司蒞臨本公司年度新產品發表會。', 'A001', null, null, null);");
    // The padded index ties the two rows together: for i = 12 the customer is K0012, the contact
    // C0012 of customer K0012, and the fax number 02-27000084 (27000000 + 12 * 7). The factor
    // keeps each number distinct.
    for (int i = 0; i < kContacts; ++i) {
        sql += QStringLiteral("insert into ZAMDFA values ('K%1', '客戶%1', "
                              "'台灣精密工業股份有限公司第%1廠', '', '', '', 0, 1, "
                              "'A001', null, null, null);")
                   .arg(i, 4, 10, QLatin1Char('0'));
        sql += QStringLiteral("insert into CRMIQB values ('B0001', 'C%1', '採購部', 'K%1', "
                              "'王大同', '經理', '', '02-2700', '', "
                              "'', '02-%2', 'A001', null, null, null);")
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(27000000 + i * 7);
    }
    // The activity row and two rows per contact go in as one transaction, 2,001 inserts with a
    // single commit instead of one commit each.
    database.Execute(QStringLiteral("begin;") + sql + QStringLiteral("commit;"));
}

// Opening with WriteOnly truncates the file, so the setting of the second pass replaces that of
// the first instead of being added to it.
void WriteSendWireSettings(const QString& binFolder, int threads)
{
    QFile ini(binFolder + QStringLiteral("SendWire.ini"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write(QStringLiteral("[Fax]\r\nThreads=%1\r\n").arg(threads).toLatin1());
}

}

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the default must be in
    // the environment before that. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    EnsureRuntimeFolder();
    InitializeFontConfig();
    QApplication app(argc, argv);
    RegisterFormsModule();
    RegisterReportFrameworkModule();
    RegisterPluginModule();

    // Declared before the database that lives inside it: locals are destroyed in reverse order, so
    // the folder is removed only after the database object is gone.
    QTemporaryDir install;
    TDemoInstallation::Create(install.path());
    const THostPacket::TFolders folders = THostPacket::FoldersOf(install.path());
    const QString bin = folders.Install + QStringLiteral("BIN/");
    // The demo installation holds the send-out library built beside this program.
    if (!QFile::exists(bin + QStringLiteral("libSendWire.so"))) {
        std::fprintf(stderr, "bench_batchfax: no send-out library in %s\n", qPrintable(bin));
        return 1;
    }
    THostDatabase database;
    database.Open(folders.Install + QStringLiteral("zam.db"));
    AddActivity(database);
    THostDataService service(database);
    THostOptions options;
    options.InstallFolder = install.path();
    // The key of the activity that AddActivity inserted; the two must stay the same for its
    // contacts to be found.
    options.Params = QStringList { QStringLiteral("B0001") };
    auto* main = new THostMainForm(service, options);
    main->AfterConstruction();
    Application()->SetMainForm(main);
    // Messages go to stderr and are answered with the result passed in, so an unattended run
    // doesn't wait for a user.
    Application()->SetMessageHook([](const QString&, const QString& text, int, int result) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return result;
    });

    auto* form = TClassRegistry::Create<ToptBfax07>(main);
    form->SetMetaphor(THostPacket::Build(database, options));
    if (!form->InitForm())
        return 1;
    form->cboCustName()->SetChecked(true);
    form->cboIQB005()->SetChecked(true);
    std::printf("batch fax of %d contacts, %d cores\n", kContacts, QThread::idealThreadCount());

    // Divisor of the speed-up per core, so it is kept at 1 or more.
    const int cores = qMax(1, QThread::idealThreadCount());
    double prepareAndGenerate = 0;
    double faxOneCore = 0;
    double faxCpuOneCore = 0;
    // One thread comes first because the second pass, with 0 for all cores, is compared with the
    // figures it leaves behind.
    for (const int threads : { 1, 0 }) {
        WriteSendWireSettings(bin, threads);
        form->PreviewMode = false;
        const Bench::Timer all;
        const Bench::Timer query;
        if (!form->PrepareReport())
            return 1;
        query.Report("query and rows", kContacts);
        const Bench::Timer pages;
        if (!form->Report()->GeneratePages())
            return 1;
        pages.Report("page generation", kContacts);
        // Each contact must have given exactly one page, otherwise the per-page figures below
        // would be divided by the wrong number.
        const int made = form->Report()->QuickRep1()->QRPrinter()->Pages()->PageCount();
        if (made != kContacts) {
            std::fprintf(stderr, "bench_batchfax: %d pages for %d contacts\n", made, kContacts);
            return 1;
        }
        // The query timer is still running, so this reading spans both PrepareReport and
        // GeneratePages.
        if (threads == 1)
            prepareAndGenerate = double(query.Wall.nsecsElapsed()) / 1e9;
        const Bench::Timer fax;
        if (!form->Report()->SendOut(2))
            return 1;
        const double faxWall = fax.Report(
            threads == 1 ? "fax documents, one thread" : "fax documents, all cores", kContacts);
        const double faxCpu = Bench::CpuSeconds() - fax.Cpu;
        if (threads == 1) {
            faxOneCore = faxWall;
            faxCpuOneCore = faxCpu;
        } else {
            // For example, 8 s on one thread and 1.25 s on 8 cores give 6.4 x, or 0.80 a core; the
            // target is met because 6.4 is at least 0.7 * 8 = 5.6.
            const double speedUp = faxOneCore / faxWall;
            std::printf("fax CPU a page: %.3f ms on one core, %.3f ms on all cores (%+.0f %%)\n",
                1000 * faxCpuOneCore / kContacts, 1000 * faxCpu / kContacts,
                100 * (faxCpu / faxCpuOneCore - 1));
            std::printf("fax speed-up on %d cores: %.2f x, %.2f a core (target 0.70: %s)\n", cores,
                speedUp, speedUp / cores, speedUp >= 0.7 * cores ? "met" : "NOT met");
        }
        all.Report(threads == 1 ? "end to end, fax on one thread" : "end to end, fax on all cores",
            kContacts);
    }
    // Adds wall time of the first two steps to CPU time of the fax step, both from the one-thread
    // pass: 1 s and 4 s would print 20.0 % and 80.0 %.
    const double oneCore = prepareAndGenerate + faxCpuOneCore;
    std::printf("query and page generation: %.1f %% of the one-core time, fax rendering and coding "
                "%.1f %% (target under 25 %% for the first)\n",
        100.0 * prepareAndGenerate / oneCore, 100.0 * faxCpuOneCore / oneCore);
    std::printf("peak memory: %.1f MB (target under 300 MB)\n", PeakMegabytes());

    // The form goes before the main form it was created with, and the application lets go of the
    // main form before that is deleted. Both are gone before the service and database they work on
    // leave scope.
    delete form;
    Application()->SetMainForm(nullptr);
    delete main;
    return 0;
}
