// TGridDataLink: how a data grid hears of its data set's changes. Layer: platform/grid.
#pragma once

#include "platform/db/dataset/TDataSource.h"

class TCustomDBGrid;

class TGridDataLink : public TDataLink {
public:
    explicit TGridDataLink(TCustomDBGrid* grid)
        : FGrid(grid)
    {
    }

    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;

private:
    TCustomDBGrid* FGrid;
};
