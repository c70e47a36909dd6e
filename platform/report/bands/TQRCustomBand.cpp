// The base of the report's bands. Layer: platform/report.
#include "platform/report/bands/TQRCustomBand.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/QRUnits.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRPrintable.h"

#include <QPainter>

// Keeps a band's measured Size and its pixel bounds in step, and writes the band with its controls
// to the page store. A change of Size reaches SetBounds through SizeValuesChanged, a change of
// bounds reaches Size through PixelsChanged, and FSyncing keeps the first from setting off the
// second. For printing, PreparePrint has to run before Print, since its answer is the height Print
// expects in the context. Zoom, units and rearranging come from the report found among the
// parents; with no report the band uses 100 percent and millimetres.
TQRCustomBand::TQRCustomBand(TComponent* owner)
    : TWinControl(owner)
    , FSize(new TQRBandSize(this, this))
    , FFrame(new TQRFrame(this))
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    FFrame->OnChanged = [this] { Invalidate(); };
    SetColor(clWhite);
    SetParentFont(true);
    // FSize must exist by now, because SetBounds passes the new pixel size on to it.
    SetBounds(0, 0, 718, 40);
}

TQRCustomBand::~TQRCustomBand() = default;

void TQRCustomBand::SetBandTypeValue(QuickRpt::TQRBandType type)
{
    FBandType = type;
    // The type is stored in every case; the bands are rearranged only when neither the band nor
    // the report is still loading.
    if (TQuickRep* report = ParentReport(); report && !IsLoading() && !report->IsLoading())
        report->ArrangeBands();
}

void TQRCustomBand::SetTransparent(bool v)
{
    FTransparent = v;
    Invalidate();
}

void TQRCustomBand::SetLinkBand(TQRCustomBand* band)
{
    if (FLinkBand == band)
        return;
    // The free notification moves with the link, so that Notification can clear FLinkBand before
    // it dangles.
    if (FLinkBand)
        FLinkBand->RemoveFreeNotification(this);
    FLinkBand = band;
    if (FLinkBand)
        FLinkBand->FreeNotification(this);
}

void TQRCustomBand::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == FLinkBand)
        FLinkBand = nullptr;
}

TQuickRep* TQRCustomBand::ParentReport() const
{
    for (TWinControl* p = Parent(); p; p = p->Parent())
        if (auto* report = qobject_cast<TQuickRep*>(p))
            return report;
    return nullptr;
}

TQRChildBand* TQRCustomBand::ChildBand() const
{
    const TQuickRep* report = ParentReport();
    if (!report)
        return nullptr;
    // Searches only the controls placed directly on the report, and the first child band naming
    // this one as its parent wins.
    for (TControl* c : report->ControlList())
        if (auto* child = qobject_cast<TQRChildBand*>(c))
            if (child->ParentBand() == this)
                return child;
    return nullptr;
}

void TQRCustomBand::SetHasChild(bool v)
{
    if (IsLoading())
        return; // the child band is read from the file with its ParentBand
    TQRChildBand* child = ChildBand();
    if (v && !child) {
        TQuickRep* report = ParentReport();
        if (!report)
            return;
        // A band without an owner gives its child to the report, so the child still has an owner.
        TComponent* owner = Owner() ? Owner() : report;
        // The registry comes first, so a registered child band class is created its way; otherwise
        // a plain one is made.
        child = TClassRegistry::IsRegistered(&TQRChildBand::staticMetaObject)
            ? TClassRegistry::Create<TQRChildBand>(owner)
            : new TQRChildBand(owner);
        child->SetParent(report);
        child->SetParentBand(this);
        report->ArrangeBands();
    } else if (!v && child) {
        child->Free();
    }
}

QList<TQRPrintable*> TQRCustomBand::Printables() const
{
    QList<TQRPrintable*> list;
    for (TControl* c : ControlList())
        if (auto* p = qobject_cast<TQRPrintable*>(c))
            list.append(p);
    return list;
}

double TQRCustomBand::SizeZoom() const
{
    const TQuickRep* report = ParentReport();
    return report ? report->Zoom() : 100.0;
}

QuickRpt::TQRUnit TQRCustomBand::SizeUnits() const
{
    const TQuickRep* report = ParentReport();
    return report ? report->Units() : QuickRpt::MM;
}

void TQRCustomBand::SizeValuesChanged()
{
    const double zoom = SizeZoom();
    // Pixels are whole numbers, so letting SetBounds write them back would replace the exact Size
    // with a rounded one.
    FSyncing = true;
    SetBounds(Left(), Top(), QRUnits::ToPixels(FSize->WidthValue(), zoom),
        QRUnits::ToPixels(FSize->HeightValue(), zoom));
    FSyncing = false;
    if (TQuickRep* report = ParentReport(); report && !IsLoading() && !report->IsLoading())
        report->ArrangeBands();
}

