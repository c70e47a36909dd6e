// TDataViewFmt: the style keeper of the data view: a small table with one row per column of the
// result set (order, caption, width, alignment, colour, visibility, negative-number style), kept
// in line with the result set, recorded from the grid, edited in the column-properties dialog
// and stored as a client data set's XML data packet. Layer: report.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TWeak.h"

#include <QString>

class TDataSet;
class TurClientDataSet;

// One style row, filled by TDataViewFmt::GetFieldStyle.
struct TFieldStyle {
    int Seq = 0;
    QString FieldName;
    QString Caption;
    int Length = 0;
    int Align = 0;
    int BGColor = 0;
    int NegStyle = 0;
    // True exactly when the stored text is "Y".
    bool Visible = false;
};

class TDataViewFmt : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(bool Modified READ Modified WRITE SetModified)
    Q_MOC_INCLUDE("platform/db/dataset/TDataSet.h")
public:
    Q_INVOKABLE explicit TDataViewFmt(TComponent* owner = nullptr);
    ~TDataViewFmt() override;

    // The result set the style describes (not owned).
    TDataSet* DataSet() const { return FDataSet.data(); }
    void SetDataSet(TDataSet* dataSet) { FDataSet = dataSet; }
    bool Modified() const { return FModified; }
    void SetModified(bool value) { FModified = value; }
    // The style table, always read in Seq order.
    TurClientDataSet* StyleTable() const { return FStyleTable; }

    // Loads the style of the file (an empty style when there is none), brings it in line with
    // the result set and clears Modified. A file that is not a style raises EDatabaseError
    // naming the file and, where the fault lies in the XML, its line.
    void LoadFromFile(const QString& fileName);
    // Writes the style table with its change log merged, as the client-dataset library writes it
    // (Big5, no encoding declaration), whole or not at all; clears Modified.
    void SaveToFile(const QString& fileName);
    // The empty table: the eight fields and the index on Seq, open.
    void CreateEmptyStyle();
    // Drops rows of fields the result set lacks (numbering the rest 1, 2, 3 ...) and appends a
    // default row for every field that has none.
    void SyncWithDataSet();
    // The row of that field name (exact match) in the shared record; none when there is no row.
    TFieldStyle* GetFieldStyle(const QString& fieldName);
    // After a column move: each field's row takes the field's place in the result set.
    void RecordColumnOrder();
    // After a column resize: the row of that field takes the width in characters.
    void RecordColumnWidth(const QString& fieldName, int width);
    // The column-properties dialog over a copy of the table; true when it was accepted. An
    // accepted dialog whose rows differ from the table's counts as a change (Modified).
    bool EditStyle();

    // The default width of a field of that type and declared size.
    static int DefaultLength(int fieldType, int size);
    // 1 (right) for numeric field types, 0 (left) for the others.
    static int DefaultAlign(int fieldType);
    // The table's rows in Seq order as text, one line per row, to compare two tables.
    QString RowsText() const;

    Q_INVOKABLE void StyleTableAfterPost(TObject* sender);

private:
    void PrepareTable();
    TurClientDataSet* FStyleTable;
    TWeak<TDataSet> FDataSet;
    TFieldStyle FFieldStyle;
    bool FModified = false;
};
