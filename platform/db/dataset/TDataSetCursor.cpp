// TDataSet: navigation, editing, bookmarks and searching. Layer: platform/db.
#include "platform/db/dataset/TDataSet.h"

#include "platform/db/DBConsts.h"
#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/fields/TField.h"

#include <QtEndian>

// ---- the visible rows ----

void TDataSet::Resync(TResyncMode mode)
{
    Q_UNUSED(mode);
    if (!Active() && FState != dsOpening)
        return;
    // The current row is remembered twice: by store handle, which still identifies it after the
    // rows are reordered, and by position, the fallback when that row has left the view.
    const int keep = CurrentRow();
    const int keepIndex = FCurrent;
    std::vector<int> rows;
    GetCursorRows(rows);
    // Filtered alone hides nothing; there must also be a parsed expression or an OnFilterRecord
    // handler.
    if (FFiltered && (FFilterExpr || FOnFilterRecord)) {
        std::vector<int> visible;
        visible.reserve(rows.size());
        for (int r : rows)
            if (RowPassesFilter(r))
                visible.push_back(r);
        rows.swap(visible);
    }
    FView.swap(rows);
    // Cached calculated values belong to a row as it was before the rebuild, so they are dropped
    // before anything reads fields again.
    ClearCalcCache();
    if (FView.empty()) {
        FCurrent = -1;
        // An empty view is at both ends at once, so a loop that runs until Eof ends without a
        // pass.
        FBof = FEof = true;
    } else {
        int index = keep >= 0 ? IndexOfRow(keep) : -1;
        // If the remembered row is gone, the cursor stays as near its old position as it can: from
        // index 4 in a view now 3 rows long, qBound(0, 4, 2) gives 2. An old position of -1 gives
        // the first row.
        if (index < 0)
            index = qBound(0, keepIndex, int(FView.size()) - 1);
        FCurrent = index;
        // A rebuild clears both flags even when the cursor lands on the first or last row; they
        // record an attempt to pass an end, not a position.
        FBof = FEof = false;
    }
    CursorMoved(CurrentRow());
    DataEvent(deDataSetChange);
}

// Translates a store handle into a position in the view, or -1 when the row is filtered out or
// deleted. It is a linear scan, so the cost grows with the number of visible rows.
int TDataSet::IndexOfRow(int row) const
{
    for (size_t i = 0; i < FView.size(); ++i)
        if (FView[i] == row)
            return int(i);
    return -1;
}

void TDataSet::UpdateCursorPos()
{
    if (FCursorPosChanged) {
        // The flag is cleared before the call, so a nested UpdateCursorPos does not repeat the
        // move.
        FCursorPosChanged = false;
        CursorMoved(CurrentRow());
    }
}

// Callers set FCurrent first. The descendant's own cursor then follows before the data sources
// hear of the scroll, so listeners find both on the new row.
void TDataSet::NotifyScroll(int distance)
{
    ClearCalcCache();
    CursorMoved(CurrentRow());
    DataEvent(deDataSetScroll, distance);
}

// ---- navigation ----

int TDataSet::RecNo() const
{
    if (!Active() || FState == dsInsert || FCurrent < 0)
        return -1;
    return FCurrent + 1;
}

