// Painting pages: preview and picture sizes, fax pages, text where the page puts it.
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <QFile>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {
// Sixteen-point-style size aside, sharing one font keeps the tests comparable; FillScattered
// changes only its own copy, so the other tests still paint plain text.
const TPageFont Ming { QStringLiteral("新細明體"), 16 };

// Dark pixels of a picture inside a rectangle (pixels).
int DarkPixels(const QImage& image, const QRect& area)
{
    // The area is cut to the picture first, so an area wholly outside counts 0 instead of reading
    // bad pixels. A check that expects 0 therefore also passes when its rectangle misses the
    // picture.
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// Page units are tenths of a millimetre, 254 to the inch. The result is the smallest whole-pixel
// rectangle around the area: at 96 dpi x = 300 and width 800 give 113.4 to 415.7, hence pixels 113
// to 415. The two resolutions are separate because fax dots are not square.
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
    // The size is units * dpi / 254, rounded once per side: 2100 * 96 / 254 = 793.7 gives 794, and
    // 2970 gives 1122.5197, hence 1123.
    const Case cases[] = {
        { { 2100, 2970 }, 96, { 794, 1123 } }, // A4 at 96 dpi
        { { 2100, 2970 }, 204, { 1687, 2385 } }, { { 127, 381 }, 96, { 48, 144 } }, // exact values
        { { 79.375, 10 }, 96, { 30, 4 } }, // 30.0 and 3.78
        { { 6.6145833, 0 }, 96, { 2, 0 } }, // 2.4999... stays 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(PagePixelSize(c.Page, c.Dpi, c.Dpi), c.Pixels)
            << c.Page.width() << "x" << c.Page.height();
    // Only the tie at 2.5 tells this rule from the usual rounding up of halves, which would give
    // 3; 3.5 gives 4 under both.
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
    // Equal counts mean that no dark pixel lies outside the box. The box is grown by one pixel a
    // side to allow for rounding at its edges. The count above 100 before it rules out a blank
    // picture, for which this comparison would hold too.
    EXPECT_EQ(DarkPixels(image, image.rect()), DarkPixels(image, inside.adjusted(-1, -1, 1, 1)));
}

TEST(TQRPageRenderer, AlignmentPlacesTheLine)
{
    TQRPageStore store;
    const int page = store.NewPage(QSizeF(2100, 400));
    const QRectF box(100, 100, 1900, 100);
    store.AddText(
        page, box, QStringLiteral("右邊"), Ming, 0xff000000, Qt::AlignRight | Qt::AlignTop);
    // The layout is checked before the pixels, so a failure shows whether the placing or the
    // painting went wrong.
    const TQRTextLayout& layout = store.Layout(store.Page(page).Items[0]);
    ASSERT_EQ(layout.Lines.size(), 1);
    // Line rectangles count from the left edge of the item's box, not of the page: the box runs
    // from 100 to 2000, and a right-aligned line ends at its width, 1900.
    EXPECT_NEAR(layout.Lines[0].Rect.right(), 1900, 0.01);
    const QImage image = RenderPageImage(store, page, 96, 96);
    const QRect px = ToPixels(box, 96, 96);
    // The short text must leave the left half of the box blank. The next check needs ink in the
    // right half, so a text that was not painted at all cannot pass.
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
    ASSERT_EQ(mono.format(), QImage::Format_Mono);
    EXPECT_EQ(mono.width(), 1728);
    // The height follows the page, 1000 * 196 / 254 = 771.7, hence 772 lines, whereas the width is
    // the fixed fax line of 1728 dots.
    EXPECT_EQ(mono.height(), RoundHalfEven(1000 * 196 / 254.0));
    EXPECT_EQ(mono.dotsPerMeterX(), RoundHalfEven(204 / 0.0254));
    // Index 0 is white and index 1 black in this picture; the corner lies in the blank margin
    // beside the centred page.
    EXPECT_EQ(mono.pixelIndex(0, 0), 0);

    // The 210 mm page is centred on the 1728-dot line.
    const double left = (1728 - 2100 * 204 / 254.0) / 2;
    // 2100 units make 1686.6 dots, which leaves about 20.7 on either side. ToPixels knows nothing
    // of this margin, so the expected text area is moved right by 20 dots.
    const QRect text = ToPixels(box, 204, 196).translated(int(left), 0);
    EXPECT_GT(DarkPixels(mono, text), 200);
    const int lineY = RoundHalfEven(500 * 196 / 254.0);
    EXPECT_EQ(mono.pixelIndex(864, lineY), 1);
    EXPECT_EQ(DarkPixels(mono, QRect(0, 0, 1728, text.top() - 2)), 0);

    // The packed bits are the picture's scan lines: 216 bytes a line, set bit = black.
    const uchar* bits = fax.RenderBits(store, page);
    // Equal heights are asserted first, because the loop reads 216 bytes from the packed buffer
    // for every line of the picture. Comparing line by line lets a failure name its line.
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
    // The page is exactly as wide as the 1728 dots of a fax line, so it has no side margins and
    // stripe i begins at dot i * 100.
    const int page = store.NewPage(QSizeF(1728 * 254.0 / 204, 100));
    const double stripe = 100 * 254.0 / 204;
    // Eighteen stripes of 100 dots would need 1800, so the last one is cut to dots 1700 to 1727.
    // That short stripe covers the end of the line.
    for (int i = 0; i < 18; ++i)
        store.AddFill(
            page, QRectF(i * stripe, 0, stripe, 100), qRgb(levels[i], levels[i], levels[i]));
    TQRFaxRenderer fax;
    ASSERT_EQ(fax.Threshold(), 160);
    const QImage mono = fax.RenderMono(store, page);
    // Two dots at either side of a stripe are skipped, as its edges may not fall on whole dots.
    // Steps of 3 reach every position within a 16-dot block over the 96 dots tested. The threshold
    // itself counts as white: 159 gives 1, 160 gives 0.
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
    for (const Case& c :
        { Case { "BMP", 96, { 794, 1123 } }, Case { "JPEG", 150, { 1240, 1754 } } }) {
        // The lower-case format name becomes the suffix, giving page.bmp and page.jpeg, so the two
        // pictures do not overwrite each other.
        const QString file
            = dir.filePath(QStringLiteral("page.") + QString::fromLatin1(c.Format).toLower());
        ASSERT_TRUE(SavePagePicture(store, page, file, c.Format, c.Dpi)) << c.Format;
        QImageReader reader(file);
        EXPECT_EQ(reader.format(), QByteArray(c.Format).toLower());
        EXPECT_EQ(reader.size(), c.Size) << c.Format;
    }
    // The store holds only page 0, so page 1 does not exist. The save must report failure and also
    // leave no file behind.
    EXPECT_FALSE(SavePagePicture(store, 1, dir.filePath(QStringLiteral("none.bmp")), "BMP", 96));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.bmp"))));
}

namespace {
// Pages of one kind of item each, six items a page at scattered places, so that bands of any
// height cut through texts, lines, frames and shapes at every height.
void FillScattered(TQRPageStore& store, int kind, double penWidth, quint32 seed)
{
    // The generator is seeded by the caller, so the same kind and seed give the same rectangles
    // whatever the pen width. Kinds 0 to 2 ignore the pen width, and a kind outside 0 to 9 would
    // give empty pages.
    QRandomGenerator random(seed);
    TPageFont underlined = Ming;
    underlined.Underline = true;
    underlined.StrikeOut = true;
    // Colours that change from pixel to pixel make a picture that is shifted or scaled differently
    // show up in the bits.
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) % 256, (y * 11) % 256, ((x + y) * 5) % 256));
    const TPagePen pen { 0xff000000, penWidth, Qt::SolidLine };
    const TPagePen dashed { 0xff000000, penWidth, Qt::DashLine };
    const TPageBrush grey { 0xff808080, Qt::SolidPattern };
    for (int p = 0; p < 4; ++p) {
        const int page = store.NewPage(QSizeF(2100, 1100));
        for (int k = 0; k < 6; ++k) {
            // Left edges fall from 50 to 1550 and widths stay below 510, so the rectangles fit
            // across the 2100 units. Tops reach 920 and heights 260, so some may run past the
            // page's 1100 units and are cut by its lower edge.
            const QRectF r(random.bounded(1500.0) + 50, random.bounded(900.0) + 20,
                random.bounded(500.0) + 10, random.bounded(250.0) + 10);
            switch (kind) {
            case 0:
                store.AddText(page, r, QStringLiteral("主旨：一一三年度新產品 Room 301 發表會"),
                    Ming, 0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
                break;
            case 1:
                store.AddText(page, r, QStringLiteral("寄件者 WWW 傳真"), Ming, 0xff000000,
                    Qt::AlignHCenter | Qt::AlignVCenter, PageItemFlag::Clip);
                break;
            case 2:
                store.AddText(page, r, QStringLiteral("底線 Under"), underlined);
                break;
            case 3:
                // The top and left edges of the rectangle serve as one level and one upright line,
                // both solid.
                store.AddLine(page, r.topLeft(), r.topRight(), pen);
                store.AddLine(page, r.topLeft(), r.bottomLeft(), pen);
                break;
            case 4:
                store.AddFrame(page, r, pen);
                break;
            case 5:
                store.AddFrame(page, r, pen,
                    PageItemFlag::FrameLeft | PageItemFlag::FrameTop | PageItemFlag::FrameBottom);
                break;
            case 6:
                // The fill comes after the outlined rectangle and overlaps it, so the result also
                // depends on the items being painted in order.
                store.AddShape(page, TPageItemKind::Rectangle, r, pen, grey);
                store.AddFill(page, r.translated(30, 40), qRgb(100, 100, 100));
                break;
            case 7:
                store.AddShape(page, TPageItemKind::Ellipse, r, pen, grey);
                store.AddShape(page, TPageItemKind::RoundRect, r.translated(20, 30), pen,
                    TPageBrush { 0xff000000, Qt::NoBrush }, 30);
                break;
            case 8:
                store.AddLine(page, r.topLeft(), r.bottomRight(), pen);
                store.AddFrame(page, r.translated(10, 20), dashed);
                break;
            case 9:
                // Pictures and patterns stay under 90 device lines: Qt paints taller ones on
                // threads of its own, which ThreadSanitizer cannot follow inside the Qt libraries.
                store.AddImage(page, QRectF(r.topLeft(), QSizeF(r.width() / 2, 110)), picture,
                    k % 2 ? PageItemFlag::Stretch : PageItemFlag::Center);
                // At 196 lines to the inch, 110 units are about 85 lines, which keeps the pattern
                // under the limit of 90. A taller shape would break that rule.
                store.AddShape(page, TPageItemKind::Rectangle,
                    QRectF(r.topLeft() + QPointF(40, 10), QSizeF(r.width(), 110)), pen,
                    TPageBrush { 0xff000000, Qt::Dense4Pattern });
                break;
            }
        }
        store.EndPage();
    }
}
}

