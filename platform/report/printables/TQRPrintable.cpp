// The base of the printable report controls. Layer: platform/report.
#include "platform/report/printables/TQRPrintable.h"

#include "platform/report/bands/TQRCustomBand.h"
#include "platform/report/engine/QRUnits.h"
#include "platform/report/engine/TQuickRep.h"

#include <QPainter>

// Keeps each control's place twice, as exact values in FSize for printing and as whole pixels for
// the designer. A change of values sets the pixels, and a change of pixels through SetBounds
// updates the values; FSyncing stops the first from setting off the second. Printing works from
// the values alone, placed on the page by PageRect, while Paint draws the pixels. The report found
// through the parents supplies zoom and units.
TQRPrintable::TQRPrintable(TComponent* owner)
    : TGraphicControl(owner)
    , FSize(new TQRUnitSizes(this, this))
    , FFrame(new TQRFrame(this))
{
    FFrame->OnChanged = [this] { Changed(); };
    SetColor(clWhite);
    SetParentFont(true);
    // SetBounds passes the change on to FSize, which therefore has to exist by now.
    SetBounds(0, 0, 65, 17);
}

TQRPrintable::~TQRPrintable() = default;

void TQRPrintable::SetAlignment(TAlignment v)
{
    FAlignment = v;
    Changed();
}

void TQRPrintable::SetAlignToBand(bool v)
{
    FAlignToBand = v;
    Changed();
}

void TQRPrintable::SetTransparent(bool v)
{
    FTransparent = v;
    Changed();
}

int TQRPrintable::FontSize() const { return Font()->Size(); }

void TQRPrintable::SetFontSize(int points)
{
    // Sizes of 0 or less are ignored, and an unchanged size does not touch the font.
    if (points > 0 && Font()->Size() != points)
        Font()->SetSize(points);
}

TQuickRep* TQRPrintable::ParentReport() const
{
    // The nearest report among the parents wins; the one given to SetParentReport serves only when
    // there is none.
    for (TWinControl* p = Parent(); p; p = p->Parent())
        if (auto* report = qobject_cast<TQuickRep*>(p))
            return report;
    return FParentReport.data();
}

void TQRPrintable::SetParentReport(TQuickRep* report) { FParentReport = report; }

TQRCustomBand* TQRPrintable::ParentBand() const
{
    for (TWinControl* p = Parent(); p; p = p->Parent())
        if (auto* band = qobject_cast<TQRCustomBand*>(p))
            return band;
    return nullptr;
}

double TQRPrintable::SizeZoom() const
{
    const TQuickRep* report = ParentReport();
    // Without a report the control counts as shown at 100 percent, and its units as millimetres.
    return report ? report->Zoom() : 100.0;
}

QuickRpt::TQRUnit TQRPrintable::SizeUnits() const
{
    const TQuickRep* report = ParentReport();
    return report ? report->Units() : QuickRpt::MM;
}

void TQRPrintable::SizeValuesChanged()
{
    // The pixels are rounded, so without this flag SetBounds would write them back over the exact
    // values, which would drift with each change of zoom.
    FSyncing = true;
    SetBoundsRect(FSize->PixelBounds());
    FSyncing = false;
}

void TQRPrintable::SetBounds(int left, int top, int width, int height)
{
    // The old bounds are read before the base class replaces them, because FSize is given both the
    // old and the new ones.
    const QRect before = BoundsRect();
    TGraphicControl::SetBounds(left, top, width, height);
    if (!FSyncing)
        FSize->PixelsChanged(before, BoundsRect());
}

void TQRPrintable::Loaded()
{
    TGraphicControl::Loaded();
    // The values are what the file holds exactly; the pixels follow them at the report's zoom.
    SizeValuesChanged();
}

void TQRPrintable::SetParent(TWinControl* parent)
{
    TGraphicControl::SetParent(parent);
    // The new parent may bring another zoom, so the pixels are worked out again. During loading
    // this waits for Loaded.
    if (parent && !IsLoading())
        SizeValuesChanged();
}

QRectF TQRPrintable::ValueRect() const
{
    return QRectF(FSize->LeftValue(), FSize->TopValue(), FSize->WidthValue(), FSize->HeightValue());
}

double TQRPrintable::PrintHeight(const TQRPrintContext&) const { return FSize->HeightValue(); }

QRectF TQRPrintable::PageRect(const TQRPrintContext& context, double height) const
{
    QRectF r = ValueRect();
    r.setHeight(height);
    // Aligning to the band replaces the control's left position but keeps its width: in a band
    // 1900 wide, a control 300 wide starts at 1600 on the right and at 800 in the centre.
    if (FAlignToBand) {
        switch (FAlignment) {
        case taLeftJustify:
            r.moveLeft(0);
            break;
        case taRightJustify:
            r.moveLeft(context.BandWidth - r.width());
            break;
        case taCenter:
            r.moveLeft((context.BandWidth - r.width()) / 2);
            break;
        }
    }
    // Up to here the rectangle is relative to the band; the origin moves it to its place on the
    // page.
    return r.translated(context.Origin);
}

void TQRPrintable::PrintBackground(const TQRPrintContext& context, const QRectF& rect) const
{
    if (FTransparent || Color() == clNone)
        return;
    const QRgb color = ToQColor(Color()).rgba();
    // A fill in the colour already behind the control would change nothing, so it is not stored.
    if (color != context.Background)
        context.Store->AddFill(context.Page, rect, color);
}

void TQRPrintable::PrintFrame(const TQRPrintContext& context, const QRectF& rect) const
{
    if (FFrame->AnyFrame())
        context.Store->AddFrame(context.Page, rect, FFrame->PagePen(), FFrame->Sides());
}

void TQRPrintable::Print(TQRPrintContext& context)
{
    // PrintHeight is virtual, so a derived control that stretches gets its background and frame at
    // the full height.
    const QRectF rect = PageRect(context, PrintHeight(context));
    PrintBackground(context, rect);
    PrintFrame(context, rect);
}

void TQRPrintable::Paint(QPainter& painter)
{
    const QRect r(0, 0, Width(), Height());
    if (!FTransparent)
        painter.fillRect(r, ToQColor(Color()));
    PaintContent(painter, r);
    if (FFrame->AnyFrame()) {
        // A frame width of 0 still draws a line one pixel wide.
        painter.setPen(
            QPen(ToQColor(FFrame->Color()), qMax(1, FFrame->Width()), QtPenStyle(FFrame->Style())));
        // The corners of a QRect lie on its last pixels, at width - 1 and height - 1, so the right
        // and bottom lines stay within the control.
        if (FFrame->DrawLeft())
            painter.drawLine(r.topLeft(), r.bottomLeft());
        if (FFrame->DrawTop())
            painter.drawLine(r.topLeft(), r.topRight());
        if (FFrame->DrawRight())
            painter.drawLine(r.topRight(), r.bottomRight());
        if (FFrame->DrawBottom())
            painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

// Empty here, so a plain control shows just its background and frame; derived controls draw their
// content between the two.
void TQRPrintable::PaintContent(QPainter&, const QRect&) { }
