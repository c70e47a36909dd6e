// Throughput of fax documents on 1,000 pages shaped like the batch fax: painting at 204 x 196 dpi,
// packing to 1-bit lines and Group 3 coding into TIFF Class F, on one core, as pages per second
// (wall clock and process CPU time). Also the parts on their own and one document per recipient.
// The pages are put into the store by hand (bench/support/BatchFaxPages.h): this measures the
// output step only; bench/engine generates the pages from a data set and bench/batchfax runs
// the whole send-out.
#include "bench/support/BatchFaxPages.h"
#include "bench/support/BenchTimer.h"
#include "peers/sendwire/fax/TFaxTiffWriter.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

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

// Keeps the process on the processor it runs on, so that every figure is one core's.
void PinToOneCore()
{
#ifdef __linux__
    const int cpu = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu < 0 ? 0 : cpu, &set);
    if (sched_setaffinity(0, sizeof set, &set) == 0)
        std::printf("pinned to processor %d\n", cpu < 0 ? 0 : cpu);
#endif
}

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
    PinToOneCore();

    TQRPageStore store;
    {
        Timer t;
        for (int row = 0; row < count; ++row)
            AddFaxPage(store, row);
        t.Report("build pages into the store", count);
    }
    QTemporaryDir temporary;
    const QString folder = options.isSet(QStringLiteral("save"))
        ? options.value(QStringLiteral("save"))
        : temporary.path();
    QDir().mkpath(folder);

    // The parts on their own.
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

    // The whole path: paint + pack + G3 into TIFF Class F.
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
    {
        // What the send-out does: one document per recipient, each written whole.
        const QString outbox = folder + QStringLiteral("/outbox");
        QDir().mkpath(outbox);
        Timer t;
        for (int p = 0; p < count; ++p)
            TFaxTiffWriter::WriteStore(
                outbox + QStringLiteral("/fax%1.tif").arg(p + 1, 4, 10, QLatin1Char('0')), store,
                { p });
        t.Report("fax: one 1-page document per recipient", count);
    }
    std::printf("target 200 pages/s for paint + pack + G3 on one core: %s (%.1f pages/s)\n",
        rate >= 200 ? "met" : "NOT met", rate);
    return 0;
}
