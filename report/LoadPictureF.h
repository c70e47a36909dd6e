// TfrmPicture: the picture dialog of the property editor: open, save, copy, paste and clear the
// picture of a report image. Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"

class TImage;
class TPicture;

class TfrmPicture : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "LoadPictureF.dfm")
public:
    // The pictures the platform reads; metafiles are not among them.
    static const QString& PictureFilter();

    Q_INVOKABLE explicit TfrmPicture(TComponent* owner = nullptr);
    ~TfrmPicture() override;

    // Shows the dialog with a copy of the picture; on OK the picture takes the dialog's one.
    static bool Edit(TPicture* picture);

    TImage* Image() const;

    Q_INVOKABLE void OpenClick(TObject* sender);
    Q_INVOKABLE void SaveClick(TObject* sender);
    Q_INVOKABLE void CopyClick(TObject* sender);
    Q_INVOKABLE void PasteClick(TObject* sender);
    Q_INVOKABLE void ClearClick(TObject* sender);
};
