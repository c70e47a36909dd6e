// TRPPreview: the preview window of a report form: the generated pages page by page, zoomable,
// with the drill-down covers, printing, send-out by e-mail or fax, saving through the engine's
// export filters, and a fax view that shows the pages as the fax prints them. Layer: report.
//
// The report form creates it (owned by itself) after its pages are generated, then:
// SetSendOutKinds, SetReport, SetPrinter (the engine printer attached to the preview control),
// GoToPage(1), SetZoom(100), PlaceCovers, ShowModal; it frees the window afterwards.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TCustomForm.h"

class TQuickRep;
class TQRPrinter;
class TQRPreview;
class TRPBaseFmt;
class TToolBar;
class TToolButton;
class TComboBox;
class TEdit;
class TStatusBar;
class TMemo;
class TMenuItem;
class TAction;

class TRPPreview : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPPreviewF.dfm")
public:
    Q_INVOKABLE explicit TRPPreview(TComponent* owner = nullptr);
    ~TRPPreview() override;

    // Enables "電子郵件" with bit 0, "傳真" with bit 1 and the send button with either.
    void SetSendOutKinds(int kinds);
    int SendOutKinds() const { return FSendOutKinds; }
    // The engine report whose pages are shown (the owning report form's QuickRep1).
    TQuickRep* Report() const;
    void SetReport(TQuickRep* report);
    // Attaches the engine printer holding the generated pages to the preview control (none
    // detaches it).
    void SetPrinter(TQRPrinter* printer);
    TQRPrinter* Printer() const;

    // The zoom box shows the value, both scroll bars go to 0, the control zooms, covers move.
    void SetZoom(int percent);
    // A page from 1, limited to the pages there are; "0" in the page edit without pages.
    void GoToPage(int page);
    // Page position, page edit, zoom box and page buttons after the page or zoom changed.
    void UpdatePageState();
    // Status panel 1: paper name, length x width and unit of the report's page.
    void ShowPaperInfo();
    // Shows the pages as the fax prints them (1 bit at fax resolution, small texts marked), or
    // as they are.
    void SetFaxView(bool on);
    bool FaxView() const;

    // The report form owning this window; none when the owner is something else.
    TRPBaseFmt* ReportForm() const;

    // The controls of the description.
    TQRPreview* QRPreview() const;
    TToolBar* ToolBar1() const;
    TComboBox* cboZoom() const;
    TEdit* edtPageNo() const;
    TStatusBar* StatusBar() const;
    TToolButton* Button(const char* name) const;
    TMenuItem* MenuItem(const char* name) const;
    TAction* Action(const char* name) const;

    // The zoom box's rule: the text as a whole number within the list's last (20) and first
    // (200) items; 100 when it is not a number.
    int ZoomFromText(const QString& text) const;
    // The save dialog's filter: the engine's list without its page-file entry, "Word RTF" for
    // the rich text entry, and the page-file entry last when pageFileEntry is set.
    static QString SaveFilter(bool pageFileEntry);
    // Whether the program was started with "/q" (any letter case).
    static bool QuietSwitch();

    // The handlers the description binds.
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormShow(TObject* sender);
    Q_INVOKABLE void FormClose(TObject* sender, TCloseAction& action);
    Q_INVOKABLE void FormDestroy(TObject* sender);
    Q_INVOKABLE void FormResize(TObject* sender);
    Q_INVOKABLE void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    Q_INVOKABLE void QRPreviewPageAvailable(TObject* sender, int pageCount);
    Q_INVOKABLE void cboZoomClick(TObject* sender);
    Q_INVOKABLE void cboZoomExit(TObject* sender);
    Q_INVOKABLE void EditKeyPress(TObject* sender, QChar& key);
    Q_INVOKABLE void edtPageNoExit(TObject* sender);
    Q_INVOKABLE void actZoomToPageExecute(TObject* sender);
    Q_INVOKABLE void actZoomToWidthExecute(TObject* sender);
    Q_INVOKABLE void actFirstPageExecute(TObject* sender);
    Q_INVOKABLE void actPreviousPageExecute(TObject* sender);
    Q_INVOKABLE void actNextPageExecute(TObject* sender);
    Q_INVOKABLE void actLastPageExecute(TObject* sender);
    Q_INVOKABLE void actSendExecute(TObject* sender);
    Q_INVOKABLE void mnuEMailClick(TObject* sender);
    Q_INVOKABLE void mnuFaxClick(TObject* sender);
    Q_INVOKABLE void actPrintExecute(TObject* sender);
    Q_INVOKABLE void actSaveExecute(TObject* sender);
    Q_INVOKABLE void actExitExecute(TObject* sender);
    Q_INVOKABLE void actFaxViewExecute(TObject* sender);

private:
    void RepositionCovers();
    QString MessageText(const QString& id) const;

    TWeak<TQuickRep> FReport;
    int FSendOutKinds = 0;
};
