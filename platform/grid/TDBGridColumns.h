// TDBGridColumns: the columns of a data grid (component texts keep them as "Columns = < ... >"
// once they were customized). Layer: platform/grid.
#pragma once

#include "platform/classes/TWeak.h"

#include "platform/classes/streaming/TCollection.h"
#include "platform/grid/GridTypes.h"

#include <QList>

class TColumn;
class TCustomDBGrid;

class TDBGridColumns : public TCollection {
    Q_OBJECT
public:
    explicit TDBGridColumns(TCustomDBGrid* grid);

    TCustomDBGrid* Grid() const { return FGrid; }
    TColumn* Add();
    TColumn* Items(int index) const;
    TColumn* operator[](int index) const { return Items(index); }
    // csCustomized once columns were added or read; csDefault makes the grid build them from the
    // data set's fields again.
    TDBGridColumnsState State() const { return FState; }
    void SetState(TDBGridColumnsState state);
    // Default columns: one per visible field of the grid's data set, in field order.
    void RebuildColumns();
    // Columns for every field, even hidden ones (the designer's "add all fields").
    void AddAllColumns(bool deleteExisting);

    // A column's property changed.
    void ColumnChanged(TColumn* column);

protected:
    void Update(TCollectionItem* item) override;

private:
    friend class TCustomDBGrid;
    TCustomDBGrid* FGrid;
    TDBGridColumnsState FState = csDefault;
    bool FRebuilding = false;
    // The columns the grid made from the fields; any other makes the columns customized.
    // Guarded: a deleted column's address may come back for a new one, which must not pass for
    // a column made from the fields.
    QList<TWeak<TColumn>> FDefaultColumns;
};
