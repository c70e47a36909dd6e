// TSplitter: a bar between aligned controls; dragging it resizes the control on its side
// (never below MinSize, leaving MinSize for the rest). Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"

class TSplitter : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSnap MEMBER FAutoSnap)
    Q_PROPERTY(bool Beveled MEMBER FBeveled)
    Q_PROPERTY(int MinSize READ MinSize WRITE SetMinSize)
    Q_PROPERTY(VclStdCtrls::TResizeStyle ResizeStyle MEMBER FResizeStyle)
    Q_PROPERTY(TMethod OnCanResize MEMBER FOnCanResize)
    Q_PROPERTY(TMethod OnMoved MEMBER FOnMoved)
public:
    Q_INVOKABLE explicit TSplitter(TComponent* owner = nullptr);

    int MinSize() const { return FMinSize; }
    void SetMinSize(int v) { FMinSize = qMax(1, v); }
    // The control the splitter resizes: the one aligned on the same side, next to it.
    TControl* ResizeControl() const;
    // Moves the splitter by delta pixels as a drag does; answers the control's new size.
    int MoveBy(int delta);

    void Paint(QPainter& painter) override;

    TMethod FOnCanResize, FOnMoved;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    bool Horizontal() const { return Align() == alTop || Align() == alBottom; }
    bool FAutoSnap = true, FBeveled = false;
    int FMinSize = 30;
    TResizeStyle FResizeStyle = rsPattern;
    bool FDragging = false;
    QPoint FDownPos;
};
