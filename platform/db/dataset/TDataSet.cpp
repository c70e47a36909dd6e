// TDataSet: opening, fields, filters, calculated fields and data events. Layer: platform/db.
#include "platform/db/dataset/TDataSet.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/FieldFactory.h"
#include "platform/db/fields/TAggregateField.h"
#include "platform/db/fields/TDataSetField.h"
#include "platform/db/fields/TField.h"

#include <exception>

// Runs a data set between its row store and its data sources: opening and closing, binding fields
// to columns, reading and writing values, filtering and passing on events. FView lists store rows
// and FCurrent is a position in it, so a record index must go through RowAt to become a store row.
// While editing, data fields read the edit buffer unless FActiveRowOverride names a row; -2 means
// no override. Opening has to create the fields, bind them and parse the filter in that order,
// because each step uses the one before.
TDataSet::TDataSet(TComponent* owner)
    : TComponent(owner)
    , FFields(this)
{
}

TDataSet::~TDataSet()
{
    Destroying();
    // Fields and data sources must not call back into a half-destroyed data set.
    for (TDataSource* s : FDataSources)
        s->DataSetDestroyed(this);
    FDataSources.clear();
    // The loop runs over a copy, because the field list may change as each field lets go.
    // RemoveField does not rebind while the data set is being destroyed.
    const QList<TField*> fields = FFields.List();
    for (TField* f : fields)
        f->SetDataSet(nullptr);
    FFields.Clear();
}

void TDataSet::Loaded()
{
    TComponent::Loaded();
    // SetActive only notes the wish to open while the component is loading; the open itself waits
    // until here, when the other properties have been read.
    if (FStreamedActive) {
        FStreamedActive = false;
        SetActive(true);
    }
}

void TDataSet::CheckActive() const
{
    if (!Active())
        DatabaseError(DBConsts::DataSetClosed(), this);
}

void TDataSet::CheckInactive() const
{
    if (Active())
        DatabaseError(DBConsts::DataSetOpen(), this);
}

// Opens or closes the data set with its before and after events. Setting the value it already has
// does nothing and raises no event.
void TDataSet::SetActive(bool value)
{
    if (IsLoading()) {
        FStreamedActive = value;
        return;
    }
    if (value == Active())
        return;
    if (value) {
        DoBeforeOpen();
        try {
            OpenCursor();
        } catch (...) {
            // The open's own error is the one to report; a failure to close what it left
            // behind is not.
            try {
                CloseCursor();
            } catch (const Exception&) {
            }
            // Re-raises the error of the open, even if the inner handler has dealt with another
            // one in between.
            throw;
        }
        SetState(dsBrowse);
        // Opening stands on the first row without the scroll events; AfterScroll follows
        // AfterOpen when there is a row.
        FCurrent = FView.empty() ? -1 : 0;
        // FBof is set even when there are rows, because the cursor stands on the first; FEof is
        // set only for an empty view.
        FBof = true;
        FEof = FView.empty();
        CursorMoved(CurrentRow());
        DataEvent(deUpdateState);
        DataEvent(deDataSetChange);
        DoAfterOpen();
        if (!IsEmpty())
            DoAfterScroll();
    } else {
        if (!IsDestroying())
            DoBeforeClose();
        // The state changes before the cursor is closed, so code that runs during the close
        // already finds the data set inactive. RemoveField, for one, then does not rebind the
        // remaining fields.
        SetState(dsInactive);
        // A storage that fails to close (a client data set that cannot save to its file) is
        // closed all the same; the failure reaches the caller after the close events.
        std::exception_ptr failure;
        try {
            CloseCursor();
        } catch (const Exception&) {
            failure = std::current_exception();
        }
        DataEvent(deUpdateState);
        if (!IsDestroying())
            DoAfterClose();
        if (failure)
            std::rethrow_exception(failure);
    }
}

