// Pages of the page store as pictures: preview images, page pictures, 1-bit fax pages.
// Layer: platform/report.
#include "platform/report/pages/TQRPageRenderer.h"

#include "platform/report/pages/TQRPagePainter.h"
#include "platform/report/pages/TQRPageTextCache.h"
#include "platform/report/pages/TQRTextLayout.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QThread>

#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Turns stored pages into pixels. Previews and picture files go through RenderPageImage, while the
// fax renderer paints into a 32-bit buffer it keeps and then packs that to one bit a dot. Paint
// must run before Pack, which reads the buffer and height Paint left. Sizes are rounded here with
// nearbyint, which in the default rounding mode takes 2.5 to 2 and 3.5 to 4.
int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// Width and height are rounded separately, each with its own resolution: a length of 2970 units at
// 196 dpi is 2291.8 and gives 2292 lines.
QSize PagePixelSize(const QSizeF& pageSize, double dpiX, double dpiY)
{
    return QSize(RoundHalfEven(pageSize.width() / PageUnits::PerInch * dpiX),
        RoundHalfEven(pageSize.height() / PageUnits::PerInch * dpiY));
}

QImage RenderPageImage(
    const TQRPageStore& store, int index, double dpiX, double dpiY, QImage::Format format)
{
    const QSize size = PagePixelSize(store.PageSize(index), dpiX, dpiY);
    // At least one pixel each way, because a painter cannot work on an empty image.
    QImage image(size.expandedTo(QSize(1, 1)), format);
    image.setDotsPerMeterX(RoundHalfEven(dpiX / 0.0254));
    image.setDotsPerMeterY(RoundHalfEven(dpiY / 0.0254));
    // A new QImage has undefined pixels and the page painter draws no paper, so the white must
    // come from here.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    TQRPagePainter::Paint(painter, store, index, PageUnits::Scale(dpiX), PageUnits::Scale(dpiY));
    // The painter has to let go of the image before it is handed back.
    painter.end();
    return image;
}

QImage RenderPreviewImage(const TQRPageStore& store, int index, int zoomPercent)
{
    // Zoom 150 gives 144 dpi; zero and negative values count as 1 percent.
    const double dpi = 96.0 * qMax(zoomPercent, 1) / 100.0;
    return RenderPageImage(store, index, dpi, dpi);
}

