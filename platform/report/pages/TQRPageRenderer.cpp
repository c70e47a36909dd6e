// Pages of the page store as pictures: preview images, page pictures, 1-bit fax pages.
// Layer: platform/report.
#include "platform/report/pages/TQRPageRenderer.h"

#include "platform/report/pages/TQRPagePainter.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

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

void TQRFaxRenderer::Paint(const TQRPageStore& store, int index)
{
    const QSizeF page = store.PageSize(index);
    const QSize pixels = PagePixelSize(page, FaxPage::DpiX, FaxPage::DpiY);
    FHeight = qMax(pixels.height(), 1);
    // Pages of the same length reuse the buffer; it is replaced only when the height changes.
    if (FGrey.width() != FaxPage::Width || FGrey.height() != FHeight)
        FGrey = QImage(FaxPage::Width, FHeight, QImage::Format_RGB32);
    FGrey.fill(0xffffffff);
    QPainter painter(&FGrey);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A page narrower than the fax line sits in its middle; a wider one is cut at both sides.
    const double left = (FaxPage::Width - page.width() * PageUnits::Scale(FaxPage::DpiX)) / 2;
    // A page 2100 units wide takes 1686.6 dots, so it starts about 20.7 dots in. For a wider page
    // the offset is negative.
    TQRPagePainter::Paint(painter, store, index, PageUnits::Scale(FaxPage::DpiX),
        PageUnits::Scale(FaxPage::DpiY), QPointF(left, 0));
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

// Writes 216 bytes to each line and steps by outStride, so a longer stride leaves the bytes
// between lines untouched.
void TQRFaxRenderer::Pack(uchar* out, qsizetype outStride) const
{
    // Black where the green channel (the heaviest part of a grey level) is below the threshold.
    const uint threshold = uint(qBound(0, FThreshold, 255));
    for (int y = 0; y < FHeight; ++y) {
        const quint32* in = reinterpret_cast<const quint32*>(FGrey.constScanLine(y));
        uchar* line = out + y * outStride;
        int x = 0;
#ifdef __SSE2__
        const __m128i th = _mm_set1_epi8(char(threshold));
        const __m128i green = _mm_set1_epi32(0xff);
        // 1728 is 108 times 16, so with SSE2 this loop does the whole line and the plain loop
        // below finds nothing left.
        for (; x + 16 <= FaxPage::Width; x += 16) {
            const __m128i* p = reinterpret_cast<const __m128i*>(in + x);
            // Moves green down to the low byte of each 32-bit pixel and clears the rest.
            const __m128i a = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p), 8), green);
            const __m128i b = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 1), 8), green);
            const __m128i c = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 2), 8), green);
            const __m128i d = _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(p + 3), 8), green);
            // Values up to 255 pass both packing steps unchanged and in order, so byte k belongs
            // to pixel x + k.
            const __m128i g = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
            // g < threshold exactly when threshold - g (saturated) is not zero.
            const __m128i dark = _mm_cmpeq_epi8(_mm_subs_epu8(th, g), _mm_setzero_si128());
            // The comparison marks the pixels that are not dark, hence the inversion. At threshold
            // 160, level 159 leaves a difference of 1 and becomes black; level 160 leaves 0 and
            // stays white.
            const int mask = ~_mm_movemask_epi8(dark) & 0xffff;
            line[x >> 3] = Reverse.Bits[mask & 0xff];
            line[(x >> 3) + 1] = Reverse.Bits[mask >> 8];
        }
#endif
        // Takes eight pixels at a time, so the line width must be a multiple of 8.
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
    Paint(store, index);
    QImage mono(FaxPage::Width, FHeight, QImage::Format_Mono);
    mono.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    mono.setDotsPerMeterX(RoundHalfEven(FaxPage::DpiX / 0.0254));
    mono.setDotsPerMeterY(RoundHalfEven(FaxPage::DpiY / 0.0254));
    // Pack assigns every byte of the 1728 dots, so the new image needs no clearing first.
    Pack(mono.bits(), mono.bytesPerLine());
    return mono;
}

const uchar* TQRFaxRenderer::RenderBits(const TQRPageStore& store, int index)
{
    Paint(store, index);
    FBits.resize(qsizetype(BytesPerLine()) * FHeight);
    Pack(reinterpret_cast<uchar*>(FBits.data()), BytesPerLine());
    // Points into FBits, which RenderMono does not touch; RenderMono does change Height(), though,
    // so read the height before calling it.
    return reinterpret_cast<const uchar*>(FBits.constData());
}
