// TurBoundLabel: the caption label of the masked and data-aware edits; after every automatic
// resize it has its edit place it again. Layer: forms.
#pragma once

#include "platform/controls/extctrls/TBoundLabel.h"

class TurBoundLabel : public TBoundLabel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TurBoundLabel(TComponent* owner = nullptr);

protected:
    void AdjustBounds() override;
};