TEST(TQRPageRenderer, FaxPagesPaintedInBandsAreThePagesPaintedWhole)
{
    // Texts, fills, level and upright lines and wide outlines are cut by the bands' edges; thin
    // outlines, ellipses, slanted and dashed lines and pictures are kept whole in one band;
    // patterned brushes make the page paint whole.
    struct Case {
        const char* What;
        int Kind;
        QList<double> PenWidths;
    };
    const Case cases[] = {
        { "wrapped texts", 0, { 0 } },
        { "clipped, centred texts", 1, { 0 } },
        { "underlined, struck-out texts", 2, { 0 } },
        { "level and upright lines", 3, { 0, 1, 3, 7.3 } },
        { "frames", 4, { 0, 1, 3, 7.3 } },
        { "frames of three sides", 5, { 0, 1, 5 } },
        { "rectangles and fills", 6, { 0, 1, 5 } },
        { "ellipses, rounded rectangles", 7, { 0, 3 } },
        { "slanted lines, dashed frames", 8, { 0, 3 } },
        { "pictures, patterned brushes", 9, { 0 } },
    };
    TQRFaxRenderer whole;
    // Zero band lines give the reference that the banded pages are measured against.
    whole.SetBandLines(0);
    for (const Case& c : cases)
        for (const double width : c.PenWidths) {
            TQRPageStore store;
            FillScattered(store, c.Kind, width, quint32(17 + c.Kind));
            // A page of 1100 units has 849 lines. Bands of one line put an edge at every line,
            // while 7 and 96 do not divide 849 and so leave a shorter last band of 2 and 81 lines.
            for (const int lines : { 1, 7, 96 }) {
                TQRFaxRenderer bands;
                bands.SetBandLines(lines);
                for (int p = 0; p < store.PageCount(); ++p) {
                    const uchar* expected = whole.RenderBits(store, p);
                    // Height() is read after RenderBits because it belongs to the page just
                    // rendered; here the copy is 849 * 216 bytes.
                    const QByteArray wholeBits(reinterpret_cast<const char*>(expected),
                        qsizetype(whole.Height()) * TQRFaxRenderer::BytesPerLine());
                    const uchar* bits = bands.RenderBits(store, p);
                    // This must stop the test on a mismatch, since the comparison below reads the
                    // reference's full length from the banded buffer.
                    ASSERT_EQ(bands.Height(), whole.Height());
                    EXPECT_EQ(memcmp(bits, wholeBits.constData(), size_t(wholeBits.size())), 0)
                        << c.What << ", pen " << width << ", bands of " << lines << " lines, page "
                        << p;
                }
            }
        }
}