bool SavePagePicture(
    const TQRPageStore& store, int index, const QString& fileName, const char* format, double dpi)
{
    if (index < 0 || index >= store.PageCount())
        return false;
    const QImage image = RenderPageImage(store, index, dpi, dpi);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        // Drops the temporary file, so a picture written half way never replaces an existing one.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

TQRFaxRenderer::TQRFaxRenderer() = default;
TQRFaxRenderer::~TQRFaxRenderer() = default;

TQRPageTextCache* TQRFaxRenderer::Layouts(const TQRPageStore& store)
{
    // On the store's own thread its layouts serve (nullptr: the store's).
    if (store.thread() == QThread::currentThread())
        return nullptr;
    if (!FLayouts)
        FLayouts = std::make_unique<TQRPageTextCache>();
    return FLayouts.get();
}

namespace {
// Where the page's left edge lands on the fax line: a page narrower than the line sits in its
// middle, a wider one is cut at both sides.
double FaxLeft(const QSizeF& page)
{
    return (FaxPage::Width - page.width() * PageUnits::Scale(FaxPage::DpiX)) / 2;
}
}

void TQRFaxRenderer::PaintWhole(const TQRPageStore& store, int index, uchar* out)
{
    if (FGrey.width() != FaxPage::Width || FGrey.height() != FHeight)
        FGrey = QImage(FaxPage::Width, FHeight, QImage::Format_RGB32);
    FGrey.fill(0xffffffff);
    QPainter painter(&FGrey);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    TQRPagePainter::Paint(painter, store, index, PageUnits::Scale(FaxPage::DpiX),
        PageUnits::Scale(FaxPage::DpiY), QPointF(FaxLeft(store.PageSize(index)), 0),
        Layouts(store));
    painter.end();
    Pack(FGrey, 0, FHeight, out, BytesPerLine());
}

bool TQRFaxRenderer::PaintBands(const TQRPageStore& store, int index, uchar* out)
{
    const TQRPage& page = store.Page(index);
    if (FBandLines <= 0 || FHeight <= FBandLines)
        return false;
    const double scaleX = PageUnits::Scale(FaxPage::DpiX);
    const double scaleY = PageUnits::Scale(FaxPage::DpiY);
    TQRPageTextCache* layouts = Layouts(store);
    // The device lines each item may touch, with two to spare on either side. A band is painted
    // with `above` lines of the page over it, so that a text line whose baseline is above the
    // band, reaching into it with its descenders, is still placed from a point inside the
    // picture (Qt places glyphs above the picture's top a fraction differently).
    const qsizetype count = page.Items.size();
    FTop.resize(count);
    FBottom.resize(count);
    FWhole.resize(count);
    int above = 2;
    for (qsizetype i = 0; i < count; ++i) {
        const TPageItem& item = page.Items[i];
        if (!TQRPagePainter::PaintsAlikeWhenMoved(store, item))
            return false;
        const QRectF bounds = TQRPagePainter::ItemBounds(store, item, layouts);
        FTop[i] = int(qBound(-1.0e6, std::floor(bounds.top() * scaleY), 1.0e6)) - 2;
        FBottom[i] = int(qBound(-1.0e6, std::ceil(bounds.bottom() * scaleY), 1.0e6)) + 2;
        FWhole[i] = !TQRPagePainter::PaintsAlikeWhenCut(store, item, qMax(scaleX, scaleY));
        // Where the page's own edge cuts such an item, only the page painted whole cuts it alike.
        if (FWhole[i] && (FTop[i] < 0 || FBottom[i] >= FHeight))
            return false;
        if (item.Kind == TPageItemKind::Text) {
            const double em = PageUnits::FromPoints(store.ItemFont(item).Size) * scaleY;
            above = qMax(above, int(qMin(std::ceil(em), 1.0e6)) + 2);
        }
    }
    // The bands: each ends where no item that must not be cut goes on across its end.
    FBands.clear();
    int tallest = 0;
    for (int y0 = 0; y0 < FHeight;) {
        int end = qMin(y0 + FBandLines, FHeight);
        for (bool moved = true; moved && end < FHeight;) {
            moved = false;
            for (qsizetype i = 0; i < count; ++i)
                if (FWhole[i] && FTop[i] < end && FBottom[i] >= end) {
                    end = qMin(FBottom[i] + 1, FHeight);
                    moved = true;
                }
        }
        FBands.append(end);
        tallest = qMax(tallest, end - y0);
        y0 = end;
    }
    // One picture for all bands of the page, the band's lines under the lines kept above it.
    const int rows = qMin(FHeight, tallest + above);
    if (FGrey.width() != FaxPage::Width || FGrey.height() != rows)
        FGrey = QImage(FaxPage::Width, rows, QImage::Format_RGB32);
    QPainter painter;
    const double left = FaxLeft(page.Size);
    int y0 = 0;
    for (const int end : FBands) {
        const int lines = end - y0;
        uchar* band = out + qsizetype(y0) * BytesPerLine();
        FBandItems.clear();
        for (qsizetype i = 0; i < count; ++i)
            if (FTop[i] < end && FBottom[i] >= y0)
                FBandItems.append(int(i));
        if (FBandItems.isEmpty()) {
            std::memset(band, 0, size_t(lines) * BytesPerLine());
            y0 = end;
            continue;
        }
        const int top = qMax(0, y0 - above);
        const int from = y0 - top; // the band's first line in the picture
        if (!painter.isActive()) {
            painter.begin(&FGrey);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
        }
        for (int y = from; y < from + lines; ++y) {
            quint32* line = reinterpret_cast<quint32*>(FGrey.scanLine(y));
            std::fill(line, line + FaxPage::Width, 0xffffffffu);
        }
        // Only the band's own lines are painted: the lines over it are there for the placing.
        painter.setClipRect(QRect(0, from, FaxPage::Width, lines), Qt::ReplaceClip);
        // Moving the origin up by whole lines moves every device coordinate by exactly as
        // much, so the band holds the same pixels as those lines of a page painted whole.
        TQRPagePainter::PaintItems(
            painter, store, index, FBandItems, scaleX, scaleY, QPointF(left, -top), layouts);
        Pack(FGrey, from, lines, band, BytesPerLine());
        y0 = end;
    }
    return true;
}

namespace {
// Bit order reversed within a byte: the first pixel goes to the most significant bit.
struct ReverseTable {
    uchar Bits[256];
    constexpr ReverseTable()
        : Bits()
    {
        for (int i = 0; i < 256; ++i) {
            int r = 0;
            for (int b = 0; b < 8; ++b)
                if (i & (1 << b))
                    r |= 0x80 >> b;
            // For example 0x03, the two lowest bits, becomes 0xC0, the two highest.
            Bits[i] = uchar(r);
        }
    }
};
constexpr ReverseTable Reverse;
}

void TQRFaxRenderer::Pack(
    const QImage& grey, int from, int lines, uchar* out, qsizetype outStride) const
{
    // Black where the green channel (the heaviest part of a grey level) is below the threshold.
    const uint threshold = uint(qBound(0, FThreshold, 255));
    for (int y = 0; y < lines; ++y) {
        const quint32* in = reinterpret_cast<const quint32*>(grey.constScanLine(from + y));
        uchar* line = out + y * outStride;
        int x = 0;
#ifdef __SSE2__
        const __m128i th = _mm_set1_epi8(char(threshold));
        const __m128i green = _mm_set1_epi32(0xff);
        for (; x + 16 <= FaxPage::Width; x += 16) {
            const __m128i* p = reinterpret_cast<const __m128i*>(in + x);
            const __m128i a = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p), 8), green);
            const __m128i b = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 1), 8), green);
            const __m128i c = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 2), 8), green);
            const __m128i d = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 3), 8), green);
            const __m128i g = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
            // g < threshold exactly when threshold - g (saturated) is not zero.
            const __m128i dark = _mm_cmpeq_epi8(_mm_subs_epu8(th, g), _mm_setzero_si128());
            const int mask = ~_mm_movemask_epi8(dark) & 0xffff;
            line[x >> 3] = Reverse.Bits[mask & 0xff];
            line[(x >> 3) + 1] = Reverse.Bits[mask >> 8];
        }
