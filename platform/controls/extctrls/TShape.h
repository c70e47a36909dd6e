// TShape: a rectangle, square, rounded rectangle or square, ellipse or circle drawn with its pen
// and brush. Layer: platform/controls.
#pragma once

#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControl.h"

class TShape : public TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(VclStdCtrls::TShapeType Shape READ Shape WRITE SetShape)
public:
    Q_INVOKABLE explicit TShape(TComponent* owner = nullptr);

    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* b) { FBrush->Assign(b); }
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* p) { FPen->Assign(p); }
    TShapeType Shape() const { return FShape; }
    void SetShape(TShapeType v)
    {
        FShape = v;
        Invalidate();
    }
    void Paint(QPainter& painter) override;

private:
    Q_INVOKABLE void StyleChanged(TObject* sender);
    TBrush* FBrush;
    TPen* FPen;
    TShapeType FShape = stRectangle;
};
