// TEdit: the one-line edit that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomEdit.h"

class TEdit : public TCustomEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TEdit(TComponent* owner = nullptr)
        : TCustomEdit(owner)
    {
    }
};
