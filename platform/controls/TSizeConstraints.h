// TSizeConstraints: the smallest and largest size a control may take (0: no limit).
// Layer: platform/controls.
#pragma once

#include "platform/classes/TPersistent.h"

// Holds a control's size limits and applies them to a proposed size. Every setter goes through
// Set, which stores the limit and fires OnChange, while ConstrainWidth and ConstrainHeight only
// calculate and leave the limits alone. The owner has to call them itself and react to OnChange,
// as nothing here resizes a control.
class TSizeConstraints : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(TMethod OnChange MEMBER FOnChange)
public:
    explicit TSizeConstraints(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    int MaxHeight() const { return FMaxHeight; }
    int MaxWidth() const { return FMaxWidth; }
    int MinHeight() const { return FMinHeight; }
    int MinWidth() const { return FMinWidth; }
    void SetMaxHeight(int v) { Set(FMaxHeight, v); }
    void SetMaxWidth(int v) { Set(FMaxWidth, v); }
    void SetMinHeight(int v) { Set(FMinHeight, v); }
    void SetMinWidth(int v) { Set(FMinWidth, v); }

    // The minimum is applied last, so it wins over a smaller maximum: with a maximum of 100 and a
    // minimum of 120, a width of 150 becomes 100 and then 120.
    int ConstrainWidth(int w) const
    {
        if (FMaxWidth > 0 && w > FMaxWidth)
            w = FMaxWidth;
        return qMax(w, FMinWidth);
    }
    int ConstrainHeight(int h) const
    {
        if (FMaxHeight > 0 && h > FMaxHeight)
            h = FMaxHeight;
        return qMax(h, FMinHeight);
    }
    bool IsEmpty() const { return !FMaxHeight && !FMaxWidth && !FMinHeight && !FMinWidth; }

    void Assign(TPersistent* source) override
    {
        if (auto* c = qobject_cast<TSizeConstraints*>(source)) {
            FMaxHeight = c->FMaxHeight;
            FMaxWidth = c->FMaxWidth;
            FMinHeight = c->FMinHeight;
            FMinWidth = c->FMinWidth;
            // Fires once, after all four limits are copied, even if none of them differs.
            FOnChange(static_cast<TObject*>(this));
            return;
        }
        TPersistent::Assign(source);
    }

    TMethod FOnChange;

private:
    void Set(int& field, int v)
    {
        // Negative limits become 0. Storing an equal value stops below without firing OnChange.
        v = qMax(0, v);
        if (field == v)
            return;
        field = v;
        FOnChange(static_cast<TObject*>(this));
    }
    int FMaxHeight = 0, FMaxWidth = 0, FMinHeight = 0, FMinWidth = 0;
};
