// TSaveDialog: the file-save dialog (ofOverwritePrompt asks before a file is replaced).
// Layer: platform/controls.
#pragma once

#include "platform/controls/dialogs/TOpenDialog.h"

class TSaveDialog : public TOpenDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSaveDialog(TComponent* owner = nullptr)
        : TOpenDialog(owner)
    {
    }
    bool IsSaveDialog() const override { return true; }

protected:
    void PrepareDialog(QFileDialog& dialog) const override;
};
