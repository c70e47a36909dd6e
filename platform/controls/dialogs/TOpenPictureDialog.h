// TOpenPictureDialog: the open dialog with the picture formats as its default filter.
// Layer: platform/controls.
#pragma once

#include "platform/controls/dialogs/TOpenDialog.h"

class TOpenPictureDialog : public TOpenDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TOpenPictureDialog(TComponent* owner = nullptr);
};
