// TControlScrollBar: a scrolling control's horizontal or vertical scroll bar as component texts
// keep it (HorzScrollBar.Position, VertScrollBar.Range). Layer: platform/controls.
#pragma once

#include "platform/classes/TPersistent.h"

#include <functional>

class TControlScrollBar : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int ButtonSize MEMBER FButtonSize)
    Q_PROPERTY(int Increment MEMBER FIncrement)
    Q_PROPERTY(int Margin MEMBER FMargin)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Range READ Range WRITE SetRange)
    Q_PROPERTY(bool Smooth MEMBER FSmooth)
    Q_PROPERTY(int Size MEMBER FSize)
    Q_PROPERTY(bool Tracking MEMBER FTracking)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
public:
    explicit TControlScrollBar(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    int Position() const { return FPosition; }
    void SetPosition(int v);
    int Range() const { return FRange; }
    void SetRange(int v)
    {
        FRange = qMax(0, v);
        Changed();
    }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v)
    {
        FVisible = v;
        Changed();
    }
    // The owner's reaction to a change (scrolls its view).
    std::function<void()> OnChanged;
    // Set by the owner when the user scrolled, without calling back.
    void UpdatePosition(int v) { FPosition = v; }

private:
    void Changed()
    {
        if (OnChanged)
            OnChanged();
    }
    int FButtonSize = 0, FIncrement = 8, FMargin = 0, FPosition = 0, FRange = 0, FSize = 0;
    bool FSmooth = false, FTracking = false, FVisible = true;
};
