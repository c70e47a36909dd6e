// TDataSource and TDataLink: how data-aware controls hear of a data set's changes.
// Layer: platform/db.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/db/DBTypes.h"

#include <QList>

class TDataSet;
class TField;
class TDataSource;

// A control's link to a data source; descendants override the notifications they need.
class TDataLink {
public:
    TDataLink() = default;
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;
    virtual ~TDataLink();

    TDataSource* DataSource() const { return FDataSource; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;
    // Puts the data set into edit state when the source allows it; false when it cannot.
    bool Edit();
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }

    virtual void ActiveChanged() { }
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance)
    {
        Q_UNUSED(distance);
        DataSetChanged();
    }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) { Q_UNUSED(field); }
    virtual void EditingChanged() { }
    // Asks the control to write its pending edit into the field.
    virtual void UpdateData() { }
    virtual void CheckBrowseMode() { }
    virtual void FocusControl(TField* field) { Q_UNUSED(field); }

private:
    friend class TDataSource;
    void DataEvent(TDataEvent event, qintptr info);
    void UpdateState();

    TDataSource* FDataSource = nullptr;
    bool FActive = false;
    bool FEditing = false;
    bool FReadOnly = false;
};

class TDataSource : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool AutoEdit MEMBER FAutoEdit)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(TMethod OnDataChange MEMBER FOnDataChange)
    Q_PROPERTY(TMethod OnStateChange MEMBER FOnStateChange)
    Q_PROPERTY(TMethod OnUpdateData MEMBER FOnUpdateData)
public:
    Q_INVOKABLE explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    bool AutoEdit() const { return FAutoEdit; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TDataSetState State() const;
    const QList<TDataLink*>& DataLinks() const { return FLinks; }

    // Called by the data set.
    void DataEvent(TDataEvent event, qintptr info);
    void DataSetDestroyed(TDataSet* dataSet);

private:
    friend class TDataLink;
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

    TDataSet* FDataSet = nullptr;
    bool FAutoEdit = true;
    bool FEnabled = true;
    TDataSetState FLastState = dsInactive;
    QList<TDataLink*> FLinks;
    TMethod FOnDataChange;
    TMethod FOnStateChange;
    TMethod FOnUpdateData;
};
