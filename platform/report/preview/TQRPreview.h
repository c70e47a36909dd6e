// TQRPreview: the engine's preview control, a control of the platform like the others: it stands
// in form descriptions, holds child controls (drill-down covers) over the page, and shows the
// pages of an engine printer at a zoom. Zoom and PageNumber are published. Layer: platform/report.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/ControlEnums.h"
#include "platform/controls/TControlScrollBar.h"
#include "platform/controls/TWinControl.h"
#include "platform/report/preview/TQRPreviewArea.h"

class TQRPrinter;

class TQRPreview : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(int PageNumber READ PageNumber WRITE SetPageNumber)
    // (TObject* sender, int pageCount): a page arrived in the store.
    Q_PROPERTY(TMethod OnPageAvailable MEMBER FOnPageAvailable)
    // As form descriptions give them; the page area scrolls as it always does.
    Q_PROPERTY(TControlScrollBar* HorzScrollBar READ HorzScrollBar)
    Q_PROPERTY(TControlScrollBar* VertScrollBar READ VertScrollBar)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelInner MEMBER FBevelInner)
    Q_PROPERTY(VclStdCtrls::TBevelCut BevelOuter MEMBER FBevelOuter)
public:
    using TZoomMode = TQRPreviewArea::TZoomMode;
    static constexpr TZoomMode zmFixed = TQRPreviewArea::zmFixed;
    static constexpr TZoomMode zmToPage = TQRPreviewArea::zmToPage;
    static constexpr TZoomMode zmToWidth = TQRPreviewArea::zmToWidth;

    Q_INVOKABLE explicit TQRPreview(TComponent* owner = nullptr);
    ~TQRPreview() override;

    // The engine printer whose generated pages are shown (not owned); none detaches it.
    void SetQRPrinter(TQRPrinter* printer);
    TQRPrinter* QRPrinter() const;
    // The pages shown, when they are not an engine printer's (not owned).
    void SetPages(TQRPageStore* store);
    TQRPageStore* Pages();
    int PageCount();

    int PageNumber();
    void SetPageNumber(int page);
    int Zoom();
    void SetZoom(int percent);
    void ZoomToFit();
    void ZoomToWidth();
    TZoomMode ZoomMode();
    void SetFaxView(bool on);
    bool FaxView();
    QList<QRect> SmallTextRects();

    // The page picture's rectangle within PageArea, in pixels.
    QRect PageRect();
    // Where child controls (covers) stand: the area the page is painted in.
    QWidget* PageArea();
    // Both scroll bars to their start.
    void ResetScrollBars();
    // The window of the control (made on first use).
    TQRPreviewArea* Area();

    TMethod FOnPageAvailable;
    TControlScrollBar* HorzScrollBar() const { return FHorzScrollBar; }
    TControlScrollBar* VertScrollBar() const { return FVertScrollBar; }
    TBevelCut FBevelInner = bvNone;
    TBevelCut FBevelOuter = bvNone;

signals:
    void PageChanged(int page);
    void ZoomChanged(int percent);
    void PageAvailable(int count);

protected:
    QWidget* CreateWidget(QWidget* parentWidget) override;
    QWidget* ChildContainer() override;

private:
    TWeak<TQRPrinter> FPrinter;
    TControlScrollBar* FHorzScrollBar = new TControlScrollBar(this);
    TControlScrollBar* FVertScrollBar = new TControlScrollBar(this);
};
