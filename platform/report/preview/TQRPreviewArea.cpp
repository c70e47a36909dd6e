// The preview control. Layer: platform/report.
#include "platform/report/preview/TQRPreviewArea.h"

#include "platform/report/pages/TQRPageRenderer.h"

#include <QPainter>
#include <QScrollBar>

namespace {
// Shows one page of a store as a picture in a scrolling viewport, at a fixed zoom or one fitted to
// the window. Changes of store, page, zoom or size adjust the scroll bars and ask for a repaint;
// painting then renders the page if the kept picture no longer matches. FPage is 1-based, with 0
// for no page, so store access uses FPage - 1. PageRect is the common origin for painting and for
// the fax marks.
constexpr int PageMargin = 10; // grey around the page picture, pixels
constexpr int MinZoom = 1;
constexpr int MaxZoom = 1000;
}

TQRPreviewArea::TQRPreviewArea(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TQRPreviewArea::~TQRPreviewArea() = default;

// Disconnecting first keeps the old store from moving this view, including through the Cleared
// lambda, whose context is this object. The kept picture is dropped because the new store may show
// the same page number at the same zoom.
void TQRPreviewArea::SetPages(TQRPageStore* store)
{
    if (FStore)
        disconnect(FStore, nullptr, this, nullptr);
    FStore = store;
    FImagePage = -1;
    if (store) {
        connect(store, &TQRPageStore::PageAvailable, this, &TQRPreviewArea::StoreChanged);
        connect(store, &TQRPageStore::Cleared, this, [this] { StoreChanged(0); });
    }
    FPage = PageCount() > 0 ? 1 : 0;
    ApplyZoomMode();
    UpdateScrollBars();
    viewport()->update();
    emit PageChanged(FPage);
}

int TQRPreviewArea::PageCount() const { return FStore ? FStore->PageCount() : 0; }

// Keeps the current page where it can: an empty store gives 0, the first page to arrive is shown
// as 1, and page 5 of a store now holding 3 becomes 3. Signals go out last, so listeners read the
// updated state.
void TQRPreviewArea::StoreChanged(int count)
{
    FImagePage = -1;
    const int old = FPage;
    if (count == 0)
        FPage = 0;
    else if (FPage == 0)
        FPage = 1;
    else if (FPage > count)
        FPage = count;
    // The fitted zoom depends on the shown page's size, so pages arriving behind it need no new
    // fit.
    if (old != FPage)
        ApplyZoomMode();
    UpdateScrollBars();
    viewport()->update();
    emit PageAvailable(count);
    if (old != FPage)
        emit PageChanged(FPage);
}

// Out-of-range numbers are clamped: with 5 pages, 9 gives 5 and 0 gives 1. An empty store gives 0.
void TQRPreviewArea::SetPageNumber(int page)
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

void TQRPreviewArea::SetZoom(int percent)
{
    // Set before the early return, so asking for the current percentage still ends the fitting.
    FZoomMode = zmFixed;
    const int z = qBound(MinZoom, percent, MaxZoom);
    if (z == FZoom)
        return;
    FZoom = z;
    UpdateScrollBars();
    viewport()->update();
    emit ZoomChanged(FZoom);
}

// The mode is remembered, so the fit is made again on a resize or a page change until SetZoom is
// called.
void TQRPreviewArea::ZoomToFit()
{
    FZoomMode = zmToPage;
    ApplyZoomMode();
}

void TQRPreviewArea::ZoomToWidth()
{
    FZoomMode = zmToWidth;
    ApplyZoomMode();
}

void TQRPreviewArea::ApplyZoomMode()
{
    if (FZoomMode == zmFixed || FPage == 0)
        return;
    const QSizeF page = FStore->PageSize(FPage - 1);
    const QSizeF at100(
        PageUnits::ToPixels(page.width(), 96), PageUnits::ToPixels(page.height(), 96));
    if (at100.width() <= 0 || at100.height() <= 0)
        return;
    // The area without scroll bars for the whole page; for the width, a vertical bar is likely.
    const QSize area = maximumViewportSize() - QSize(2 * PageMargin, 2 * PageMargin);
    // A page of 2100 by 2970 units is about 794 by 1123 pixels at 100 percent. In an area of 800
    // by 1000 the height decides, 1000 / 1123, and the zoom becomes 89.
    double zoom;
    if (FZoomMode == zmToPage)
        zoom = qMin(area.width() / at100.width(), area.height() / at100.height()) * 100;
    else
        zoom = (area.width() - verticalScrollBar()->sizeHint().width()) / at100.width() * 100;
    // Cutting off the fraction keeps the page from outgrowing the area. A window smaller than the
    // margins gives a negative zoom, which the bounds raise to MinZoom.
    const int z = qBound(MinZoom, int(zoom), MaxZoom);
    if (z != FZoom) {
        FZoom = z;
        UpdateScrollBars();
        viewport()->update();
        emit ZoomChanged(FZoom);
    }
}

QSize TQRPreviewArea::PagePixels() const
{
    if (FPage == 0)
        return QSize();
    // Zoom 100 means 96 dpi, so 150 percent renders at 144 dpi.
    const double dpi = 96.0 * FZoom / 100.0;
    return PagePixelSize(FStore->PageSize(FPage - 1), dpi, dpi);
}

// The range is what does not fit: a page 900 wide plus margins in a view of 600 scrolls from 0 to
// 320. Without a page both ranges are 0.
void TQRPreviewArea::UpdateScrollBars()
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

QRect TQRPreviewArea::PageRect() const
{
    const QSize page = PagePixels();
    if (page.isEmpty())
        return QRect();
    // In a view 600 wide, a page of 400 stands at x 100; a page of 900 scrolled by 50 stands at 10
    // - 50 = -40.
    const QSize view = viewport()->size();
    // Centred while it fits, else from the margin, moved by the scroll bars.
    const int x = page.width() + 2 * PageMargin <= view.width()
        ? (view.width() - page.width()) / 2
        : PageMargin - horizontalScrollBar()->value();
    const int y = page.height() + 2 * PageMargin <= view.height()
        ? (view.height() - page.height()) / 2
        : PageMargin - verticalScrollBar()->value();
    return QRect(QPoint(x, y), page);
}

void TQRPreviewArea::SetFaxView(bool on)
{
    if (on == FFaxView)
        return;
    FFaxView = on;
    // The picture is kept by page and zoom only, so switching the view must invalidate it by hand.
    FImagePage = -1;
    viewport()->update();
}

QImage TQRPreviewArea::FaxImage() const
{
    TQRFaxRenderer renderer;
    const QImage fax = renderer.RenderMono(*FStore, FPage - 1);
    // The fax line is 215 mm wide with the page in its middle: cut the page's own width out.
    const QSizeF page = FStore->PageSize(FPage - 1);
    // The limit keeps a page wider than the fax line from asking for more dots than the line has.
    const int pageDots
        = qMin(fax.width(), RoundHalfEven(PageUnits::ToPixels(page.width(), FaxPage::DpiX)));
    // One-bit pixels could hold neither the greys of smooth scaling nor the red marks, hence the
    // conversion before both.
    const QImage cut = fax.copy((fax.width() - pageDots) / 2, 0, pageDots, fax.height())
                           .convertToFormat(QImage::Format_RGB32);
    QImage shown = cut.scaled(PagePixels(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&shown);
    painter.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2));
    painter.setBrush(QColor(0xff, 0x40, 0x40, 0x50));
    // SmallTextRects gives viewport positions, which include scrolling. Subtracting the page
    // origin makes them relative to the picture, so it stays valid when the view is scrolled.
    const QRect origin = PageRect();
    for (const QRect& r : SmallTextRects())
        painter.drawRect(r.translated(-origin.topLeft()));
    return shown;
}