// Leaves the data set with bound fields, a parsed filter and state dsBrowse. If a step raises,
// SetActive calls CloseCursor to clear away what was done so far.
void TDataSet::OpenCursor()
{
    SetState(dsOpening);
    InternalOpen();
    // A data set without fields builds them from the definitions, so InternalOpen must have run
    // first. Otherwise FDefaultFields becomes true only if every existing field is a default one.
    if (FFields.Count() == 0) {
        FDefaultFields = true;
        CreateFields();
    } else {
        FDefaultFields = std::all_of(FFields.List().begin(), FFields.List().end(),
            [](TField* f) { return f->DefaultField(); });
    }
    BindFields();
    ApplyFilterText();
    // Assigned directly, not through SetState, so that no state event goes out before SetActive
    // has placed the cursor. The SetState(dsBrowse) there then finds nothing to change and sends
    // nothing; SetActive sends the event itself.
    FState = dsBrowse;
    Resync();
}

// Runs for a normal close and after a failed open, so every step must cope with an open that
// stopped halfway.
void TDataSet::CloseCursor()
{
    FreeEditBuffer();
    FView.clear();
    FCurrent = -1;
    FBof = FEof = true;
    ClearCalcCache();
    // The rest of the close runs whatever the storage's close raises; the error then goes on.
    std::exception_ptr failure;
    try {
        InternalClose();
    } catch (const Exception&) {
        failure = std::current_exception();
    }
    if (FDefaultFields) {
        // A copy again, since deleting a field may change the list. Fields that are not default
        // ones stay for the next open.
        const QList<TField*> fields = FFields.List();
        for (TField* f : fields)
            if (f->DefaultField())
                delete f;
    }
    for (TField* f : FFields.List())
        if (auto* df = qobject_cast<TDataSetField*>(f))
            df->MasterClosed();
    // After a failed open the state is still dsOpening or dsBrowse, and this line is what makes
    // the data set inactive.
    FState = dsInactive;
    if (failure)
        std::rethrow_exception(failure);
}

void TDataSet::SetState(TDataSetState state)
{
    if (FState == state)
        return;
    FState = state;
    // Entering dsInactive or dsOpening sends no event from here; on a close, SetActive sends
    // deUpdateState once the cursor is closed.
    if (state != dsInactive && state != dsOpening)
        DataEvent(deUpdateState);
}

void TDataSet::UpdateFieldDefs()
{
    // Only the storage is opened and closed: no fields are created, FState is not set and no event
    // is sent from here. An open data set keeps the definitions it has.
    if (!Active()) {
        // The storage declares the definitions when it opens.
        InternalOpen();
        InternalClose();
    }
}

// ---- fields ----

void TDataSet::CreateFields()
{
    for (int i = 0; i < FFieldDefs.Count(); ++i) {
        const TFieldDef& def = FFieldDefs.Items(i);
        if (def.Info.Hidden && def.DataType() == ftUnknown)
            continue;
        TField* f = CreateField(def);
        // This mark is what lets CloseCursor delete the field later while leaving the others
        // alone.
        f->SetDefaultField(true);
    }
}

TField* TDataSet::CreateField(const TFieldDef& def)
{
    TField* f = FieldFactory::Create(def.DataType(), this);
    f->SetFieldName(def.Name());
    f->SetSize(FieldFactory::HasSize(def.DataType()) ? def.Size() : 0);
    f->SetRequired(def.Required());
    f->SetReadOnly(def.Info.ReadOnly);
    FieldFactory::ApplyDefinition(f, def);
    f->SetDataSet(this);
    return f;
}

