// The preview control: one page of a page store at a zoom, with scroll bars, zoom to the whole
// page or to the page width, and the page shown updated as pages arrive. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/report/pages/TQRPageStore.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>

class TQRPreview : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum TZoomMode { zmFixed, zmToPage, zmToWidth };
    Q_ENUM(TZoomMode)

    explicit TQRPreview(QWidget* parent = nullptr);
    ~TQRPreview() override;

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
    QImage FImage;
    int FImagePage = -1;
    int FImageZoom = 0;
};
