// TStaticText: the static text that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomStaticText.h"

class TStaticText : public TCustomStaticText {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TStaticText(TComponent* owner = nullptr)
        : TCustomStaticText(owner)
    {
    }
};
