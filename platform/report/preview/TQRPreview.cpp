// The preview control. Layer: platform/report.
#include "platform/report/preview/TQRPreview.h"

#include "platform/report/printer/TQRPrinter.h"

#include <QScrollBar>

// Wraps a TQRPreviewArea as a platform control and hands nearly every call on to it. Page, zoom
// and fax state live in that area; this class itself keeps the printer last set and the event
// handler. A store reaches the area through SetQRPrinter or SetPages, and the area's signals come
// back through the connections made in CreateWidget.
TQRPreview::TQRPreview(TComponent* owner)
    : TWinControl(owner)
{
    SetBounds(0, 0, 320, 240);
}

TQRPreview::~TQRPreview() = default;

// The lambda emits the Qt signal first and then calls the OnPageAvailable handler with this
// control as sender.
QWidget* TQRPreview::CreateWidget(QWidget* parentWidget)
{
    auto* area = new TQRPreviewArea(parentWidget);
    connect(area, &TQRPreviewArea::PageChanged, this, &TQRPreview::PageChanged);
    connect(area, &TQRPreviewArea::ZoomChanged, this, &TQRPreview::ZoomChanged);
    connect(area, &TQRPreviewArea::PageAvailable, this, [this](int count) {
        emit PageAvailable(count);
        FOnPageAvailable(static_cast<TObject*>(this), count);
    });
    return area;
}

// Child controls go into the area's page surface, so they share the coordinates of PageRect; if
// the handle is no preview area, they go into the handle itself.
QWidget* TQRPreview::ChildContainer()
{
    TQRPreviewArea* a = Area();
    return a ? a->PageArea() : Handle();
}

TQRPreviewArea* TQRPreview::Area() { return qobject_cast<TQRPreviewArea*>(Handle()); }

// A null printer also passes a null store on, which empties the view.
void TQRPreview::SetQRPrinter(TQRPrinter* printer)
{
    FPrinter = printer;
    Area()->SetPages(printer ? printer->Pages() : nullptr);
}

TQRPrinter* TQRPreview::QRPrinter() const { return FPrinter; }

// The printer is forgotten, so QRPrinter() does not name one whose pages are not shown.
void TQRPreview::SetPages(TQRPageStore* store)
{
    FPrinter = nullptr;
    Area()->SetPages(store);
}

TQRPageStore* TQRPreview::Pages() { return Area()->Pages(); }
int TQRPreview::PageCount() { return Area()->PageCount(); }
int TQRPreview::PageNumber() { return Area()->PageNumber(); }
void TQRPreview::SetPageNumber(int page) { Area()->SetPageNumber(page); }
int TQRPreview::Zoom() { return Area()->Zoom(); }
void TQRPreview::SetZoom(int percent) { Area()->SetZoom(percent); }
void TQRPreview::ZoomToFit() { Area()->ZoomToFit(); }
void TQRPreview::ZoomToWidth() { Area()->ZoomToWidth(); }
TQRPreview::TZoomMode TQRPreview::ZoomMode() { return Area()->ZoomMode(); }
void TQRPreview::SetFaxView(bool on) { Area()->SetFaxView(on); }
bool TQRPreview::FaxView() { return Area()->FaxView(); }
QList<QRect> TQRPreview::SmallTextRects() { return Area()->SmallTextRects(); }
QRect TQRPreview::PageRect() { return Area()->PageRect(); }
QWidget* TQRPreview::PageArea() { return Area()->PageArea(); }

void TQRPreview::ResetScrollBars()
{
    Area()->horizontalScrollBar()->setValue(0);
    Area()->verticalScrollBar()->setValue(0);
}
