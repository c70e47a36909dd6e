// TDataSource and TDataLink. Layer: platform/db.
#include "platform/db/dataset/TDataSource.h"

#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

// Passes a data set's events to the links of the controls showing it, and keeps each link's active
// and editing flags in step with the data set. Events enter at TDataSource::DataEvent, which hands
// them to the links and then to the OnDataChange or OnUpdateData handler. Link and source point at
// each other, so either destructor undoes the pairing. A changed data set, source or enabled flag
// is followed by UpdateState, which notifies a link only when a flag really flips.
TDataLink::~TDataLink()
{
    if (FDataSource)
        FDataSource->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (FDataSource == source)
        return;
    if (FDataSource)
        FDataSource->RemoveLink(this);
    FDataSource = source;
    if (FDataSource)
        FDataSource->AddLink(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const { return FDataSource ? FDataSource->DataSet() : nullptr; }

bool TDataLink::Active() const { return FActive; }

bool TDataLink::Editing() const { return FEditing; }

bool TDataLink::Edit()
{
    TDataSet* ds = DataSet();
    if (!ds || FReadOnly)
        return false;
    // A data set already in edit or insert state counts as success, even when AutoEdit is off.
    if (ds->State() == dsEdit || ds->State() == dsInsert)
        return true;
    if (!FDataSource->AutoEdit() || !ds->CanModify())
        return false;
    ds->Edit();
    // Success is judged by the state reached, not by the call having returned.
    return ds->State() == dsEdit || ds->State() == dsInsert;
}

void TDataLink::UpdateState()
{
    TDataSet* ds = DataSet();
    const bool active = ds && ds->Active() && FDataSource->Enabled();
    if (active != FActive) {
        // Stored before the notification, so an override that calls Active() sees the new value.
        FActive = active;
        ActiveChanged();
    }
    // Closing during dsInsert therefore fires ActiveChanged first and EditingChanged second; in
    // between, Editing() still returns the old value.
    const bool editing = active && (ds->State() == dsEdit || ds->State() == dsInsert) && !FReadOnly;
    if (editing != FEditing) {
        FEditing = editing;
        EditingChanged();
    }
}

void TDataLink::DataEvent(TDataEvent event, qintptr info)
{
    switch (event) {
    case deUpdateState:
        UpdateState();
        break;
    case deFieldChange:
    case deRecordChange:
        if (FActive)
            RecordChanged(reinterpret_cast<TField*>(info));
        break;
    case deDataSetChange:
        if (FActive)
            DataSetChanged();
        break;
    case deDataSetScroll:
        if (FActive)
            DataSetScrolled(int(info));
        break;
    case deLayoutChange:
        if (FActive)
            LayoutChanged();
        break;
    case deUpdateRecord:
        if (FActive)
            UpdateData();
        break;
    case deCheckBrowseMode:
        if (FActive)
            CheckBrowseMode();
        break;
    // Focus requests, unlike the data events above, also reach a link that is not active.
    case deFocusControl:
        FocusControl(reinterpret_cast<TField*>(info));
        break;
    default:
        break;
    }
}

TDataSource::TDataSource(TComponent* owner)
    : TComponent(owner)
{
}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    // SetDataSource(nullptr) calls back into RemoveLink, which shrinks FLinks, so the loop walks a
    // copy.
    const QList<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        l->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    if (FDataSet) {
        FDataSet->RemoveDataSource(this);
        FDataSet->RemoveFreeNotification(this);
    }
    FDataSet = dataSet;
    if (FDataSet) {
        FDataSet->AddDataSource(this);
        FDataSet->FreeNotification(this);
    }
    // Recording the new state here keeps the next deUpdateState from reporting it as a change.
    FLastState = State();
    for (TDataLink* l : FLinks)
        l->UpdateState();
    DataEvent(deDataSetChange, 0);
}

void TDataSource::SetEnabled(bool value)
{
    if (FEnabled == value)
        return;
    FEnabled = value;
    for (TDataLink* l : FLinks)
        l->UpdateState();
}

TDataSetState TDataSource::State() const
{
    return FDataSet && FEnabled ? FDataSet->State() : dsInactive;
}

void TDataSource::DataEvent(TDataEvent event, qintptr info)
{
    // Handled ahead of the enabled check: State() gives dsInactive for a disabled source, and that
    // change must still reach OnStateChange.
    if (event == deUpdateState) {
        const TDataSetState state = State();
        if (state != FLastState) {
            FLastState = state;
            FOnStateChange(static_cast<TObject*>(this));
        }
    }
    if (!FEnabled)
        return;
    const QList<TDataLink*> links = FLinks;
    for (TDataLink* l : links)
        l->DataEvent(event, info);
    if (event == deFieldChange || event == deRecordChange || event == deDataSetChange
        || event == deDataSetScroll) {
        // Only deFieldChange names a field; for the other events the handler gets null.
        TField* field = event == deFieldChange ? reinterpret_cast<TField*>(info) : nullptr;
        FOnDataChange(static_cast<TObject*>(this), field);
    } else if (event == deUpdateRecord) {
        FOnUpdateData(static_cast<TObject*>(this));
    }
}

void TDataSource::DataSetDestroyed(TDataSet* dataSet)
{
    if (FDataSet != dataSet)
        return;
    // Cleared first, so that UpdateState finds no data set and does not call into the one being
    // destroyed.
    FDataSet = nullptr;
    for (TDataLink* l : FLinks)
        l->UpdateState();
}

void TDataSource::AddLink(TDataLink* link)
{
    if (!FLinks.contains(link))
        FLinks.append(link);
}

void TDataSource::RemoveLink(TDataLink* link) { FLinks.removeAll(link); }

#include "moc_TDataSource.cpp"
