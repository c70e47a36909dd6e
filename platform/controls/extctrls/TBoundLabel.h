// TBoundLabel: the caption label a labelled edit carries; it belongs to the edit (unnamed),
// hands the focus to it, and is placed beside it again whenever it sizes itself.
// Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomLabel.h"

class TBoundLabel : public TCustomLabel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBoundLabel(TComponent* owner = nullptr);

protected:
    void AdjustBounds() override;
};
