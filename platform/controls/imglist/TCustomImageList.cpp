// TCustomImageList. Layer: platform/controls.
#include "platform/controls/imglist/TCustomImageList.h"

#include "platform/classes/streaming/TFiler.h"
#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

namespace {

// Keeps the images as ARGB32 cells of FWidth by FHeight, with transparency in their alpha. Bitmaps
// coming in first have their masked or key-coloured pixels cleared and are then cut up by Split;
// drawing and icons fetch a cell through Image(). For component texts the cells are laid out on
// one sheet with a one-bit mask behind it, and ReadData cuts them out again. Edits to the list end
// in Change(), which raises OnChange.
QImage ApplyMask(const QImage& image, const QImage& mask)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull())
        return out;
    for (int y = 0; y < out.height() && y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        // Pixels beyond the mask's edges stay as they are. A mask grey of 128 or more clears the
        // pixel, so white hides and black shows.
        for (int x = 0; x < out.width() && x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y)) > 127)
                line[x] = 0;
    }
    return out;
}

QImage ClearColour(const QImage& image, QRgb key)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Both sides are compared with alpha 255, so a translucent pixel of the key colour is cleared
    // too.
    key |= 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

QImage Grayed(const QImage& image)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Squeezes the greys into the upper half: black becomes 128 and white 128 + 127 = 255.
            // Alpha is kept, so the shape does not change.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

}

void TCustomImageList::Change() { FOnChange(static_cast<TObject*>(this)); }

// Cells of the old width would no longer fit, so they are dropped; Clear raises OnChange only if
// there were some. Zero and negative widths are ignored.
void TCustomImageList::SetWidth(int v)
{
    if (v <= 0 || v == FWidth)
        return;
    FWidth = v;
    Clear();
}

void TCustomImageList::SetHeight(int v)
{
    if (v <= 0 || v == FHeight)
        return;
    FHeight = v;
    Clear();
}

QList<QImage> TCustomImageList::Split(const QImage& image) const
{
    QList<QImage> parts;
    if (image.isNull())
        return parts;
    // With FWidth 16, a bitmap 50 wide gives 3 cells and its last 2 columns are lost, while one 10
    // wide gives a single cell padded with transparent pixels. Rows below FHeight are not used.
    const int count = qMax(1, image.width() / FWidth);
    for (int i = 0; i < count; ++i) {
        QImage part(FWidth, FHeight, QImage::Format_ARGB32);
        part.fill(Qt::transparent);
        QPainter p(&part);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(
            0, 0, image, i * FWidth, 0, qMin(FWidth, image.width()), qMin(FHeight, image.height()));
        // The painter must end before the cell is stored, because copying a QImage that is still
        // being painted on forces a deep copy.
        p.end();
        parts.append(part);
    }
    return parts;
}

// The count before appending is the index of the first new cell: adding a strip of 3 to a list of
// 5 answers 5 and leaves 8.
int TCustomImageList::AddImage(const QImage& image)
{
    const int first = Count();
    FImages.append(Split(image.convertToFormat(QImage::Format_ARGB32)));
    Change();
    return first;
}

int TCustomImageList::Add(const TBitmap* image, const TBitmap* mask)
{
    if (!image || image->Empty())
        return -1;
    return AddImage(ApplyMask(image->Image(), mask ? mask->Image() : QImage()));
}

int TCustomImageList::AddMasked(const TBitmap* image, TColor maskColor)
{
    if (!image || image->Empty())
        return -1;
    const QImage& img = image->Image();
    // The default key is read from the whole bitmap before it is cut, so its cells share one
    // transparent colour.
    const QRgb key
        = maskColor == clDefault ? img.pixel(0, img.height() - 1) : ToQColor(maskColor).rgb();
    return AddImage(ClearColour(img, key));
}

void TCustomImageList::Insert(int index, const TBitmap* image, const TBitmap* mask)
{
    if (!image || image->Empty())
        return;
    const QList<QImage> parts = Split(ApplyMask(image->Image(), mask ? mask->Image() : QImage()));
    // An index equal to Count() is allowed and appends. The cells keep their order: two inserted
    // at 1 land at 1 and 2.
    index = qBound(0, index, Count());
    for (int i = 0; i < parts.size(); ++i)
        FImages.insert(index + i, parts.at(i));
    Change();
}

void TCustomImageList::Replace(int index, const TBitmap* image, const TBitmap* mask)
{
    if (index < 0 || index >= Count() || !image || image->Empty())
        return;
    const QList<QImage> parts = Split(ApplyMask(image->Image(), mask ? mask->Image() : QImage()));
    // Only the first cell of a wide bitmap is used. There is at least one, since Split answers an
    // empty list only for a null image.
    FImages[index] = parts.first();
    Change();
}

