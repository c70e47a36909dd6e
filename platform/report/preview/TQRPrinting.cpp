// Printing the page store on the system's printers. Layer: platform/report.
#include "platform/report/preview/TQRPrinting.h"

#include "platform/report/pages/TQRPagePainter.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

// Lists the system's printers, makes a QPrinter for one of them and paints a range of stored pages
// on it. An index counts the list as the system gives it at that call, so it holds only while that
// list is unchanged. The dialog changes the given printer in place, and Print then paints on it
// page by page through TQRPagePainter.
QStringList TQRPrinting::PrinterNames() { return QPrinterInfo::availablePrinterNames(); }

int TQRPrinting::PrinterIndex(const QString& name) { return int(PrinterNames().indexOf(name)); }

std::unique_ptr<QPrinter> TQRPrinting::CreatePrinter(int printerIndex)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QStringList names = PrinterNames();
    if (printerIndex >= 0 && printerIndex < names.size())
        printer->setPrinterName(names.at(printerIndex));
    return printer;
}

bool TQRPrinting::SetupDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TQRPrinting::Print(
    const TQRPageStore& store, QPrinter& printer, int firstPage, int lastPage, int copies)
{
    const int count = store.PageCount();
    if (count == 0)
        return false;
    // Page numbers from 1 become indexes from 0: with 5 pages, 2 to 9 gives 1 to 4, and 0 to 0
    // gives 0 to 4.
    const int first = firstPage <= 0 ? 0 : qMin(firstPage, count) - 1;
    const int last = lastPage <= 0 ? count - 1 : qMin(lastPage, count) - 1;
    if (first > last)
        return false;
    printer.setFullPage(true);
    // The loop below repeats the pages itself, whole set after whole set; a higher count here
    // would multiply the copies.
    printer.setCopyCount(1);
    const auto sizeOf = [&](int page) {
        const QSizeF s = store.PageSize(page);
        return QPageSize(QSizeF(s.width() / 10.0, s.height() / 10.0), QPageSize::Millimeter);
    };
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageSize(sizeOf(first));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    bool firstSheet = true;
    for (int copy = 0; copy < qMax(copies, 1); ++copy)
        for (int page = first; page <= last; ++page) {
            // The painter's begin opened the first sheet at the size set above. For later sheets
            // the size must be set before newPage, which applies it.
            if (!firstSheet) {
                printer.setPageSize(sizeOf(page));
                printer.newPage();
            }
            firstSheet = false;
            TQRPagePainter::Paint(painter, store, page, PageUnits::Scale(printer.logicalDpiX()),
                PageUnits::Scale(printer.logicalDpiY()));
        }
    return painter.end();
}
