// TBevel: a lowered or raised box, frame or line. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"

// Holds the shape and style that Paint reads to draw the bevel. Both setters store the value and
// ask for a repaint, even when it is unchanged. A new bevel is a lowered box until they are
// called.
class TBevel : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(VclStdCtrls::TBevelShape Shape READ Shape WRITE SetShape)
    Q_PROPERTY(VclStdCtrls::TBevelStyle Style READ Style WRITE SetStyle)
public:
    Q_INVOKABLE explicit TBevel(TComponent* owner = nullptr);
    TBevelShape Shape() const { return FShape; }
    void SetShape(TBevelShape v)
    {
        FShape = v;
        Invalidate();
    }
    TBevelStyle Style() const { return FStyle; }
    void SetStyle(TBevelStyle v)
    {
        FStyle = v;
        Invalidate();
    }
    void Paint(QPainter& painter) override;

private:
    TBevelShape FShape = bsBox;
    TBevelStyle FStyle = bsLowered;
};
