// The preview control: page number limits, zoom to page and width, pages arriving.
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/preview/TQRPrinting.h"
#include "tests/support/report/SamplePages.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(TQRPreview, ShowsOnePageWithinTheRangeAndFollowsArrivingPages)
{
    TQRPageStore store;
    TQRPreview preview;
    preview.resize(800, 600);
    preview.SetPages(&store);
    EXPECT_EQ(preview.PageNumber(), 0);
    QSignalSpy available(&preview, &TQRPreview::PageAvailable);

    SamplePages::Fill(store); // two pages, each announced
    EXPECT_EQ(available.count(), 2);
    EXPECT_EQ(preview.PageNumber(), 1);
    for (const auto& [asked, shown] : { std::pair { 0, 1 }, { -3, 1 }, { 2, 2 }, { 9, 2 } }) {
        preview.SetPageNumber(asked);
        EXPECT_EQ(preview.PageNumber(), shown) << asked;
    }
    store.Clear();
    EXPECT_EQ(preview.PageNumber(), 0);
}

TEST(TQRPreview, ZoomsToTheWholePageAndToTheWidth)
{
    TQRPageStore store;
    store.NewPage(QSizeF(2100, 2970)); // A4: 794 x 1123 pixels at zoom 100
    TQRPreview preview;
    preview.resize(820, 600);
    preview.show();
    preview.SetPages(&store);
    preview.SetZoom(200);
    EXPECT_EQ(preview.PageRect().size(), QSize(1587, 2245));

    preview.ZoomToFit();
    const QRect fit = preview.PageRect();
    EXPECT_LE(fit.height(), preview.viewport()->height());
    EXPECT_GT(fit.height(), preview.viewport()->height() - 30);
    EXPECT_EQ(preview.ZoomMode(), TQRPreview::zmToPage);

    preview.ZoomToWidth();
    EXPECT_LE(preview.PageRect().width(), preview.viewport()->width());
    EXPECT_GT(preview.PageRect().width(), preview.viewport()->width() - 50);
    // Kept on resize.
    const int zoom = preview.Zoom();
    preview.resize(1200, 600);
    EXPECT_GT(preview.Zoom(), zoom);
    preview.SetZoom(75);
    EXPECT_EQ(preview.ZoomMode(), TQRPreview::zmFixed);
}

TEST(TQRPrinting, PrintsEveryPageAtItsSizeIntoAPrinterFile)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SamplePages::Fill(store);
    EXPECT_EQ(TQRPrinting::PrinterIndex(QStringLiteral("no such printer")), -1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(TQRPrinting::Print(store, printer, 2, 0, 2));
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // Page 2 twice, each 210 x 120 mm (595 x 340 points).
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595") ) << bytes.left(2000).constData();
    TQRPageStore empty;
    EXPECT_FALSE(TQRPrinting::Print(empty, printer));
}
