// TDataSet: the cursor over a data set's rows, its fields, states, events and filters.
// Layer: platform/db.
//
// The rows live in a TRowStore that a descendant provides (the ADO-like and client-like data
// sets); TDataSet orders nothing itself: the descendant gives the rows in its cursor order, and
// TDataSet filters them (Filter, OnFilterRecord), keeps the current row, buffers an edited or
// inserted record until Post, computes calculated and lookup fields when they are read, fires
// the class library's events in its order and tells its data sources about every change.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/db/DBTypes.h"
#include "platform/db/fields/TFieldDefs.h"
#include "platform/db/fields/TFields.h"
#include "platform/db/filter/TFilterExpression.h"
#include "platform/db/store/TRowStore.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TField;
class TDataSetField;
class TDataSource;

// A bookmark: the row's handle in the data set's store.
using TBookmark = QByteArray;

class TDataSet : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool AutoCalcFields READ AutoCalcFields WRITE SetAutoCalcFields)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_PROPERTY(DB::TFilterOptions FilterOptions READ FilterOptions WRITE SetFilterOptions)
    Q_PROPERTY(TMethod BeforeOpen MEMBER FBeforeOpen)
    Q_PROPERTY(TMethod AfterOpen MEMBER FAfterOpen)
    Q_PROPERTY(TMethod BeforeClose MEMBER FBeforeClose)
    Q_PROPERTY(TMethod AfterClose MEMBER FAfterClose)
    Q_PROPERTY(TMethod BeforeInsert MEMBER FBeforeInsert)
    Q_PROPERTY(TMethod AfterInsert MEMBER FAfterInsert)
    Q_PROPERTY(TMethod BeforeEdit MEMBER FBeforeEdit)
    Q_PROPERTY(TMethod AfterEdit MEMBER FAfterEdit)
    Q_PROPERTY(TMethod BeforePost MEMBER FBeforePost)
    Q_PROPERTY(TMethod AfterPost MEMBER FAfterPost)
    Q_PROPERTY(TMethod BeforeCancel MEMBER FBeforeCancel)
    Q_PROPERTY(TMethod AfterCancel MEMBER FAfterCancel)
    Q_PROPERTY(TMethod BeforeDelete MEMBER FBeforeDelete)
    Q_PROPERTY(TMethod AfterDelete MEMBER FAfterDelete)
    Q_PROPERTY(TMethod BeforeScroll MEMBER FBeforeScroll)
    Q_PROPERTY(TMethod AfterScroll MEMBER FAfterScroll)
    Q_PROPERTY(TMethod BeforeRefresh MEMBER FBeforeRefresh)
    Q_PROPERTY(TMethod AfterRefresh MEMBER FAfterRefresh)
    Q_PROPERTY(TMethod OnCalcFields MEMBER FOnCalcFields)
    Q_PROPERTY(TMethod OnFilterRecord MEMBER FOnFilterRecord)
    Q_PROPERTY(TMethod OnNewRecord MEMBER FOnNewRecord)
