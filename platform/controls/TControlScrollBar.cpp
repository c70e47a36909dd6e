// TControlScrollBar. Layer: platform/controls.
#include "platform/controls/TControlScrollBar.h"

// Raises negative positions to 0, without limiting to Range, then notifies.
void TControlScrollBar::SetPosition(int v)
{
    FPosition = qMax(0, v);
    Changed();
}
