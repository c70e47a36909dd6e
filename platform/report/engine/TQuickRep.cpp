// The report. Layer: platform/report.
#include "platform/report/engine/TQuickRep.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/QRUnits.h"
#include "platform/report/engine/TQRPageGenerator.h"
#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/printables/TQRPrintable.h"
#include "platform/report/printer/TQRPreviewWindow.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/report/printer/TQRProgressForm.h"

#include <QPainter>

#include <algorithm>

using namespace QuickRpt;

// Ties page settings, bands and printer together. Changes of page or zoom become pixel bounds, and
// ArrangeBands stacks the bands in print order; both wait while the report is loading. Prepare,
// the previews, Print and export all go through Generate, which runs a page generator on the
// report's one printer, where the pages stay for showing, printing or export. Apart from export,
// these set FState before generating and return it to qrAvailable afterwards.
TQuickRep::TQuickRep(TComponent* owner)
    : TWinControl(owner)
    , FFrame(new TQRFrame(this))
    , FPage(new TQRPageSetup(this))
    , FPrinterSettings(new TQRPrinterSettings(this))
    , FFunctions(new TQRFunctionList(this))
    , FPicture(new TPicture(this))
{
    SetControlStyle(ControlStyle() | csAcceptsControls);
    FFrame->OnChanged = [this] { Invalidate(); };
    // Page settings convert with the report's current Units and zoom, read at each call, so a
    // later change of either needs no new hookup.
    FPage->ToUnitsFunc = [this](double tenths, bool vertical) { return ToUnits(tenths, vertical); };
    FPage->FromUnitsFunc
        = [this](double value, bool vertical) { return FromUnits(value, vertical); };
    FPage->OnChanged = [this] { PageChanged(); };
    SetColor(clWhite);
    PageChanged();
}

// Defined here because the owned printer can be deleted only where TQRPrinter is a complete type.
TQuickRep::~TQuickRep() = default;

double TQuickRep::ToUnits(double tenths, bool vertical) const
{
    return QRUnits::ToUnits(tenths, FUnits, FZoom, vertical);
}

double TQuickRep::FromUnits(double value, bool vertical) const
{
    return QRUnits::FromUnits(value, FUnits, FZoom, vertical);
}

void TQuickRep::SetZoom(int v)
{
    // Limits the zoom to 1 to 1000 percent, so 0 becomes 1 and pixel conversions never use a zero
    // scale.
    v = qBound(1, v, 1000);
    if (FZoom == v)
        return;
    FZoom = v;
    // While loading only the number is kept; the children work out their pixel forms in their own
    // Loaded.
    if (!IsLoading())
        ResyncControls();
}

void TQuickRep::ResyncControls()
{
    SetBounds(Left(), Top(), QRUnits::ToPixels(FPage->WidthValue(), FZoom),
        QRUnits::ToPixels(FPage->LengthValue(), FZoom));
    // Pixel bounds are derived again from the stored tenths, so zooming out and back in does not
    // wear the sizes down. ArrangeBands comes last, as it places the bands using their new pixel
    // heights.
    for (TQRCustomBand* band : Bands()) {
        band->SizeValuesChanged();
        for (TQRPrintable* p : band->Printables())
            p->SizeValuesChanged();
    }
    ArrangeBands();
}

void TQuickRep::PageChanged()
{
    if (IsLoading())
        return;
    SetBounds(Left(), Top(), QRUnits::ToPixels(FPage->WidthValue(), FZoom),
        QRUnits::ToPixels(FPage->LengthValue(), FZoom));
    ArrangeBands();
    Invalidate();
}

void TQuickRep::Loaded()
{
    TWinControl::Loaded();
    // Bands and controls keep the places the file gives; only their pixel forms follow the zoom,
    // which the children already did in their own Loaded.
}

void TQuickRep::SetDataSet(TDataSet* dataSet)
{
    if (FDataSet == dataSet)
        return;
    // The free notification moves with the pointer: the old data set stops reporting to this
    // object and the new one starts.
    if (FDataSet)
        FDataSet->RemoveFreeNotification(this);
    FDataSet = dataSet;
    if (FDataSet)
        FDataSet->FreeNotification(this);
}

void TQuickRep::Notification(TComponent* component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    // Clears the pointer when the data set is destroyed first, so RecordCount does not touch a
    // dead object.
    if (operation == opRemove && component == FDataSet)
        FDataSet = nullptr;
}

QList<TQRCustomBand*> TQuickRep::Bands() const
{
    QList<TQRCustomBand*> bands;
    // Only direct children that are bands are taken, in the order of ControlList; ArrangeBands
    // relies on that order for bands of equal rank.
    for (TControl* c : ControlList())
        if (auto* b = qobject_cast<TQRCustomBand*>(c))
            bands.append(b);
    return bands;
}

