// TClientDataSet. Layer: platform/db.
#include "platform/db/client/TClientDataSet.h"

#include "platform/db/DBConsts.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TDataPacketReader.h"
#include "platform/db/client/TDataPacketWriter.h"
#include "platform/db/fields/TField.h"
#include "platform/db/fields/TFloatField.h"
#include "platform/db/store/TRowOrder.h"

#include <QFile>
#include <QSaveFile>

// Keeps a table of rows in memory, fills it from a packet, a file or a provider, and records
// changes so that they can be undone or sent back. A loader puts a store in FStore first and then
// calls Open, which fetches rows itself when there is no store yet. Edits pass through the
// Internal methods, which keep row statuses and FLog in step. The cursor shows a sorted copy of
// the store's order, so changes made behind it are followed by Resync. FKeepDataOnClose marks a
// close that must not write the rows to FileName.
TClientDataSet::TClientDataSet(TComponent* owner)
    : TDataSet(owner)
{
}

TClientDataSet::~TClientDataSet()
{
    // This comes before Close because InternalClose does not save to FileName while IsDestroying
    // holds. Closing here, not in the base destructor, lets this class's InternalClose still run.
    Destroying();
    if (Active())
        Close();
    if (FRemoteServer)
        FRemoteServer->RemoveFreeNotification(this);
}

void TClientDataSet::SetRemoteServer(TCustomRemoteServer* server)
{
    if (FRemoteServer == server)
        return;
    if (FRemoteServer)
        FRemoteServer->RemoveFreeNotification(this);
    FRemoteServer = server;
    // Asks to be told when the server is freed; Notification then clears the pointer, so it is not
    // left dangling.
    if (FRemoteServer)
        FRemoteServer->FreeNotification(this);
}

void TClientDataSet::Notification(TComponent* component, TOperation operation)
{
    TDataSet::Notification(component, operation);
    if (operation == opRemove && component == FRemoteServer)
        FRemoteServer = nullptr;
}

// ---- opening ----

void TClientDataSet::TakePacket(TDataPacket packet)
{
    // The three parts are replaced together: log entries name rows by their number in this store,
    // so a log kept from another store would point at the wrong rows.
    FStore = std::move(packet.Rows);
    FLog = std::move(packet.ChangeLog);
    FParams = std::move(packet.Params);
}

QByteArray TClientDataSet::FetchPacket(int count, int& recordsOut)
{
    if (!FRemoteServer)
        DatabaseError(DBConsts::NoProvider(), this);
    recordsOut = 0;
    return FRemoteServer->GetRecords(FProviderName, count, recordsOut, QVariant());
}

void TClientDataSet::InternalOpen()
{
    // A store is already here when CreateDataSet, SetData, SetXMLData or AttachNestedStore called
    // Open. Otherwise an existing file wins over the provider, and with neither the open fails.
    if (!FStore) {
        if (!FFileName.isEmpty() && QFile::exists(FFileName)) {
            QFile f(FFileName);
            if (!f.open(QIODevice::ReadOnly))
                throw EFOpenError(
                    QStringLiteral("Cannot open file \"%1\". %2").arg(FFileName, f.errorString()));
            TakePacket(TDataPacketReader::Read(f.readAll()));
        } else if (HasAppServer()) {
            int received = 0;
            TakePacket(TDataPacketReader::Read(FetchPacket(FPacketRecords, received)));
            // A short packet means the provider has run out. With PacketRecords 50, receiving 50
            // leaves more to ask for and receiving 30 does not; zero or less, such as the default
            // -1, counts as everything at once.
            FAllFetched = FPacketRecords <= 0 || received < FPacketRecords;
        } else {
            DatabaseError(DBConsts::NoProvider(), this);
        }
    }
    FieldDefs()->FromSchema(FStore->Schema());
    // SetIndexName accepts an unknown name while the data set is closed, so the name is checked
    // here.
    if (!FIndexName.isEmpty() && FIndexDefs.IndexOf(FIndexName) < 0)
        DatabaseError(DBConsts::IndexNotFound().arg(FIndexName), this);
}

void TClientDataSet::InternalClose()
{
    // The save must come before the store is let go. SaveToFile tests FStore instead of Active, so
    // it can be called from here during the close.
    if (!FKeepDataOnClose && !FFileName.isEmpty() && FStore && !IsDestroying())
        SaveToFile(FFileName);
    FStore.reset();
    FLog.clear();
    FAllFetched = true;
}

