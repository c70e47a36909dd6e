// Throughput of the page store's outputs on 1,000 pages shaped like the batch fax: one page per
// contact, 210 mm wide, a dozen text runs (Chinese), frames and rules. Prints pages per second
// (wall clock and process CPU time) for: building the pages, fax rendering at 204 x 196 dpi
// to 1-bit lines, 96-dpi preview pictures and PDF export. The pages are put into the store by
// hand (bench/support/BatchFaxPages.h): this measures the output step only; bench/engine
// generates the pages from a data set and bench/batchfax runs the whole send-out.
#include "bench/support/BatchFaxPages.h"
#include "bench/support/BenchTimer.h"
#include "platform/report/export/TQRPDFExportFilter.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

using Bench::AddFaxPage;
using Bench::Timer;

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
        QStringLiteral("Keep the first fax page and the PDF in this folder."),
        QStringLiteral("dir") });
    options.process(app);
    const int count = qMax(1, options.value(QStringLiteral("pages")).toInt());

    TQRPageStore store;
    {
        Timer t;
        for (int row = 0; row < count; ++row)
            AddFaxPage(store, row);
        t.Report("build pages into the store", count);
    }
    qint64 items = 0;
    qint64 textBytes = 0;
    for (int p = 0; p < count; ++p)
        items += store.Page(p).Items.size();
    for (int t = 0; t < store.TextCount(); ++t)
        textBytes += store.Text(t).size() * 2 + 24;
    std::printf("store: %lld items (%zu bytes each), %d distinct texts (%lld bytes), %d fonts, %d "
                "pens: about %lld KiB\n",
        static_cast<long long>(items), sizeof(TPageItem), store.TextCount(),
        static_cast<long long>(textBytes), store.FontCount(), store.PenCount(),
        static_cast<long long>((items * sizeof(TPageItem) + textBytes) / 1024));

    quint64 black = 0;
    {
        TQRFaxRenderer fax;
        Timer t;
        for (int p = 0; p < count; ++p) {
            const uchar* bits = fax.RenderBits(store, p);
            black += bits[(fax.Height() / 2) * TQRFaxRenderer::BytesPerLine() + 40];
        }
        t.Report("fax 204x196 1-bit (first output)", count);
    }
    {
        TQRFaxRenderer fax;
        Timer t;
        for (int p = 0; p < count; ++p) {
            const uchar* bits = fax.RenderBits(store, p);
            black += bits[(fax.Height() / 2) * TQRFaxRenderer::BytesPerLine() + 40];
        }
        t.Report("fax 204x196 1-bit (again)", count);
    }
    {
        Timer t;
        qint64 bytes = 0;
        for (int p = 0; p < count; ++p)
            bytes += RenderPreviewImage(store, p, 100).sizeInBytes();
        t.Report("preview pictures at 96 dpi", count);
    }
    QTemporaryDir dir;
    const QString folder = options.isSet(QStringLiteral("save"))
        ? options.value(QStringLiteral("save"))
        : dir.path();
    {
        TQRPDFExportFilter pdf(folder + QStringLiteral("/bench.pdf"));
        Timer t;
        pdf.Export(store);
        t.Report("PDF export", count);
        std::printf("PDF size: %lld bytes\n", QFile(pdf.FileName()).size());
    }
    if (options.isSet(QStringLiteral("save"))) {
        TQRFaxRenderer fax;
        fax.RenderMono(store, 0).save(folder + QStringLiteral("/fax1.png"));
        RenderPreviewImage(store, 0, 100).save(folder + QStringLiteral("/preview1.png"));
    }
    std::printf("(checksum %llu)\n", static_cast<unsigned long long>(black));
    return 0;
}
