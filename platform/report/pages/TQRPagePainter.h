// Paints one page of the page store onto any QPainter: screen, printer, PDF or picture.
// Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QPainter>

class TQRPagePainter {
public:
    // Paints page `index`: a point (x, y) in page units lands on device point
    // origin + (x * scaleX, y * scaleY). Scale for a resolution: PageUnits::Scale(dpi).
    // The painter's state is saved and restored. Nothing is drawn behind the items (callers
    // fill the paper colour themselves when they want one). Texts are painted from the layouts
    // kept in `layouts`, or in the store when it is null (see TQRPageStore::Layout).
    static void Paint(QPainter& painter, const TQRPageStore& store, int index, double scaleX,
        double scaleY, const QPointF& origin = QPointF(), TQRPageTextCache* layouts = nullptr);
    // Paints only the items `items` of page `index` (indices into its items, in painting
    // order), placed as Paint places them.
    static void PaintItems(QPainter& painter, const TQRPageStore& store, int index,
        const QList<int>& items, double scaleX, double scaleY, const QPointF& origin,
        TQRPageTextCache* layouts = nullptr);
    // Paints page `index` stretched over the target rectangle (device coordinates).
    static void PaintInto(
        QPainter& painter, const TQRPageStore& store, int index, const QRectF& target);

    // The part of the page an item may paint on, in page units: its rectangle, the lines of its
    // text and its pen's width, with room for glyphs that reach beyond their line. Nothing the
    // item paints at any scale falls outside it by more than a device pixel.
    static QRectF ItemBounds(
        const TQRPageStore& store, const TPageItem& item, TQRPageTextCache* layouts = nullptr);
    // Whether the item paints the same pixels, only moved, when the device origin moves by
    // whole pixels: false for shapes and fills with a patterned brush, whose pattern keeps to
    // the device's pixels.
    static bool PaintsAlikeWhenMoved(const TQRPageStore& store, const TPageItem& item);
    // Whether that also holds where the device's top or bottom edge cuts through the item (for
    // texts: as long as a line whose baseline is above the edge reaches less than an em below
    // it): true for texts, fills, level and upright solid lines, and rectangles and frames with
    // a solid pen wider than a device pixel. Ellipses, rounded rectangles, pictures, slanted or
    // dashed lines and outlines of one pixel are stepped or resampled from where the edge cuts
    // them. `scale` is the larger of the device's scales (device pixels per page unit).
    static bool PaintsAlikeWhenCut(const TQRPageStore& store, const TPageItem& item, double scale);
};