void TClientDataSet::CreateDataSet()
{
    CheckInactive();
    // Existing definitions win; the fields are consulted only when there are none. Calculated,
    // lookup and other fields that are not fkData hold no stored column and are left out.
    if (FieldDefs()->Count() == 0) {
        for (TField* f : Fields()->List()) {
            if (f->FieldKind() != fkData)
                continue;
            TFieldDef& d = FieldDefs()->AddFieldDef();
            d.Info.Name = f->FieldName();
            d.Info.DataType = f->DataType();
            d.Info.Size = f->Size();
            d.Info.Required = f->Required();
            d.Info.ReadOnly = f->ReadOnly();
            if (auto* bcd = qobject_cast<TBCDField*>(f)) {
                d.Info.Precision = bcd->Precision();
                d.Info.Scale = bcd->Size();
            }
        }
    }
    if (FieldDefs()->Count() == 0)
        DatabaseError(QStringLiteral("Field definitions are missing"), this);
    // The new store is set before Open so that InternalOpen uses it and does not turn to the file
    // or the provider.
    FStore = std::make_shared<TRowStore>(FieldDefs()->ToSchema());
    FLog.clear();
    FParams.clear();
    Open();
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // Ends a pending edit first, since its row is about to vanish from the store.
    CheckBrowseMode();
    FStore->Clear();
    FLog.clear();
    Resync();
    First();
}

void TClientDataSet::SetData(const QByteArray& packet)
{
    // The packet is parsed before anything is closed, so a malformed one raises while the present
    // rows are still in place.
    TDataPacket parsed;
    if (!packet.isEmpty())
        parsed = TDataPacketReader::Read(packet);
    // Without this flag the close would write the outgoing rows over FileName, which may be the
    // very file that LoadFromFile has just read.
    FKeepDataOnClose = true;
    try {
        Close();
    } catch (...) {
        FKeepDataOnClose = false;
        throw;
    }
    FKeepDataOnClose = false;
    if (packet.isEmpty())
        return;
    TakePacket(std::move(parsed));
    Open();
}

QByteArray TClientDataSet::Data() const
{
    if (!FStore)
        return QByteArray();
    // The cast is needed because CheckBrowseMode is not const: settling a pending edit can change
    // the rows about to be written.
    const_cast<TClientDataSet*>(this)->CheckBrowseMode();
    return TDataPacketWriter::Write(
        *FStore, FStore->Order(), FLog, FParams, TDataPacketFormat::XMLUTF8);
}

QString TClientDataSet::XMLData() const { return QString::fromUtf8(Data()); }

void TClientDataSet::SetXMLData(const QString& text)
{
    if (text.isEmpty()) {
        SetData(QByteArray());
        return;
    }
    // Same order as SetData, parse and then close, but the text is read directly without a detour
    // through UTF-8 bytes.
    TDataPacket parsed = TDataPacketReader::ReadText(text);
    FKeepDataOnClose = true;
    Close();
    FKeepDataOnClose = false;
    TakePacket(std::move(parsed));
    Open();
}

void TClientDataSet::LoadFromStream(QIODevice* stream)
{
    if (!stream || (!stream->isOpen() && !stream->open(QIODevice::ReadOnly)))
        DatabaseError(QStringLiteral("Stream cannot be read"), this);
    SetData(stream->readAll());
}

void TClientDataSet::LoadFromFile(const QString& fileName)
{
    const QString name = fileName.isEmpty() ? FFileName : fileName;
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(name, f.errorString()));
    const QByteArray bytes = f.readAll();
    // SetData takes empty bytes as a request to close, so an empty file is refused here instead of
    // quietly closing the data set.
    if (bytes.isEmpty())
        DatabaseError(
            QStringLiteral("Invalid data packet: the file \"%1\" is empty").arg(name), this);
    SetData(bytes);
}

void TClientDataSet::SaveToStream(QIODevice* stream, TDataPacketFormat format) const
{
    CheckActive();
    const_cast<TClientDataSet*>(this)->CheckBrowseMode();
    stream->write(TDataPacketWriter::Write(*FStore, FStore->Order(), FLog, FParams, format));
}

