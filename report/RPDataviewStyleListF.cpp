// TDataviewStyleList: the data view's style chooser. Layer: report.
#include "report/RPDataviewStyleListF.h"

#include "platform/classes/TStrings.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/controls/stdctrls/TRadioButton.h"

// Lets the user choose between the system style and a custom style given by name. A caller sets
// the starting state with PresetStyleName and reads the choice with SelectedStyleName; the name
// box holds the result, and the list is a way to fill it. UpdateControls brings the enabled state
// in line after a preset or a radio click. The list must hold its entries before PresetStyleName
// can find one.
TDataviewStyleList::TDataviewStyleList(TComponent* owner)
    : TForm(owner)
{
}

TDataviewStyleList::~TDataviewStyleList() = default;

TRadioButton* TDataviewStyleList::rbSystem() const
{
    return qobject_cast<TRadioButton*>(FindComponent(QStringLiteral("rbSystem")));
}

TRadioButton* TDataviewStyleList::rbCustom() const
{
    return qobject_cast<TRadioButton*>(FindComponent(QStringLiteral("rbCustom")));
}

TListBox* TDataviewStyleList::lstStyles() const
{
    return qobject_cast<TListBox*>(FindComponent(QStringLiteral("lstStyles")));
}

TEdit* TDataviewStyleList::edtStyleName() const
{
    return qobject_cast<TEdit*>(FindComponent(QStringLiteral("edtStyleName")));
}

TButton* TDataviewStyleList::Button(const char* name) const
{
    return qobject_cast<TButton*>(FindComponent(QString::fromLatin1(name)));
}

void TDataviewStyleList::PresetStyleName(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (!trimmed.isEmpty()) {
        rbCustom()->SetChecked(true);
        edtStyleName()->SetText(trimmed);
        // Exact match: a style name differing only in letter case is another file elsewhere.
        const TStrings* items = lstStyles()->Items();
        int index = -1;
        for (int i = 0; i < items->Count() && index < 0; ++i)
            if (items->Get(i) == trimmed)
                index = i;
        lstStyles()->SetItemIndex(index);
    } else {
        rbSystem()->SetChecked(true);
    }
    UpdateControls();
}

QString TDataviewStyleList::SelectedStyleName() const
{
    if (!rbCustom()->Checked())
        return QString();
    // The name box decides, not the list, so a typed name that is not listed is returned as well.
    return edtStyleName()->Text().trimmed();
}

void TDataviewStyleList::UpdateControls()
{
    const bool custom = rbCustom()->Checked();
    lstStyles()->SetEnabled(custom);
    edtStyleName()->SetEnabled(custom);
    // For the system style the selection and the name stay as they are, ready for a switch back to
    // custom.
    if (!custom)
        return;
    TListBox* list = lstStyles();
    if (list->ItemIndex() < 0 && list->Items()->Count() > 0) {
        list->SetItemIndex(0);
        edtStyleName()->SetText(list->Items()->Get(0));
    }
}

void TDataviewStyleList::rbClick(TObject*) { UpdateControls(); }

void TDataviewStyleList::lstStylesClick(TObject*)
{
    TListBox* list = lstStyles();
    // Without a selected entry the name box keeps its text.
    if (list->ItemIndex() >= 0)
        edtStyleName()->SetText(list->Items()->Get(list->ItemIndex()));
}
