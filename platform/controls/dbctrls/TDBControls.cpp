// TDBEdit and TDBText. Layer: platform/controls.
#include "platform/controls/TApplication.h"
#include "platform/controls/dbctrls/TDBEdit.h"
#include "platform/controls/dbctrls/TDBText.h"
#include "platform/controls/dbctrls/TFieldDataLink.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

#include <QLineEdit>

// Ties an edit and a label to one field each through a TFieldDataLink, whose callbacks tell the
// control when to redraw. In the edit, typing first asks the link for edit state and then marks
// the link modified; the text reaches the field later, when the link's UpdateRecord calls
// UpdateData. FShowing separates text set by the control itself from text typed by the user. The
// label only reads its field.
TDBEdit::TDBEdit(TComponent* owner)
    : TCustomMaskEdit(owner)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    FDataLink->OnDataChange = [this] { DataChange(); };
    FDataLink->OnEditingChange = [this] { UpdateReadOnly(); };
    FDataLink->OnUpdateData = [this] { UpdateData(); };
    FDataLink->OnActiveChange = [this] { UpdateReadOnly(); };
}

TDBEdit::~TDBEdit()
{
    // The callbacks capture this, so they go before unlinking; a notification raised by the
    // unlinking would otherwise run them on a half-destroyed edit.
    FDataLink->OnDataChange = nullptr;
    FDataLink->OnEditingChange = nullptr;
    FDataLink->OnUpdateData = nullptr;
    FDataLink->OnActiveChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

QString TDBEdit::DataField() const { return FDataLink->FieldName(); }

void TDBEdit::SetDataField(const QString& name) { FDataLink->SetFieldName(name); }

TDataSource* TDBEdit::DataSource() const { return FDataLink->DataSource(); }

void TDBEdit::SetDataSource(TDataSource* source)
{
    FDataLink->SetDataSource(source);
    if (source)
        source->FreeNotification(this);
    // Setting the same name again makes the link look the field up in the new source's data set
    // and redraw; with a null source the field becomes null.
    FDataLink->SetFieldName(FDataLink->FieldName());
}

TField* TDBEdit::Field() const { return FDataLink->Field(); }

void TDBEdit::Notification(TComponent* component, TOperation operation)
{
    TCustomMaskEdit::Notification(component, operation);
    // Unlinks a data source that is going away, so that the link keeps no pointer to it.
    if (operation == opRemove && FDataLink && component == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
}

// Shows the field's editable text when editing is true, otherwise its formatted display text.
// Without a field it shows the control's name in the designer and nothing at run time.
void TDBEdit::ShowFieldText(bool editing)
{
    TField* f = Field();
    FShowing = true;
    if (f) {
        if (EditMask() != f->EditMask())
            SetEditMask(f->EditMask());
        // The field's size becomes the limit only while none is set: Size 20 with MaxLength 0
        // gives 20, but a MaxLength of 5 stays.
        if (f->Size() > 0 && MaxLength() == 0)
            SetMaxLength(f->Size());
        TCustomEdit::SetText(editing ? f->Text() : f->DisplayText());
    } else
        TCustomEdit::SetText(IsDesigning() ? Name() : QString());
    SetModified(false);
    FShowing = false;
}

void TDBEdit::DataChange()
{
    ShowFieldText(Focused());
    UpdateReadOnly();
}

void TDBEdit::UpdateReadOnly()
{
    if (auto* e = qobject_cast<QLineEdit*>(Widget()))
        e->setReadOnly(ReadOnly() || !FDataLink->CanModify());
}

void TDBEdit::WidgetTextChanged(const QString& text)
{
    if (FShowing) {
        TCustomMaskEdit::WidgetTextChanged(text);
        return;
    }
    // Typing edits the record; a record that cannot be edited takes nothing.
    if (!FDataLink->Edit()) {
        // Puts the field's text back over the refused input; FShowing is set meanwhile, so this
        // does not ask for edit state again.
        ShowFieldText(true);
        return;
    }
    TCustomMaskEdit::WidgetTextChanged(text);
    // Comes after Edit, because a record notification on the way into edit state would clear the
    // flag.
    FDataLink->Modified(true);
}

void TDBEdit::UpdateData()
{
    if (TField* f = Field())
        f->SetText(Text());
}

void TDBEdit::DoEnter()
{
    // Changes from display text to editable text, but not over a pending change, which would be
    // lost.
    if (!FDataLink->Modified())
        ShowFieldText(true);
    TCustomMaskEdit::DoEnter();
}

void TDBEdit::DoExit()
{
    try {
        FDataLink->UpdateRecord();
    } catch (...) {
        // The write failed, so the user stays in the edit. The link's modified flag is still set,
        // which keeps the typed text from being replaced on entry.
        SetFocus();
        Application()->HandleException(this);
        return;
    }
    ShowFieldText(false);
    TCustomMaskEdit::DoExit();
}

TDBText::TDBText(TComponent* owner)
    : TCustomLabel(owner)
    , FDataLink(std::make_unique<TFieldDataLink>())
{
    SetAutoSize(false);
    // Field data may contain "&", as in "R&D", which must show as it is and not mark an
    // accelerator key.
    SetShowAccelChar(false);
    FDataLink->OnDataChange = [this] { DataChange(); };
}

TDBText::~TDBText()
{
    FDataLink->OnDataChange = nullptr;
    FDataLink->SetDataSource(nullptr);
}

QString TDBText::DataField() const { return FDataLink->FieldName(); }

void TDBText::SetDataField(const QString& name) { FDataLink->SetFieldName(name); }

TDataSource* TDBText::DataSource() const { return FDataLink->DataSource(); }

void TDBText::SetDataSource(TDataSource* source)
{
    FDataLink->SetDataSource(source);
    if (source)
        source->FreeNotification(this);
    FDataLink->SetFieldName(FDataLink->FieldName());
}

TField* TDBText::Field() const { return FDataLink->Field(); }

void TDBText::Notification(TComponent* component, TOperation operation)
{
    TCustomLabel::Notification(component, operation);
    if (operation == opRemove && FDataLink && component == FDataLink->DataSource())
        FDataLink->SetDataSource(nullptr);
}

void TDBText::DataChange()
{
    if (TField* f = Field())
        SetCaption(f->DisplayText());
    else
        SetCaption(IsDesigning() ? Name() : QString());
}