void TClientDataSet::SaveToFile(const QString& fileName, TDataPacketFormat format) const
{
    const QString name = fileName.isEmpty() ? FFileName : fileName;
    if (!FStore)
        DatabaseError(DBConsts::DataSetClosed(), this);
    if (State() == dsEdit || State() == dsInsert)
        const_cast<TClientDataSet*>(this)->CheckBrowseMode();
    // The packet is built before the file is opened, so a failure while writing it leaves the disk
    // untouched.
    const QByteArray bytes
        = TDataPacketWriter::Write(*FStore, FStore->Order(), FLog, FParams, format);
    QSaveFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(name, f.errorString()));
    f.write(bytes);
    // QSaveFile writes to a temporary file and replaces the target on commit. A failed write also
    // makes commit fail, so this one test covers both.
    if (!f.commit())
        throw EWriteError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(name, f.errorString()));
}

// ---- indexes ----

TSortKeys TClientDataSet::CurrentSortKeys() const
{
    // No keys means the store's own order. IndexFieldNames is looked at before IndexName; the
    // setters clear the other one when given a non-empty value.
    TSortKeys keys;
    if (!FStore)
        return keys;
    const TStoreSchema& schema = FStore->Schema();
    auto addFields = [&](const QString& fields, bool descending, bool caseInsensitive,
                         const QString& descFields, const QString& caseFields) {
        const QStringList desc = descFields.split(u';', Qt::SkipEmptyParts);
        const QStringList cins = caseFields.split(u';', Qt::SkipEmptyParts);
        for (const QString& raw : fields.split(u';', Qt::SkipEmptyParts)) {
            const QString name = raw.trimmed();
            const int col = schema.IndexOf(name);
            if (col < 0)
                DatabaseError(DBConsts::FieldNotFound().arg(name), this);
            auto listed = [&](const QStringList& list) {
                return std::any_of(list.begin(), list.end(), [&](const QString& n) {
                    return n.trimmed().compare(name, Qt::CaseInsensitive) == 0;
                });
            };
            // A key is descending when the whole index is or when the field is listed by name,
            // ignoring case. Fields "A;B" with DescFields "b" gives A ascending and B descending.
            keys.push_back(
                TSortKey { col, descending || listed(desc), caseInsensitive || listed(cins) });
        }
    };
    if (!FIndexFieldNames.isEmpty()) {
        addFields(FIndexFieldNames, false, false, QString(), QString());
    } else if (!FIndexName.isEmpty()) {
        const TIndexDef* def = FIndexDefs.Find(FIndexName);
        if (def)
            addFields(def->Fields, def->Options.testFlag(ixDescending),
                def->Options.testFlag(ixCaseInsensitive), def->DescFields, def->CaseInsFields);
    }
    return keys;
}

void TClientDataSet::ResyncIndex()
{
    if (!Active())
        return;
    CheckBrowseMode();
    // The current record is remembered by its row number in the store, because its cursor position
    // changes when the order does.
    const int row = CurrentRow();
    Resync();
    const int index = IndexOfRow(row);
    if (index >= 0)
        MoveToIndex(index);
}

void TClientDataSet::SetIndexFieldNames(const QString& names)
{
    if (Active())
        CheckBrowseMode();
    FIndexFieldNames = names;
    if (!names.isEmpty())
        FIndexName.clear();
    if (Active()) {
        CurrentSortKeys(); // raises for an unknown field before anything changes
        ResyncIndex();
    }
}

void TClientDataSet::SetIndexName(const QString& name)
{
    if (Active() && !name.isEmpty() && FIndexDefs.IndexOf(name) < 0)
        DatabaseError(DBConsts::IndexNotFound().arg(name), this);
    FIndexName = name;
    if (!name.isEmpty())
        FIndexFieldNames.clear();
    ResyncIndex();
}

void TClientDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options,
    const QString& descFields, const QString& caseInsFields)
{
    FIndexDefs.AddIndexDef(TIndexDef { name, fields, descFields, caseInsFields, options });
}

void TClientDataSet::DeleteIndex(const QString& name)
{
    const int i = FIndexDefs.IndexOf(name);
    if (i < 0)
        DatabaseError(DBConsts::IndexNotFound().arg(name), this);
    FIndexDefs.Delete(i);
    // The definition is gone, so an index in use under that name is dropped too and the rows
    // return to the store's order.
    if (FIndexName.compare(name, Qt::CaseInsensitive) == 0) {
        FIndexName.clear();
        ResyncIndex();
    }
}

void TClientDataSet::GetCursorRows(std::vector<int>& rows)
{
    if (!FStore) {
        rows.clear();
        return;
    }
    // Sorting works on a copy. The store's order stays as it was, and InternalDelete and Undo rely
    // on positions in it.
    rows = FStore->Order();
    TRowOrder::Sort(*FStore, rows, CurrentSortKeys());
}

