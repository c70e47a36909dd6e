// TSavePictureDialog: the save dialog with the picture formats as its default filter.
// Layer: platform/controls.
#pragma once

#include "platform/controls/dialogs/TSaveDialog.h"

class TSavePictureDialog : public TSaveDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSavePictureDialog(TComponent* owner = nullptr);
};
