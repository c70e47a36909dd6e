// TPanel: the panel that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/extctrls/TCustomPanel.h"

class TPanel : public TCustomPanel {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPanel(TComponent* owner = nullptr)
        : TCustomPanel(owner)
    {
    }
};
