// TDBGrid: the data grid that form descriptions place. Layer: platform/grid.
#pragma once

#include "platform/grid/TCustomDBGrid.h"

class TDBGrid : public TCustomDBGrid {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDBGrid(TComponent* owner = nullptr)
        : TCustomDBGrid(owner)
    {
    }
};
