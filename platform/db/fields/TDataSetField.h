// TDataSetField: a column whose value is a nested data set (the detail rows of the master row).
// Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"
#include "platform/db/store/TRowStore.h"

class TDataSetField : public TField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDataSetField(TComponent* owner = nullptr);
    ~TDataSetField() override;

    // The data set over the current master row's nested rows, made by the master on first use.
    TDataSet* NestedDataSet();
    bool HasNestedDataSet() const { return FNested != nullptr; }
    void SetNestedDataSet(TDataSet* dataSet);
    QString ValueToString(const QVariant& native) const override;

    // Called by the master data set when its current row changes and when it closes.
    void AttachRows(const TRowStorePtr& rows);
    void MasterClosed();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FNested = nullptr;
};