void TDataSet::SetRecNo(int recNo)
{
    // This may post a pending record, which rebuilds the view, so the index is worked out only
    // afterwards.
    CheckBrowseMode();
    if (FView.empty())
        return;
    // Out-of-range numbers are clamped: with 10 rows, 0 selects index 0 and 99 selects index 9.
    // Landing on the current row fires no scroll events.
    const int index = qBound(0, recNo - 1, int(FView.size()) - 1);
    if (index == FCurrent)
        return;
    DoBeforeScroll();
    const int distance = index - FCurrent;
    FCurrent = index;
    FBof = FEof = false;
    NotifyScroll(distance);
    DoAfterScroll();
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoBeforeScroll();
    const int old = FCurrent;
    // The scroll events fire even if the cursor was already on the first row or there are no rows.
    FCurrent = FView.empty() ? -1 : 0;
    FBof = true;
    FEof = FView.empty();
    NotifyScroll(FCurrent - old);
    DoAfterScroll();
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoBeforeScroll();
    const int old = FCurrent;
    // With no rows this gives -1, the same "no current row" value First sets.
    FCurrent = int(FView.size()) - 1;
    FEof = true;
    FBof = FView.empty();
    NotifyScroll(FCurrent - old);
    DoAfterScroll();
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    DoBeforeScroll();
    // Starting from the end it would move towards, the call returns after BeforeScroll, without a
    // data event or AfterScroll.
    if ((distance > 0 && FEof) || (distance < 0 && FBof))
        return 0;
    FBof = FEof = false;
    const int count = int(FView.size());
    int target = FCurrent + distance;
    // Eof is set only by trying to go past the last row, so a loop until Eof still handles that
    // row. With 3 rows and FCurrent 1, MoveBy(5) aims at 6, stops at 2, sets Eof and returns 1;
    // MoveBy(1) would also reach 2 but leave Eof false.
    if (target >= count) {
        target = count - 1;
        FEof = true;
    } else if (target < 0) {
        target = 0;
        FBof = true;
    }
    const int moved = target - FCurrent;
    FCurrent = target;
    if (count == 0)
        FBof = FEof = true;
    // A step past the end from the last row changes Eof but not the row, so the data sources get
    // no scroll event though AfterScroll still fires.
    if (moved != 0)
        NotifyScroll(moved);
    DoAfterScroll();
    return moved;
}

// Does no range check and calls neither BeforeScroll nor AfterScroll; SetBookmark and Locate place
// those around it.
void TDataSet::MoveToIndex(int index)
{
    const int distance = index - FCurrent;
    FCurrent = index;
    FBof = FEof = false;
    NotifyScroll(distance);
}

// ---- editing ----

void TDataSet::FreeEditBuffer()
{
    FEditing = false;
    FEditRow = -1;
    FInsertBefore = -1;
    FEditValues.clear();
    FEditChanged.clear();
    FModified = false;
    ClearCalcCache();
}

