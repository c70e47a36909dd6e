// TQRPrinter: the engine printer. It holds the generated pages (the page store), the page count,
// the state of the generation (busy, finished, cancelled) and its progress, and sends the pages
// to a printer or an export filter. Layer: platform/report.
#pragma once

#include "platform/report/engine/QRTypes.h"
#include "platform/report/pages/TQRPageStore.h"

#include <QObject>

class QPrinter;
class TQRExportFilter;

class TQRPrinter : public QObject {
    Q_OBJECT
public:
    explicit TQRPrinter(QObject* parent = nullptr);
    ~TQRPrinter() override;

    // The generated pages.
    TQRPageStore* Pages() { return &FPages; }
    const TQRPageStore* Pages() const { return &FPages; }
    int PageCount() const { return FPages.PageCount(); }
    // The paper of a generated page (from 1) in tenths of a millimetre; 0 without that page.
    double PaperWidthValue(int page = 1) const;
    double PaperLengthValue(int page = 1) const;

    // mpReady before a generation, mpBusy while pages are generated, mpFinished afterwards
    // (also when cancelled).
    QuickRpt::TQRPrinterStatus Status() const { return FStatus; }
    bool Cancelled() const { return FCancelled; }
    // Complete: generated to the end and not cancelled.
    bool Complete() const { return FStatus == QuickRpt::mpFinished && !FCancelled; }
    // Asks the running generation to stop; the generator checks it after every band.
    void Cancel();
    // Progress of the generation in percent of the rows (0 ... 100).
    int Progress() const { return FProgress; }

    // The page being generated, from 1.
    int PageNumber() const { return FPageNumber; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }

    // Print settings: printer index (-1 the default printer), pages from 1 (0 = first or last),
    // copies.
    int PrinterIndex() const { return FPrinterIndex; }
    void SetPrinterIndex(int v) { FPrinterIndex = v < 0 ? -1 : v; }
    int FirstPage() const { return FFirstPage; }
    void SetFirstPage(int v) { FFirstPage = qMax(0, v); }
    int LastPage() const { return FLastPage; }
    void SetLastPage(int v) { FLastPage = qMax(0, v); }
    int Copies() const { return FCopies; }
    void SetCopies(int v) { FCopies = qMax(1, v); }

    // Prints the pages (FirstPage ... LastPage, Copies times) on the printer, or on the printer of
    // PrinterIndex when none is given. False when there are no pages or the printer cannot start.
    bool Print(QPrinter* printer = nullptr);
    // The printer set-up dialog for PrinterIndex; on OK takes the printer, copies and page range.
    bool PrinterSetup(QWidget* parent = nullptr);
    // Writes the pages (FirstPage ... LastPage) with the filter.
    void ExportToFilter(TQRExportFilter* filter);

    // Whether a preview shows the pages; closing the preview ends it.
    bool Previewing() const { return FPreviewing; }
    void SetPreviewing(bool v);

    // ---- the generator's side
    void BeginGeneration();
    void SetPageNumber(int page) { FPageNumber = page; }
    void SetProgress(int percent);
    void EndGeneration(bool cancelled);
    // Removes the pages and sets the state back to ready.
    void Clear();

signals:
    void ProgressChanged(int percent);
    // A page was completed (count = pages generated).
    void PageGenerated(int count);
    void GenerationFinished();
    void PreviewClosed();

private:
    TQRPageStore FPages;
    QuickRpt::TQRPrinterStatus FStatus = QuickRpt::mpReady;
    bool FCancelled = false;
    int FProgress = 0;
    int FPageNumber = 0;
    QString FTitle;
    int FPrinterIndex = -1;
    int FFirstPage = 0;
    int FLastPage = 0;
    int FCopies = 1;
    bool FPreviewing = false;
};
