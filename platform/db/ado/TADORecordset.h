// TADORecordset: an in-memory recordset with its own cursor, sort, filter and clones.
// Layer: platform/db.
//
// Clones share the rows and keep their own position, sort and filter, as ADO's Clone does. A
// recordset opens from the ADO XML persistence format (TADOXmlReader) and saves to it. String
// comparisons in its sort, filter and find ignore case, as ADO's client cursor does.
#pragma once

#include "platform/db/filter/TFilterExpression.h"
#include "platform/db/store/TRowOrder.h"
#include "platform/db/store/TRowStore.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class TADORecordset;
using TADORecordsetPtr = std::shared_ptr<TADORecordset>;

class TADORecordset {
public:
    TADORecordset() = default;
    TADORecordset(const TADORecordset&) = delete;
    TADORecordset& operator=(const TADORecordset&) = delete;

    bool IsOpen() const { return FStore != nullptr; }
    // Opens on rows (shared with whoever else holds them).
    void Open(TRowStorePtr store);
    // Opens from an ADO XML document; raises EDatabaseError when it is not one.
    void OpenXml(QByteArray data);
    // The same for a document held as text.
    void OpenXmlText(const QString& text);
    void Close();
    QByteArray SaveXml() const;

    const TRowStorePtr& Store() const { return FStore; }
    // The column of that name (without regard to case); -1 when absent.
    int FieldIndex(const QString& name) const;
    int FieldCount() const { return FStore ? FStore->ColumnCount() : 0; }

    bool ReadOnly() const { return FReadOnly; }
    // A second cursor over the same rows, on its first row, with no sort or filter of its own.
    TADORecordsetPtr Clone(bool readOnly = true) const;

    // ---- cursor ----
    int RecordCount() const { return int(FView.size()); }
    bool Bof() const { return FView.empty() || FPos < 0; }
    bool Eof() const { return FView.empty() || FPos >= int(FView.size()); }
    void MoveFirst() { FPos = FView.empty() ? 0 : 0; }
    void MoveLast() { FPos = int(FView.size()) - 1; }
    void MoveNext();
    void MovePrevious();
    // The current row's handle; -1 at beginning- or end-of-file.
    int CurrentRow() const;
    int Bookmark() const { return CurrentRow(); }
    // Moves to the row; a row this cursor does not show puts it at end-of-file.
    void SetBookmark(int row);
    QVariant Value(int col) const;
    const std::vector<int>& ViewRows() const { return FView; }

    // ---- sort, filter, find ----
    QString Sort() const { return FSortText; }
    // "A, [B C] DESC": raises EDatabaseError for an unknown column.
    void SetSort(const QString& text);
    QString Filter() const { return FFilterText; }
    // ADO criteria; empty text removes the filter. Either way the cursor goes to the first row.
    void SetFilter(const QString& text);
    // Searches from the current row (after skipping rows) for the first row meeting a criterion;
    // on failure the cursor stands at end-of-file (or beginning-of-file searching backwards).
    bool Find(const QString& criteria, int skipRecords = 0, bool forward = true);

    // Rebuilds the visible rows after the rows changed; the cursor stays on its row if it can.
    void Requery();

private:
    std::unique_ptr<TFilterExpression> ParseCriteria(const QString& text) const;
    bool RowMatches(const TFilterExpression& e, int row) const;

    TRowStorePtr FStore;
    std::vector<int> FView;
    int FPos = 0;
    bool FReadOnly = false;
    QString FSortText;
    TSortKeys FSortKeys;
    QString FFilterText;
    std::unique_ptr<TFilterExpression> FFilter;
};