// Ties each data field to a store column and each calculated or lookup field to a slot in
// FCalcValues. Slots are numbered in list order, so AddField and RemoveField run it again when the
// fields of an open data set change. Aggregate fields get neither, as they compute their own
// value.
void TDataSet::BindFields()
{
    const TStoreSchema* schema = Store() ? &Store()->Schema() : nullptr;
    int calc = 0;
    for (TField* f : FFields.List()) {
        if (f->FieldKind() == fkData) {
            const int col = schema ? schema->IndexOf(f->FieldName()) : -1;
            if (col < 0)
                DatabaseError(DBConsts::FieldNotFound().arg(f->FieldName()), this);
            const TFieldType actual = schema->Columns[size_t(col)].DataType;
            if (!FieldFactory::Compatible(f->DataType(), actual))
                DatabaseError(DBConsts::FieldTypeMismatch().arg(f->FieldName(),
                                  FieldTypeName(f->DataType()), FieldTypeName(actual)),
                    this);
            // FieldNo counts from 1: column 0 is bound as 1, and readers subtract 1 again. If both
            // types are known the field's own is kept; if one is ftUnknown the other is used.
            f->BindColumn(col + 1,
                actual == ftUnknown ? f->DataType()
                                    : (f->DataType() == ftUnknown ? actual : f->DataType()));
            f->SetCalcIndex(-1);
        } else if (f->FieldKind() != fkAggregate) {
            f->BindColumn(0, f->DataType());
            f->SetCalcIndex(calc++);
        }
    }
    // The slots can be sized only after the loop has counted them. Their old values are lost, so
    // the cache is cleared with them.
    FCalcValues.assign(size_t(calc), QVariant());
    ClearCalcCache();
}

void TDataSet::AddField(TField* field)
{
    // A data field cannot join an open data set, but calculated, lookup and aggregate fields can,
    // followed by a rebind. The check is off during dsOpening, when CreateFields builds its fields
    // and OpenCursor binds them all afterwards.
    if (Active() && !IsLoading() && FState != dsOpening && field->FieldKind() == fkData)
        DatabaseError(DBConsts::DataSetOpen(), this);
    FFields.Add(field);
    if (Active() && FState != dsOpening)
        BindFields();
}

void TDataSet::RemoveField(TField* field)
{
    FFields.Remove(field);
    if (Active() && !IsDestroying() && FState != dsInactive)
        BindFields();
}

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    if (FFields.Count() > 0) {
        for (TField* f : FFields.List())
            names << f->FieldName();
    } else {
        for (int i = 0; i < FFieldDefs.Count(); ++i)
            names << FFieldDefs.Items(i).Name();
    }
    return names;
}

QList<TField*> TDataSet::GetFieldList(const QString& fieldNames) const
{
    QList<TField*> list;
    for (const QString& part : fieldNames.split(u';')) {
        // Blanks around a name are trimmed and empty parts skipped, so "A; B;" gives A and B.
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        list << FieldByName(name);
    }
    return list;
}

QVariant TDataSet::FieldValues(const QString& fieldNames) const
{
    const QList<TField*> fields = GetFieldList(fieldNames);
    // One name gives the plain value, several give a list in the order of the names, and none
    // gives an empty list.
    if (fields.size() == 1)
        return fields[0]->Value();
    QVariantList values;
    for (TField* f : fields)
        values << f->Value();
    return values;
}

void TDataSet::SetFieldValues(const QString& fieldNames, const QVariant& values)
{
    const QList<TField*> fields = GetFieldList(fieldNames);
    const QVariantList list = KeyValueList(values, int(fields.size()));
    // Past the end of the list, value(i) gives an invalid QVariant, so fields without a matching
    // value are set to Null.
    for (int i = 0; i < fields.size(); ++i)
        fields[i]->SetValue(list.value(i));
}

void TDataSet::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
}

// ---- values ----

int TDataSet::ActiveRow() const
{
    // Here -2 means no override, whereas an override of -1 is an answer in itself: there is no
    // row. CurrentRow ignores the override.
    if (FActiveRowOverride != -2)
        return FActiveRowOverride;
    if (FCurrent < 0 || FCurrent >= int(FView.size()))
        return -1;
    return FView[size_t(FCurrent)];
}

int TDataSet::CurrentRow() const
{
    if (FCurrent < 0 || FCurrent >= int(FView.size()))
        return -1;
    return FView[size_t(FCurrent)];
}

