// TDBText: a label that shows one field's display text. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomLabel.h"

#include <memory>

// Declares a read-only view of a field: the link finds the field and calls DataChange, which puts
// its display text into the caption.
class TDataSource;
class TField;
class TFieldDataLink;

class TDBText : public TCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_MOC_INCLUDE("platform/db/dataset/TDataSource.h")
public:
    Q_INVOKABLE explicit TDBText(TComponent* owner = nullptr);
    // Defined in the .cpp, because the unique_ptr can delete TFieldDataLink only where that type
    // is complete.
    ~TDBText() override;

    QString DataField() const;
    void SetDataField(const QString& name);
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TField* Field() const;
    Q_INVOKABLE bool IsCaptionStored() const { return false; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DataChange();
    // Its callback captures this label, so the destructor clears it first.
    std::unique_ptr<TFieldDataLink> FDataLink;
};
