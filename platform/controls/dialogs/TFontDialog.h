// TFontDialog: picks a font; on OK the dialog's Font holds it. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/dialogs/TCommonDialog.h"
#include "platform/controls/graphics/TFont.h"

class TFontDialog : public TCommonDialog {
    Q_OBJECT
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(int MaxFontSize MEMBER FMaxFontSize)
    Q_PROPERTY(int MinFontSize MEMBER FMinFontSize)
    Q_PROPERTY(VclStdCtrls::TFontDialogOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(TMethod OnApply MEMBER FOnApply)
public:
    Q_INVOKABLE explicit TFontDialog(TComponent* owner = nullptr);

    TFont* Font() const { return FFont; }
    void SetFont(TFont* font) { FFont->Assign(font); }
    TFontDialogOptions Options() const { return FOptions; }
    void SetOptions(TFontDialogOptions v) { FOptions = v; }

    TMethod FOnApply;

protected:
    bool DoExecute() override;

private:
    TFont* FFont;
    int FMaxFontSize = 0, FMinFontSize = 0;
    TFontDialogOptions FOptions = TFontDialogOptions(fdEffects);
};

// Copies a Qt font's family, size (as a negative pixel height at the font's pixels per inch) and
// styles into the font; its colour and character set stay.
void AssignQFont(TFont* font, const QFont& qfont);
