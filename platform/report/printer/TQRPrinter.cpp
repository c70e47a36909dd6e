// The engine printer. Layer: platform/report.
#include "platform/report/printer/TQRPrinter.h"

#include "platform/report/export/TQRExportFilter.h"
#include "platform/report/preview/TQRPrinting.h"

#include <QPrinter>

using namespace QuickRpt;

// Keeps the generated pages together with the state of their generation and the settings for their
// output. The generator calls BeginGeneration, then reports page numbers and progress, and
// finishes with EndGeneration; the store's PageAvailable is passed on as PageGenerated. Cancel
// only raises a flag and leaves stopping to the generator. PrinterSetup changes the settings that
// a later Print uses, and ExportToFilter shares the page range with them.
TQRPrinter::TQRPrinter(QObject* parent)
    : QObject(parent)
{
    connect(&FPages, &TQRPageStore::PageAvailable, this, &TQRPrinter::PageGenerated);
}

TQRPrinter::~TQRPrinter() = default;

double TQRPrinter::PaperWidthValue(int page) const
{
    // Callers count pages from 1 and the store from 0, so page 1 reads index 0.
    return page >= 1 && page <= FPages.PageCount() ? FPages.PageSize(page - 1).width() : 0.0;
}

double TQRPrinter::PaperLengthValue(int page) const
{
    return page >= 1 && page <= FPages.PageCount() ? FPages.PageSize(page - 1).height() : 0.0;
}

void TQRPrinter::Cancel() { FCancelled = true; }

void TQRPrinter::SetProgress(int percent)
{
    // Limited before the comparison, so 120 after 100 counts as no change and sends no signal.
    percent = qBound(0, percent, 100);
    if (percent == FProgress)
        return;
    FProgress = percent;
    emit ProgressChanged(percent);
}

void TQRPrinter::BeginGeneration()
{
    FPages.Clear();
    FStatus = mpBusy;
    FCancelled = false;
    FPageNumber = 0;
    FProgress = 0;
    // Emitted directly because FProgress is already 0 here, and SetProgress(0) would return
    // without a signal.
    emit ProgressChanged(0);
}

void TQRPrinter::EndGeneration(bool cancelled)
{
    // A Cancel that arrives late still counts, even when the generator passes false. The progress
    // then stays where it stopped.
    FCancelled = FCancelled || cancelled;
    FStatus = mpFinished;
    if (!FCancelled)
        SetProgress(100);
    emit GenerationFinished();
}

void TQRPrinter::Clear()
{
    FPages.Clear();
    FStatus = mpReady;
    FCancelled = false;
    FPageNumber = 0;
    FProgress = 0;
}

void TQRPrinter::SetPreviewing(bool v)
{
    if (FPreviewing == v)
        return;
    FPreviewing = v;
    if (!v)
        emit PreviewClosed();
}

bool TQRPrinter::Print(QPrinter* printer)
{
    if (FPages.PageCount() == 0)
        return false;
    // Keeps a printer created here alive until printing returns; a printer passed in stays the
    // caller's.
    std::unique_ptr<QPrinter> own;
    if (!printer) {
        own = TQRPrinting::CreatePrinter(FPrinterIndex);
        printer = own.get();
    }
    if (!FTitle.isEmpty())
        printer->setDocName(FTitle);
    return TQRPrinting::Print(FPages, *printer, FFirstPage, FLastPage, FCopies);
}

bool TQRPrinter::PrinterSetup(QWidget* parent)
{
    std::unique_ptr<QPrinter> printer = TQRPrinting::CreatePrinter(FPrinterIndex);
    printer->setCopyCount(FCopies);
    if (FFirstPage > 0 || FLastPage > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        // Open ends are filled in for the dialog: with 10 pages, first 3 and last 0 show as 3 to
        // 10, and first 0 and last 5 as 1 to 5.
        printer->setFromTo(qMax(1, FFirstPage), FLastPage > 0 ? FLastPage : qMax(1, PageCount()));
    }
    // Leaving here on cancel keeps all earlier settings as they were.
    if (!TQRPrinting::SetupDialog(*printer, parent))
        return false;
    FPrinterIndex = TQRPrinting::PrinterIndex(printer->printerName());
    FCopies = qMax(1, printer->copyCount());
    if (printer->printRange() == QPrinter::PageRange) {
        FFirstPage = printer->fromPage();
        FLastPage = printer->toPage();
    } else {
        // Without a page range both ends go back to 0, so an earlier range does not limit the next
        // Print.
        FFirstPage = 0;
        FLastPage = 0;
    }
    return true;
}

void TQRPrinter::ExportToFilter(TQRExportFilter* filter)
{
    if (filter)
        filter->Export(FPages, FFirstPage, FLastPage);
}
