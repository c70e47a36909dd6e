// TwwGridPaintOptions: the grid library's painting colours: the active row's colour and the
// colour of every other row (clNone: none of their own). Layer: platform/grid.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/controls/graphics/GraphicsTypes.h"

// Keeps the grid's two row colours and a scrolling flag as plain values, which Assign copies
// together. The setters only store and trigger no repaint. TwwDBGrid passes an options object
// given to it into Assign, so the grid keeps its own instance and later changes to the caller's
// object do not reach it.
class TwwGridPaintOptions : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(VclGraphics::TColor ActiveRecordColor MEMBER FActiveRecordColor)
    Q_PROPERTY(VclGraphics::TColor AlternatingRowColor MEMBER FAlternatingRowColor)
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
    void Assign(TPersistent* source) override
    {
        // A null source or one of another class fails the cast and is left to the base class.
        if (auto* o = qobject_cast<TwwGridPaintOptions*>(source)) {
            FActiveRecordColor = o->FActiveRecordColor;
            FAlternatingRowColor = o->FAlternatingRowColor;
            FFastRecordScrolling = o->FFastRecordScrolling;
            return;
        }
        TPersistent::Assign(source);
    }

private:
    TColor FActiveRecordColor = clNone;
    TColor FAlternatingRowColor = clNone;
    bool FFastRecordScrolling = true;
};