// ---- change log ----

int TClientDataSet::InternalInsertRow(int beforeRow)
{
    // Under an index the neighbouring row on screen says nothing about the place in the store's
    // order, so beforeRow is passed on only when the rows are unsorted.
    const int row = TDataSet::InternalInsertRow(CurrentSortKeys().empty() ? beforeRow : -1);
    if (FLogChanges)
        FLog.push_back(TChangeEntry { row, -1, usInserted, -1 });
    else
        FStore->SetStatus(row, usUnmodified);
    return row;
}

void TClientDataSet::InternalBeforeUpdate(int row)
{
    if (!FLogChanges)
        return;
    // Only the first edit of an unmodified row is logged, with a clone of its old values. Later
    // edits keep that entry, so undoing goes back to the values before the first edit; an inserted
    // row keeps its insert entry.
    if (FStore->Status(row) == usUnmodified) {
        const int original = FStore->CloneRow(row);
        FStore->SetStatus(row, usModified);
        FLog.push_back(TChangeEntry { row, original, usModified, -1 });
    }
}

void TClientDataSet::InternalDelete(int row)
{
    const std::vector<int>& order = FStore->Order();
    // The position must be taken before RemoveFromOrder below, as Undo uses it to put the row
    // back. It counts in the store's order, not in the sorted cursor.
    const int pos = int(std::find(order.begin(), order.end(), row) - order.begin());
    if (FLogChanges) {
        const TUpdateStatus status = FStore->Status(row);
        int original = row;
        // Earlier entries for the row fold into one. If row 7 was modified with its old values in
        // row 12, that entry goes and the delete entry carries 12 as its original, so one undo
        // restores both the row and its old values.
        for (auto it = FLog.begin(); it != FLog.end();) {
            if (it->Row == row) {
                if (it->Kind == usModified)
                    original = it->Original;
                it = FLog.erase(it);
            } else {
                ++it;
            }
        }
        // A row inserted since the last merge leaves no trace.
        if (status != usInserted)
            FLog.push_back(TChangeEntry { row, original, usDeleted, pos });
    }
    FStore->SetStatus(row, usDeleted);
    FStore->RemoveFromOrder(row);
}

void TClientDataSet::MergeChangeLog()
{
    if (!FStore)
        return;
    // The present values become the new baseline: there is nothing left to undo, and the next edit
    // of a row logs a fresh original.
    FLog.clear();
    for (int row : FStore->Order())
        FStore->SetStatus(row, usUnmodified);
}

void TClientDataSet::Undo(const TChangeEntry& e)
{
    std::vector<int>& order = FStore->Order();
    switch (e.Kind) {
    case usInserted:
        FStore->RemoveFromOrder(e.Row);
        FStore->SetStatus(e.Row, usDeleted);
        break;
    case usModified:
        FStore->CopyRow(e.Original, e.Row);
        FStore->SetStatus(e.Row, usUnmodified);
        break;
    case usDeleted: {
        const int row = e.Row;
        // The original differs from the row only when it was modified before the delete; otherwise
        // the row still holds its old values.
        if (e.Original >= 0 && e.Original != row)
            FStore->CopyRow(e.Original, row);
        // The order may have shrunk since the delete, so the position is capped: 5 in an order of
        // 3 rows becomes 3, the end.
        const size_t pos
            = e.OrderPos >= 0 ? std::min(size_t(e.OrderPos), order.size()) : order.size();
        order.insert(order.begin() + qsizetype(pos), row);
        FStore->SetStatus(row, usUnmodified);
        break;
    }
    default:
        break;
    }
}

void TClientDataSet::CancelUpdates()
{
    CheckActive();
    Cancel();
    // Newest first, because a position fits the order as it was at that delete. Take rows 0, 1, 2
    // and delete 0, then 1, both at position 0: going back inserts 1, then 0, and gives 0, 1, 2.
    // Oldest first would give 1, 0, 2.
    for (auto it = FLog.rbegin(); it != FLog.rend(); ++it)
        Undo(*it);
    FLog.clear();
    Resync();
}

bool TClientDataSet::UndoLastChange(bool followChange)
{
    CheckActive();
    Cancel();
    if (FLog.empty())
        return false;
    const TChangeEntry e = FLog.back();
    FLog.pop_back();
    Undo(e);
    Resync();
    if (followChange) {
        // An undone insert has left the order, so its row is not found and the cursor is not moved
        // to it.
        const int index = IndexOfRow(e.Row);
        if (index >= 0)
            MoveToIndex(index);
    }
    return true;
}