#endif
        for (; x < FaxPage::Width; x += 8) {
            uint byte = 0;
            for (int b = 0; b < 8; ++b)
                byte = (byte << 1) | (((in[x + b] >> 8) & 0xff) < threshold ? 1u : 0u);
            line[x >> 3] = uchar(byte);
        }
    }
}

QImage TQRFaxRenderer::RenderMono(const TQRPageStore& store, int index)
{
    const uchar* bits = RenderBits(store, index);
    QImage mono(FaxPage::Width, FHeight, QImage::Format_Mono);
    mono.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    mono.setDotsPerMeterX(RoundHalfEven(FaxPage::DpiX / 0.0254));
    mono.setDotsPerMeterY(RoundHalfEven(FaxPage::DpiY / 0.0254));
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(mono.scanLine(y), bits + qsizetype(y) * BytesPerLine(), BytesPerLine());
    return mono;
}

void TQRFaxRenderer::LoadFonts(const TQRPageStore& store)
{
    QList<bool> loaded(store.FontCount(), false);
    int left = store.FontCount();
    for (int p = 0; p < store.PageCount() && left > 0; ++p)
        for (const TPageItem& item : store.Page(p).Items)
            if (item.Kind == TPageItemKind::Text && !loaded[item.Font]) {
                loaded[item.Font] = true;
                --left;
                // Measuring loads the font as a layout of its texts uses it.
                TQRTextLayout::Ascent(store.Font(item.Font));
            }
}

const uchar* TQRFaxRenderer::RenderBits(const TQRPageStore& store, int index)
{
    const QSize pixels = PagePixelSize(store.PageSize(index), FaxPage::DpiX, FaxPage::DpiY);
    FHeight = qMax(pixels.height(), 1);
    FBits.resize(qsizetype(BytesPerLine()) * FHeight);
    uchar* out = reinterpret_cast<uchar*>(FBits.data());
    if (!PaintBands(store, index, out))
        PaintWhole(store, index, out);
    return reinterpret_cast<const uchar*>(FBits.constData());
}
