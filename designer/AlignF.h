// TAlignmentForm: the alignment dialog of the layout designer, a horizontal and a vertical choice
// turned into the alignment codes of the designer's AlignSelection. Layer: designer.
#pragma once

#include "platform/controls/TCustomForm.h"

class TRadioGroup;
class TButton;
struct TDialogCodes;

class TAlignmentForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "AlignF.dfm")
public:
    Q_INVOKABLE explicit TAlignmentForm(TComponent* owner = nullptr);

    TRadioGroup* HorizontalAlignment() const;
    TRadioGroup* VerticalAlignment() const;
    TButton* btnOK() const;
    TButton* btnCancel() const;
    // The codes of the chosen items: horizontal 0, 1, 3, 4, 6, 7 and vertical 0, 2, 3, 5, 6, 7.
    int HorizontalCode() const;
    int VerticalCode() const;
    static int HorizontalCodeOf(int index);
    static int VerticalCodeOf(int index);

    Q_INVOKABLE void FormShow(TObject* sender);
};

// Shows the dialog modally, both groups starting at "不改變"; confirmed with OK.
TDialogCodes ShowAlignmentDialog();
