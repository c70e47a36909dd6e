// TRadioGroup: the radio group that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/extctrls/TCustomRadioGroup.h"

class TRadioGroup : public TCustomRadioGroup {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRadioGroup(TComponent* owner = nullptr)
        : TCustomRadioGroup(owner)
    {
    }
};
