// Enumerations and sets of the data grids, with the class library's and the grid library's
// names so that form descriptions stream them. Layer: platform/grid.
#pragma once

#include <QObject>

namespace VclGrids {
Q_NAMESPACE

// The options of both grids: the class library's, then the grid library's own.
enum TDBGridOption : int {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
    dgWordWrap = 0x2000,
    dgPerfectRowFit = 0x4000,
    dgShowFooter = 0x8000,
    dgTrailingEllipsis = 0x10000,
    dgShowCellHint = 0x20000,
    dgFixedResizable = 0x40000,
    dgFixedEditable = 0x80000,
    dgProportionalColResize = 0x100000,
    dgDblClickColSizing = 0x200000,
    dgRowResize = 0x400000,
    dgTabExitsOnLastCol = 0x800000,
    dgColumnMove = 0x1000000,
};
Q_DECLARE_FLAGS(TDBGridOptions, TDBGridOption)
Q_FLAG_NS(TDBGridOptions)

enum TGridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_FLAG_NS(TGridDrawState)

// Where the grid library paints every other row in its alternating colour: the data cells, the
// fixed cells at the left (the indicator), or both.
enum TwwAlternatingRowRegion { arrFixedColumns = 0x1, arrDataColumns = 0x2 };
Q_DECLARE_FLAGS(TwwAlternatingRowRegions, TwwAlternatingRowRegion)
Q_FLAG_NS(TwwAlternatingRowRegions)

enum TColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };
Q_ENUM_NS(TColumnButtonStyle)

enum TDBGridColumnsState { csDefault, csCustomized };
Q_ENUM_NS(TDBGridColumnsState)

}

Q_DECLARE_OPERATORS_FOR_FLAGS(VclGrids::TDBGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclGrids::TGridDrawState)
Q_DECLARE_OPERATORS_FOR_FLAGS(VclGrids::TwwAlternatingRowRegions)

using namespace VclGrids;
