// TMemo: the memo that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomMemo.h"

class TMemo : public TCustomMemo {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMemo(TComponent* owner = nullptr)
        : TCustomMemo(owner)
    {
    }
};
