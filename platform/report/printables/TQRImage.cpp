// Picture controls. Layer: platform/report.
#include "platform/report/printables/TQRImage.h"

#include "platform/controls/graphics/TRasterGraphic.h"
#include "platform/db/fields/TField.h"
#include "platform/report/engine/QRDataAccess.h"

#include <QPainter>

// Puts a picture on the page between the control's background and its frame. Print gets the image
// from the virtual PrintImage, which TQRDBImage overrides to read a field, while the designer
// draws the control's own Picture. Changes of the picture, Stretch or Center repaint the control.
TQRImage::TQRImage(TComponent* owner)
    : TQRPrintable(owner)
    , FPicture(new TPicture(this))
{
    // The handler is bound by its name as a string, so a renamed PictureChanged must be renamed
    // here too.
    FPicture->FOnChange = TMethod(this, "PictureChanged");
    // A transparent control prints no background fill, so the band shows around a picture that
    // does not cover the rectangle.
    SetTransparent(true);
}

void TQRImage::PictureChanged(TObject*) { Changed(); }

void TQRImage::SetStretch(bool v)
{
    FStretch = v;
    Changed();
}

void TQRImage::SetCenter(bool v)
{
    FCenter = v;
    Changed();
}

QImage TQRImage::ImageOf(const TPicture* picture)
{
    if (!picture || picture->Empty())
        return {};
    // Only raster graphics hold pixels to hand out; other kinds give a null image, which Print
    // leaves out.
    if (auto* raster = qobject_cast<TRasterGraphic*>(picture->Graphic()))
        return raster->Image();
    return {};
}

quint8 TQRImage::ImageFlags() const
{
    quint8 flags = 0;
    if (FStretch)
        flags |= PageItemFlag::Stretch;
    if (FCenter)
        flags |= PageItemFlag::Center;
    return flags;
}

QImage TQRImage::PrintImage(const TQRPrintContext&) const { return ImageOf(FPicture); }

void TQRImage::Print(TQRPrintContext& context)
{
    const QRectF rect = PageRect(context, Size()->HeightValue());
    PrintBackground(context, rect);
    const QImage image = PrintImage(context);
    if (!image.isNull())
        context.Store->AddImage(context.Page, rect, image, ImageFlags());
    PrintFrame(context, rect);
}

void TQRImage::PaintContent(QPainter& painter, const QRect& rect)
{
    const QImage image = ImageOf(FPicture);
    if (image.isNull()) {
        painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        // drawRect paints one pixel beyond the given width and height, so the rectangle is made
        // smaller to keep the dashed outline inside.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        return;
    }
    if (FStretch) {
        painter.drawImage(rect, image);
        return;
    }
    QPoint at = rect.topLeft();
    // A 40 x 30 image in a 100 x 50 control starts at 30, 10. A larger image gets a negative
    // offset and overhangs evenly on both sides.
    if (FCenter)
        at += QPoint((rect.width() - image.width()) / 2, (rect.height() - image.height()) / 2);
    painter.drawImage(at, image);
}

void TQRDBImage::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    if (FDataSet)
        FDataSet->RemoveFreeNotification(this);
    FDataSet = dataSet;
    // The notification lets Notification clear the pointer when the data set is freed before this
    // control.
    if (FDataSet)
        FDataSet->FreeNotification(this);
}

void TQRDBImage::Notification(TComponent* component, TOperation operation)
{
    TQRImage::Notification(component, operation);
    if (operation == opRemove && component == FDataSet)
        FDataSet = nullptr;
}

QImage TQRDBImage::PrintImage(const TQRPrintContext& context) const
{
    TField* field = nullptr;
    if (FDataSet && FDataSet->Active())
        field = FDataSet->FindField(FDataField);
    else if (!FDataSet)
        field = QRData::FindField(context.Report, nullptr, QString(), FDataField);
    if (!field || field->IsNull())
        return {};
    QImage image;
    // The image format is recognised from the bytes. Bytes that cannot be read leave the image
    // null, and Print then adds only background and frame.
    image.loadFromData(field->Value().toByteArray());
    return image;
}