public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;

    // ---- opening ----
    bool Active() const { return FState != dsInactive; }
    void SetActive(bool value);
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    TDataSetState State() const { return FState; }
    void CheckActive() const;
    void CheckInactive() const;
    // Whether the component writer keeps Active (its Is<Property>Stored convention); a
    // descendant that must never open by itself from a form description answers false.
    Q_INVOKABLE virtual bool IsActiveStored() const { return true; }

    // ---- fields ----
    TFields* Fields() { return &FFields; }
    const TFields* Fields() const { return &FFields; }
    TFieldDefs* FieldDefs() { return &FFieldDefs; }
    const TFieldDefs* FieldDefs() const { return &FFieldDefs; }
    int FieldCount() const { return FFields.Count(); }
    TField* FieldByName(const QString& name) const { return FFields.FieldByName(name); }
    TField* FindField(const QString& name) const { return FFields.FindField(name); }
    TField* FieldByNumber(int fieldNo) const { return FFields.FieldByNumber(fieldNo); }
    QStringList FieldNames() const;
    // The fields named in a ";"-separated list, in list order; raises for an unknown name.
    QList<TField*> GetFieldList(const QString& fieldNames) const;
    // One field's value, or a QVariantList for a ";"-separated list of names.
    QVariant FieldValues(const QString& fieldNames) const;
    void SetFieldValues(const QString& fieldNames, const QVariant& values);
    // Fields are made from the field definitions on opening unless fields were added beforehand.
    bool DefaultFields() const { return FDefaultFields; }
    // The field definitions as the data set's storage declares them; fills FieldDefs.
    void UpdateFieldDefs();

    // ---- navigation ----
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    bool IsEmpty() const { return FView.empty() && FState != dsInsert; }
    int RecordCount() const { return int(FView.size()); }
    // The current row's number from 1; -1 when there is none or a new record is being inserted.
    int RecNo() const;
    void SetRecNo(int recNo);
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    int MoveBy(int distance);

    // ---- editing ----
    bool Modified() const { return FModified; }
    virtual bool CanModify() const { return Active() && !FReadOnly; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified record or cancels an unmodified one.
    void CheckBrowseMode();
    void UpdateRecord();
    void ClearFields();
    // Append (or insert) a record with the values in field order; Null skips a field.
    void AppendRecord(const QVariantList& values);
    void InsertRecord(const QVariantList& values);
    void SetFields(const QVariantList& values);
    virtual void Refresh();
    // Rebuilds the visible rows (after a sort, filter or storage change) and finds the current row
    // again; with rmCenter the current row stays the bookmark's row when it is still visible.
    void Resync(TResyncMode mode = TResyncMode());

    // ---- bookmarks ----
    TBookmark Bookmark() const;
    void SetBookmark(const TBookmark& bookmark);
    TBookmark GetBookmark() const { return Bookmark(); }
    void GotoBookmark(const TBookmark& bookmark) { SetBookmark(bookmark); }
    void FreeBookmark(const TBookmark&) { }
    bool BookmarkValid(const TBookmark& bookmark) const;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // ---- searching ----
    virtual bool Locate(const QString& keyFields, const QVariant& keyValues,
        TLocateOptions options = TLocateOptions());
    virtual QVariant Lookup(
        const QString& keyFields, const QVariant& keyValues, const QString& resultFields);

    // ---- filters ----
    QString Filter() const { return FFilterText; }
    void SetFilter(const QString& text);
    bool Filtered() const { return FFiltered; }
    void SetFiltered(bool value);
    TFilterOptions FilterOptions() const { return FFilterOptions; }
    void SetFilterOptions(TFilterOptions options);
    bool AutoCalcFields() const { return FAutoCalcFields; }
    void SetAutoCalcFields(bool value) { FAutoCalcFields = value; }

    // ---- controls ----
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return FDisableCount > 0; }
    void DataEvent(TDataEvent event, qintptr info = 0);
    void CursorPosChanged() { FCursorPosChanged = true; }
    void UpdateCursorPos();

    // ---- rows for grids and reports ----
    // A field's value or display text in another visible row (from 0), without moving the cursor.
    QVariant FieldValueAt(int recIndex, const TField* field) const;
    QString DisplayTextAt(int recIndex, const TField* field) const;
    // The store handle of a visible row (from 0); -1 outside.
    int RowAt(int recIndex) const;
    // The current row's store handle; -1 when there is none.
    int CurrentRow() const;

    // ---- used by fields and data sources ----
    QVariant GetFieldValue(const TField* field) const;
    void SetFieldValue(TField* field, const QVariant& value);
    QVariant GetOldFieldValue(const TField* field) const;
    void AddField(TField* field);
    void RemoveField(TField* field);
    void AddDataSource(TDataSource* source);
    void RemoveDataSource(TDataSource* source);
    const QList<TDataSource*>& DataSources() const { return FDataSources; }
    // The data set a nested-data-set field shows; made on first use by the descendant.
    virtual TDataSet* CreateNestedDataSet(TDataSetField* field);
    // Points a nested data set at the rows of its master's current row.
    virtual void AttachNestedStore(const TRowStorePtr& store);
    TDataSetField* DataSetField() const { return FParentField; }
    void SetDataSetField(TDataSetField* field) { FParentField = field; }

    virtual TRowStore* Store() const = 0;

    void Loaded() override;

