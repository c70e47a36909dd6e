// TSizeForm: the size dialog of the layout designer, a width and a height choice turned into the
// size codes of the designer's SizeSelection. Layer: designer.
#pragma once

#include "platform/controls/TCustomForm.h"

class TRadioGroup;
class TButton;
class TEdit;
struct TDialogCodes;

class TSizeForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "SizeF.dfm")
public:
    Q_INVOKABLE explicit TSizeForm(TComponent* owner = nullptr);

    TRadioGroup* HorizontalSize() const;
    TRadioGroup* VerticalSize() const;
    TEdit* SizeWidth() const;
    TEdit* SizeHeight() const;
    TButton* btnOK() const;
    TButton* btnCancel() const;
    // The size codes of the choices: -1 no change, -2 smallest, -3 largest, or the typed whole
    // number (an empty edit counts as "0"); a text that is no whole number raises EConvertError.
    int WidthCode() const;
    int HeightCode() const;

    // Entering an edit chooses the last item of its group.
    Q_INVOKABLE void SizeWidthEnter(TObject* sender);
    Q_INVOKABLE void SizeHeightEnter(TObject* sender);
};

// Shows the dialog modally, both groups at "不改變"; confirmed with OK.
TDialogCodes ShowSizeDialog();
