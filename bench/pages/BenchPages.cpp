// Throughput of the page store's outputs on 1,000 pages shaped like the batch fax: one page per
// contact, 210 mm wide, a dozen text runs (Chinese), frames and rules. Prints pages per second
// (wall clock and process CPU time) for: building the pages, fax rendering at 204 x 196 dpi
// to 1-bit lines, 96-dpi preview pictures and PDF export.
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
    void Report(const char* what, int pages) const
    {
        const double wall = double(Wall.nsecsElapsed()) / 1e9;
        const double cpu = CpuSeconds() - Cpu;
        std::printf("%-34s %6d pages  %8.3f s  %9.1f pages/s  (CPU %8.3f s, %9.1f pages/s)\n", what, pages, wall,
                    pages / wall, cpu, pages / cpu);
    }
};

QString Content()
{
    return QStringLiteral("敬邀貴公司蒞臨本公司年度新產品發表會，會中將介紹最新產品線與服務方案。\r\n"
                          "時間：十一月二十日（星期三）下午二時至五時\r\n"
                          "地點：台北市信義區松高路十一號 國際會議廳 Room 301\r\n"
                          "敬請撥冗出席，並請於十一月十五日前回覆出席人數。\r\n"
                          "如有任何問題，歡迎來電洽詢，謝謝。");
}

const QString Surnames = QStringLiteral("陳林黃張李王吳劉蔡楊許鄭謝郭洪曾邱廖賴周");
const QString Given = QStringLiteral("志明淑芬建國美玲俊傑雅婷家豪怡君冠宇佳穎");

// One contact's page of the batch fax: cover block, subject, content memo, sender block.
void AddFaxPage(TQRPageStore& store, int row)
{
    const TPageFont ming { QStringLiteral("新細明體"), 16 };
    const TPageFont small { QStringLiteral("新細明體"), 10 };
    const TPagePen thin { 0xff000000, 0, Qt::SolidLine };
    const TPagePen rule { 0xff000000, 5, Qt::SolidLine };
    // The content memo is as high as its wrapped lines, measured once as the engine would.
    static const double w = TQRTextLayout::TextWidth(ming, QStringLiteral("W"));
    static const double memo = TQRTextLayout::Measure(ming, Content(), 1600, true).height() + w;
    const double header = 235;
    const double detail = memo + 119 + w;
    const double child = 350;
    const double length = header + detail + child;
    const int p = store.NewPage(QSizeF(2100, length));

    const QString contact = QString(Surnames[row % Surnames.size()]) + Given.mid((row * 2) % (Given.size() - 1), 2);
    // Page header: the recipient block.
    store.AddFill(p, QRectF(100, 0, 1900, header), qRgb(255, 255, 255));
    store.AddText(p, QRectF(259, 11, 1635, 217),
                  QStringLiteral("台灣精密工業股份有限公司 %1 廠\r\n 收件人姓名 %2 業務經理").arg(row % 37).arg(contact), ming,
                  0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddText(p, QRectF(1500, 11, 500, 60), QStringLiteral("傳真：02-%1").arg(27000000 + row * 7), small,
                  0xff000000, Qt::AlignRight | Qt::AlignTop);
    store.AddLine(p, QPointF(100, header - 5), QPointF(2000, header - 5), rule);
    // Detail band: subject, "內容", the content memo.
    const double d = header;
    store.AddText(p, QRectF(259, d + 5, 1700, 70), QStringLiteral("主旨：一一三年度新產品發表會暨客戶說明會通知"), ming);
    store.AddText(p, QRectF(259, d + 66, 200, 70), QStringLiteral("內容"), ming);
    store.AddText(p, QRectF(367, d + 119, 1600, memo), Content(), ming, 0xff000000, Qt::AlignLeft | Qt::AlignTop,
                  PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(340, d + 110, 1650, memo + 20), thin);
    // Child band: the sender block.
    const double c = header + detail;
    store.AddText(p, QRectF(259, c + 5, 300, 70), QStringLiteral("寄件者"), ming);
    store.AddText(p, QRectF(367, c + 64, 1600, 200),
                  QStringLiteral("寄件者姓名：林業務\r\n傳真：02-2345-6789\r\n電話：02-2345-6788"), ming, 0xff000000,
                  Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
    store.AddFrame(p, QRectF(100, c, 1900, child - 10), thin, PageItemFlag::FrameTop | PageItemFlag::FrameBottom);
    store.AddText(p, QRectF(1500, c + 200, 480, 50), QStringLiteral("第 %1 頁").arg(row + 1), small, 0xff000000,
                  Qt::AlignRight | Qt::AlignTop);
    store.AddText(p, QRectF(1500, c + 140, 480, 50), QStringLiteral("活動編號 A1130%1").arg(1000 + row % 3), small,
                  0xff000000, Qt::AlignRight | Qt::AlignTop);
    store.AddText(p, QRectF(259, c + 280, 800, 50), QStringLiteral("本傳真共一頁，如有缺漏請來電。"), small);
    store.AddText(p, QRectF(1100, c + 280, 400, 50), QStringLiteral("2024/11/01"), small);
    store.EndPage();
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    options.addOption({ QStringLiteral("pages"), QStringLiteral("Number of pages (1000)."), QStringLiteral("n"), QStringLiteral("1000") });
    options.addOption({ QStringLiteral("save"), QStringLiteral("Keep the first fax page and the PDF in this folder."), QStringLiteral("dir") });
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
    std::printf("store: %lld items (%zu bytes each), %d distinct texts (%lld bytes), %d fonts, %d pens: about %lld KiB\n",
                static_cast<long long>(items), sizeof(TPageItem), store.TextCount(), static_cast<long long>(textBytes),
                store.FontCount(), store.PenCount(), static_cast<long long>((items * sizeof(TPageItem) + textBytes) / 1024));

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
    const QString folder = options.isSet(QStringLiteral("save")) ? options.value(QStringLiteral("save")) : dir.path();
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