void TQRCustomBand::SetBounds(int left, int top, int width, int height)
{
    const QRect before = BoundsRect();
    TWinControl::SetBounds(left, top, width, height);
    if (!FSyncing) {
        // A band's Size holds only its height and width.
        const QRect after = BoundsRect();
        // Both rectangles start at 0,0, so moving the band alone shows no difference to Size.
        FSize->PixelsChanged(QRect(0, 0, before.width(), before.height()),
            QRect(0, 0, after.width(), after.height()));
        // A band sized while designing moves the bands below it.
        if (after.height() != before.height() && !IsLoading())
            if (TQuickRep* report = ParentReport(); report && !report->IsLoading())
                report->ArrangeBands();
    }
}

// Once loading ends, the pixel bounds are worked out again from Size at the report's zoom. Unlike
// SizeValuesChanged, this does not rearrange the bands.
void TQRCustomBand::Loaded()
{
    TWinControl::Loaded();
    const double zoom = SizeZoom();
    FSyncing = true;
    SetBounds(Left(), Top(), QRUnits::ToPixels(FSize->WidthValue(), zoom),
        QRUnits::ToPixels(FSize->HeightValue(), zoom));
    FSyncing = false;
}

void TQRCustomBand::SetParent(TWinControl* parent)
{
    TWinControl::SetParent(parent);
    // A new parent can bring another zoom or other units, so the band and its printable controls
    // recompute their pixels. While loading, the band leaves this to Loaded.
    if (parent && !IsLoading()) {
        SizeValuesChanged();
        for (TQRPrintable* p : Printables())
            p->SizeValuesChanged();
    }
}

double TQRCustomBand::StretchedHeight() const
{
    const double tenths = FSize->HeightValue() + FExtraHeight;
    const TQuickRep* report = ParentReport();
    // Without a report the tenths become millimetres: 250 gives 25.
    return report ? report->ToUnits(tenths, true) : tenths / 10.0;
}

bool TQRCustomBand::DoBeforePrint()
{
    // Starts as true, so the band prints unless the event changes it.
    bool print = true;
    FBeforePrint(static_cast<TObject*>(this), print);
    return print;
}

void TQRCustomBand::DoAfterPrint(bool printed)
{
    FAfterPrint(static_cast<TObject*>(this), printed);
}

// The height starts at the band's own and only grows, so the recorded extra is never negative.
// With a band 100 high, a control at top 60 sized 20 that needs 70 gives 60 + 70 = 130, an extra
// of 30. A control at top 90 that needs no more than its own size of 20 leaves the band at 100.
double TQRCustomBand::PreparePrint(TQRPrintContext& context)
{
    const double own = FSize->HeightValue();
    // Only controls that stretch make the band taller; a control that merely stands below the
    // band's edge in the layout does not.
    double height = own;
    for (TQRPrintable* p : Printables()) {
        if (!p->Enabled())
            continue;
        // The value has to be taken first, because the height measured next depends on it.
        p->BeforePrintValue(context);
        const double h = p->PrintHeight(context);
        if (h > p->Size()->HeightValue())
            height = qMax(height, p->Size()->TopValue() + h);
    }
    FExtraHeight = height - own;
    return height;
}

double TQRCustomBand::MeasureExtraHeight()
{
    TQRPrintContext context;
    context.Report = ParentReport();
    context.Measuring = true;
    const TQuickRep* report = context.Report;
    // The width is the page's printable width, not the band's own, so that text wraps as it will
    // in print.
    context.BandWidth = report ? report->Page()->PrintableWidthValue() : FSize->WidthValue();
    PreparePrint(context);
    return FExtraHeight;
}

// Adds the colour, then the controls, then the frame, all placed from context.Origin.
void TQRCustomBand::Print(TQRPrintContext& context)
{
    const QRectF rect(context.Origin, QSizeF(context.BandWidth, context.BandHeight));
    FPrintedRect = rect;
    FPrintedPage = context.Page;
    // Controls are told the colour behind them; a transparent band reports white. A white band
    // stores no fill.
    context.Background = 0xffffffff;
    if (!FTransparent && Color() != clNone) {
        const QRgb color = ToQColor(Color()).rgba();
        if (color != 0xffffffff)
            context.Store->AddFill(context.Page, rect, color);
        context.Background = color;
    }
    for (TQRPrintable* p : Printables())
        if (p->Enabled())
            p->Print(context);
    if (FFrame->AnyFrame())
        context.Store->AddFrame(context.Page, rect, FFrame->PagePen(), FFrame->Sides());
}

void TQRCustomBand::Paint(QPainter& painter)
{
    const QRect r(0, 0, Width(), Height());
    if (!FTransparent)
        painter.fillRect(r, ToQColor(Color()));
    // While designing a band shows its outline and its kind, as the designer lays them out.
    painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 1, Qt::DotLine));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(0x80, 0x80, 0x80));
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(r.adjusted(2, 0, -2, -1), Qt::AlignLeft | Qt::AlignBottom, Name());
}