TQRCustomBand* TQuickRep::BandOfType(TQRBandType type) const
{
    for (TQRCustomBand* b : Bands())
        if (b->BandType() == type && b->Enabled())
            return b;
    return nullptr;
}

TQRBand* TQuickRep::CreateBand(TQRBandType type)
{
    // The new band belongs to the report's own owner, beside the report, and to the report itself
    // only when that has none.
    TComponent* owner = Owner() ? Owner() : this;
    auto* band = TClassRegistry::IsRegistered(&TQRBand::staticMetaObject)
        ? TClassRegistry::Create<TQRBand>(owner)
        : new TQRBand(owner);
    // The type must be set before ArrangeBands, which sorts by it.
    band->SetBandType(type);
    band->SetParent(this);
    ArrangeBands();
    return band;
}

namespace {
int BandRank(TQRBandType type)
{
    switch (type) {
    case rbPageHeader:
        return 0;
    case rbTitle:
        return 1;
    case rbColumnHeader:
        return 2;
    case rbGroupHeader:
        return 3;
    case rbDetail:
        return 4;
    case rbSubDetail:
        return 5;
    case rbGroupFooter:
        return 6;
    case rbSummary:
        return 7;
    case rbPageFooter:
        return 8;
    // A child band normally follows its parent and is not ranked; this place is for one without a
    // parent among the report's bands.
    case rbOverlay:
    case rbChild:
        return 9;
    }
    return 9;
}
}

void TQuickRep::ArrangeBands()
{
    // Setting sizes and bounds below can notify the report again; the flag keeps such a call from
    // starting a second arrangement inside the first.
    if (IsLoading() || FArranging)
        return;
    FArranging = true;
    QList<TQRCustomBand*> bands = Bands();
    QList<TQRCustomBand*> roots;
    for (TQRCustomBand* b : bands) {
        auto* child = qobject_cast<TQRChildBand*>(b);
        // Roots are the bands placed by rank. A child is left out when its parent is present, as
        // it is added behind that parent.
        if (!child || !child->ParentBand() || !bands.contains(child->ParentBand()))
            roots.append(b);
    }
    // The sort must be stable: two detail bands share rank 4 and keep their order in the control
    // list.
    std::stable_sort(roots.begin(), roots.end(), [](TQRCustomBand* a, TQRCustomBand* b) {
        return BandRank(a->BandType()) < BandRank(b->BandType());
    });
    QList<TQRCustomBand*> ordered;
    for (TQRCustomBand* b : roots) {
        // Follows each chain of children directly after its root, so a title with a child gives
        // title, child, then the next root. The contains test ends the walk if a chain loops or
        // meets a band already placed.
        for (TQRCustomBand* band = b; band && !ordered.contains(band); band = band->ChildBand())
            ordered.append(band);
    }
    const int left = QRUnits::ToPixels(FPage->LeftMarginValue(), FZoom);
    const double width
        = FPage->Columns() > 1 ? FPage->ColumnWidthValue() : FPage->PrintableWidthValue();
    // The position is summed in tenths and converted for each band, so pixel rounding does not add
    // up down the page. With a top margin of 100 and a first band 200 high, the second starts at
    // 300.
    double y = FPage->TopMarginValue();
    for (TQRCustomBand* band : ordered) {
        // Comes before SetBounds, since it lets the band update its pixel width, which the next
        // line reads.
        band->Size()->SetWidthValue(width);
        band->SetBounds(left, QRUnits::ToPixels(y, FZoom), band->Width(), band->Height());
        y += band->Size()->HeightValue();
    }
    FArranging = false;
}

TQRPrinter* TQuickRep::QRPrinter()
{
    // Created on first use and then kept with its pages. FreeQRPrinter drops both, so pointers
    // taken from here are invalid after that.
    if (!FPrinter)
        FPrinter = std::make_unique<TQRPrinter>();
    return FPrinter.get();
}

void TQuickRep::FreeQRPrinter() { FPrinter.reset(); }

int TQuickRep::RecordCount() const
{
    // A report with no open data set counts as one record.
    return FDataSet && FDataSet->Active() ? FDataSet->RecordCount() : 1;
}

void TQuickRep::Cancel()
{
    FCancelRequested = true;
    // Looks at the member rather than QRPrinter(), so cancelling does not create a printer.
    if (FPrinter)
        FPrinter->Cancel();
}

void TQuickRep::Generate()
{
    TQRPrinter* printer = QRPrinter();
    printer->SetTitle(FReportTitle);
    // The generator lives only for this call; its results remain in the printer.
    TQRPageGenerator generator(this, printer);
    generator.Run();
}

void TQuickRep::Prepare()
{
    FState = qrPreparing;
    Generate();
    FState = qrAvailable;
}

