// TPaintBox: a surface whose OnPaint draws on its canvas. Layer: platform/controls.
#pragma once

#include "platform/controls/TControl.h"

class TPaintBox : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TMethod OnPaint MEMBER FOnPaint)
public:
    Q_INVOKABLE explicit TPaintBox(TComponent* owner = nullptr)
        : TGraphicControl(owner)
    {
        SetBounds(0, 0, 105, 105);
    }
    void Paint(QPainter& painter) override
    {
        Q_UNUSED(painter);
        FOnPaint(static_cast<TObject*>(this));
    }
    TMethod FOnPaint;
};
