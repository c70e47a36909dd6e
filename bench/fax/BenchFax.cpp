// Throughput of fax documents on 1,000 pages shaped like the batch fax. First the send-out as the
// library runs it: one TIFF Class F document per recipient for 1,000 recipients, on one core and
// on all cores in the same run, with the speed-up per core and the share of the time that
// building the pages takes against rendering and coding them. Then the parts on one core:
// painting at 204 x 196 dpi with packing to 1-bit lines, Group 3 coding into TIFF Class F, and
// whole documents in the other modes. The pages are put into the store by hand
// (bench/support/BatchFaxPages.h): bench/engine generates them from a data set and
// bench/batchfax runs the whole batch fax.
#include "bench/support/BatchFaxPages.h"
#include "bench/support/BenchTimer.h"
#include "peers/sendwire/core/TFaxSendOut.h"
#include "peers/sendwire/fax/TFaxTiffWriter.h"
#include "platform/report/pages/TQRPageRenderer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#ifdef __linux__
#include <sched.h>
#endif

namespace {
using Bench::AddFaxPage;

struct Timer : Bench::Timer {
    // Fax figures are compared as rates.
    double Report(const char* what, int pages) const
    {
        return pages / Bench::Timer::Report(what, pages, 44);
    }
};

// Keeps the process on the processor it runs on while the parts are measured, so that every
// figure of theirs is one core's; the send-out's own figures are taken before, on all.
class OneCore {
public:
    OneCore()
    {
#ifdef __linux__
        FPinned = sched_getaffinity(0, sizeof FAll, &FAll) == 0;
        const int cpu = sched_getcpu();
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu < 0 ? 0 : cpu, &one);
        FPinned = FPinned && sched_setaffinity(0, sizeof one, &one) == 0;
        if (FPinned)
            std::printf("pinned to processor %d\n", cpu < 0 ? 0 : cpu);
#endif
    }
    ~OneCore()
    {
#ifdef __linux__
        if (FPinned)
            sched_setaffinity(0, sizeof FAll, &FAll);
#endif
    }

private:
#ifdef __linux__
    cpu_set_t FAll {};
#endif
    bool FPinned = false;
};

// One document of every page of the store.
double WholeDocument(const char* what, const TQRPageStore& store, const QString& file,
    const TFaxTiffOptions& options)
{
    Timer t;
    TFaxTiffWriter::WriteStore(file, store, {}, options);
    const double rate = t.Report(what, store.PageCount());
    std::printf("%-44s %lld bytes, %.1f KiB a page\n", "",
        static_cast<long long>(QFileInfo(file).size()),
        QFileInfo(file).size() / 1024.0 / store.PageCount());
    return rate;
}

struct SendOutRun {
    double Wall = 0;
    double Cpu = 0;
};

