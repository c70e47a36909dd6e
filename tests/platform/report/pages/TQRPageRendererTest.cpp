// Painting pages: preview and picture sizes, fax pages, text where the page puts it.
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const TPageFont Ming { QStringLiteral("新細明體"), 16 };

// Dark pixels of a picture inside a rectangle (pixels).
int DarkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

QRect ToPixels(const QRectF& units, double dpiX, double dpiY)
{
    return QRectF(units.x() * dpiX / 254, units.y() * dpiY / 254, units.width() * dpiX / 254,
        units.height() * dpiY / 254)
        .toAlignedRect();
}
}

TEST(TQRPageRenderer, PictureSizeRoundsHalfToEven)
{
    struct Case {
        QSizeF Page;
        double Dpi;
        QSize Pixels;
    };
    // Pixels are units * dpi / 254: 2100 * 96 / 254 = 793.7 gives 794, and 2970 * 204 / 254 =
    // 2385.4 gives 2385. A side of 0 stays 0.
    const Case cases[] = {
        { { 2100, 2970 }, 96, { 794, 1123 } }, // A4 at 96 dpi
        { { 2100, 2970 }, 204, { 1687, 2385 } }, { { 127, 381 }, 96, { 48, 144 } }, // exact values
        { { 79.375, 10 }, 96, { 30, 4 } }, // 30.0 and 3.78
        { { 6.6145833, 0 }, 96, { 2, 0 } }, // 2.4999... stays 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagePixelSize(c.Page, c.Dpi, c.Dpi), c.Pixels)
            << c.Page.width() << "x" << c.Page.height();
    // No size in the table falls exactly on a half, so the tie rule is checked directly. Rounding
    // halves up would give 3 for 2.5.
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(TQRPageRenderer, TextIsPaintedInsideItsRectangleOnly)
{
    TQRPageStore store;
    const int page = store.NewPage(QSizeF(2100, 1000));
    const QRectF box(300, 200, 800, 100);
    store.AddText(page, box, QStringLiteral("寄件者 WWW"), Ming);
    const QImage image = RenderPageImage(store, page, 96, 96);
    ASSERT_EQ(image.size(), QSize(794, 378));
    const QRect inside = ToPixels(box, 96, 96);
    EXPECT_GT(DarkPixels(image, inside), 100);
    // The total for the picture must equal the count in the box grown by one pixel, so a dark
    // pixel anywhere else fails the test. The extra pixel leaves room for glyph edges that touch
    // the border.
    EXPECT_EQ(DarkPixels(image, image.rect()), DarkPixels(image, inside.adjusted(-1, -1, 1, 1)));
}

TEST(TQRPageRenderer, AlignmentPlacesTheLine)
{
    TQRPageStore store;
    const int page = store.NewPage(QSizeF(2100, 400));
    const QRectF box(100, 100, 1900, 100);
    store.AddText(
        page, box, QStringLiteral("右邊"), Ming, 0xff000000, Qt::AlignRight | Qt::AlignTop);
    // Line rectangles are relative to the item's box: a right-aligned line ends at 1900, the box
    // width, and not at 2000, where the box ends on the page.
    const TQRTextLayout& layout = store.Layout(store.Page(page).Items[0]);
    ASSERT_EQ(layout.Lines.size(), 1);
    EXPECT_NEAR(layout.Lines[0].Rect.right(), 1900, 0.01);
    const QImage image = RenderPageImage(store, page, 96, 96);
    // The box becomes columns 37 to 755, an odd width of 719. The left half checked below is
    // columns 37 to 395 and the right half starts at the centre, 396; the + 1 there brings in the
    // last column.
    const QRect px = ToPixels(box, 96, 96);
    EXPECT_EQ(DarkPixels(image, QRect(px.left(), px.top(), px.width() / 2, px.height())), 0);
    EXPECT_GT(
        DarkPixels(image, QRect(px.center().x(), px.top(), px.width() / 2 + 1, px.height())), 50);
}

TEST(TQRPageRenderer, FaxPageIsMonoAt204By196WithBlackWhereTextIs)
{
    TQRPageStore store;
    const int page = store.NewPage(QSizeF(2100, 1000)); // 210 x 100 mm
    const QRectF box(159, 119, 1635, 80);
    store.AddText(page, box, QStringLiteral("主旨：傳真測試 Fax"), Ming);
    store.AddLine(
        page, QPointF(0, 500), QPointF(2100, 500), TPagePen { 0xff000000, 3, Qt::SolidLine });

    TQRFaxRenderer fax;
    const QImage mono = fax.RenderMono(store, page);
    // In this format a pixel is one bit, and the checks below read index 1 as black and 0 as
    // white.
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.width(), 1728);
    // The two directions have different resolutions: 204 dots an inch across and 196 down. 1000
    // units therefore give 771.7, rounded to 772 lines.
    EXPECT_EQ(mono.height(), RoundHalfEven(1000 * 196 / 254.0));
    EXPECT_EQ(mono.dotsPerMeterX(), RoundHalfEven(204 / 0.0254));
    EXPECT_EQ(mono.pixelIndex(0, 0), 0);

    // The 210 mm page is centred on the 1728-dot line.
    const double left = (1728 - 2100 * 204 / 254.0) / 2;
    // The page is 1686.6 dots wide, which leaves about 20.7 dots on either side. ToPixels knows
    // nothing of this margin, so the box is moved right by 20 before its pixels are counted.
    const QRect text = ToPixels(box, 204, 196).translated(int(left), 0);
    EXPECT_GT(DarkPixels(mono, text), 200);
    const int lineY = RoundHalfEven(500 * 196 / 254.0);
    EXPECT_EQ(mono.pixelIndex(864, lineY), 1);
    EXPECT_EQ(DarkPixels(mono, QRect(0, 0, 1728, text.top() - 2)), 0);

    // The packed bits are the picture's scan lines: 216 bytes a line, set bit = black.
    const uchar* bits = fax.RenderBits(store, page);
    // The heights must agree before the loop, which reads mono.height() lines from the raw
    // pointer. 1728 / 8 = 216 is a multiple of 4, so QImage adds no padding to its scan lines and
    // whole lines can be compared.
    ASSERT_EQ(fax.Height(), mono.height());
    for (int y = 0; y < mono.height(); ++y)
        ASSERT_EQ(memcmp(bits + y * 216, mono.constScanLine(y), 216), 0) << y;
}

TEST(TQRPageRenderer, FaxThresholdSplitsGreyLevelsAcrossTheWholeLine)
{
    // Stripes of grey levels around the threshold, each 100 dots wide, cover the line so that
    // every position of the packing (16-dot blocks and the tail) is exercised.
    const int levels[]
        = { 0, 80, 158, 159, 160, 161, 200, 255, 159, 160, 100, 255, 0, 161, 159, 160, 40, 230 };
    TQRPageStore store;
    // The page is exactly 1728 dots wide, so centring adds no margin and stripe i starts at dot i
    // * 100. The 18 stripes would need 1800 dots; the last one is cut off after 28.
    const int page = store.NewPage(QSizeF(1728 * 254.0 / 204, 100));
    const double stripe = 100 * 254.0 / 204;
    for (int i = 0; i < 18; ++i)
        store.AddFill(
            page, QRectF(i * stripe, 0, stripe, 100), qRgb(levels[i], levels[i], levels[i]));
    TQRFaxRenderer fax;
    ASSERT_EQ(fax.Threshold(), 160);
    const QImage mono = fax.RenderMono(store, page);
    // Two dots at either edge of a stripe are left out, since rounding may put the border there.
    // The step of 3 shares no factor with 16, so the samples of a full stripe reach each position
    // in a 16-dot block.
    for (int i = 0; i < 18; ++i)
        for (int x = i * 100 + 2; x < qMin(i * 100 + 98, 1728); x += 3)
            ASSERT_EQ(mono.pixelIndex(x, 10), levels[i] < 160 ? 1 : 0)
                << "level " << levels[i] << " at " << x;
}

TEST(TQRPageRenderer, PagePictureFilesHaveThePageSizeAtTheirResolution)
{
    QTemporaryDir dir;
    TQRPageStore store;
    const int page = store.NewPage(QSizeF(2100, 2970));
    store.AddText(page, QRectF(100, 100, 1000, 100), QStringLiteral("轉圖檔"), Ming);
    struct Case {
        const char* Format;
        double Dpi;
        QSize Size;
    };
    // At 150 dpi the A4 page is 1240.2 x 1753.9 pixels, rounded to 1240 x 1754.
    for (const Case& c :
        { Case { "BMP", 96, { 794, 1123 } }, Case { "JPEG", 150, { 1240, 1754 } } }) {
        const QString file
            = dir.filePath(QStringLiteral("page.") + QString::fromLatin1(c.Format).toLower());
        ASSERT_TRUE(SavePagePicture(store, page, file, c.Format, c.Dpi)) << c.Format;
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray(c.Format).toLower());
        EXPECT_EQ(reader.size(), c.Size) << c.Format;
    }
    // Page indexes start at 0 and the store has one page, so index 1 doesn't exist. The call must
    // report failure and leave no file behind.
    EXPECT_FALSE(SavePagePicture(store, 1, dir.filePath(QStringLiteral("none.bmp")), "BMP", 96));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.bmp"))));
}