protected:
    // ---- what a descendant provides ----
    // Opens the storage and fills FieldDefs.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // The rows in the cursor's order, before the data set's own filter.
    virtual void GetCursorRows(std::vector<int>& rows) = 0;
    // Makes the row of a new record, placed before the given row (-1: at the end).
    virtual int InternalInsertRow(int beforeRow);
    // Called before a posted edit overwrites a row's values.
    virtual void InternalBeforeUpdate(int row);
    // Called after a post wrote the row.
    virtual void InternalAfterPost(int row, bool inserted);
    virtual void InternalDelete(int row);
    virtual void InternalRefresh() { }
    // The current row moved (descendants with a cursor of their own follow it).
    virtual void CursorMoved(int row) { Q_UNUSED(row); }
    virtual TFilterSyntax FilterSyntax() const { return TFilterSyntax::ClientDataSet; }
    // Creates the default fields from FieldDefs.
    virtual void CreateFields();
    virtual TField* CreateField(const TFieldDef& def);

    // ---- the events, as the class library calls them ----
    virtual void DoBeforeOpen() { FBeforeOpen(this); }
    virtual void DoAfterOpen() { FAfterOpen(this); }
    virtual void DoBeforeClose() { FBeforeClose(this); }
    virtual void DoAfterClose() { FAfterClose(this); }
    virtual void DoBeforeInsert() { FBeforeInsert(this); }
    virtual void DoAfterInsert() { FAfterInsert(this); }
    virtual void DoBeforeEdit() { FBeforeEdit(this); }
    virtual void DoAfterEdit() { FAfterEdit(this); }
    virtual void DoBeforePost() { FBeforePost(this); }
    virtual void DoAfterPost() { FAfterPost(this); }
    virtual void DoBeforeCancel() { FBeforeCancel(this); }
    virtual void DoAfterCancel() { FAfterCancel(this); }
    virtual void DoBeforeDelete() { FBeforeDelete(this); }
    virtual void DoAfterDelete() { FAfterDelete(this); }
    virtual void DoBeforeScroll() { FBeforeScroll(this); }
    virtual void DoAfterScroll() { FAfterScroll(this); }
    virtual void DoOnNewRecord() { FOnNewRecord(this); }
    virtual void DoOnCalcFields() { FOnCalcFields(this); }

    void Notification(TComponent* component, TOperation operation) override;
    void SetState(TDataSetState state);
    // Moves to a visible row (from 0) and fires the scroll events; the row must exist.
    void MoveToIndex(int index);
    // Finds a visible row by key values with the options; -1 when none.
    int FindRecord(
        const QList<TField*>& keys, const QVariantList& values, TLocateOptions options) const;
    // The key values as one entry per key field (one value or an array).
    static QVariantList KeyValueList(const QVariant& keyValues, int keyCount);
    // Makes the found row current the way Locate does (before-scroll, move, after-scroll).
    void GotoFoundRow(int index);
    // Computes calculated fields as if the row were current and answers the result fields.
    QVariant ResultValuesAt(int row, const QString& resultFields);
    // The row whose values fields read now: a row being filtered or read by FieldValueAt, else
    // the current row.
    int ActiveRow() const;
    void SetActiveRowOverride(int row) const { FActiveRowOverride = row; }
    int ActiveRowOverride() const { return FActiveRowOverride; }
    bool RowPassesFilter(int row);
    void ClearCalcCache() const { FCalcRow = -2; }
    void BindFields();
    void CloseCursor();
    void UpdateNestedDataSets();
    static TBookmark MakeBookmark(int row);
    static int BookmarkRow(const TBookmark& bookmark);
    int IndexOfRow(int row) const;

private:
    void OpenCursor();
    void BeginInsertAppend(bool append);
    void CheckRequiredFields();
    void CalculateFields() const;
    void ApplyFilterText();
    void NotifyScroll(int distance);
    void FreeEditBuffer();

    TFields FFields;
    TFieldDefs FFieldDefs;
    TDataSetState FState = dsInactive;
    bool FDefaultFields = true;
    bool FStreamedActive = false;
    bool FReadOnly = false;
    bool FBof = true;
    bool FEof = true;
    bool FModified = false;
    bool FAutoCalcFields = true;
    bool FCursorPosChanged = false;
    std::vector<int> FView;
    int FCurrent = -1;
    // The edited or inserted record.
    bool FEditing = false;
    int FEditRow = -1;
    int FInsertBefore = -1;
    std::vector<QVariant> FEditValues;
    std::vector<bool> FEditChanged;
    // Calculated and lookup values of one row, computed when first read.
    mutable std::vector<QVariant> FCalcValues;
    mutable int FCalcRow = -2;
    mutable bool FCalculating = false;
    mutable int FActiveRowOverride = -2;
    QString FFilterText;
    bool FFiltered = false;
    TFilterOptions FFilterOptions;
    std::unique_ptr<TFilterExpression> FFilterExpr;
    int FDisableCount = 0;
    bool FPendingChange = false;
    QList<TDataSource*> FDataSources;
    TDataSetField* FParentField = nullptr;
    TMethod FBeforeOpen, FAfterOpen, FBeforeClose, FAfterClose, FBeforeInsert, FAfterInsert;
    TMethod FBeforeEdit, FAfterEdit, FBeforePost, FAfterPost, FBeforeCancel, FAfterCancel;
    TMethod FBeforeDelete, FAfterDelete, FBeforeScroll, FAfterScroll, FBeforeRefresh, FAfterRefresh;
    TMethod FOnCalcFields, FOnFilterRecord, FOnNewRecord;
};
