// TDataSetField. Layer: platform/db.
#include "platform/db/fields/TDataSetField.h"

#include "platform/db/dataset/TDataSet.h"

// Exposes a nested data set as the value of a field in a master row. The nested data set is
// created on first request, and AttachRows then gives it the rows of the current master record.
// Field and nested data set refer to each other, and free notifications let the field drop its
// pointer when the other goes first.
TDataSetField::TDataSetField(TComponent* owner)
    : TField(owner)
{
    SetDataTypeForClass(ftDataSet);
}

TDataSetField::~TDataSetField()
{
    if (FNested) {
        FNested->RemoveFreeNotification(this);
        FNested->SetDataSetField(nullptr);
    }
}

TDataSet* TDataSetField::NestedDataSet()
{
    if (!FNested && DataSet()) {
        TDataSet* nested = DataSet()->CreateNestedDataSet(this);
        if (nested) {
            SetNestedDataSet(nested);
            if (DataSet()->Active()) {
                // FieldNo() counts from 1 and the store's columns from 0, so field 3 reads column
                // 2. Without a current row or a store, null is attached instead.
                const int row = DataSet()->CurrentRow();
                AttachRows(row >= 0 && DataSet()->Store()
                        ? DataSet()->Store()->NestedAt(row, FieldNo() - 1)
                        : nullptr);
            }
        }
    }
    return FNested;
}

void TDataSetField::SetNestedDataSet(TDataSet* dataSet)
{
    if (FNested == dataSet)
        return;
    if (FNested)
        FNested->RemoveFreeNotification(this);
    // Set before SetDataSetField runs, so a call back with the same data set would return at the
    // check above.
    FNested = dataSet;
    if (FNested) {
        FNested->FreeNotification(this);
        FNested->SetDataSetField(this);
    }
}

QString TDataSetField::ValueToString(const QVariant& native) const
{
    Q_UNUSED(native);
    return QStringLiteral("(DATASET)");
}

void TDataSetField::AttachRows(const TRowStorePtr& rows)
{
    if (FNested)
        FNested->AttachNestedStore(rows);
}

void TDataSetField::MasterClosed()
{
    if (FNested && FNested->Active())
        FNested->Close();
}

void TDataSetField::Notification(TComponent* component, TOperation operation)
{
    TField::Notification(component, operation);
    // Only the pointer is cleared, because the component is already on its way out.
    if (operation == opRemove && component == FNested)
        FNested = nullptr;
}