int TDataSet::RowAt(int recIndex) const
{
    if (recIndex < 0 || recIndex >= int(FView.size()))
        return -1;
    return FView[size_t(recIndex)];
}

QVariant TDataSet::GetFieldValue(const TField* field) const
{
    if (!Active() && FState != dsOpening)
        return QVariant();
    if (field->FieldKind() == fkData) {
        const int col = field->FieldNo() - 1;
        if (col < 0)
            return QVariant();
        // An override asks for a stored row, so it bypasses the edit buffer even during an edit.
        const bool readsBuffer = FEditing && FActiveRowOverride == -2;
        if (readsBuffer)
            return FEditValues[size_t(col)];
        const int row = ActiveRow();
        TRowStore* store = Store();
        if (row < 0 || !store)
            return QVariant();
        return store->Value(row, col);
    }
    if (field->FieldKind() == fkAggregate)
        return static_cast<const TAggregateField*>(field)->AggregateValue();
    const int index = field->CalcIndex();
    if (index < 0)
        return QVariant();
    // Calculated and lookup values are computed for the active row when first read.
    const int key = (FEditing && FActiveRowOverride == -2) ? -3 : ActiveRow();
    if (key == -1)
        return QVariant();
    // During a calculation, reading another calculated field returns what has been filled in so
    // far instead of starting a second calculation.
    if (FCalcRow != key && !FCalculating) {
        FCalcRow = key;
        CalculateFields();
    }
    return FCalcValues[size_t(index)];
}

QVariant TDataSet::GetOldFieldValue(const TField* field) const
{
    if (field->FieldKind() != fkData || !Store())
        return field->Value();
    // Edits stay in FEditValues, so the store still holds the values from before the edit.
    const int row = FEditing ? FEditRow : CurrentRow();
    if (row < 0)
        return QVariant();
    return Store()->Value(row, field->FieldNo() - 1);
}

void TDataSet::CalculateFields() const
{
    auto* self = const_cast<TDataSet*>(this);
    FCalculating = true;
    const TDataSetState saved = FState;
    try {
        // The slots are emptied first so that nothing from the previous row remains. Lookups are
        // filled next, in field order, and OnCalcFields comes last, so its handler can read them.
        std::fill(FCalcValues.begin(), FCalcValues.end(), QVariant());
        // This state lets SetFieldValue write calculated fields outside an edit. Both exits below
        // must restore the saved one.
        self->FState = dsCalcFields;
        for (TField* f : FFields.List()) {
            if (f->FieldKind() != fkLookup || f->CalcIndex() < 0)
                continue;
            TDataSet* lookup = f->LookupDataSet();
            // A lookup that is not fully set up, or whose data set is closed, keeps the Null it
            // was given above.
            if (!lookup || !lookup->Active() || f->KeyFields().isEmpty()
                || f->LookupKeyFields().isEmpty())
                continue;
            const QVariant keys = FieldValues(f->KeyFields());
            FCalcValues[size_t(f->CalcIndex())]
                = lookup->Lookup(f->LookupKeyFields(), keys, f->LookupResultField());
        }
        self->DoOnCalcFields();
    } catch (...) {
        self->FState = saved;
        FCalculating = false;
        throw;
    }
    self->FState = saved;
    FCalculating = false;
}

void TDataSet::SetFieldValue(TField* field, const QVariant& value)
{
    if (field->FieldKind() != fkData) {
        if (field->CalcIndex() < 0)
            return;
        if (FState != dsCalcFields && FState != dsInternalCalc && !FEditing)
            DatabaseError(DBConsts::NotEditing(), this);
        FCalcValues[size_t(field->CalcIndex())] = value;
        return;
    }
    if (!FEditing || FActiveRowOverride != -2)
        DatabaseError(DBConsts::NotEditing(), this);
    if (field->ReadOnly())
        DatabaseError(DBConsts::FieldReadOnly().arg(field->DisplayLabel()), this);
    const size_t col = size_t(field->FieldNo() - 1);
    // OnValidate sees the new value; a handler that raises leaves the old one in place.
    QVariant old = FEditValues[col];
    FEditValues[col] = value;
    try {
        field->Validate();
    } catch (...) {
        FEditValues[col] = old;
        throw;
    }
    // The flags are set only after validation, so a refused value does not mark the record as
    // modified. The cache is cleared before Change, so that a handler reads calculated values
    // based on the new value.
    FEditChanged[col] = true;
    FModified = true;
    if (FAutoCalcFields)
        ClearCalcCache();
    field->Change();
    DataEvent(deFieldChange, reinterpret_cast<qintptr>(field));
}

