// TQuickRep: the report. A windowed control (a page-sized panel on its report form) that holds
// the bands; it generates its pages into its engine printer's page store (Prepare), previews,
// prints and exports them. Layer: platform/report.
//
// Positions are kept in tenths of a millimetre (Page.Values, Size.Values); the controls' pixel
// bounds are those values at 96 pixels an inch times Zoom / 100.
#pragma once

#include "platform/controls/TWinControl.h"
#include "platform/controls/graphics/TPicture.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/report/engine/QRTypes.h"
#include "platform/report/engine/TQRFrame.h"
#include "platform/report/engine/TQRFunctionList.h"
#include "platform/report/engine/TQRPageSetup.h"
#include "platform/report/engine/TQRPrinterSettings.h"
#include "platform/report/engine/TQRTextMeasure.h"

#include <memory>

class TQRCustomBand;
class TQRBand;
class TQRPrinter;
class TQRExportFilter;
class QPrinter;

class TQuickRep : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TQRFrame* Frame READ Frame)
    Q_PROPERTY(TQRPageSetup* Page READ Page)
    Q_PROPERTY(TQRPrinterSettings* PrinterSettings READ PrinterSettings)
    Q_PROPERTY(TQRFunctionList* Functions READ Functions)
    Q_PROPERTY(QuickRpt::TQRUnit Units READ Units WRITE SetUnits)
    Q_PROPERTY(int Zoom READ Zoom WRITE SetZoom)
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString ReportTitle READ ReportTitle WRITE SetReportTitle)
    Q_PROPERTY(QuickRpt::TQROptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(bool PrintIfEmpty READ PrintIfEmpty WRITE SetPrintIfEmpty)
    Q_PROPERTY(bool SnapToGrid MEMBER FSnapToGrid)
    Q_PROPERTY(bool ShowProgress MEMBER FShowProgress)
    Q_PROPERTY(QuickRpt::TQRPageStyle PageStyle MEMBER FPageStyle)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool PrintPicture MEMBER FPrintPicture)
    Q_PROPERTY(VclControls::TFormStyle PrevFormStyle MEMBER FPrevFormStyle)
    Q_PROPERTY(QuickRpt::TQRZoomState PrevInitialZoom MEMBER FPrevInitialZoom)
    Q_PROPERTY(QuickRpt::TQRSaveType PreviewDefaultSaveType MEMBER FPreviewDefaultSaveType)
    Q_PROPERTY(int PreviewLeft MEMBER FPreviewLeft)
    Q_PROPERTY(int PreviewTop MEMBER FPreviewTop)
    Q_PROPERTY(int PreviewWidth MEMBER FPreviewWidth)
    Q_PROPERTY(int PreviewHeight MEMBER FPreviewHeight)
    Q_PROPERTY(VclControls::TWindowState PreviewInitialState MEMBER FPreviewInitialState)
    Q_PROPERTY(TMethod BeforePrint MEMBER FBeforePrint)
    Q_PROPERTY(TMethod AfterPrint MEMBER FAfterPrint)
    Q_PROPERTY(TMethod AfterPreview MEMBER FAfterPreview)
    Q_PROPERTY(TMethod OnPreview MEMBER FOnPreview)
    Q_PROPERTY(TMethod OnNeedData MEMBER FOnNeedData)
    Q_PROPERTY(TMethod OnStartPage MEMBER FOnStartPage)
    Q_PROPERTY(TMethod OnEndPage MEMBER FOnEndPage)
