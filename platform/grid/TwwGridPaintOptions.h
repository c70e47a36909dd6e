// TwwGridPaintOptions: the grid library's painting colours: the active row's colour and the
// colour of every other row (clNone: none of their own) and where it applies. Layer: platform/grid.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/grid/GridTypes.h"

class TwwGridPaintOptions : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor ActiveRecordColor MEMBER FActiveRecordColor)
    Q_PROPERTY(VclGraphics::TColor AlternatingRowColor MEMBER FAlternatingRowColor)
    Q_PROPERTY(
        VclGrids::TwwAlternatingRowRegions AlternatingRowRegions MEMBER FAlternatingRowRegions)
    Q_PROPERTY(bool FastRecordScrolling MEMBER FFastRecordScrolling)
public:
    explicit TwwGridPaintOptions(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }
    TColor ActiveRecordColor() const { return FActiveRecordColor; }
    void SetActiveRecordColor(TColor v) { FActiveRecordColor = v; }
    TColor AlternatingRowColor() const { return FAlternatingRowColor; }
    void SetAlternatingRowColor(TColor v) { FAlternatingRowColor = v; }
    TwwAlternatingRowRegions AlternatingRowRegions() const { return FAlternatingRowRegions; }
    void SetAlternatingRowRegions(TwwAlternatingRowRegions v) { FAlternatingRowRegions = v; }
    // The alternating colour of the row in that region; clNone for a row without one.
    TColor AlternatingColorOf(int row, TwwAlternatingRowRegion region) const
    {
        return FAlternatingRowColor != clNone && row % 2 == 1
                && FAlternatingRowRegions.testFlag(region)
            ? FAlternatingRowColor
            : clNone;
    }
    void Assign(TPersistent* source) override
    {
        if (auto* o = qobject_cast<TwwGridPaintOptions*>(source)) {
            FActiveRecordColor = o->FActiveRecordColor;
            FAlternatingRowColor = o->FAlternatingRowColor;
            FAlternatingRowRegions = o->FAlternatingRowRegions;
            FFastRecordScrolling = o->FFastRecordScrolling;
            return;
        }
        TPersistent::Assign(source);
    }

private:
    TColor FActiveRecordColor = clNone;
    TColor FAlternatingRowColor = clNone;
    TwwAlternatingRowRegions FAlternatingRowRegions = arrDataColumns;
    bool FFastRecordScrolling = true;
};
