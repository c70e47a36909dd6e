// TCustomControl: a windowed control that paints itself on its canvas (the in-house check box,
// grids, tab sets). Layer: platform/controls.
#pragma once

#include "platform/controls/TWinControl.h"

class TCanvas;

class TCustomControl : public TWinControl {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCustomControl(TComponent* owner = nullptr);
    bool PaintsItself() const override { return true; }
    TCanvas* Canvas() const { return FCanvas; }
    TCanvas* PaintCanvas() const override { return FCanvas; }

private:
    TCanvas* FCanvas;
};
