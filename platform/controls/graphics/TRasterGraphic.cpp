// TRasterGraphic. Layer: platform/controls.
#include "platform/controls/graphics/TRasterGraphic.h"

#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

// Keeps a picture as one QImage and does the loading, saving, resizing, comparing and drawing for
// its subclasses. Pixels are read here through the virtual Image(), and the setters finish with
// Changed() so that an owner hears of them. The transparent colour is not burnt into the stored
// pixels: DrawnImage clears the matching ones in a copy for each draw.
void TRasterGraphic::SetSize(int width, int height)
{
    width = qMax(0, width);
    height = qMax(0, height);
    const QImage& current = Image();
    if (width == current.width() && height == current.height())
        return;
    // A zero side means no image at all, so SetWidth(10) on an empty image arrives as 10 by 0 and
    // leaves it empty; both sides have to be given together.
    if (width == 0 || height == 0) {
        FImage = QImage();
    } else {
        QImage resized(width, height, current.isNull() ? QImage::Format_RGB32 : current.format());
        // QPainter cannot paint on Indexed8, and a new one-bit image lacks the old colour table,
        // so both go to RGB32.
        if (resized.format() == QImage::Format_Indexed8 || resized.format() == QImage::Format_Mono)
            resized = QImage(width, height, QImage::Format_RGB32);
        resized.fill(Qt::white);
        if (!current.isNull()) {
            QPainter p(&resized);
            // Source mode copies alpha as it is; the default mode would blend translucent pixels
            // with the white fill.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, current);
        }
        FImage = resized;
    }
    Changed();
}

void TRasterGraphic::SetImage(const QImage& image)
{
    FImage = image;
    Changed();
}

TColor TRasterGraphic::TransparentColor() const
{
    // Fixed mode without a colour falls through to the lower-left pixel, just as automatic mode
    // does.
    if (FTransparentMode == tmFixed && FTransparentColor != clDefault)
        return FTransparentColor;
    const QImage& img = Image();
    if (img.isNull())
        return clDefault;
    return FromQColor(QColor::fromRgb(img.pixel(0, img.height() - 1)));
}

void TRasterGraphic::SetTransparentColor(TColor color)
{
    FTransparentColor = color;
    FTransparentMode = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

// Going to tmAuto forgets the fixed colour, so a later return to tmFixed still uses the corner
// pixel until a colour is set.
void TRasterGraphic::SetTransparentMode(TTransparentMode mode)
{
    FTransparentMode = mode;
    if (mode == tmAuto)
        FTransparentColor = clDefault;
    Changed();
}

void TRasterGraphic::LoadFromStream(QIODevice* stream)
{
    QImageReader reader(stream);
    // The content decides the format, so PNG data in a file named .bmp still loads.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull())
        throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(
            image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    SetImage(image);
}

void TRasterGraphic::SaveToStream(QIODevice* stream) const
{
    const QImage& img = Image();
    if (img.isNull())
        return;
    QImageWriter writer(stream, SaveFormat());
    if (!writer.write(img))
        throw EInvalidGraphic(writer.errorString());
}

QImage TRasterGraphic::DrawnImage() const
{
    const QImage& img = Image();
    if (!Transparent() || img.isNull())
        return img;
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    // Alpha is forced to 255 on both sides, so only the colour counts: key 0xFFFF00FF also clears
    // a pixel of 0x80FF00FF.
    const QRgb key = ToQColor(TransparentColor()).rgb() | 0xFF000000u;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return out;
}

void TRasterGraphic::Draw(TCanvas* canvas, const QRect& rect) const
{
    if (canvas && !Empty())
        canvas->DrawImage(rect, DrawnImage());
}

void TRasterGraphic::Assign(TPersistent* source)
{
    if (auto* g = qobject_cast<TRasterGraphic*>(source)) {
        // The transparency settings go first, so that listeners called from SetImage already see
        // them.
        FTransparentColor = g->FTransparentColor;
        FTransparentMode = g->FTransparentMode;
        TGraphic::SetTransparent(g->Transparent());
        SetImage(g->Image());
        return;
    }
    // A null source drops the pixels but keeps the transparency settings.
    if (source == nullptr) {
        SetImage(QImage());
        return;
    }
    TGraphic::Assign(source);
}

bool TRasterGraphic::Equals(const TGraphic* other) const
{
    auto* r = qobject_cast<const TRasterGraphic*>(other);
    // The classes must be identical: a JPEG and a PNG with equal pixels count as different, since
    // a picture's data also stores the class name.
    if (!r || r->metaObject() != metaObject())
        return false;
    return Image() == r->Image() && Transparent() == r->Transparent();
}
