// TQRShape: a rectangle, circle, rounded rectangle or lines, drawn with its Pen and filled with its
// Brush. Layer: platform/report.
#pragma once

#include "platform/controls/graphics/TFont.h"
#include "platform/report/printables/TQRPrintable.h"

class TQRShape : public TQRPrintable {
    Q_OBJECT
    Q_PROPERTY(QuickRpt::TQRShapeType Shape READ Shape WRITE SetShape)
    Q_PROPERTY(TPen* Pen READ Pen WRITE SetPen)
    Q_PROPERTY(TBrush* Brush READ Brush WRITE SetBrush)
    Q_PROPERTY(int VertAdjust MEMBER FVertAdjust)
public:
    Q_INVOKABLE explicit TQRShape(TComponent* owner = nullptr);

    QuickRpt::TQRShapeType Shape() const { return FShape; }
    void SetShape(QuickRpt::TQRShapeType v);
    TPen* Pen() const { return FPen; }
    void SetPen(TPen* pen) { FPen->Assign(pen); }
    TBrush* Brush() const { return FBrush; }
    void SetBrush(TBrush* brush) { FBrush->Assign(brush); }

    void Print(TQRPrintContext& context) override;

    // The page store's pen and brush for the class library's ones.
    static TPagePen PagePen(const TPen* pen);
    static TPageBrush PageBrush(const TBrush* brush);

protected:
    void PaintContent(QPainter& painter, const QRect& rect) override;

private:
    Q_INVOKABLE void StyleChanged(TObject* sender);
    QuickRpt::TQRShapeType FShape = QuickRpt::qrsRectangle;
    TPen* FPen;
    TBrush* FBrush;
    int FVertAdjust = 0;
};