void TCustomImageList::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FImages.removeAt(index);
    Change();
}

void TCustomImageList::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count())
        return;
    // The target is the index after removal: moving 0 to 2 in A, B, C gives B, C, A.
    FImages.move(from, to);
    Change();
}

void TCustomImageList::Clear()
{
    if (FImages.isEmpty())
        return;
    FImages.clear();
    Change();
}

QImage TCustomImageList::Image(int index) const
{
    if (index < 0 || index >= Count())
        return QImage();
    // Without masking the cell is painted over the background colour, white for clNone, so the
    // result has no transparent pixels left.
    if (!FMasked) {
        QImage opaque(FWidth, FHeight, QImage::Format_ARGB32);
        opaque.fill(FBkColor == clNone ? QColor(Qt::white) : ToQColor(FBkColor));
        QPainter p(&opaque);
        p.drawImage(0, 0, FImages.at(index));
        return opaque;
    }
    return FImages.at(index);
}

QIcon TCustomImageList::Icon(int index) const
{
    const QImage img = Image(index);
    if (img.isNull())
        return QIcon();
    QIcon icon(QPixmap::fromImage(img));
    // A pixmap given for the disabled state makes Qt use this grey instead of deriving its own,
    // which matches what Draw shows.
    icon.addPixmap(QPixmap::fromImage(Grayed(img)), QIcon::Disabled);
    return icon;
}

void TCustomImageList::Draw(TCanvas* canvas, int x, int y, int index, bool enabled) const
{
    const QImage img = Image(index);
    if (!canvas || img.isNull())
        return;
    canvas->DrawImage(QRect(x, y, FWidth, FHeight), enabled ? img : Grayed(img));
}

// Reads the stored cell directly, because the RGB32 target has no alpha and needs the background
// under it whatever Masked says.
void TCustomImageList::GetBitmap(int index, TBitmap* bitmap) const
{
    if (!bitmap || index < 0 || index >= Count())
        return;
    QImage out(FWidth, FHeight, QImage::Format_RGB32);
    out.fill(FBkColor == clNone ? QColor(Qt::white) : ToQColor(FBkColor));
    QPainter p(&out);
    p.drawImage(0, 0, FImages.at(index));
    p.end();
    bitmap->SetImage(out);
}

void TCustomImageList::Assign(TPersistent* source)
{
    if (auto* l = qobject_cast<TCustomImageList*>(source)) {
        // The fields are set directly: SetWidth and SetHeight would empty the list and raise
        // further events. The cells share their pixels with the source until one side changes
        // them.
        FWidth = l->FWidth;
        FHeight = l->FHeight;
        FImages = l->FImages;
        FBkColor = l->FBkColor;
        FBlendColor = l->FBlendColor;
        FDrawingStyle = l->FDrawingStyle;
        FMasked = l->FMasked;
        Change();
        return;
    }
    TComponent::Assign(source);
}

namespace {

constexpr int kHeaderSize = 28;
constexpr int kPerRow = 4;
constexpr quint16 kMaskFlag = 0x0001;

// Reads one BMP file at offset and moves offset past it, so that a second call finds the mask. A
// 1000-byte file at 28 leaves it at 1028.
QImage ReadBmp(const QByteArray& data, int& offset)
{
    if (offset + 14 > data.size() || data.at(offset) != 'B' || data.at(offset + 1) != 'M')
        throw EInvalidGraphic(QStringLiteral("Invalid image list data"));
    // A stored size too large for int turns negative and fails the same test as one no longer than
    // the 14-byte file header.
    const int size = int(qFromLittleEndian<quint32>(data.constData() + offset + 2));
    if (size <= 14 || offset + size > data.size())
        throw EInvalidGraphic(QStringLiteral("Invalid image list data"));
    QImage image = QImage::fromData(data.mid(offset, size), "BMP");
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Invalid image list data"));
    offset += size;
    return image;
}

// The file size that the BMP header carries is what ReadBmp relies on to find where the next
// bitmap begins.
QByteArray WriteBmp(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    writer.write(image);
    return bytes;
}

}

void TCustomImageList::DefineProperties(TFiler* filer)
{
    TComponent::DefineProperties(filer);
    bool hasData = Count() > 0;
    // Against an ancestor only a difference counts, so a list emptied over a filled ancestor is
    // still written, with a count of 0.
    if (auto* ancestor = qobject_cast<TCustomImageList*>(filer->Ancestor()))
        hasData = ancestor->FImages != FImages;
    filer->DefineBinaryProperty(
        QStringLiteral("Bitmap"), [this](const QByteArray& data) { ReadData(data); },
        [this]() { return WriteData(); }, hasData);
}

