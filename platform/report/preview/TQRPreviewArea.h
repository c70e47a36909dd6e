// The preview control's window: one page of a page store at a zoom, with scroll bars, zoom to the
// whole page or to the page width, the page shown updated as pages arrive, and the fax view.
// TQRPreview (the control) makes it as its widget. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/report/pages/TQRPageStore.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class TQRPreviewArea : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum TZoomMode { zmFixed, zmToPage, zmToWidth };
    Q_ENUM(TZoomMode)

    explicit TQRPreviewArea(QWidget* parent = nullptr);
    ~TQRPreviewArea() override;

    // The pages shown (not owned); none shows an empty grey area. Connects to PageAvailable.
    void SetPages(TQRPageStore* store);
    TQRPageStore* Pages() const { return FStore; }
    int PageCount() const;

    // The page shown, from 1; limited to 1 ... PageCount (0 while there are no pages).
    int PageNumber() const { return FPage; }
    void SetPageNumber(int page);

    // Zoom in percent (96 dpi at 100); a fixed zoom ends zooming to the page or width.
    int Zoom() const { return FZoom; }
    void SetZoom(int percent);
    // Fit the whole page, or the page width, in the visible area; kept on resize.
    void ZoomToFit();
    void ZoomToWidth();
    TZoomMode ZoomMode() const { return FZoomMode; }

    // Shows the page as the fax prints it: rendered by the fax renderer (1 bit, 204 x 196 dpi,
    // its threshold), with every text smaller than SmallFaxTextPoints marked.
    void SetFaxView(bool on);
    bool FaxView() const { return FFaxView; }
    static constexpr double SmallFaxTextPoints = 8.0;
    // The rectangles (viewport pixels) of the texts marked in the fax view of the shown page.
    QList<QRect> SmallTextRects() const;

    // The page picture's rectangle within the viewport (where covers go), in viewport pixels.
    QRect PageRect() const;
    // The viewport (the parent for drill-down covers).
    QWidget* PageArea() const { return viewport(); }

signals:
    // The shown page, zoom or page count changed.
    void PageChanged(int page);
    void ZoomChanged(int percent);
    // A page arrived in the store (count = pages now).
    void PageAvailable(int count);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void StoreChanged(int count);
    void UpdateScrollBars();
    void ApplyZoomMode();
    QSize PagePixels() const;
    const QImage& PageImage();

    TWeak<TQRPageStore> FStore;
    int FPage = 0;
    int FZoom = 100;
    TZoomMode FZoomMode = zmFixed;
    QImage FaxImage() const;
    QRect ItemRect(const QRectF& pageRect) const;

    bool FFaxView = false;
    QImage FImage;
    int FImagePage = -1;
    int FImageZoom = 0;
};