// Rounds outwards to whole pixels, so edges at 37.8 and 60.2 become 37 and 61 and the item stays
// covered.
QRect TQRPreviewArea::ItemRect(const QRectF& pageRect) const
{
    const double scale = PageUnits::Scale(96.0 * FZoom / 100.0);
    const QRect origin = PageRect();
    return QRectF(pageRect.left() * scale, pageRect.top() * scale, pageRect.width() * scale,
        pageRect.height() * scale)
        .toAlignedRect()
        .translated(origin.topLeft());
}

QList<QRect> TQRPreviewArea::SmallTextRects() const
{
    QList<QRect> out;
    if (!FFaxView || FPage == 0 || !FStore)
        return out;
    // The kind is tested first, because the font and text indices are read only for text items.
    // Blank texts are left out, as they have nothing to mark.
    for (const TPageItem& item : FStore->Page(FPage - 1).Items)
        if (item.Kind == TPageItemKind::Text && FStore->ItemFont(item).Size < SmallFaxTextPoints
            && !FStore->ItemText(item).trimmed().isEmpty())
            out.append(ItemRect(item.Rect));
    return out;
}

const QImage& TQRPreviewArea::PageImage()
{
    // Other changes set FImagePage to -1, which matches no page and so forces a new rendering
    // here.
    if (FImagePage != FPage || FImageZoom != FZoom) {
        FImage = FFaxView ? FaxImage() : RenderPreviewImage(*FStore, FPage - 1, FZoom);
        FImagePage = FPage;
        FImageZoom = FZoom;
    }
    return FImage;
}

void TQRPreviewArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect rect = PageRect();
    if (rect.isEmpty() || !FStore)
        return;
    // The shadow is painted first, three pixels down and right; the page then covers all but its
    // edge.
    painter.fillRect(rect.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.drawImage(rect.topLeft(), PageImage());
}

void TQRPreviewArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    ApplyZoomMode();
    // ApplyZoomMode updates the bars only when the zoom changes, but their ranges depend on the
    // view size too.
    UpdateScrollBars();
}

// The page position is computed from the scroll bars on each paint, so a repaint is all that
// scrolling needs.
void TQRPreviewArea::scrollContentsBy(int, int) { viewport()->update(); }