void TClientDataSet::RevertRecord()
{
    CheckActive();
    Cancel();
    const int row = CurrentRow();
    for (auto it = FLog.begin(); it != FLog.end(); ++it) {
        if (it->Row == row) {
            // Copied out because erase invalidates the iterator, and Undo still needs the entry.
            const TChangeEntry e = *it;
            FLog.erase(it);
            Undo(e);
            Resync();
            return;
        }
    }
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    const int row = CurrentRow();
    if (!FStore || row < 0)
        return usUnmodified;
    return FStore->Status(row);
}

QByteArray TClientDataSet::Delta() const
{
    if (!FStore)
        return QByteArray();
    return TDataPacketWriter::WriteDelta(*FStore, FLog, TDataPacketFormat::XMLUTF8);
}

// ---- provider ----

int TClientDataSet::ApplyUpdates(int maxErrors)
{
    CheckBrowseMode();
    if (FLog.empty())
        return 0;
    if (!HasAppServer())
        DatabaseError(DBConsts::NoProvider(), this);
    const int errors = FRemoteServer->ApplyUpdates(FProviderName, Delta(), maxErrors);
    // When some changes failed, the log stays whole, so the caller can correct the rows and apply
    // again.
    if (errors == 0) {
        MergeChangeLog();
        Resync();
    }
    return errors;
}

QVariant TClientDataSet::DataRequest(const QVariant& data)
{
    if (!FRemoteServer)
        DatabaseError(DBConsts::NoProvider(), this);
    return FRemoteServer->DataRequest(FProviderName, data);
}

int TClientDataSet::GetNextPacket()
{
    if (FAllFetched || !Active() || !HasAppServer())
        return 0;
    int received = 0;
    const TDataPacket more = TDataPacketReader::Read(FetchPacket(FPacketRecords, received));
    const TRowStore& source = *more.Rows;
    // Columns are matched by position, not by name, and those beyond the narrower of the two
    // stores are skipped.
    const int columns = std::min(source.ColumnCount(), FStore->ColumnCount());
    for (int r : source.Order()) {
        const int row = FStore->AddRow();
        for (int c = 0; c < columns; ++c)
            FStore->SetValue(row, c, source.Value(r, c));
        // The rows are added to the present store, not swapped in with TakePacket, so existing row
        // numbers and the change log stay valid.
        FStore->Order().push_back(row);
    }
    FAllFetched = FPacketRecords <= 0 || received < FPacketRecords;
    const int row = CurrentRow();
    Resync();
    const int index = IndexOfRow(row);
    if (index >= 0)
        MoveToIndex(index);
    return received;
}

void TClientDataSet::FetchAll()
{
    // With PacketRecords 50 and 120 rows, packets of 50, 50 and 20 arrive and the short one sets
    // FAllFetched. A packet without rows ends the loop as well, which prevents endless asking.
    while (!FAllFetched && GetNextPacket() > 0) { }
    FAllFetched = true;
}

void TClientDataSet::InternalRefresh()
{
    if (!HasAppServer())
        return;
    // TakePacket replaces the log along with the rows, so refreshing now would lose changes that
    // were not yet applied.
    if (!FLog.empty())
        DatabaseError(QStringLiteral("Must apply updates before refreshing data"), this);
    int received = 0;
    TakePacket(TDataPacketReader::Read(FetchPacket(FPacketRecords, received)));
    FAllFetched = FPacketRecords <= 0 || received < FPacketRecords;
}

TDataSet* TClientDataSet::CreateNestedDataSet(TDataSetField* field)
{
    Q_UNUSED(field);
    auto* nested = new TClientDataSet(this);
    // The nested set keeps no log of its own, so its inserts, edits and deletes go straight into
    // the attached store and cannot be undone through it.
    nested->SetLogChanges(false);
    return nested;
}

void TClientDataSet::AttachNestedStore(const TRowStorePtr& store)
{
    if (!store) {
        if (Active()) {
            FKeepDataOnClose = true;
            Close();
            FKeepDataOnClose = false;
        }
        return;
    }
    if (FStore == store && Active())
        return;
    // An open nested set switches stores without closing and starts at the first row. A closed one
    // goes through Open, which finds FStore already filled.
    if (Active()) {
        FStore = store;
        Resync();
        First();
        return;
    }
    FStore = store;
    Open();
}
