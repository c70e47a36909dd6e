// TCheckBox: the check box that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomCheckBox.h"

class TCheckBox : public TCustomCheckBox {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCheckBox(TComponent* owner = nullptr)
        : TCustomCheckBox(owner)
    {
    }
};
