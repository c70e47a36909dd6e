// TBitmap. Layer: platform/controls.
#include "platform/controls/graphics/TBitmap.h"

#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QtEndian>

// Joins a raster image to a canvas that draws straight into its pixels. The canvas holds a pointer
// to the image and may keep a painter open on it, so reading, replacing or resizing the image
// flushes the canvas first. Drawing comes back through CanvasChanged as a change of the bitmap.
// Streaming puts a length before the encoded image, and raw resource data gets a file header
// before it takes the same loading path.
TBitmap::TBitmap(QObject* parent)
    : TRasterGraphic(parent)
    , FCanvas(new TCanvas(this))
{
    FCanvas->SetImage(&MutableImage());
    FCanvas->FOnChange = TMethod(this, "CanvasChanged");
}

TBitmap::TBitmap(int width, int height, QObject* parent)
    : TBitmap(parent)
{
    SetSize(width, height);
}

// Ends the painter while the image still exists, since a QPainter must not outlive its device.
TBitmap::~TBitmap() { FCanvas->Flush(); }

const QImage& TBitmap::Image() const
{
    FCanvas->Flush();
    return TRasterGraphic::Image();
}

void TBitmap::SetImage(const QImage& image)
{
    FCanvas->Flush();
    TRasterGraphic::SetImage(image);
}

void TBitmap::SetSize(int width, int height)
{
    FCanvas->Flush();
    TRasterGraphic::SetSize(width, height);
}

void TBitmap::CanvasChanged(TObject*) { Changed(); }

void TBitmap::ReadData(const QByteArray& data)
{
    if (data.size() < 4)
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    const quint32 size = qFromLittleEndian<quint32>(data.constData());
    // A stored length larger than the data is capped to the bytes present, and bytes beyond the
    // length are ignored.
    const QByteArray body = data.mid(4, qMin<qsizetype>(size, data.size() - 4));
    if (body.isEmpty()) {
        SetImage(QImage());
        return;
    }
    LoadFromBytes(body);
}

QByteArray TBitmap::WriteData() const
{
    // An empty bitmap is written as four zero bytes, which ReadData turns back into a null image.
    const QByteArray body = Empty() ? QByteArray() : SaveToBytes();
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(body.size()), out.data());
    return out + body;
}

void TBitmap::LoadFromResourceData(const QByteArray& dib)
{
    if (dib.size() < 4)
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    // The file header: "BM", the file size, two reserved words, and the offset of the pixels
    // (after the info header and the colour table).
    const quint32 headerSize = qFromLittleEndian<quint32>(dib.constData());
    quint32 colours = 0;
    if (dib.size() >= 40 && headerSize >= 40) {
        const quint16 bits = qFromLittleEndian<quint16>(dib.constData() + 14);
        const quint32 used = qFromLittleEndian<quint32>(dib.constData() + 32);
        // With no explicit count, a palette has one entry per possible pixel value: 8 bits give
        // 256, while more than 8 bits give none.
        colours = used ? used : (bits <= 8 ? (1u << bits) : 0);
        const quint32 compression = qFromLittleEndian<quint32>(dib.constData() + 16);
        if (compression == 3 && headerSize == 40) // bit-field masks follow the header
            colours += 3;
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(quint32(14 + dib.size()), file.data() + 2);
    // Palette entries and masks take four bytes each: a 40-byte header with 256 colours puts the
    // pixels at 14 + 40 + 1024 = 1078.
    qToLittleEndian<quint32>(14 + headerSize + colours * 4, file.data() + 10);
    LoadFromBytes(file + dib);
}
