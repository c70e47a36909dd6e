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
    // fill the paper colour themselves when they want one).
    static void Paint(QPainter& painter, const TQRPageStore& store, int index, double scaleX,
        double scaleY, const QPointF& origin = QPointF());
    // Paints page `index` stretched over the target rectangle (device coordinates).
    static void PaintInto(
        QPainter& painter, const TQRPageStore& store, int index, const QRectF& target);
};
