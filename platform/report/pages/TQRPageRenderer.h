// Pages of the page store as pictures: preview images, page pictures (BMP, JPEG) and 1-bit fax
// pages for the fax encoder. Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QImage>
#include <QSize>

#include <memory>

// The fax page: 1728 dots a line (215 mm) at 204 x 196 dots per inch.
namespace FaxPage {
constexpr int Width = 1728;
constexpr double DpiX = 204.0;
constexpr double DpiY = 196.0;
}

// Rounds to the nearest integer, a half to the even neighbour.
int RoundHalfEven(double value);

// The pixel size of a page at a resolution: page size in page units x dpi / 254, rounded to the
// nearest integer with halves to the even neighbour (A4 at 96 dpi is 794 x 1123).
QSize PagePixelSize(const QSizeF& pageSize, double dpiX, double dpiY);

// Page `index` on a white picture at that resolution. Format RGB32 unless asked otherwise;
// the picture's dots per metre are set from the resolution.
QImage RenderPageImage(const TQRPageStore& store, int index, double dpiX, double dpiY,
    QImage::Format format = QImage::Format_RGB32);
// The preview picture of page `index` at 96 dpi x zoom / 100.
QImage RenderPreviewImage(const TQRPageStore& store, int index, int zoomPercent);
// Writes page `index` as a picture file at `dpi` through QSaveFile. `format` is a Qt image
// format name ("BMP", "JPEG", "PNG"). Returns false (and leaves no file) on failure.
bool SavePagePicture(
    const TQRPageStore& store, int index, const QString& fileName, const char* format, double dpi);

// Renders pages as 1-bit fax pages. The page is painted at 204 x 196 dpi (true size, x and y
// scaled separately) centred across the 1728-dot line, then thresholded to black and white.
// One renderer reuses its buffers from page to page; keep it for a whole job. Renderers on
// several threads may share one store: a renderer on another thread than the store's lays the
// texts out itself and keeps the layouts (Qt's fonts and glyph caches belong to one thread;
// painting one thread's glyphs on several would share and change their caches).
//
// A page is painted in bands of lines, each band into the same small picture that stays in the
// processor's own cache while it is painted and packed: a whole page in grey levels is 16 MB at
// A4, and threads painting whole pages side by side share the memory and the common cache. A
// band that no item reaches is left white without painting. Every band is painted as those
// lines of the page painted whole would be, so the bits never depend on the bands: an item that
// would paint otherwise where a band's edge cuts it (TQRPagePainter::PaintsAlikeWhenCut) makes
// its band longer, and a page with an item that paints otherwise when moved, or such an item
// that the page's own edge cuts, is painted whole.
class TQRFaxRenderer {
public:
    TQRFaxRenderer();
    ~TQRFaxRenderer();

    // Grey levels below the threshold (0..255) become black; 160 keeps thin strokes.
    void SetThreshold(int value) { FThreshold = value; }
    int Threshold() const { return FThreshold; }
    // Lines a band holds at least (96 by default: 648 KiB of grey levels, under 1 MiB with the
    // lines painted over it); 0 paints every page whole.
    void SetBandLines(int lines) { FBandLines = qMax(lines, 0); }
    int BandLines() const { return FBandLines; }

    // The fax page as a Format_Mono picture, 1728 wide, height = page length at 196 dpi.
    // Colour table: index 0 white, index 1 black, so a set bit is a black dot, the most
    // significant bit first: scanLine(y) is one TIFF scan line with PHOTOMETRIC_MINISWHITE
    // and FILLORDER_MSB2LSB, ready for TIFFWriteScanline.
    QImage RenderMono(const TQRPageStore& store, int index);

    // The same bits without a QImage: Height() lines of BytesPerLine() bytes (216 for 1728 dots),
    // 1 = black, most significant bit first. The buffer stays valid until the next call.
    const uchar* RenderBits(const TQRPageStore& store, int index);
    int Height() const { return FHeight; }
    static constexpr int BytesPerLine() { return FaxPage::Width / 8; }

    // Loads, on the calling thread, each font the store's texts use, so that they are loaded
    // before its first page: a thread loads each font once, under Qt's process-wide font lock
    // that every text layout also takes, and threads that start together otherwise queue for
    // it in the middle of their first page, behind each other's loading.
    void LoadFonts(const TQRPageStore& store);

private:
    TQRPageTextCache* Layouts(const TQRPageStore& store);
    bool PaintBands(const TQRPageStore& store, int index, uchar* out);
    void PaintWhole(const TQRPageStore& store, int index, uchar* out);
    void Pack(const QImage& grey, int from, int lines, uchar* out, qsizetype outStride) const;

    QImage FGrey; // a page painted whole or a page's bands (RGB32, grey levels), reused
    QByteArray FBits;
    QList<int> FTop; // per item of the page: its first and last device line
    QList<int> FBottom;
    QList<bool> FWhole; // per item: it is painted only where no band's edge cuts it
    QList<int> FBands; // the page's bands: the line after each
    QList<int> FBandItems; // the items that reach the band being painted
    std::unique_ptr<TQRPageTextCache> FLayouts; // this renderer's own text layouts
    int FHeight = 0;
    int FThreshold = 160;
    int FBandLines = 96;
};
