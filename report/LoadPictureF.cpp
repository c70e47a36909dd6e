// TfrmPicture: the picture dialog. Layer: report.
#include "report/LoadPictureF.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TOpenPictureDialog.h"
#include "platform/controls/dialogs/TSavePictureDialog.h"
#include "platform/controls/extctrls/TImage.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TIcon.h"
#include "platform/controls/graphics/TPicture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <exception>
#include <memory>

// Lets the user change a picture through a modal dialog that works on its own image. Edit copies
// the caller's picture in, and copies the result back only when the dialog ends with OK, so the
// changes made by the open, paste and clear handlers are otherwise dropped. The save and copy
// handlers only read the dialog's image.
const QString& TfrmPicture::PictureFilter()
{
    static const QString filter = QStringLiteral(
        "All (*.jpg;*.jpeg;*.bmp;*.ico;*.png)|*.jpg;*.jpeg;*.bmp;*.ico;*.png|"
        "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|"
        "PNG Image File (*.png)|*.png");
    return filter;
}

TfrmPicture::TfrmPicture(TComponent* owner)
    : TForm(owner)
{
}

TfrmPicture::~TfrmPicture() = default;

TImage* TfrmPicture::Image() const
{
    // Edit and the handlers use the result without a check, so the form description must contain a
    // TImage with exactly this name.
    return qobject_cast<TImage*>(FindComponent(QStringLiteral("Image")));
}

bool TfrmPicture::Edit(TPicture* picture)
{
    // The dialog has no owner; the unique_ptr deletes it on both ways out.
    std::unique_ptr<TfrmPicture> dialog(TClassRegistry::Create<TfrmPicture>(nullptr));
    dialog->Image()->Picture()->Assign(picture);
    if (dialog->ShowModal() != mrOk)
        return false;
    picture->Assign(dialog->Image()->Picture());
    return true;
}

void TfrmPicture::OpenClick(TObject* sender)
{
    Q_UNUSED(sender);
    std::unique_ptr<TOpenPictureDialog> dialog(new TOpenPictureDialog(nullptr));
    dialog->SetFilter(PictureFilter());
    if (!dialog->Execute())
        return;
    // A file that is not a picture the platform reads is reported; the picture stays.
    try {
        Image()->Picture()->LoadFromFile(dialog->FileName());
    } catch (const std::exception&) {
        Application()->HandleException(this);
    }
}

// Bitmaps and icons are saved in their own format; other kinds of picture are not saved.
void TfrmPicture::SaveClick(TObject* sender)
{
    Q_UNUSED(sender);
    TGraphic* graphic = Image()->Picture()->Graphic();
    QString ext, filter;
    if (qobject_cast<TBitmap*>(graphic)) {
        ext = QStringLiteral("bmp");
        filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    } else if (qobject_cast<TIcon*>(graphic)) {
        ext = QStringLiteral("ico");
        filter = QStringLiteral("Icons (*.ico)|*.ico");
    } else
        return;
    std::unique_ptr<TSavePictureDialog> dialog(new TSavePictureDialog(nullptr));
    dialog->SetDefaultExt(ext);
    // The dialog starts with a pattern as file name, such as "*.bmp" for a bitmap.
    dialog->SetFileName(QStringLiteral("*.") + ext);
    dialog->SetFilter(filter);
    if (dialog->Execute())
        graphic->SaveToFile(dialog->FileName());
}

void TfrmPicture::CopyClick(TObject* sender)
{
    Q_UNUSED(sender);
    // With no picture, or one that is not a raster graphic, the cast gives null and the clipboard
    // keeps its content.
    if (auto* raster = qobject_cast<TRasterGraphic*>(Image()->Picture()->Graphic()))
        QGuiApplication::clipboard()->setImage(raster->Image());
}

void TfrmPicture::PasteClick(TObject* sender)
{
    Q_UNUSED(sender);
    const QImage image = QGuiApplication::clipboard()->image();
    // A clipboard without an image yields a null QImage; returning here keeps the present picture.
    if (image.isNull())
        return;
    TBitmap bitmap;
    bitmap.SetImage(image);
    Image()->Picture()->SetGraphic(&bitmap);
}

void TfrmPicture::ClearClick(TObject* sender)
{
    Q_UNUSED(sender);
    // With no graphic left, SaveClick and CopyClick find nothing to work on and return without
    // effect.
    Image()->Picture()->SetGraphic(nullptr);
}
