// Pages of the page store as pictures: preview images, page pictures, 1-bit fax pages.
// Layer: platform/report.
#include "platform/report/pages/TQRPageRenderer.h"

#include "platform/report/pages/TQRPagePainter.h"

#include <QImageWriter>
#include <QSaveFile>

#include <cmath>

int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

QSize PagePixelSize(const QSizeF& pageSize, double dpiX, double dpiY)
{
    return QSize(RoundHalfEven(pageSize.width() / PageUnits::PerInch * dpiX),
                 RoundHalfEven(pageSize.height() / PageUnits::PerInch * dpiY));
}

QImage RenderPageImage(const TQRPageStore& store, int index, double dpiX, double dpiY, QImage::Format format)
{
    const QSize size = PagePixelSize(store.PageSize(index), dpiX, dpiY);
    QImage image(size.expandedTo(QSize(1, 1)), format);
    image.setDotsPerMeterX(RoundHalfEven(dpiX / 0.0254));
    image.setDotsPerMeterY(RoundHalfEven(dpiY / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    TQRPagePainter::Paint(painter, store, index, PageUnits::Scale(dpiX), PageUnits::Scale(dpiY));
    painter.end();
    return image;
}

QImage RenderPreviewImage(const TQRPageStore& store, int index, int zoomPercent)
{
    const double dpi = 96.0 * qMax(zoomPercent, 1) / 100.0;
    return RenderPageImage(store, index, dpi, dpi);
}

bool SavePagePicture(const TQRPageStore& store, int index, const QString& fileName, const char* format, double dpi)
{
    if (index < 0 || index >= store.PageCount())
        return false;
    const QImage image = RenderPageImage(store, index, dpi, dpi);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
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
    if (FGrey.width() != FaxPage::Width || FGrey.height() != FHeight)
        FGrey = QImage(FaxPage::Width, FHeight, QImage::Format_RGB32);
    FGrey.fill(0xffffffff);
    QPainter painter(&FGrey);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // A page narrower than the fax line sits in its middle; a wider one is cut at both sides.
    const double left = (FaxPage::Width - page.width() * PageUnits::Scale(FaxPage::DpiX)) / 2;
    TQRPagePainter::Paint(painter, store, index, PageUnits::Scale(FaxPage::DpiX),
                          PageUnits::Scale(FaxPage::DpiY), QPointF(left, 0));
}

void TQRFaxRenderer::Pack(uchar* out, qsizetype outStride) const
{
    // Black where the green channel (the heaviest part of a grey level) is below the threshold.
    const uint threshold = uint(FThreshold);
    for (int y = 0; y < FHeight; ++y) {
        const quint32* in = reinterpret_cast<const quint32*>(FGrey.constScanLine(y));
        uchar* line = out + y * outStride;
        for (int x = 0; x < FaxPage::Width; x += 8) {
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
    Pack(mono.bits(), mono.bytesPerLine());
    return mono;
}

const uchar* TQRFaxRenderer::RenderBits(const TQRPageStore& store, int index)
{
    Paint(store, index);
    FBits.resize(qsizetype(BytesPerLine()) * FHeight);
    Pack(reinterpret_cast<uchar*>(FBits.data()), BytesPerLine());
    return reinterpret_cast<const uchar*>(FBits.constData());
}