void TQuickRep::Preview()
{
    TQRPrinter* printer = QRPrinter();
    // Drops the pages of an earlier run before a preview can show them.
    printer->Clear();
    printer->SetPreviewing(true);
    FState = qrPreviewing;
    if (!FOnPreview.IsEmpty()) {
        // The handler replaces the built-in window. It runs before Generate, so it can set up its
        // own view before the pages are made.
        FOnPreview(static_cast<TObject*>(this));
        Generate();
        FState = qrAvailable;
        return;
    }
    // Allocated on the heap with delete-on-close, because this method returns while the window is
    // still open.
    auto* window = new TQRPreviewWindow(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    Generate();
    FState = qrAvailable;
}

void TQuickRep::PreviewModal()
{
    TQRPrinter* printer = QRPrinter();
    printer->Clear();
    printer->SetPreviewing(true);
    FState = qrPreviewing;
    if (!FOnPreview.IsEmpty()) {
        FOnPreview(static_cast<TObject*>(this));
        Generate();
        FState = qrAvailable;
        return;
    }
    // Lives on the stack, as Exec below does not return until the preview ends. It is shown before
    // Generate so it is on screen while pages are made.
    TQRPreviewWindow window(this);
    window.show();
    Generate();
    FState = qrAvailable;
    window.Exec();
    // Reached only with the built-in window; the handler's path above returns earlier.
    FAfterPreview(static_cast<TObject*>(this));
}

bool TQuickRep::Print(QPrinter* target)
{
    TQRPrinter* printer = QRPrinter();
    std::unique_ptr<TQRProgressForm> progress;
    // Progress is shown only when no target printer was passed in.
    if (FShowProgress && !target) {
        progress = std::make_unique<TQRProgressForm>(nullptr);
        progress->SetPrinter(printer);
        progress->Show();
    }
    FState = qrPrinting;
    Generate();
    FState = qrAvailable;
    if (progress) {
        // The form lets go of the printer before it is destroyed.
        progress->SetPrinter(nullptr);
        progress.reset();
    }
    // An unfinished run, such as a cancelled one, is not sent to the printer.
    if (!printer->Complete())
        return false;
    printer->SetPrinterIndex(FPrinterSettings->PrinterIndex());
    printer->SetFirstPage(FPrinterSettings->FirstPage());
    printer->SetLastPage(FPrinterSettings->LastPage());
    printer->SetCopies(FPrinterSettings->Copies());
    return printer->Print(target);
}

void TQuickRep::ExportToFilter(TQRExportFilter* filter)
{
    if (!filter)
        return;
    // Pages are generated afresh for each export, even if some exist already; the null test above
    // comes first to save that work.
    Generate();
    filter->Export(*QRPrinter()->Pages());
}

bool TQuickRep::PrinterSetup(QWidget* parent)
{
    TQRPrinter* printer = QRPrinter();
    printer->SetPrinterIndex(FPrinterSettings->PrinterIndex());
    printer->SetCopies(FPrinterSettings->Copies());
    printer->SetFirstPage(FPrinterSettings->FirstPage());
    printer->SetLastPage(FPrinterSettings->LastPage());
    // A refused dialog leaves the report's settings untouched. An accepted one is copied back
    // through the limiting setters.
    if (!printer->PrinterSetup(parent))
        return false;
    FPrinterSettings->SetPrinterIndex(printer->PrinterIndex());
    FPrinterSettings->SetCopies(printer->Copies());
    FPrinterSettings->SetFirstPage(printer->FirstPage());
    FPrinterSettings->SetLastPage(printer->LastPage());
    return true;
}

double TQuickRep::TextWidth(const TFont* font, const QString& text) const
{
    // Measured in tenths, then given in the report's Units at the present zoom, like the page's
    // own sizes.
    return ToUnits(QRUnits::TextWidth(font, text), false);
}

double TQuickRep::TextHeight(const TFont* font, const QString& text) const
{
    return ToUnits(QRUnits::TextHeight(font, text), true);
}

void TQuickRep::Paint(QPainter& painter)
{
    const QRect r(0, 0, Width(), Height());
    painter.fillRect(r, Qt::white);
    // Uses fractional pixels for the outline of the printable area. A4 with margins of 100 gives
    // an area of 1900 by 2770 tenths.
    const QRectF margins(QRUnits::ToPixelsF(FPage->LeftMarginValue(), FZoom),
        QRUnits::ToPixelsF(FPage->TopMarginValue(), FZoom),
        QRUnits::ToPixelsF(FPage->PrintableWidthValue(), FZoom),
        QRUnits::ToPixelsF(
            FPage->LengthValue() - FPage->TopMarginValue() - FPage->BottomMarginValue(), FZoom));
    painter.setPen(QPen(QColor(0xc0, 0xc0, 0xc0), 1, Qt::DotLine));
    painter.drawRect(margins);
}