// Reads a field at a position of the view without moving the cursor. The override must be restored
// on both exits: left in place, it would make later reads use this row and SetFieldValue refuse
// the edit.
QVariant TDataSet::FieldValueAt(int recIndex, const TField* field) const
{
    const int row = RowAt(recIndex);
    if (row < 0)
        return QVariant();
    if (FEditing && recIndex == FCurrent && FState == dsEdit)
        return field->Value();
    const int saved = FActiveRowOverride;
    FActiveRowOverride = row;
    QVariant v;
    try {
        v = field->Value();
    } catch (...) {
        FActiveRowOverride = saved;
        throw;
    }
    FActiveRowOverride = saved;
    return v;
}

// Takes the same steps as FieldValueAt, so a change to the handling of the override belongs in
// both.
QString TDataSet::DisplayTextAt(int recIndex, const TField* field) const
{
    const int row = RowAt(recIndex);
    if (row < 0)
        return QString();
    if (FEditing && recIndex == FCurrent && FState == dsEdit)
        return field->DisplayText();
    const int saved = FActiveRowOverride;
    FActiveRowOverride = row;
    QString s;
    try {
        s = field->DisplayText();
    } catch (...) {
        FActiveRowOverride = saved;
        throw;
    }
    FActiveRowOverride = saved;
    return s;
}

// Takes a store row, not a position in the view, and returns a single value or a list just as
// FieldValues does.
QVariant TDataSet::ResultValuesAt(int row, const QString& resultFields)
{
    const QList<TField*> fields = GetFieldList(resultFields);
    const int saved = FActiveRowOverride;
    FActiveRowOverride = row;
    QVariantList values;
    try {
        for (TField* f : fields)
            values << f->Value();
    } catch (...) {
        FActiveRowOverride = saved;
        throw;
    }
    FActiveRowOverride = saved;
    // The reads may have filled the calculated values for this row; clearing them makes the next
    // read compute its own.
    ClearCalcCache();
    if (values.size() == 1)
        return values[0];
    return values;
}

// ---- filters ----

void TDataSet::SetFilter(const QString& text)
{
    // Unchanged text is still parsed again if the data set is open, the text is not blank and no
    // expression exists.
    if (FFilterText == text && (FFilterExpr || text.trimmed().isEmpty() || !Active()))
        return;
    const QString previous = FFilterText;
    FFilterText = text;
    if (Active()) {
        CheckBrowseMode();
        try {
            ApplyFilterText();
        } catch (...) {
            // A filter that does not parse is refused whole: the data set keeps the one it had.
            FFilterText = previous;
            try {
                // ApplyFilterText drops the old expression before it parses, so the previous text
                // has to be parsed again to bring it back.
                ApplyFilterText();
            } catch (...) {
            }
            throw;
        }
        if (FFiltered) {
            Resync();
            First();
        }
    }
}

void TDataSet::SetFiltered(bool value)
{
    if (FFiltered == value)
        return;
    if (Active()) {
        CheckBrowseMode();
        FFiltered = value;
        Resync();
        First();
    } else {
        FFiltered = value;
    }
}

void TDataSet::SetFilterOptions(TFilterOptions options)
{
    if (FFilterOptions == options)
        return;
    FFilterOptions = options;
    if (Active() && FFiltered) {
        CheckBrowseMode();
        Resync();
        First();
    }
}