void TCustomImageList::ReadData(const QByteArray& data)
{
    if (data.size() < kHeaderSize || data.at(0) != 'I' || data.at(1) != 'L')
        throw EInvalidGraphic(QStringLiteral("Invalid image list data"));
    const char* h = data.constData();
    const int count = qFromLittleEndian<qint16>(h + 4);
    const int cx = qFromLittleEndian<qint16>(h + 10);
    const int cy = qFromLittleEndian<qint16>(h + 12);
    const quint16 flags = qFromLittleEndian<quint16>(h + 18);
    if (count < 0 || cx <= 0 || cy <= 0)
        throw EInvalidGraphic(QStringLiteral("Invalid image list data"));
    // Both bitmaps are decoded before any member changes, so data that fails to parse leaves the
    // list as it was.
    int offset = kHeaderSize;
    const QImage images = ReadBmp(data, offset).convertToFormat(QImage::Format_ARGB32);
    QImage mask;
    if ((flags & kMaskFlag) && offset < data.size())
        mask = ReadBmp(data, offset);
    FWidth = cx;
    FHeight = cy;
    FImages.clear();
    // The row length comes from the sheet's width, not from kPerRow, so sheets laid out
    // differently can be read. With a sheet 64 wide and cells of 16 by 16, image 5 is at column 1,
    // row 1, which is pixel (16, 16).
    const int perRow = qMax(1, images.width() / cx);
    for (int i = 0; i < count; ++i) {
        const QRect r((i % perRow) * cx, (i / perRow) * cy, cx, cy);
        FImages.append(ApplyMask(images.copy(r), mask.isNull() ? QImage() : mask.copy(r)));
    }
    Change();
}

QByteArray TCustomImageList::WriteData() const
{
    const int count = Count();
    // Rounds up: 5 images take (5 + 3) / 4 = 2 rows. An empty list still gets one row, so the
    // bitmaps are never null and ReadBmp can load them.
    const int rows = qMax(1, (count + kPerRow - 1) / kPerRow);
    QImage images(kPerRow * FWidth, rows * FHeight, QImage::Format_RGB32);
    images.fill(Qt::black);
    QImage mask(images.size(), QImage::Format_Mono);
    mask.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    // Index 1 is white, so everything starts as transparent, unused cells included; the loop
    // blackens the mask only under opaque pixels.
    mask.fill(1);
    for (int i = 0; i < count; ++i) {
        const QImage& img = FImages.at(i);
        const int x0 = (i % kPerRow) * FWidth, y0 = (i / kPerRow) * FHeight;
        for (int y = 0; y < FHeight && y < img.height(); ++y)
            for (int x = 0; x < FWidth && x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // The mask has one bit per pixel, so partial transparency is not kept: alpha 128
                // and above is stored as opaque, anything lower as transparent.
                if (qAlpha(p) >= 128) {
                    images.setPixel(x0 + x, y0 + y, p | 0xFF000000u);
                    mask.setPixel(x0 + x, y0 + y, 0);
                }
            }
    }
    QByteArray header(kHeaderSize, '\0');
    char* h = header.data();
    h[0] = 'I';
    h[1] = 'L';
    qToLittleEndian<quint16>(0x0101, h + 2);
    qToLittleEndian<qint16>(qint16(count), h + 4);
    // The capacity counts the sheet's places, not the images: 8 for a list of 5.
    qToLittleEndian<qint16>(qint16(rows * kPerRow), h + 6);
    qToLittleEndian<qint16>(qint16(FAllocBy), h + 8);
    qToLittleEndian<qint16>(qint16(FWidth), h + 10);
    qToLittleEndian<qint16>(qint16(FHeight), h + 12);
    qToLittleEndian<quint32>(
        FBkColor == clNone ? 0xFFFFFFFFu : quint32(ColorToRGB(FBkColor)), h + 14);
    // ReadData looks for a second bitmap only when kMaskFlag is set, so the flag has to go with
    // the mask appended below.
    qToLittleEndian<quint16>(kMaskFlag | 0x0018, h + 18);
    // Four two-byte slots at 20, 22, 24 and 26 fill the header exactly to kHeaderSize.
    for (int i = 0; i < 4; ++i)
        qToLittleEndian<qint16>(-1, h + 20 + 2 * i);
    return header + WriteBmp(images) + WriteBmp(mask);
}
