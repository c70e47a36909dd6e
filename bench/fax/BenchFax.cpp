// Throughput of fax documents on 1,000 pages shaped like the batch fax: painting at 204 x 196 dpi,
// packing to 1-bit lines and Group 3 coding into TIFF Class F, on one core, as pages per second
// (wall clock and process CPU time). Also the parts on their own and one document per recipient.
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
double CpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Timer {
    QElapsedTimer Wall;
    double Cpu = CpuSeconds();
    Timer() { Wall.start(); }
    double Report(const char* what, int pages) const
    {
        const double wall = double(Wall.nsecsElapsed()) / 1e9;
        const double cpu = CpuSeconds() - Cpu;
        std::printf("%-44s %6d pages  %8.3f s  %8.1f pages/s  (CPU %8.3f s, %8.1f pages/s)\n", what,
            pages, wall, pages / wall, cpu, pages / cpu);
        return pages / wall;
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

QString Content()
{
    return QStringLiteral(
        "敬邀貴公司蒞臨本公司年度新產品發表會，會中將介紹最新產品線與服務方案。\r\n"
        "時間：十一月二十日（星期三）下午二時至五時\r\n"
        "地點：台北市信義區松高路十一號 國際會議廳 Room 301\r\n"
        "敬請撥冗出席，並請於十一月十五日前回覆出席人數。\r\n"
        "如有任何問題，歡迎來電洽詢，謝謝。");
}

const QString Surnames = QStringLiteral("陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周");
const QString Given = QStringLiteral("志明淑芬建國美玲俊傑雅婷家豪怡君冠宇佳穎");

// One contact's page of the batch fax (the shape the page-store benchmark uses): recipient
// block, subject, framed content memo, sender block; 210 mm wide, the length from the bands.
void AddFaxPage(TQRPageStore& store, int row)
{
    const TPageFont ming { QStringLiteral("新細明體"), 16 };
    const TPageFont small { QStringLiteral("新細明體"), 10 };
    const TPagePen thin { 0xff000000, 0, Qt::SolidLine };
    const TPagePen rule { 0xff000000, 5, Qt::SolidLine };
    static const double w = TQRTextLayout::TextWidth(ming, QStringLiteral("W"));
    static const double memo = TQRTextLayout::Measure(ming, Content(), 1600, true).height() + w;
    const double header = 235;
    const double detail = memo + 119 + w;
    const double child = 350;
    const int p = store.NewPage(QSizeF(2100, header + detail + child));

    const QString contact
        = QString(Surnames[row % Surnames.size()]) + Given.mid((row * 2) % (Given.size() - 1), 2);
    store.AddFill(p, QRectF(100, 0, 1900, header), qRgb(255, 255, 255));
    store.AddText(p, QRectF(259, 11, 1635, 217),
        QStringLiteral("台灣精密工業股份有限公司 %1 廠\r\n 收件人姓名 %2 業務經理")
            .arg(row % 37)
            .arg(contact),
        ming, 0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddText(p, QRectF(1500, 11, 500, 60),
        QStringLiteral("傳真：02-%1").arg(27000000 + row * 7), small, 0xff000000,
        Qt::AlignRight | Qt::AlignTop);
    store.AddLine(p, QPointF(100, header - 5), QPointF(2000, header - 5), rule);
    const double d = header;
    store.AddText(p, QRectF(259, d + 5, 1700, 70),
        QStringLiteral("主旨：一一三年度新產品發表會暨客戶說明會通知"), ming);
    store.AddText(p, QRectF(259, d + 66, 200, 70), QStringLiteral("內容"), ming);
    store.AddText(p, QRectF(367, d + 119, 1600, memo), Content(), ming, 0xff000000,
        Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(340, d + 110, 1650, memo + 20), thin);
    const double c = header + detail;
    store.AddText(p, QRectF(259, c + 5, 300, 70), QStringLiteral("寄件者"), ming);
    store.AddText(p, QRectF(367, c + 64, 1600, 200),
        QStringLiteral("寄件者姓名：林業務\r\n傳真：02-2345-6789\r\n電話：02-2345-6788"), ming,
        0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(100, c, 1900, child - 10), thin,
        PageItemFlag::FrameTop | PageItemFlag::FrameBottom);
    store.AddText(p, QRectF(1500, c + 200, 480, 50), QStringLiteral("第 %1 頁").arg(row + 1), small,
        0xff000000, Qt::AlignRight | Qt::AlignTop);
    store.AddText(p, QRectF(1500, c + 140, 480, 50),
        QStringLiteral("活動編號 A1130%1").arg(1000 + row % 3), small, 0xff000000,
        Qt::AlignRight | Qt::AlignTop);
    store.AddText(
        p, QRectF(259, c + 280, 800, 50), QStringLiteral("本傳真共一頁，如有缺漏請來電。"), small);
    store.AddText(p, QRectF(1100, c + 280, 400, 50), QStringLiteral("2024/11/01"), small);
    store.EndPage();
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
