// TCustomControl. Layer: platform/controls.
#include "platform/controls/TCustomControl.h"

#include "platform/controls/graphics/TCanvas.h"

// Creates the one canvas that both Canvas and PaintCanvas hand out.
TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner)
    , FCanvas(new TCanvas(this))
{
}
