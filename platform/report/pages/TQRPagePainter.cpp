// Paints one page of the page store onto any QPainter. Layer: platform/report.
#include "platform/report/pages/TQRPagePainter.h"

#include "platform/report/pages/TQRTextLayout.h"

namespace {
// Widths stay in page units because the painter is already scaled when the pen is used, so a pen
// of 4 units draws 0.4 mm at any resolution.
QPen MakePen(const TPagePen& p)
{
    if (p.Style == Qt::NoPen)
        return QPen(Qt::NoPen);
    QPen pen(QColor::fromRgba(p.Color));
    pen.setStyle(p.Style);
    // A cosmetic pen ignores the painter's scaling. Without it, width 1 would mean a tenth of a
    // millimetre on the page instead of one device pixel.
    if (p.Width <= 0) {
        pen.setWidthF(1.0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(p.Width);
    }
    // Square caps run half the width past each end, so frame sides drawn as separate lines still
    // fill the corner where they meet.
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QBrush MakeBrush(const TPageBrush& b)
{
    if (b.Style == Qt::NoBrush)
        return QBrush(Qt::NoBrush);
    return QBrush(QColor::fromRgba(b.Color), b.Style);
}

// The rectangle a picture takes inside its item's rectangle.
QRectF ImageTarget(const TPageItem& item, const QImage& image)
{
    const QRectF box = item.Rect;
    QSizeF size;
    if (item.Has(PageItemFlag::Stretch)) {
        size = box.size();
        // The size check keeps an empty picture away from the proportional fit. A 200 x 100
        // picture in a 500 x 500 box becomes 500 x 250.
        if (item.Has(PageItemFlag::KeepAspect) && image.width() > 0 && image.height() > 0)
            size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
    } else {
        // A metre is 10000 page units, and a picture without a resolution counts as 96 dpi: 96
        // pixels then take 96 * 10000 / 3779.5 = 254 units, one inch.
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 96.0 / 0.0254;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 96.0 / 0.0254;
        size = QSizeF(image.width() * 10000.0 / dpmX, image.height() * 10000.0 / dpmY);
    }
    QPointF at = box.topLeft();
    // For a picture larger than its box the offset is negative, so it hangs over equally on both
    // sides and PaintPageItems clips the overhang.
    if (item.Has(PageItemFlag::Center))
        at += QPointF((box.width() - size.width()) / 2, (box.height() - size.height()) / 2);
    return QRectF(at, size);
}

// A null `layouts` selects the layouts kept in the store. TQRFaxRenderer passes its own cache when
// it runs on another thread than the store's.
const TQRTextLayout& LayoutOf(
    const TQRPageStore& store, const TPageItem& item, TQRPageTextCache* layouts)
{
    return layouts ? store.Layout(item, *layouts) : store.Layout(item);
}

// Without the Clip flag the painter is left with this text's pen, so the caller must forget which
// pen it had set.
void PaintText(
    QPainter& painter, const TQRPageStore& store, const TPageItem& item, TQRPageTextCache* layouts)
{
    const TQRTextLayout& layout = LayoutOf(store, item, layouts);
    if (layout.Glyphs.isEmpty() && layout.Decorations.isEmpty())
        return;
    const bool clip = item.Has(PageItemFlag::Clip);
    if (clip) {
        painter.save();
        // Intersecting keeps a clip the caller has already set, such as the band clip of
        // TQRFaxRenderer; replacing it would let text paint outside the band.
        painter.setClipRect(item.Rect, Qt::IntersectClip);
    }
    painter.setPen(QColor::fromRgba(item.Color));
    // Glyph runs and decoration lines are positioned relative to the item's top left corner, so
    // both are moved by the same point.
    const QPointF at = item.Rect.topLeft();
    for (const QGlyphRun& run : layout.Glyphs)
        painter.drawGlyphRun(at, run);
    if (!layout.Decorations.isEmpty()) {
        QPen pen(QColor::fromRgba(item.Color));
        pen.setWidthF(layout.DecorationWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        for (const QLineF& line : layout.Decorations)
            painter.drawLine(line.translated(at));
    }
    if (clip)
        painter.restore();
}
}

namespace {
// Paints the page's items that `each` hands out, in that order.
template <class EachItem>
void PaintPageItems(QPainter& painter, const TQRPageStore& store, int index, double scaleX,
    double scaleY, const QPointF& origin, TQRPageTextCache* layouts, EachItem each)
{
    painter.save();
    // The origin is in device units, so it is applied before the scale. With origin 10 and scale
    // 2, x = 254 lands on 10 + 508 = 518; in the other order the origin would be scaled too.
    painter.translate(origin);
    painter.scale(scaleX, scaleY);
    // The last pen and brush set are remembered by index, so runs of items sharing a style set it
    // once. UINT32_MAX stands for "unknown" and forces the next use to set it. Code that changes
    // the painter's pen or brush directly must reset the matching variable.
    quint32 pen = UINT32_MAX;
    quint32 brush = UINT32_MAX;
    const auto usePen = [&](quint32 p) {
        if (p != pen) {
            painter.setPen(MakePen(store.Pen(p)));
            pen = p;
        }
    };
    const auto useBrush = [&](quint32 b) {
        if (b != brush) {
            painter.setBrush(MakeBrush(store.Brush(b)));
            brush = b;
        }
    };
    each(store.Page(index), [&](const TPageItem& item) {
        switch (item.Kind) {
        case TPageItemKind::Text:
            PaintText(painter, store, item, layouts);
            pen = UINT32_MAX;
            break;
        case TPageItemKind::Line:
            usePen(item.Pen);
            painter.drawLine(item.Rect.topLeft(), item.Rect.bottomRight());
            break;
        case TPageItemKind::Frame: {
            usePen(item.Pen);
            const QRectF r = item.Rect;
            // A closed frame is drawn as one rectangle, which joins its corners. drawRect would
            // also fill with the current brush, so the brush is switched off first and its
            // remembered index dropped.
            if ((item.Flags & PageItemFlag::FrameAll) == PageItemFlag::FrameAll) {
                painter.setBrush(Qt::NoBrush);
                brush = UINT32_MAX;
                painter.drawRect(r);
                break;
            }
            if (item.Has(PageItemFlag::FrameLeft))
                painter.drawLine(r.topLeft(), r.bottomLeft());
            if (item.Has(PageItemFlag::FrameTop))
                painter.drawLine(r.topLeft(), r.topRight());
            if (item.Has(PageItemFlag::FrameRight))
                painter.drawLine(r.topRight(), r.bottomRight());
            if (item.Has(PageItemFlag::FrameBottom))
                painter.drawLine(r.bottomLeft(), r.bottomRight());
            break;
        }
        case TPageItemKind::Rectangle:
            usePen(item.Pen);
            useBrush(item.Brush);
            painter.drawRect(item.Rect);
            break;
        case TPageItemKind::Ellipse:
            usePen(item.Pen);
            useBrush(item.Brush);
            painter.drawEllipse(item.Rect);
            break;
        case TPageItemKind::RoundRect:
            usePen(item.Pen);
            useBrush(item.Brush);
            painter.drawRoundedRect(item.Rect, item.Radius, item.Radius);
            break;
        case TPageItemKind::Fill:
            // fillRect takes the brush as an argument and leaves the painter's own pen and brush
            // alone, so the remembered indices stay valid.
            painter.fillRect(item.Rect, MakeBrush(store.Brush(item.Brush)));
            break;
        case TPageItemKind::Image: {
            const QImage& image = store.Image(item.Data);
            // Only a picture fitted with its proportions kept is sure to stay inside the
            // rectangle. One in its natural size may be larger and has to be cut.
            const bool clip
                = !item.Has(PageItemFlag::Stretch) || !item.Has(PageItemFlag::KeepAspect);
            // Confines the clip and the smoothing hint to this picture; the pen and brush come
            // back unchanged as well.
            painter.save();
            if (clip)
                painter.setClipRect(item.Rect, Qt::IntersectClip);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawImage(ImageTarget(item, image), image);
            painter.restore();
            break;
        }
        }
    });
    painter.restore();
}
}

void TQRPagePainter::Paint(QPainter& painter, const TQRPageStore& store, int index, double scaleX,
    double scaleY, const QPointF& origin, TQRPageTextCache* layouts)
{
    PaintPageItems(painter, store, index, scaleX, scaleY, origin, layouts,
        [](const TQRPage& page, auto paint) {
            for (const TPageItem& item : page.Items)
                paint(item);
        });
}

void TQRPagePainter::PaintItems(QPainter& painter, const TQRPageStore& store, int index,
    const QList<int>& items, double scaleX, double scaleY, const QPointF& origin,
    TQRPageTextCache* layouts)
{
    PaintPageItems(painter, store, index, scaleX, scaleY, origin, layouts,
        [&](const TQRPage& page, auto paint) {
            // The indices must be valid for this page's items; they are not checked here. Their
            // order decides what covers what.
            for (int i : items)
                paint(page.Items.at(i));
        });
}

// TQRFaxRenderer::PaintBands uses these bounds to choose the items of each band, so bounds that
// are too small would leave part of an item unpainted, while larger ones only cost time.
QRectF TQRPagePainter::ItemBounds(
    const TQRPageStore& store, const TPageItem& item, TQRPageTextCache* layouts)
{
    switch (item.Kind) {
    case TPageItemKind::Text: {
        const TQRTextLayout& layout = LayoutOf(store, item, layouts);
        QRectF lines;
        for (const TQRTextLine& line : layout.Lines)
            lines |= line.Rect;
        // Glyphs may reach beyond their line box (accents, swashes, slanted faces): a whole
        // em of room on every side.
        const double em = PageUnits::FromPoints(
            store.ItemFont(item).Size > 0 ? store.ItemFont(item).Size : 10.0);
        // Line rectangles are relative to the item, hence the move. A 10-point font adds 10 * 254
        // / 72 = 35.3 units on each side; a text without lines still gets that margin around its
        // top left corner.
        QRectF bounds = lines.translated(item.Rect.topLeft()).adjusted(-em, -em, em, em);
        if (item.Has(PageItemFlag::Clip))
            bounds &= item.Rect;
        return bounds;
    }
    case TPageItemKind::Line:
    case TPageItemKind::Frame:
    case TPageItemKind::Rectangle:
    case TPageItemKind::Ellipse:
    case TPageItemKind::RoundRect: {
        // An outline reaches half the pen's width outwards, and a square cap or mitred right angle
        // stays within the full width. A level line from x = 100 to x = 20 with a pen of 4 gives
        // 16 to 104, after normalising the reversed rectangle.
        const double w = qMax(store.Pen(item.Pen).Width, 0.0);
        return item.Rect.normalized().adjusted(-w, -w, w, w);
    }
    case TPageItemKind::Fill:
        return item.Rect.normalized();
    case TPageItemKind::Image:
        // The picture's natural size may exceed the rectangle. The clip is not taken into account,
        // so the result can be larger than what is painted.
        return item.Rect.normalized() | ImageTarget(item, store.Image(item.Data));
    }
    return item.Rect.normalized();
}

bool TQRPagePainter::PaintsAlikeWhenMoved(const TQRPageStore& store, const TPageItem& item)
{
    switch (item.Kind) {
    case TPageItemKind::Fill:
    case TPageItemKind::Rectangle:
    case TPageItemKind::Ellipse:
    case TPageItemKind::RoundRect: {
        // Only kinds painted with a brush are looked up; a frame never uses one, even when closed.
        const Qt::BrushStyle style = store.Brush(item.Brush).Style;
        return style == Qt::SolidPattern || style == Qt::NoBrush;
    }
    default:
        return true;
    }
}

bool TQRPagePainter::PaintsAlikeWhenCut(
    const TQRPageStore& store, const TPageItem& item, double scale)
{
    const auto solid = [&] { return store.Pen(item.Pen).Style == Qt::SolidLine; };
    // Pens up to a device pixel wide are drawn pixel by pixel along the outline, which starts
    // over where the device's edge cuts it; wider ones are filled as shapes.
    const auto wide = [&] {
        const TPagePen& pen = store.Pen(item.Pen);
        // Without a pen there is no outline to step along, so it counts as wide. At 204 dpi the
        // scale is about 0.803: a width of 1.9 gives 1.53 and passes, 1.8 gives 1.45 and does not.
        return pen.Style == Qt::NoPen || pen.Width * scale > 1.5;
    };
    switch (item.Kind) {
    case TPageItemKind::Text:
    case TPageItemKind::Fill:
        return true;
    case TPageItemKind::Line:
        // The comparison is exact, so a line even slightly off level or upright counts as slanted.
        return solid()
            && (item.Rect.left() == item.Rect.right() || item.Rect.top() == item.Rect.bottom());
    case TPageItemKind::Frame:
        // Sides of a frame that is not closed are drawn as lines of their own.
        return solid()
            && ((item.Flags & PageItemFlag::FrameAll) != PageItemFlag::FrameAll || wide());
    case TPageItemKind::Rectangle:
        // The brush is not examined here; PaintBands asks PaintsAlikeWhenMoved first and gives up
        // banding for patterned brushes.
        return (solid() || store.Pen(item.Pen).Style == Qt::NoPen) && wide();
    case TPageItemKind::Ellipse:
    case TPageItemKind::RoundRect:
    case TPageItemKind::Image:
        return false;
    }
    return false;
}

void TQRPagePainter::PaintInto(
    QPainter& painter, const TQRPageStore& store, int index, const QRectF& target)
{
    const QSizeF size = store.PageSize(index);
    // An empty page would otherwise lead to a division by zero in the scales below.
    if (size.width() <= 0 || size.height() <= 0)
        return;
    // Each axis gets its own scale, so the target's proportions win over the page's: 2100 x 2970
    // units into 210 x 594 pixels scales by 0.1 and 0.2.
    Paint(painter, store, index, target.width() / size.width(), target.height() / size.height(),
        target.topLeft());
}