void TDataSet::Edit()
{
    if (FState == dsEdit || FState == dsInsert)
        return;
    CheckActive();
    // With no row to edit, Edit starts a new record instead, and the insert events fire in place
    // of the edit ones.
    if (FView.empty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    if (!CanModify())
        DatabaseError(DBConsts::DataSetReadOnly(), this);
    DoBeforeEdit();
    const int row = CurrentRow();
    TRowStore* store = Store();
    const int columns = store->ColumnCount();
    // The whole row is copied into the buffer, with one changed flag per column. The store keeps
    // its old values until Post, which writes back only the flagged columns.
    FEditValues.assign(size_t(columns), QVariant());
    FEditChanged.assign(size_t(columns), false);
    for (int c = 0; c < columns; ++c)
        FEditValues[size_t(c)] = store->Value(row, c);
    FEditRow = row;
    FEditing = true;
    FModified = false;
    ClearCalcCache();
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::Insert() { BeginInsertAppend(false); }

void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::BeginInsertAppend(bool append)
{
    CheckBrowseMode();
    CheckActive();
    if (!CanModify())
        DatabaseError(DBConsts::DataSetReadOnly(), this);
    DoBeforeInsert();
    DoBeforeScroll();
    const int columns = Store()->ColumnCount();
    FEditValues.assign(size_t(columns), QVariant());
    FEditChanged.assign(size_t(columns), false);
    // Taken after the Before events, as their handlers may move the cursor. In an empty view
    // CurrentRow gives -1, so Insert then acts like Append.
    FInsertBefore = append ? -1 : CurrentRow();
    FEditRow = -1;
    FEditing = true;
    ClearCalcCache();
    SetState(dsInsert);
    // If OnNewRecord throws, the half-started record is discarded and the data set is back in
    // browse state before the exception goes on.
    try {
        DoOnNewRecord();
    } catch (...) {
        FreeEditBuffer();
        SetState(dsBrowse);
        Resync();
        throw;
    }
    // Values set in OnNewRecord do not count as changes, so CheckBrowseMode cancels a new record
    // the user left untouched.
    FModified = false;
    FBof = FEof = false;
    DataEvent(deDataSetChange);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::CheckRequiredFields()
{
    for (TField* f : FFields.List()) {
        // Read-only and non-data fields are exempt. The field gets the focus before the error is
        // raised, so the user lands where a value is needed.
        if (f->FieldKind() == fkData && f->Required() && !f->ReadOnly() && f->IsNull()) {
            f->FocusControl();
            DatabaseError(DBConsts::FieldRequired().arg(f->DisplayLabel()), this);
        }
    }
}

void TDataSet::UpdateRecord()
{
    if (FState != dsEdit && FState != dsInsert)
        DatabaseError(DBConsts::NotEditing(), this);
    DataEvent(deUpdateRecord);
}

void TDataSet::Post()
{
    if (FState != dsEdit && FState != dsInsert)
        return;
    // Controls may still hold typed text; this event asks for it before the BeforePost handler and
    // the required check look at the record.
    UpdateRecord();
    DataEvent(deCheckBrowseMode);
    DoBeforePost();
    // Runs after BeforePost so that the handler can still fill in required fields. On failure the
    // buffer and the edit state remain.
    CheckRequiredFields();
    TRowStore* store = Store();
    const bool inserting = FState == dsInsert;
    int row = FEditRow;
    if (inserting) {
        row = InternalInsertRow(FInsertBefore);
        for (int c = 0; c < store->ColumnCount(); ++c)
            if (store->KindOf(c) != TStoreKind::Nested)
                store->SetValue(row, c, FEditValues[size_t(c)]);
    } else {
        InternalBeforeUpdate(row);
        for (int c = 0; c < store->ColumnCount(); ++c)
            if (FEditChanged[size_t(c)])
                store->SetValue(row, c, FEditValues[size_t(c)]);
    }
    InternalAfterPost(row, inserting);
    FreeEditBuffer();
    // Set before Resync, whose change event would otherwise reach listeners while the data set
    // still claimed to be editing.
    FState = dsBrowse;
    Resync();
    const int index = IndexOfRow(row);
    // The cursor follows the posted row to wherever the order now puts it. If the filter hides the
    // row, the position chosen by Resync stands.
    if (index >= 0) {
        FCurrent = index;
        FBof = FEof = false;
        CursorMoved(row);
    }
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    DoAfterPost();
}

void TDataSet::Cancel()
{
    if (FState != dsEdit && FState != dsInsert)
        return;
    DataEvent(deCheckBrowseMode);
    DoBeforeCancel();
    const bool wasInsert = FState == dsInsert;
    // Nothing reaches the store before Post, so dropping the buffer is the whole undo. FCurrent
    // was not changed by starting an insert, so the earlier row is current again.
    FreeEditBuffer();
    FState = dsBrowse;
    if (wasInsert)
        FBof = FEof = FView.empty();
    ClearCalcCache();
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    DoAfterCancel();
    // Only an insert fires the scroll event here, since starting one fired BeforeScroll and
    // AfterScroll too, while Edit fires neither.
    if (wasInsert)
        DoAfterScroll();
}

void TDataSet::Delete()
{
    CheckActive();
    // A record being inserted has no row in the store yet, so deleting it means cancelling it; the
    // delete events do not fire.
    if (FState == dsInsert) {
        Cancel();
        return;
    }
    if (FView.empty())
        DatabaseError(DBConsts::DataSetEmpty(), this);
    if (!CanModify())
        DatabaseError(DBConsts::DataSetReadOnly(), this);
    DataEvent(deCheckBrowseMode);
    DoBeforeDelete();
    DoBeforeScroll();
    const int row = FEditing ? FEditRow : CurrentRow();
    // The position is saved because FCurrent is reset before Resync. Afterwards the next row takes
    // the deleted one's place, or the new last row does: deleting index 4 of 5 rows gives
    // qBound(0, 4, 3) = 3.
    const int index = FCurrent;
    FreeEditBuffer();
    FState = dsBrowse;
    InternalDelete(row);
    FCurrent = -1;
    Resync();
    if (!FView.empty()) {
        FCurrent = qBound(0, index, int(FView.size()) - 1);
        FBof = FEof = false;
        CursorMoved(CurrentRow());
    }
    DataEvent(deUpdateState);
    DataEvent(deDataSetChange);
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(deCheckBrowseMode);
    if (FState == dsEdit || FState == dsInsert) {
        // Control contents are collected before FModified is tested; otherwise a change not yet
        // passed on would be cancelled instead of posted.
        UpdateRecord();
        if (FModified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::ClearFields()
{
    if (FState != dsEdit && FState != dsInsert)
        DatabaseError(DBConsts::NotEditing(), this);
    for (TField* f : FFields.List())
        if (f->FieldKind() == fkData && !f->ReadOnly())
            f->Clear();
}

void TDataSet::SetFields(const QVariantList& values)
{
    // Surplus values are ignored. A calculated or lookup field still uses up its place in the
    // list, so later values keep their alignment.
    const int n = std::min(int(values.size()), FFields.Count());
    for (int i = 0; i < n; ++i) {
        TField* f = FFields[i];
        if (!DBConvert::IsNull(values[i]) && f->FieldKind() == fkData)
            f->SetValue(values[i]);
    }
}

void TDataSet::AppendRecord(const QVariantList& values)
{
    Append();
    SetFields(values);
    // Posts explicitly, so the record is stored even when all values were Null, where
    // CheckBrowseMode would have cancelled it.
    Post();
}

void TDataSet::InsertRecord(const QVariantList& values)
{
    Insert();
    SetFields(values);
    Post();
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    FBeforeRefresh(this);
    InternalRefresh();
    // Keeps the cursor on the same row handle if it is still visible, else near the same position.
    Resync();
    FAfterRefresh(this);
}

int TDataSet::InternalInsertRow(int beforeRow)
{
    TRowStore* store = Store();
    const int row = store->AddRow();
    std::vector<int>& order = store->Order();
    // The new handle goes into the store's order just before beforeRow: order 4, 7, 9 with new row
    // 10 before 7 becomes 4, 10, 7, 9. A beforeRow not found in the order also means the end.
    auto it = beforeRow >= 0 ? std::find(order.begin(), order.end(), beforeRow) : order.end();
    order.insert(it, row);
    store->SetStatus(row, usInserted);
    return row;
}

void TDataSet::InternalBeforeUpdate(int row)
{
    TRowStore* store = Store();
    // A row already marked inserted keeps that status when edited again.
    if (store->Status(row) == usUnmodified)
        store->SetStatus(row, usModified);
}

void TDataSet::InternalAfterPost(int row, bool inserted)
{
    Q_UNUSED(row);
    Q_UNUSED(inserted);
}

void TDataSet::InternalDelete(int row)
{
    TRowStore* store = Store();
    // The row is marked deleted and taken out of the order, not erased here, so its handle can
    // still be used to reach it.
    store->SetStatus(row, usDeleted);
    store->RemoveFromOrder(row);
}

// ---- bookmarks ----

TBookmark TDataSet::MakeBookmark(int row)
{
    TBookmark b(4, Qt::Uninitialized);
    // Fixed little-endian 32-bit form, so row 258 is the bytes 2, 1, 0, 0 on any machine.
    qToLittleEndian<qint32>(row, b.data());
    return b;
}

int TDataSet::BookmarkRow(const TBookmark& bookmark)
{
    // A bookmark of any other length, an empty one included, maps to -1, which the callers'
    // IndexOfRow lookup reports as not found.
    if (bookmark.size() != 4)
        return -1;
    return qFromLittleEndian<qint32>(bookmark.constData());
}

TBookmark TDataSet::Bookmark() const
{
    const int row = CurrentRow();
    return row < 0 ? TBookmark() : MakeBookmark(row);
}

void TDataSet::SetBookmark(const TBookmark& bookmark)
{
    // Comes before the lookup because posting a pending record can reorder or hide rows.
    CheckBrowseMode();
    const int index = IndexOfRow(BookmarkRow(bookmark));
    if (index < 0)
        DatabaseError(DBConsts::InvalidBookmark(), this);
    DoBeforeScroll();
    MoveToIndex(index);
    DoAfterScroll();
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    return Active() && IndexOfRow(BookmarkRow(bookmark)) >= 0;
}

int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const
{
    if (a.isEmpty() && b.isEmpty())
        return 0;
    if (a.isEmpty())
        return -1;
    if (b.isEmpty())
        return 1;
    // Compares places in the view, not handles. Rows no longer visible get -1, so they sort before
    // visible ones and equal to each other.
    const int x = IndexOfRow(BookmarkRow(a));
    const int y = IndexOfRow(BookmarkRow(b));
    return x < y ? -1 : (x > y ? 1 : 0);
}

// ---- searching ----

QVariantList TDataSet::KeyValueList(const QVariant& keyValues, int keyCount)
{
    if (keyValues.typeId() == QMetaType::QVariantList
        || keyValues.typeId() == QMetaType::QStringList) {
        QVariantList list = keyValues.toList();
        // For one key, a one-entry list is unwrapped, while a list of any other length is taken as
        // the value itself.
        if (keyCount == 1 && list.size() != 1)
            return { keyValues };
        return list;
    }
    return { keyValues };
}

int TDataSet::FindRecord(
    const QList<TField*>& keys, const QVariantList& values, TLocateOptions options) const
{
    const Qt::CaseSensitivity cs
        = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    std::vector<QVariant> wanted;
    for (int k = 0; k < keys.size(); ++k) {
        const QVariant v = values.value(k);
        // Wanted values are converted once to the field's native type, so the comparison below
        // works on like types. A missing entry in a short list becomes null and matches only null
        // fields.
        wanted.push_back(DBConvert::IsNull(v) ? QVariant() : keys[k]->ToNative(v));
    }
    for (int i = 0; i < int(FView.size()); ++i) {
        bool match = true;
        for (int k = 0; k < keys.size() && match; ++k) {
            // Reads the row without moving the cursor, so a failed search leaves the position as
            // it was.
            const QVariant have = FieldValueAt(i, keys[k]);
            const QVariant& want = wanted[size_t(k)];
            if (DBConvert::IsNull(want)) {
                match = DBConvert::IsNull(have);
            } else if (DBConvert::IsNull(have)) {
                match = false;
            } else if (have.typeId() == QMetaType::QString) {
                const QString h = have.toString();
                const QString w = want.toString();
                match
                    = options.testFlag(loPartialKey) ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else {
                match = have == want;
            }
        }
        if (match)
            return i;
    }
    return -1;
}

// Fires AfterScroll only; Locate has already fired BeforeScroll ahead of its search.
void TDataSet::GotoFoundRow(int index)
{
    MoveToIndex(index);
    DoAfterScroll();
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const QList<TField*> keys = GetFieldList(keyFields);
    // Fires before the search, so its handler runs even when no row is found and AfterScroll does
    // not follow.
    DoBeforeScroll();
    const int index = FindRecord(keys, KeyValueList(keyValues, int(keys.size())), options);
    if (index < 0)
        return false;
    GotoFoundRow(index);
    return true;
}

QVariant TDataSet::Lookup(
    const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    CheckBrowseMode();
    const QList<TField*> keys = GetFieldList(keyFields);
    // No options are passed, so text must match whole and in case. The cursor stays put and no
    // scroll events fire for the search, though a pending edit was posted or cancelled above.
    const int index = FindRecord(keys, KeyValueList(keyValues, int(keys.size())), TLocateOptions());
    if (index < 0)
        return QVariant();
    return ResultValuesAt(RowAt(index), resultFields);
}