TEST(TQRPageRenderer, FaxRendererOnAnotherThreadPaintsTheSameBits)
{
    // A renderer on a thread of its own lays the texts out with that thread's fonts.
    TQRPageStore store;
    FillScattered(store, 0, 0, 5);
    FillScattered(store, 6, 3, 6);
    QList<QByteArray> here;
    TQRFaxRenderer renderer;
    for (int p = 0; p < store.PageCount(); ++p) {
        const uchar* bits = renderer.RenderBits(store, p);
        // One renderer paints all the pages in turn, so the bits of each are copied before the
        // next call.
        here.append(QByteArray(reinterpret_cast<const char*>(bits),
            qsizetype(renderer.Height()) * TQRFaxRenderer::BytesPerLine()));
    }
    QList<QByteArray> there;
    // The worker has a renderer of its own and shares only the store and the result list. This
    // thread touches neither until join() returns, so no lock is needed.
    std::thread worker([&] {
        TQRFaxRenderer own;
        for (int p = 0; p < store.PageCount(); ++p) {
            const uchar* bits = own.RenderBits(store, p);
            there.append(QByteArray(reinterpret_cast<const char*>(bits),
                qsizetype(own.Height()) * TQRFaxRenderer::BytesPerLine()));
        }
    });
    worker.join();
    // The sizes are asserted before the loop, which indexes both lists by the same page number.
    ASSERT_EQ(there.size(), here.size());
    for (int p = 0; p < here.size(); ++p)
        EXPECT_TRUE(there[p] == here[p]) << "page " << p;
    // Blank pages would also compare equal, so this makes sure that the first page, one of wrapped
    // texts, has real ink.
    EXPECT_GT(DarkPixels(renderer.RenderMono(store, 0), QRect(0, 0, 1728, 900)), 1000);
}

