// TSizeForm. Layer: designer.
#include "designer/SizeF.h"

#include "designer/LVDesigner.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/rtl/Conversions.h"

namespace {

// Collects a width code and a height code from a modal dialog. ShowSizeDialog creates the form,
// sets both groups to item 0, runs it and reads the codes only after OK. WidthCode and HeightCode
// each pass their own group and edit to CodeOf, where the chosen item decides whether the edit is
// read at all. With the width group at item 3 and "120" typed, and the height group at item 1, the
// result is 120 and -2.
int CodeOf(TRadioGroup* group, TEdit* edit)
{
    switch (group->ItemIndex()) {
    case 1:
        return -2;
    case 2:
        return -3;
    case 3: {
        if (edit->Text().isEmpty())
            edit->SetText(QStringLiteral("0"));
        return StrToInt(edit->Text());
    }
    // Item 0 ends here, as does a group with no item chosen.
    default:
        return -1;
    }
}

}

TSizeForm::TSizeForm(TComponent* owner)
    : TForm(owner)
{
}

TRadioGroup* TSizeForm::HorizontalSize() const
{
    return qobject_cast<TRadioGroup*>(FindComponent(QStringLiteral("HorizontalSize")));
}

TRadioGroup* TSizeForm::VerticalSize() const
{
    return qobject_cast<TRadioGroup*>(FindComponent(QStringLiteral("VerticalSize")));
}

TEdit* TSizeForm::SizeWidth() const
{
    return qobject_cast<TEdit*>(FindComponent(QStringLiteral("SizeWidth")));
}

TEdit* TSizeForm::SizeHeight() const
{
    return qobject_cast<TEdit*>(FindComponent(QStringLiteral("SizeHeight")));
}

TButton* TSizeForm::btnOK() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnOK")));
}

TButton* TSizeForm::btnCancel() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnCancel")));
}

int TSizeForm::WidthCode() const { return CodeOf(HorizontalSize(), SizeWidth()); }

int TSizeForm::HeightCode() const { return CodeOf(VerticalSize(), SizeHeight()); }

// CodeOf reads the edit only at item 3, so without this switch a typed number would be ignored.
void TSizeForm::SizeWidthEnter(TObject*) { HorizontalSize()->SetItemIndex(3); }

void TSizeForm::SizeHeightEnter(TObject*) { VerticalSize()->SetItemIndex(3); }

TDialogCodes ShowSizeDialog()
{
    // The unique_ptr frees the dialog on every way out, including an exception from the number
    // conversion.
    std::unique_ptr<TSizeForm> dialog(TClassRegistry::Create<TSizeForm>(Application()));
    dialog->HorizontalSize()->SetItemIndex(0);
    dialog->VerticalSize()->SetItemIndex(0);
    TDialogCodes codes { false, -1, -1 };
    // Any other modal result skips the conversion, so a bad text in a cancelled dialog raises
    // nothing.
    if (dialog->ShowModal() == mrOk) {
        // A text that is no whole number raises here; the message display shows it.
        codes.First = dialog->WidthCode();
        codes.Second = dialog->HeightCode();
        codes.Confirmed = true;
    }
    return codes;
}
