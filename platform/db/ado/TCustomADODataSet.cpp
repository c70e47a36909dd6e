// TCustomADODataSet and TADODataSet. Layer: platform/db.
#include "platform/db/ado/TCustomADODataSet.h"

#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/TXmlTextStream.h"
#include "platform/db/fields/TDataSetField.h"

#include <QFile>
#include <QSaveFile>

// Runs a dataset over a shared TADORecordset. Opening takes the field definitions from the
// recordset's store and applies the remembered sort; GetCursorRows then supplies the rows in view,
// and CursorMoved keeps the recordset's own position in step. Loading builds a new recordset from
// XML and installs it while the dataset is closed. Posts, deletes and a change of store drop the
// lookup cursor, so that it does not outlive the rows it was made for.
TCustomADODataSet::TCustomADODataSet(TComponent* owner)
    : TDataSet(owner)
{
}

TCustomADODataSet::~TCustomADODataSet()
{
    // Closing has to happen here: once this destructor has finished, virtual calls no longer reach
    // this class's methods.
    Destroying();
    if (Active())
        Close();
}

QString TCustomADODataSet::Sort() const
{
    return FRecordset && Active() ? FRecordset->Sort() : FPendingSort;
}

void TCustomADODataSet::SetSort(const QString& text)
{
    // Remembered even while closed, so that InternalOpen can apply it later.
    FPendingSort = text;
    if (!Active() || !FRecordset)
        return;
    CheckBrowseMode();
    if (FRecordset->Sort() == text)
        return;
    // The store row stays the same when the view is reordered, while its index does not. The
    // current record is therefore found again by row after the sort.
    const int row = CurrentRow();
    FRecordset->SetSort(text);
    Resync();
    const int index = IndexOfRow(row);
    if (index >= 0)
        MoveToIndex(index);
}

QString TCustomADODataSet::IndexFieldNames() const
{
    QString s = Sort();
    return s.replace(u',', u';').remove(u' ');
}

void TCustomADODataSet::SetIndexFieldNames(const QString& names)
{
    QStringList parts;
    // Turns "Name; City" into the sort text "Name, City".
    for (const QString& p : names.split(u';', Qt::SkipEmptyParts))
        parts << p.trimmed();
    SetSort(parts.join(QStringLiteral(", ")));
}

void TCustomADODataSet::SetRecordset(TADORecordsetPtr recordset)
{
    // The old recordset must not be replaced under an open dataset. The caller has to open it
    // again afterwards.
    if (Active())
        Close();
    FRecordset = std::move(recordset);
}

void TCustomADODataSet::InternalOpen()
{
    if (!FRecordset || !FRecordset->IsOpen())
        DatabaseError(QStringLiteral("Missing Connection or ConnectionString"), this);
    FieldDefs()->FromSchema(FRecordset->Store()->Schema());
    // Without a remembered sort, the recordset keeps the one it has.
    if (!FPendingSort.isEmpty() && FRecordset->Sort() != FPendingSort)
        FRecordset->SetSort(FPendingSort);
}

void TCustomADODataSet::InternalClose() { DestroyLookupCursor(); }

void TCustomADODataSet::GetCursorRows(std::vector<int>& rows)
{
    if (!FRecordset) {
        rows.clear();
        return;
    }
    FRecordset->Requery();
    rows = FRecordset->ViewRows();
}

void TCustomADODataSet::CursorMoved(int row)
{
    if (!FRecordset)
        return;
    // A negative row means there is no current record; otherwise the row number serves as the
    // bookmark.
    if (row < 0)
        FRecordset->MoveFirst();
    else
        FRecordset->SetBookmark(row);
}

int TCustomADODataSet::InternalInsertRow(int beforeRow)
{
    Q_UNUSED(beforeRow);
    // ADO adds new rows at the end of the recordset.
    return TDataSet::InternalInsertRow(-1);
}

void TCustomADODataSet::InternalAfterPost(int row, bool inserted)
{
    TDataSet::InternalAfterPost(row, inserted);
    DestroyLookupCursor();
}

void TCustomADODataSet::InternalDelete(int row)
{
    TDataSet::InternalDelete(row);
    DestroyLookupCursor();
}

void TCustomADODataSet::LoadFromStream(QIODevice* stream)
{
    // The dataset is closed before the stream is checked, so a failed load leaves it closed. The
    // new recordset is installed only after the XML has been read in full.
    Close();
    FieldDefs()->Clear();
    auto recordset = std::make_shared<TADORecordset>();
    if (!stream || (!stream->isOpen() && !stream->open(QIODevice::ReadOnly)))
        DatabaseError(QStringLiteral("Stream cannot be read"), this);
    // A stream that can seek is read from its start, wherever it stood, and is rewound again
    // afterwards.
    if (!stream->isSequential())
        stream->seek(0);
    // A stream over a text is read as the text itself, without its UTF-8 bytes.
    if (auto* text = dynamic_cast<TXmlTextStream*>(stream))
        recordset->OpenXmlText(text->Text());
    else
        recordset->OpenXml(stream->readAll());
    if (!stream->isSequential())
        stream->seek(0);
    if (!recordset->Bof())
        recordset->MoveFirst();
    SetRecordset(recordset);
    Open();
}

void TCustomADODataSet::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, f.errorString()));
    LoadFromStream(&f);
}

void TCustomADODataSet::SaveToStream(QIODevice* stream) const
{
    CheckActive();
    stream->write(FRecordset->SaveXml());
}

void TCustomADODataSet::SaveToFile(const QString& fileName) const
{
    CheckActive();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file as it was.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, f.errorString()));
    f.write(FRecordset->SaveXml());
    if (!f.commit())
        throw EWriteError(
            QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, f.errorString()));
}

TDataSet* TCustomADODataSet::CreateNestedDataSet(TDataSetField* field)
{
    Q_UNUSED(field);
    return new TADODataSet(this);
}

void TCustomADODataSet::AttachNestedStore(const TRowStorePtr& store)
{
    if (!store) {
        if (Active())
            Close();
        return;
    }
    // Attaching the store already shown changes nothing, so the current position is kept.
    if (FRecordset && FRecordset->Store() == store && Active())
        return;
    auto recordset = std::make_shared<TADORecordset>();
    recordset->Open(store);
    const bool wasActive = Active();
    if (wasActive) {
        // Same columns, new rows: keep the fields, show the new rows.
        FRecordset = recordset;
        // This path swaps the recordset without closing, so InternalClose does not run and the
        // lookup cursor must be dropped here.
        DestroyLookupCursor();
        Resync();
        First();
        return;
    }
    FRecordset = recordset;
    Open();
}

TADODataSet::TADODataSet(TComponent* owner)
    : TCustomADODataSet(owner)
{
}
