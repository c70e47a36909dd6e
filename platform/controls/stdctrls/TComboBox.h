// TComboBox: the combo box that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomComboBox.h"

class TComboBox : public TCustomComboBox {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TComboBox(TComponent* owner = nullptr)
        : TCustomComboBox(owner)
    {
    }
};
