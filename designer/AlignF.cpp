// TAlignmentForm. Layer: designer.
#include "designer/AlignF.h"

#include "designer/LVDesigner.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TButton.h"

// Offers one horizontal and one vertical alignment choice and translates the selected positions
// into codes for AlignSelection. ShowAlignmentDialog creates the form through the class registry,
// runs it and reads both codes after it closes.
TAlignmentForm::TAlignmentForm(TComponent* owner)
    : TForm(owner)
{
}

// Found by name among the form's components, and null when absent; the code methods use the result
// unchecked, so both groups must exist.
TRadioGroup* TAlignmentForm::HorizontalAlignment() const
{
    return qobject_cast<TRadioGroup*>(FindComponent(QStringLiteral("HorizontalAlignment")));
}

TRadioGroup* TAlignmentForm::VerticalAlignment() const
{
    return qobject_cast<TRadioGroup*>(FindComponent(QStringLiteral("VerticalAlignment")));
}

TButton* TAlignmentForm::btnOK() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnOK")));
}

TButton* TAlignmentForm::btnCancel() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnCancel")));
}

// The position selects the code, so item 2 gives 3. No selection (-1) or a position past the end
// gives 0.
int TAlignmentForm::HorizontalCodeOf(int index)
{
    static const int codes[] = { 0, 1, 3, 4, 6, 7 };
    return index >= 0 && index < 6 ? codes[index] : 0;
}

int TAlignmentForm::VerticalCodeOf(int index)
{
    static const int codes[] = { 0, 2, 3, 5, 6, 7 };
    return index >= 0 && index < 6 ? codes[index] : 0;
}

int TAlignmentForm::HorizontalCode() const
{
    return HorizontalCodeOf(HorizontalAlignment()->ItemIndex());
}

int TAlignmentForm::VerticalCode() const
{
    return VerticalCodeOf(VerticalAlignment()->ItemIndex());
}

void TAlignmentForm::FormShow(TObject*)
{
    HorizontalAlignment()->SetItemIndex(0);
    VerticalAlignment()->SetItemIndex(0);
}

TDialogCodes ShowAlignmentDialog()
{
    std::unique_ptr<TAlignmentForm> dialog(TClassRegistry::Create<TAlignmentForm>(Application()));
    TDialogCodes codes;
    codes.Confirmed = dialog->ShowModal() == mrOk;
    // The codes are filled in after a cancel too, so callers must check Confirmed first.
    codes.First = dialog->HorizontalCode();
    codes.Second = dialog->VerticalCode();
    return codes;
}
