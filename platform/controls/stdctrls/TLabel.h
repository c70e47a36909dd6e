// TLabel: the label that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomLabel.h"

class TLabel : public TCustomLabel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLabel(TComponent* owner = nullptr)
        : TCustomLabel(owner)
    {
    }
};