// The library's fax job: every page to a recipient of its own, on `threads` threads.
SendOutRun SendOut(const TQRPageStore& store, const QString& outbox, int threads, const char* what)
{
    QList<TSendWireRecipient> recipients;
    for (int p = 0; p < store.PageCount(); ++p)
        recipients.append({ QStringLiteral("K%1").arg(p, 4, 10, QLatin1Char('0')), {},
            QStringLiteral("02-%1").arg(27000000 + p * 7), { p + 1 } });
    TSendWireSettings settings;
    settings.Outbox = outbox;
    settings.Threads = threads;
    const Bench::Timer t;
    const TFaxJobResult result = TFaxSendOut(settings).Run(
        store, recipients, QStringLiteral("活動通知"), QStringLiteral("BFAX07"));
    SendOutRun run;
    run.Wall = t.Report(what, result.PagesWritten, 44);
    run.Cpu = Bench::CpuSeconds() - t.Cpu;
    if (result.DocumentsWritten != store.PageCount())
        std::printf("%-44s only %d of %d documents written\n", "", result.DocumentsWritten,
            store.PageCount());
    return run;
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({ QStringLiteral("pages"), QStringLiteral("Number of pages (1000)."),
        QStringLiteral("n"), QStringLiteral("1000") });
    options.addOption({ QStringLiteral("save"),
        QStringLiteral("Write the documents into this folder and keep them."),
        QStringLiteral("dir") });
    options.process(app);
    const int count = qMax(1, options.value(QStringLiteral("pages")).toInt());
    const int cores = qMax(1, QThread::idealThreadCount());
    std::printf("fax documents of %d pages, %d cores\n", count, cores);

    TQRPageStore store;
    const Bench::Timer build;
    for (int row = 0; row < count; ++row)
        AddFaxPage(store, row);
    build.Report("build pages into the store", count, 44);
    const double building = Bench::CpuSeconds() - build.Cpu;
    QTemporaryDir temporary;
    const QString folder = options.isSet(QStringLiteral("save"))
        ? options.value(QStringLiteral("save"))
        : temporary.path();
    QDir().mkpath(folder);

    // The send-out on one core, then on all, in this one run: their ratio holds on a busy
    // machine too, where either figure alone does not.
    const SendOutRun one = SendOut(store, folder + QStringLiteral("/outbox-one/"), 1,
        "send-out, one document a recipient, 1 core");
    const SendOutRun all = SendOut(store, folder + QStringLiteral("/outbox-all/"), cores,
        "send-out, one document a recipient, all cores");
    const double oneRate = count / one.Wall;
    const double allRate = count / all.Wall;
    const double speedUp = allRate / oneRate;
    std::printf("CPU a page: %.3f ms on one core, %.3f ms on all cores (%+.0f %%)\n",
        1000 * one.Cpu / count, 1000 * all.Cpu / count, 100 * (all.Cpu / one.Cpu - 1));
    std::printf("speed-up on %d cores: %.2f x, %.2f a core (target 0.70: %s)\n", cores, speedUp,
        speedUp / cores, speedUp >= 0.7 * cores ? "met" : "NOT met");
    std::printf("all cores: %.0f pages/s (target 1000 pages/s on 16 cores: %s)\n", allRate,
        cores < 16 ? (allRate >= 1000.0 * cores / 16 ? "met pro rata" : "NOT met pro rata")
                   : (allRate >= 1000 ? "met" : "NOT met"));
    std::printf("one core's time: building the pages %.1f %%, rendering and coding %.1f %%\n",
        100 * building / (building + one.Cpu), 100 * one.Cpu / (building + one.Cpu));

    // The parts on their own, on one core.
    const OneCore pin;
    QList<QByteArray> rendered;
    {
        TQRFaxRenderer renderer;
        Timer t;
        for (int p = 0; p < count; ++p) {
            const uchar* bits = renderer.RenderBits(store, p);
            if (p < 50)
                rendered.append(QByteArray(
                    reinterpret_cast<const char*>(bits), qsizetype(renderer.Height()) * 216));
        }
        t.Report("paint + pack (no coding)", count);
    }
    {
        const int pages = qMin(count, 50) * 20;
        Timer t;
        TFaxTiffWriter writer(folder + QStringLiteral("/coding-only.tif"), pages);
        for (int p = 0; p < pages; ++p) {
            const QByteArray& bits = rendered[p % rendered.size()];
            writer.AddBits(
                reinterpret_cast<const uchar*>(bits.constData()), int(bits.size() / 216));
        }
        writer.Commit();
        t.Report("G3 1-D coding into TIFF only (prepared bits)", pages);
    }

    // The whole path in one file: paint + pack + G3 into TIFF Class F.
    TFaxTiffOptions fine;
    const double rate = WholeDocument("fax: paint + pack + G3 1-D, fine, one file", store,
        folder + QStringLiteral("/fine-1d.tif"), fine);
    TFaxTiffOptions twoD;
    twoD.Coding = TFaxCoding::TwoDimensional;
    WholeDocument("fax: paint + pack + G3 2-D, fine, one file", store,
        folder + QStringLiteral("/fine-2d.tif"), twoD);
    TFaxTiffOptions normal;
    normal.Resolution = TFaxResolution::Normal;
    WholeDocument("fax: paint + pack + G3 1-D, normal, one file", store,
        folder + QStringLiteral("/normal-1d.tif"), normal);
    std::printf("target 200 pages/s for paint + pack + G3 on one core: %s (%.1f pages/s)\n",
        rate >= 200 ? "met" : "NOT met", rate);
    return 0;
}
