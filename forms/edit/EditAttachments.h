// The caption label and the lookup button that the labelled edits carry beside themselves: where
// they stand and how they follow the edit. Layer: forms.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"

#include <QPointer>

class TurSpeedButton;
class TWinControl;

namespace EditAttachments {

// The label's place for the edit's bounds, the label's size, its position and the spacing:
// above (L, T - h - s), below (L, T + H + s), left (L - w - s, T + (H - h) div 2),
// right (L + W + s, T + (H - h) div 2).
QPoint LabelPlace(const QRect& edit, const QSize& label, TLabelPosition position, int spacing);
// The button's bounds: left L + W + spacing, top T, its own width, the edit's height.
QRect ButtonBounds(const QRect& edit, int buttonWidth, int spacing);

// Makes the edit's button: "SubButton", flat, arrow cursor, 23 wide, owned by the edit.
TurSpeedButton* CreateSubButton(TComponent* edit);

// Puts a part (label or button) on the edit's parent and gives it the edit's state.
void FollowParent(TControl* part, TWinControl* parent);

}