TEST(TQRPageRenderer, FontsLoadedBeforeTheFirstPagePaintTheSameBits)
{
    // Fonts loaded on a thread before its first page are the fonts its layouts then use: the
    // bits stay those of the store's own thread, on that thread too.
    TQRPageStore store;
    FillScattered(store, 0, 0, 11);
    FillScattered(store, 6, 3, 12);
    // This last page names a second face that the scattered pages do not use, so loading has more
    // than one font to deal with.
    store.AddText(store.NewPage(QSizeF(2100, 2970)), QRectF(100, 100, 1800, 300),
        QStringLiteral("Latin only, in a font of its own"),
        TPageFont { QStringLiteral("Arial"), 14 });
    store.EndPage();
    // The renderer comes from the caller, who can load fonts into it before its first page.
    const auto pages = [&](TQRFaxRenderer& renderer) {
        QList<QByteArray> bits;
        for (int p = 0; p < store.PageCount(); ++p) {
            const uchar* b = renderer.RenderBits(store, p);
            bits.append(QByteArray(reinterpret_cast<const char*>(b),
                qsizetype(renderer.Height()) * TQRFaxRenderer::BytesPerLine()));
        }
        return bits;
    };
    TQRFaxRenderer plain;
    const QList<QByteArray> here = pages(plain);
    TQRFaxRenderer loadedHere;
    // LoadFonts has to come before the first RenderBits here, as that order is what the test is
    // about; the plain renderer gives the bits to match.
    loadedHere.LoadFonts(store);
    EXPECT_TRUE(pages(loadedHere) == here);
    QList<QByteArray> there;
    std::thread worker([&] {
        TQRFaxRenderer own;
        // Loading happens inside the worker, not before it starts, because the fonts belong to the
        // thread that lays the texts out.
        own.LoadFonts(store);
        there = pages(own);
    });
    worker.join();
    ASSERT_EQ(there.size(), here.size());
    for (int p = 0; p < here.size(); ++p)
        EXPECT_TRUE(there[p] == here[p]) << "page " << p;
    EXPECT_GT(
        DarkPixels(plain.RenderMono(store, store.PageCount() - 1), QRect(0, 0, 1728, 300)), 200);
}
