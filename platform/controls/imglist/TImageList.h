// TImageList: the image list that form descriptions place. Layer: platform/controls.
#pragma once

#include "platform/controls/imglist/TCustomImageList.h"

class TImageList : public TCustomImageList {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TImageList(TComponent* owner = nullptr)
        : TCustomImageList(owner)
    {
    }
};