public:
    Q_INVOKABLE explicit TQuickRep(TComponent* owner = nullptr);
    ~TQuickRep() override;

    TQRFrame* Frame() const { return FFrame; }
    TQRPageSetup* Page() const { return FPage; }
    TQRPrinterSettings* PrinterSettings() const { return FPrinterSettings; }
    TQRFunctionList* Functions() const { return FFunctions; }
    QuickRpt::TQRUnit Units() const { return FUnits; }
    void SetUnits(QuickRpt::TQRUnit v) { FUnits = v; }
    int Zoom() const { return FZoom; }
    // Puts every control's pixel bounds at the new zoom (their values stay).
    void SetZoom(int v);
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    QString ReportTitle() const { return FReportTitle; }
    void SetReportTitle(const QString& v) { FReportTitle = v; }
    QuickRpt::TQROptions Options() const { return FOptions; }
    void SetOptions(QuickRpt::TQROptions v) { FOptions = v; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool v) { FPrintIfEmpty = v; }
    // The background picture; printed under every page's bands when PrintPicture is on.
    TPicture* Picture() const { return FPicture; }
    void SetPicture(TPicture* picture) { FPicture->Assign(picture); }
    bool PrintPicture() const { return FPrintPicture; }
    void SetPrintPicture(bool v) { FPrintPicture = v; }
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool v) { FShowProgress = v; }

    // ---- bands
    // The report's bands in their order on it.
    QList<TQRCustomBand*> Bands() const;
    // The first enabled band of that type; none when the report has none.
    TQRCustomBand* BandOfType(QuickRpt::TQRBandType type) const;
    // Makes a band of that type owned by the report's owner (the report when it has none).
    TQRBand* CreateBand(QuickRpt::TQRBandType type);
    // Stacks the bands from the top margin in the order they print, at the left margin and
    // the printable width, as the report shows them while designing.
    void ArrangeBands();

    // ---- generating and output
    // The engine printer: the page store of the generated pages, page count, status, cancel.
    TQRPrinter* QRPrinter();
    // Drops the engine printer with its pages (a new one is made on demand).
    void FreeQRPrinter();
    // Generates every page into the engine printer. BeforePrint runs first; a handler that
    // clears its flag stops the generation (no pages, status cancelled).
    void Prepare();
    // Generates the pages for a preview: OnPreview runs first when it is assigned (its handler
    // shows the pages, or attaches a progress window to the printer); otherwise the engine's
    // preview window opens and shows the pages as they arrive.
    void Preview();
    // The same, with the engine's preview window shown modally.
    void PreviewModal();
    // Generates the pages and prints them on the printer of PrinterSettings.PrinterIndex (or
    // on the given one), pages FirstPage ... LastPage, Copies times. False when nothing printed.
    bool Print(QPrinter* printer = nullptr);
    // Generates the pages and writes them with the filter. Raises what the filter raises.
    void ExportToFilter(TQRExportFilter* filter);
    // The printer set-up dialog; on OK the printer index, copies and page range go to
    // PrinterSettings. Answers whether it was accepted.
    bool PrinterSetup(QWidget* parent = nullptr);
    // Asks a running generation to stop after the band being printed.
    void Cancel();

    QuickRpt::TQRState State() const { return FState; }
    // While generating: the page being filled, from 1; afterwards the number of pages made.
    int PageNumber() const { return FPageNumber; }
    // Rows printed so far (the detail number of the row being printed).
    int RecordNumber() const { return FRecordNumber; }
    // Rows of the data set (1 without a data set).
    int RecordCount() const;
    // While generating: where the next band goes on the page (page units from the paper's top);
    // in a band's BeforePrint, where that band will print when it fits on the page.
    double CurrentY() const { return FCurrentY; }

    // ---- text measuring, in the report's Units (Width across, Height down)
    double TextWidth(const TFont* font, const QString& text) const;
    double TextHeight(const TFont* font, const QString& text) const;
    // The report's remembered text measuring (page units), used while pages are generated.
    TQRTextMeasure& Measure() const { return FMeasure; }
    // Page units to and from the report's Units.
    double ToUnits(double tenths, bool vertical) const;
    double FromUnits(double value, bool vertical) const;

    // ---- set by the page generator
    void SetGenerationState(QuickRpt::TQRState state) { FState = state; }
    void SetPageNumber(int page) { FPageNumber = page; }
    void SetRecordNumber(int n) { FRecordNumber = n; }
    void SetCurrentY(double y) { FCurrentY = y; }
    bool CancelRequested() const { return FCancelRequested; }
    void ClearCancel() { FCancelRequested = false; }

    void Loaded() override;
    void Paint(QPainter& painter) override;
    bool PaintsItself() const override { return true; }

    TMethod FBeforePrint, FAfterPrint, FAfterPreview, FOnPreview, FOnNeedData, FOnStartPage,
        FOnEndPage;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void PageChanged();
    void ResyncControls();
    void Generate();

    TQRFrame* FFrame;
    TQRPageSetup* FPage;
    TQRPrinterSettings* FPrinterSettings;
    TQRFunctionList* FFunctions;
    TPicture* FPicture;
    QuickRpt::TQRUnit FUnits = QuickRpt::MM;
    int FZoom = 100;
    TDataSet* FDataSet = nullptr;
    QString FReportTitle;
    QuickRpt::TQROptions FOptions
        = QuickRpt::TQROptions(QuickRpt::FirstPageHeader | QuickRpt::LastPageFooter);
    bool FPrintIfEmpty = true;
    bool FSnapToGrid = true;
    bool FShowProgress = true;
    QuickRpt::TQRPageStyle FPageStyle = QuickRpt::pstNone;
    bool FPrintPicture = false;
    VclControls::TFormStyle FPrevFormStyle = VclControls::fsNormal;
    QuickRpt::TQRZoomState FPrevInitialZoom = QuickRpt::qrZoomOther;
    QuickRpt::TQRSaveType FPreviewDefaultSaveType = QuickRpt::stQRP;
    int FPreviewLeft = 10, FPreviewTop = 10, FPreviewWidth = 500, FPreviewHeight = 500;
    VclControls::TWindowState FPreviewInitialState = VclControls::wsMaximized;

    std::unique_ptr<TQRPrinter> FPrinter;
    QuickRpt::TQRState FState = QuickRpt::qrAvailable;
    int FPageNumber = 0;
    int FRecordNumber = 0;
    double FCurrentY = 0;
    bool FCancelRequested = false;
    bool FArranging = false;
    mutable TQRTextMeasure FMeasure;
};
