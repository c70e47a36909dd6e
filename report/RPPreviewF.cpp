// TRPPreview: the preview window of a report form. Layer: report.
#include "report/RPPreviewF.h"

#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printer/TQRPrinter.h"

TRPPreview::TRPPreview(TComponent* owner)
    : TForm(owner)
{
}

TRPPreview::~TRPPreview() = default;

void TRPPreview::SetSendOutKinds(int kinds) { FSendOutKinds = kinds; }
TQuickRep* TRPPreview::Report() const { return FReport; }
void TRPPreview::SetReport(TQuickRep* report) { FReport = report; }
void TRPPreview::SetPrinter(TQRPrinter* printer) { FPrinter = printer; }
TQRPrinter* TRPPreview::Printer() const { return FPrinter; }
void TRPPreview::SetZoom(int) { }
void TRPPreview::GoToPage(int) { }
void TRPPreview::UpdatePageState() { }
void TRPPreview::ShowPaperInfo() { }
void TRPPreview::SetFaxView(bool on) { FFaxView = on; }
TRPBaseFmt* TRPPreview::ReportForm() const { return nullptr; }
TQRPreview* TRPPreview::QRPreview() const { return nullptr; }
TComboBox* TRPPreview::cboZoom() const { return nullptr; }
TEdit* TRPPreview::edtPageNo() const { return nullptr; }
TStatusBar* TRPPreview::StatusBar() const { return nullptr; }
TToolButton* TRPPreview::btnSend() const { return nullptr; }
void TRPPreview::FormCreate(TObject*) { }
void TRPPreview::FormClose(TObject*, TCloseAction&) { }
void TRPPreview::FormDestroy(TObject*) { }
void TRPPreview::FormResize(TObject*) { }
void TRPPreview::FormKeyDown(TObject*, Word&, TShiftState) { }
void TRPPreview::cboZoomClick(TObject*) { }
void TRPPreview::cboZoomExit(TObject*) { }
void TRPPreview::cboZoomKeyPress(TObject*, QChar&) { }
void TRPPreview::edtPageNoExit(TObject*) { }
void TRPPreview::edtPageNoKeyPress(TObject*, QChar&) { }
void TRPPreview::actZoomToPageExecute(TObject*) { }
void TRPPreview::actZoomToWidthExecute(TObject*) { }
void TRPPreview::actFirstPageExecute(TObject*) { }
void TRPPreview::actPreviousPageExecute(TObject*) { }
void TRPPreview::actNextPageExecute(TObject*) { }
void TRPPreview::actLastPageExecute(TObject*) { }
void TRPPreview::actSendExecute(TObject*) { }
void TRPPreview::mnuEMailClick(TObject*) { }
void TRPPreview::mnuFaxClick(TObject*) { }
void TRPPreview::actPrintExecute(TObject*) { }
void TRPPreview::actSaveExecute(TObject*) { }
void TRPPreview::actExitExecute(TObject*) { }
void TRPPreview::actFaxViewExecute(TObject*) { }
