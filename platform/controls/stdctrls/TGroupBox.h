// TGroupBox: the group box that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomGroupBox.h"

class TGroupBox : public TCustomGroupBox {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TGroupBox(TComponent* owner = nullptr)
        : TCustomGroupBox(owner)
    {
    }
};
