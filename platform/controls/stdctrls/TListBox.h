// TListBox: the list box that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/stdctrls/TCustomListBox.h"

class TListBox : public TCustomListBox {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TListBox(TComponent* owner = nullptr)
        : TCustomListBox(owner)
    {
    }
};
