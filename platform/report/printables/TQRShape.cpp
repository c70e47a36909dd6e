// Shape controls. Layer: platform/report.
#include "platform/report/printables/TQRShape.h"

#include <QPainter>

using namespace QuickRpt;

// Draws one of seven simple figures in two places: Print adds it to the page store in page units,
// and PaintContent paints it on the widget at design time. Both switch on FShape and work from the
// same FPen and FBrush. Print first turns these into the store's own values through PagePen and
// PageBrush, while PaintContent uses them as Qt pen and brush. A new shape, or a change inside the
// pen or brush, ends in Changed, which invalidates the control.
TQRShape::TQRShape(TComponent* owner)
    : TQRPrintable(owner)
    , FPen(new TPen(this))
    , FBrush(new TBrush(this))
{
    // The handler is given as a string, so renaming StyleChanged means changing the name here too;
    // the compiler does not notice a mismatch.
    FPen->FOnChange = TMethod(this, "StyleChanged");
    FBrush->FOnChange = TMethod(this, "StyleChanged");
    // The base starts with FTransparent false; a shape gets its fill from its brush instead.
    SetTransparent(true);
}

void TQRShape::StyleChanged(TObject*) { Changed(); }

void TQRShape::SetShape(TQRShapeType v)
{
    FShape = v;
    Changed();
}

TPagePen TQRShape::PagePen(const TPen* pen)
{
    TPagePen p;
    p.Color = ToQColor(pen->Color()).rgba();
    // Pens of width 0 or 1 become 0.0. Wider ones count in 1/600 inch: width 6 gives 6 * PerInch /
    // 600, a hundredth of an inch in page units.
    p.Width = pen->Width() <= 1 ? 0.0 : pen->Width() * PageUnits::PerInch / 600.0;
    p.Style = QtPenStyle(pen->Style());
    return p;
}

TPageBrush TQRShape::PageBrush(const TBrush* brush)
{
    TPageBrush b;
    b.Color = ToQColor(brush->Color()).rgba();
    switch (brush->Style()) {
    case bsSolid:
        b.Style = Qt::SolidPattern;
        break;
    case bsClear:
        b.Style = Qt::NoBrush;
        break;
    case bsHorizontal:
        b.Style = Qt::HorPattern;
        break;
    case bsVertical:
        b.Style = Qt::VerPattern;
        break;
    case bsFDiagonal:
        b.Style = Qt::FDiagPattern;
        break;
    case bsBDiagonal:
        b.Style = Qt::BDiagPattern;
        break;
    case bsCross:
        b.Style = Qt::CrossPattern;
        break;
    case bsDiagCross:
        b.Style = Qt::DiagCrossPattern;
        break;
    }
    return b;
}

void TQRShape::Print(TQRPrintContext& context)
{
    // A shape prints at its own height from Size and does not stretch with the band; PageRect
    // applies AlignToBand.
    const QRectF r = PageRect(context, Size()->HeightValue());
    const TPagePen pen = PagePen(FPen);
    TQRPageStore& store = *context.Store;
    const int page = context.Page;
    switch (FShape) {
    case qrsRectangle:
        store.AddShape(page, TPageItemKind::Rectangle, r, pen, PageBrush(FBrush));
        break;
    case qrsCircle:
        store.AddShape(page, TPageItemKind::Ellipse, r, pen, PageBrush(FBrush));
        break;
    case qrsRoundRect:
        // The corner radius is a quarter of the shorter side, so a 400 by 200 rectangle gets 50.
        store.AddShape(page, TPageItemKind::RoundRect, r, pen, PageBrush(FBrush),
            qMin(r.width(), r.height()) / 4);
        break;
    // The line runs the full height through the middle of the rectangle. The rectangle's width
    // only decides where the middle is; the thickness is the pen's.
    case qrsVertLine: {
        const double x = r.center().x();
        store.AddLine(page, QPointF(x, r.top()), QPointF(x, r.bottom()), pen);
        break;
    }
    case qrsHorLine: {
        const double y = r.center().y();
        store.AddLine(page, QPointF(r.left(), y), QPointF(r.right(), y), pen);
        break;
    }
    case qrsTopAndBottom:
        store.AddLine(page, r.topLeft(), r.topRight(), pen);
        store.AddLine(page, r.bottomLeft(), r.bottomRight(), pen);
        break;
    case qrsRightAndLeft:
        store.AddLine(page, r.topLeft(), r.bottomLeft(), pen);
        store.AddLine(page, r.topRight(), r.bottomRight(), pen);
        break;
    }
    // This override replaces the base's Print, so the frame has to be requested here or its lines
    // would not print.
    PrintFrame(context, r);
}

void TQRShape::PaintContent(QPainter& painter, const QRect& rect)
{
    painter.setPen(FPen->ToQPen());
    painter.setBrush(FBrush->ToQBrush());
    // QPainter draws a rectangle's right and bottom outline one pixel beyond its size. A 50 pixel
    // wide control has columns 0 to 49, so the width is cut to 49 to keep the outline inside.
    const QRect r = rect.adjusted(0, 0, -1, -1);
    switch (FShape) {
    case qrsRectangle:
        painter.drawRect(r);
        break;
    case qrsCircle:
        painter.drawEllipse(r);
        break;
    case qrsRoundRect:
        painter.drawRoundedRect(r, r.width() / 4.0, r.height() / 4.0);
        break;
    case qrsVertLine:
        painter.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
        break;
    case qrsHorLine:
        painter.drawLine(r.left(), r.center().y(), r.right(), r.center().y());
        break;
    case qrsTopAndBottom:
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    case qrsRightAndLeft:
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.drawLine(r.topRight(), r.bottomRight());
        break;
    }
}
