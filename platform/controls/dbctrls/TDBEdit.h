// TDBEdit: an edit of one field: it shows the field's text, puts the data set into edit state
// when the user types, and writes the text into the field when the record is posted or the
// user leaves it. Layer: platform/controls.
#pragma once

#include "platform/controls/mask/TCustomMaskEdit.h"

#include <memory>

class TDataSource;
class TField;
class TFieldDataLink;

class TDBEdit : public TCustomMaskEdit {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_MOC_INCLUDE("platform/db/dataset/TDataSource.h")
public:
    Q_INVOKABLE explicit TDBEdit(TComponent* owner = nullptr);
    ~TDBEdit() override;

    QString DataField() const;
    void SetDataField(const QString& name);
    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TField* Field() const;
    TFieldDataLink* DataLink() const { return FDataLink.get(); }
    // The text follows the field; component texts do not keep it.
    Q_INVOKABLE bool IsTextStored() const { return false; }

protected:
    void WidgetTextChanged(const QString& text) override;
    void DoEnter() override;
    void DoExit() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void DataChange();
    void UpdateData();
    void ShowFieldText(bool editing);
    void UpdateReadOnly();
    std::unique_ptr<TFieldDataLink> FDataLink;
    bool FShowing = false;
};
