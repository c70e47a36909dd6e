// The preview control. Layer: platform/report.
#include "platform/report/preview/TQRPreview.h"

#include "platform/report/pages/TQRPageRenderer.h"

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int PageMargin = 10;  // grey around the page picture, pixels
constexpr int MinZoom = 1;
constexpr int MaxZoom = 1000;
}

TQRPreview::TQRPreview(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TQRPreview::~TQRPreview() = default;

void TQRPreview::SetPages(TQRPageStore* store)
{
    if (FStore)
        disconnect(FStore, nullptr, this, nullptr);
    FStore = store;
    FImagePage = -1;
    if (store) {
        connect(store, &TQRPageStore::PageAvailable, this, &TQRPreview::StoreChanged);
        connect(store, &TQRPageStore::Cleared, this, [this] { StoreChanged(0); });
    }
    FPage = PageCount() > 0 ? 1 : 0;
    ApplyZoomMode();
    UpdateScrollBars();
    viewport()->update();
    emit PageChanged(FPage);
}

int TQRPreview::PageCount() const { return FStore ? FStore->PageCount() : 0; }

void TQRPreview::StoreChanged(int count)
{
    FImagePage = -1;
    const int old = FPage;
    if (count == 0)
        FPage = 0;
    else if (FPage == 0)
        FPage = 1;
    else if (FPage > count)
        FPage = count;
    if (old != FPage)
        ApplyZoomMode();
    UpdateScrollBars();
    viewport()->update();
    emit PageAvailable(count);
    if (old != FPage)
        emit PageChanged(FPage);
}

void TQRPreview::SetPageNumber(int page)
{
    const int count = PageCount();
    const int n = count == 0 ? 0 : qBound(1, page, count);
    if (n == FPage)
        return;
    FPage = n;
    ApplyZoomMode();
    UpdateScrollBars();
    viewport()->update();
    emit PageChanged(FPage);
}

void TQRPreview::SetZoom(int percent)
{
    FZoomMode = zmFixed;
    const int z = qBound(MinZoom, percent, MaxZoom);
    if (z == FZoom)
        return;
    FZoom = z;
    UpdateScrollBars();
    viewport()->update();
    emit ZoomChanged(FZoom);
}

void TQRPreview::ZoomToFit()
{
    FZoomMode = zmToPage;
    ApplyZoomMode();
}

void TQRPreview::ZoomToWidth()
{
    FZoomMode = zmToWidth;
    ApplyZoomMode();
}

void TQRPreview::ApplyZoomMode()
{
    if (FZoomMode == zmFixed || FPage == 0)
        return;
    const QSizeF page = FStore->PageSize(FPage - 1);
    const QSizeF at100(PageUnits::ToPixels(page.width(), 96), PageUnits::ToPixels(page.height(), 96));
    if (at100.width() <= 0 || at100.height() <= 0)
        return;
    // The area without scroll bars for the whole page; for the width, a vertical bar is likely.
    const QSize area = maximumViewportSize() - QSize(2 * PageMargin, 2 * PageMargin);
    double zoom;
    if (FZoomMode == zmToPage)
        zoom = qMin(area.width() / at100.width(), area.height() / at100.height()) * 100;
    else
        zoom = (area.width() - verticalScrollBar()->sizeHint().width()) / at100.width() * 100;
    const int z = qBound(MinZoom, int(zoom), MaxZoom);
    if (z != FZoom) {
        FZoom = z;
        UpdateScrollBars();
        viewport()->update();
        emit ZoomChanged(FZoom);
    }
}

QSize TQRPreview::PagePixels() const
{
    if (FPage == 0)
        return QSize();
    const double dpi = 96.0 * FZoom / 100.0;
    return PagePixelSize(FStore->PageSize(FPage - 1), dpi, dpi);
}

void TQRPreview::UpdateScrollBars()
{
    const QSize page = PagePixels();
    const QSize total = page.isEmpty() ? QSize() : page + QSize(2 * PageMargin, 2 * PageMargin);
    const QSize view = viewport()->size();
    horizontalScrollBar()->setRange(0, qMax(0, total.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setRange(0, qMax(0, total.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(20);
}

QRect TQRPreview::PageRect() const
{
    const QSize page = PagePixels();
    if (page.isEmpty())
        return QRect();
    const QSize view = viewport()->size();
    // Centred while it fits, else from the margin, moved by the scroll bars.
    const int x = page.width() + 2 * PageMargin <= view.width() ? (view.width() - page.width()) / 2
                                                                 : PageMargin - horizontalScrollBar()->value();
    const int y = page.height() + 2 * PageMargin <= view.height() ? (view.height() - page.height()) / 2
                                                                   : PageMargin - verticalScrollBar()->value();
    return QRect(QPoint(x, y), page);
}

const QImage& TQRPreview::PageImage()
{
    if (FImagePage != FPage || FImageZoom != FZoom) {
        FImage = RenderPreviewImage(*FStore, FPage - 1, FZoom);
        FImagePage = FPage;
        FImageZoom = FZoom;
    }
    return FImage;
}

void TQRPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect rect = PageRect();
    if (rect.isEmpty() || !FStore)
        return;
    painter.fillRect(rect.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.drawImage(rect.topLeft(), PageImage());
}

void TQRPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ApplyZoomMode();
    UpdateScrollBars();
}

void TQRPreview::scrollContentsBy(int, int) { viewport()->update(); }
