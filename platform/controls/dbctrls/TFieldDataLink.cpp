// TFieldDataLink. Layer: platform/controls.
#include "platform/controls/dbctrls/TFieldDataLink.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

// Resolves the field name against the data set and turns data set events into the control's
// callbacks. A new name, an opened or closed data set or a changed layout leads to UpdateField,
// which drops any pending change and redraws.
void TFieldDataLink::SetFieldName(const QString& name)
{
    FFieldName = name;
    UpdateField();
}

void TFieldDataLink::UpdateField()
{
    TDataSet* ds = DataSet();
    FField = ds && ds->Active() && !FFieldName.isEmpty() ? ds->FindField(FFieldName) : nullptr;
    FModified = false;
    if (OnDataChange)
        OnDataChange();
}

bool TFieldDataLink::CanModify() const { return !ReadOnly() && FField && FField->CanModify(); }

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    return TDataLink::Edit();
}

void TFieldDataLink::UpdateRecord()
{
    if (FModified && FField) {
        if (OnUpdateData)
            OnUpdateData();
        // Reached only if the callback did not throw; after a failure the change stays pending.
        FModified = false;
    }
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::LayoutChanged() { UpdateField(); }

void TFieldDataLink::RecordChanged(TField* field)
{
    // A null field stands for the whole record, so it concerns this link too.
    if (!field || field == FField) {
        FModified = false;
        if (OnDataChange)
            OnDataChange();
    }
}

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData() { UpdateRecord(); }
