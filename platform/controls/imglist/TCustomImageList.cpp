// TCustomImageList. Layer: platform/controls.
#include "platform/controls/imglist/TCustomImageList.h"

#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"

#include <QPainter>

namespace {

QImage ApplyMask(const QImage& image, const QImage& mask)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    if (mask.isNull())
        return out;
    for (int y = 0; y < out.height() && y < mask.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width() && x < mask.width(); ++x)
            if (qGray(mask.pixel(x, y)) > 127)
                line[x] = 0;
    }
    return out;
}

QImage ClearColour(const QImage& image, QRgb key)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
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
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

}

void TCustomImageList::Change() { FOnChange(static_cast<TObject*>(this)); }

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
    const int count = qMax(1, image.width() / FWidth);
    for (int i = 0; i < count; ++i) {
        QImage part(FWidth, FHeight, QImage::Format_ARGB32);
        part.fill(Qt::transparent);
        QPainter p(&part);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(
            0, 0, image, i * FWidth, 0, qMin(FWidth, image.width()), qMin(FHeight, image.height()));
        p.end();
        parts.append(part);
    }
    return parts;
}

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
    const QRgb key
        = maskColor == clDefault ? img.pixel(0, img.height() - 1) : ToQColor(maskColor).rgb();
    return AddImage(ClearColour(img, key));
}

void TCustomImageList::Insert(int index, const TBitmap* image, const TBitmap* mask)
{
    if (!image || image->Empty())
        return;
    const QList<QImage> parts = Split(ApplyMask(image->Image(), mask ? mask->Image() : QImage()));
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
