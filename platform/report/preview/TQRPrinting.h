// Printing the page store: the system's printers by name and index, the printer set-up
// dialog, and the pages painted on a QPrinter. Layer: platform/report.
#pragma once

#include "platform/report/pages/TQRPageStore.h"

#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

class TQRPrinting {
public:
    // The system's printers, in the order the printer index counts them.
    static QStringList PrinterNames();
    // The position of the name in PrinterNames(); -1 (the default printer) when it is not there.
    static int PrinterIndex(const QString& name);
    // A printer for an index of PrinterNames(); -1 or an index out of range gives the default.
    static std::unique_ptr<QPrinter> CreatePrinter(int printerIndex);

    // The printer set-up dialog for the printer (copies, range, paper); true when accepted.
    static bool SetupDialog(QPrinter& printer, QWidget* parent = nullptr);

    // Prints pages firstPage ... lastPage (from 1; 0 = first or last) copies times. Every page
    // goes out at its own size, at the printer's resolution, from the paper's corner. Returns
    // false when the printer cannot start or the store is empty.
    static bool Print(const TQRPageStore& store, QPrinter& printer, int firstPage = 0,
        int lastPage = 0, int copies = 1);
};
