// TMaskEdit: the masked edit that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/mask/TCustomMaskEdit.h"

class TMaskEdit : public TCustomMaskEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMaskEdit(TComponent* owner = nullptr)
        : TCustomMaskEdit(owner)
    {
    }
};
