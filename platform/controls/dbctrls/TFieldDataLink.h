// TFieldDataLink: a data-aware control's link to one field of its data source's data set: it
// finds the field by name, passes the data set's changes on and puts the data set into edit
// state for the control. Layer: platform/controls.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/db/dataset/TDataSource.h"

#include <QPointer>
#include <QString>
#include <functional>

class TField;

class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink() = default;

    QString FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    // The field of that name in the linked data set; none while the data set is closed.
    TField* Field() const { return FField; }
    // Whether the control changed the value since it was last shown.
    bool Modified() const { return FModified; }
    void Modified(bool value) { FModified = value; }
    // Puts the data set into edit state; false when it cannot be edited.
    bool Edit();
    // Writes a pending change of the control into the field.
    void UpdateRecord();
    bool CanModify() const;

    // What the control does on each notification.
    std::function<void()> OnDataChange;
    std::function<void()> OnEditingChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;

    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void UpdateField();
    QString FFieldName;
    TWeak<TField> FField;
    bool FModified = false;
};
