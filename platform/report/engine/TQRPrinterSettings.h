// The report's PrinterSettings: which printer, which pages, how many copies, and the printer
// options the layout files keep. Layer: platform/report.
#pragma once

#include "platform/classes/TPersistent.h"
#include "platform/report/engine/QRTypes.h"

// Holds the print choices of a report as plain values, without telling anyone when they change.
// The report copies printer, page range and copies to its printer before printing or showing the
// setup dialog, and takes them back when the dialog is accepted. The C++ setters limit their
// input, while the properties are bound straight to the fields and take values as given.
class TQRPrinterSettings : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(int Copies MEMBER FCopies)
    Q_PROPERTY(bool Duplex MEMBER FDuplex)
    Q_PROPERTY(int FirstPage MEMBER FFirstPage)
    Q_PROPERTY(int LastPage MEMBER FLastPage)
    Q_PROPERTY(QuickRpt::TQRBin OutputBin MEMBER FOutputBin)
    Q_PROPERTY(int PrinterIndex MEMBER FPrinterIndex STORED false)
    Q_PROPERTY(int Collate MEMBER FCollate)
    Q_PROPERTY(int ColorOption MEMBER FColorOption)
    Q_PROPERTY(int CustomBinCode MEMBER FCustomBinCode)
    Q_PROPERTY(int CustomPaperCode MEMBER FCustomPaperCode)
    Q_PROPERTY(int ExtendedDuplex MEMBER FExtendedDuplex)
    Q_PROPERTY(bool PrintMetaFile MEMBER FPrintMetaFile)
    Q_PROPERTY(int PrintQuality MEMBER FPrintQuality)
    Q_PROPERTY(bool UseCustomBinCode MEMBER FUseCustomBinCode)
    Q_PROPERTY(bool UseCustomPaperCode MEMBER FUseCustomPaperCode)
    Q_PROPERTY(bool UseStandardprinter MEMBER FUseStandardprinter)
public:
    explicit TQRPrinterSettings(QObject* parent = nullptr)
        : TPersistent(parent)
    {
    }

    int Copies() const { return FCopies; }
    // Zero and negative counts become one copy.
    void SetCopies(int v) { FCopies = qMax(1, v); }
    // Pages from 1; 0 means the first or the last page.
    int FirstPage() const { return FFirstPage; }
    // Negative numbers become 0, the value that stands for the first page.
    void SetFirstPage(int v) { FFirstPage = qMax(0, v); }
    int LastPage() const { return FLastPage; }
    void SetLastPage(int v) { FLastPage = qMax(0, v); }
    // The position in the system's printer list; -1 is the default printer.
    int PrinterIndex() const { return FPrinterIndex; }
    // Every negative index becomes -1, so the default printer has a single form to compare with.
    void SetPrinterIndex(int v) { FPrinterIndex = v < 0 ? -1 : v; }
    // This and OutputBin have no setter in C++; they change through their properties or through
    // Assign.
    bool Duplex() const { return FDuplex; }
    QuickRpt::TQRBin OutputBin() const { return FOutputBin; }

    void Assign(TPersistent* source) override
    {
        // A null source or one of another class gives null here and goes on to the base class. The
        // fields are copied one by one, so a new field needs its own line below.
        if (auto* s = qobject_cast<TQRPrinterSettings*>(source)) {
            FCopies = s->FCopies;
            FDuplex = s->FDuplex;
            FFirstPage = s->FFirstPage;
            FLastPage = s->FLastPage;
            FOutputBin = s->FOutputBin;
            // Copied too, although the property is marked as not stored: the chosen printer passes
            // between objects in memory.
            FPrinterIndex = s->FPrinterIndex;
            FCollate = s->FCollate;
            FColorOption = s->FColorOption;
            FCustomBinCode = s->FCustomBinCode;
            FCustomPaperCode = s->FCustomPaperCode;
            FExtendedDuplex = s->FExtendedDuplex;
            FPrintMetaFile = s->FPrintMetaFile;
            FPrintQuality = s->FPrintQuality;
            FUseCustomBinCode = s->FUseCustomBinCode;
            FUseCustomPaperCode = s->FUseCustomPaperCode;
            FUseStandardprinter = s->FUseStandardprinter;
            return;
        }
        TPersistent::Assign(source);
    }

private:
    int FCopies = 1;
    bool FDuplex = false;
    // Together with FLastPage at 0 this selects the whole report.
    int FFirstPage = 0;
    int FLastPage = 0;
    QuickRpt::TQRBin FOutputBin = QuickRpt::Auto;
    int FPrinterIndex = -1;
    // From here on, the values without accessors are only carried and copied; nothing in this
    // class interprets or limits them.
    int FCollate = 0;
    int FColorOption = 0;
    int FCustomBinCode = 0;
    int FCustomPaperCode = 0;
    int FExtendedDuplex = 0;
    bool FPrintMetaFile = false;
    int FPrintQuality = 0;
    bool FUseCustomBinCode = false;
    bool FUseCustomPaperCode = false;
    bool FUseStandardprinter = false;
};