void TDataSet::ApplyFilterText()
{
    FFilterExpr.reset();
    if (FFilterText.trimmed().isEmpty())
        return;
    // The expression knows fields by their position in FFields, and RowPassesFilter fetches values
    // by the same position. That is why the fields must exist before the text is parsed.
    FFilterExpr = TFilterExpression::Parse(
        FFilterText,
        [this](const QString& name) { return FFields.IndexOf(FFields.FindField(name)); },
        FilterSyntax());
}

// Makes the row active for a moment, so that the expression and OnFilterRecord read its values
// through the ordinary fields. The handler is called only if the expression accepted the row: it
// can reject more rows but cannot bring one back.
bool TDataSet::RowPassesFilter(int row)
{
    const int saved = FActiveRowOverride;
    const TDataSetState savedState = FState;
    FActiveRowOverride = row;
    FState = dsFilter;
    bool accept = true;
    try {
        if (FFilterExpr) {
            TFilterSettings settings;
            settings.CaseInsensitive = FFilterOptions.testFlag(foCaseInsensitive);
            settings.PartialCompare = !FFilterOptions.testFlag(foNoPartialCompare);
            accept = FFilterExpr->Matches(
                [this](int field) { return FFields[field]->Value(); }, settings);
        }
        if (accept && FOnFilterRecord)
            FOnFilterRecord(this, accept);
    } catch (...) {
        FActiveRowOverride = saved;
        FState = savedState;
        throw;
    }
    FActiveRowOverride = saved;
    FState = savedState;
    return accept;
}

// ---- data events ----

void TDataSet::DisableControls()
{
    // Calls nest. After two disables, the first enable lowers the count to 1 and sends nothing;
    // the second reaches 0 and sends one deDataSetChange if an event was held back.
    if (FDisableCount++ == 0)
        FPendingChange = false;
}

void TDataSet::EnableControls()
{
    if (FDisableCount == 0)
        return;
    if (--FDisableCount == 0 && FPendingChange) {
        FPendingChange = false;
        DataEvent(deDataSetChange);
    }
}

void TDataSet::DataEvent(TDataEvent event, qintptr info)
{
    // This stands before the check on FDisableCount, so nested data sets follow the current row
    // even while controls are disabled.
    if (event == deDataSetScroll || event == deDataSetChange || event == deUpdateState)
        UpdateNestedDataSets();
    if (FDisableCount > 0) {
        // Controls hear of the changes once, when they are enabled again; state changes and
        // pending edits still reach them.
        if (event != deUpdateState && event != deUpdateRecord && event != deCheckBrowseMode) {
            FPendingChange = true;
            return;
        }
    }
    // The copy keeps the loop valid if a source adds or removes itself while handling the event.
    const QList<TDataSource*> sources = FDataSources;
    for (TDataSource* s : sources)
        s->DataEvent(event, info);
}

void TDataSet::AddDataSource(TDataSource* source)
{
    if (!FDataSources.contains(source))
        FDataSources.append(source);
}

void TDataSet::RemoveDataSource(TDataSource* source) { FDataSources.removeAll(source); }

TDataSet* TDataSet::CreateNestedDataSet(TDataSetField* field)
{
    Q_UNUSED(field);
    return nullptr;
}

void TDataSet::AttachNestedStore(const TRowStorePtr& store) { Q_UNUSED(store); }

void TDataSet::UpdateNestedDataSets()
{
    if (FState == dsInactive)
        return;
    for (TField* f : FFields.List()) {
        auto* df = qobject_cast<TDataSetField*>(f);
        if (!df || !df->HasNestedDataSet() || f->FieldNo() <= 0)
            continue;
        const int row = CurrentRow();
        TRowStore* store = Store();
        // During an insert the cursor position does not name the new record's row, so the nested
        // data set is given no rows instead of those of another record.
        if (row >= 0 && store && !(FEditing && FState == dsInsert))
            df->AttachRows(store->NestedAt(row, f->FieldNo() - 1));
        else
            df->AttachRows(nullptr);
    }
}
