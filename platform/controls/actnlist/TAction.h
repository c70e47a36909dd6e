// TAction: the action that form descriptions place in action lists. Layer: platform/controls.
#pragma once

#include "platform/controls/actnlist/TCustomAction.h"

class TAction : public TCustomAction {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAction(TComponent* owner = nullptr)
        : TCustomAction(owner)
    {
    }
};
