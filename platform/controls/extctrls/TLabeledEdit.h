// TLabeledEdit: the labelled edit that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/extctrls/TCustomLabeledEdit.h"

class TLabeledEdit : public TCustomLabeledEdit {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLabeledEdit(TComponent* owner = nullptr)
        : TCustomLabeledEdit(owner)
    {
    }
};
