// TRPPreview: the preview window of a report form. Layer: report.
#include "report/RPPreviewF.h"

#include "host/LibColor.h"
#include "host/urDecoder.h"
#include "platform/controls/QtTranslations.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/actnlist/TAction.h"
#include "platform/controls/comctrls/TStatusBar.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/dialogs/TSaveDialog.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/pages/TQRPageFile.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/FloatFormat.h"
#include "report/RPBaseFmtF.h"

#include <memory>

namespace {

// Runs the preview window of a report form through controls it looks up by name in the form's
// description. The page position and zoom live in the preview control, and so does the attached
// engine printer; the window itself keeps the report and the send-out kinds. Page moves end in
// UpdatePageState, which reads the position back and brings the status bar, edits, buttons and
// covers into line, while zoom changes end in RepositionCovers. Printing needs both a report and
// an attached printer, so SetReport and SetPrinter come first; saving works from the printer's
// pages. Covers, send-out and message texts go through the owning report form and are skipped or
// left empty when the owner is something else.
const QString kPaperCaption = QStringLiteral(" 紙張格式 : ");
const QString kDefaultToolbarColor = QStringLiteral("$00DFD8D2");

}

TRPPreview::TRPPreview(TComponent* owner)
    : TForm(owner)
{
}

TRPPreview::~TRPPreview() = default;

// ---- the controls ----

TQRPreview* TRPPreview::QRPreview() const
{
    // The lookup runs on each call, and the cast gives null when the component found is of another
    // class. FormDestroy and FormResize test for that before they use the control.
    return qobject_cast<TQRPreview*>(FindComponent(QStringLiteral("QRPreview")));
}

TToolBar* TRPPreview::ToolBar1() const
{
    return qobject_cast<TToolBar*>(FindComponent(QStringLiteral("ToolBar1")));
}

TComboBox* TRPPreview::cboZoom() const
{
    return qobject_cast<TComboBox*>(FindComponent(QStringLiteral("cboZoom")));
}

TEdit* TRPPreview::edtPageNo() const
{
    return qobject_cast<TEdit*>(FindComponent(QStringLiteral("edtPageNo")));
}

TStatusBar* TRPPreview::StatusBar() const
{
    return qobject_cast<TStatusBar*>(FindComponent(QStringLiteral("StatusBar")));
}

TToolButton* TRPPreview::Button(const char* name) const
{
    return qobject_cast<TToolButton*>(FindComponent(QString::fromLatin1(name)));
}

TMenuItem* TRPPreview::MenuItem(const char* name) const
{
    return qobject_cast<TMenuItem*>(FindComponent(QString::fromLatin1(name)));
}

TAction* TRPPreview::Action(const char* name) const
{
    return qobject_cast<TAction*>(FindComponent(QString::fromLatin1(name)));
}

// The cast gives null for an owner of any other class, so callers test the result before using it.
TRPBaseFmt* TRPPreview::ReportForm() const { return qobject_cast<TRPBaseFmt*>(Owner()); }

// ---- set-up ----

void TRPPreview::SetSendOutKinds(int kinds)
{
    // The kinds are bits: 2 enables fax and the send button but not e-mail, 3 enables all three,
    // and 0 disables all three.
    FSendOutKinds = kinds;
    MenuItem("mnuEMail")->SetEnabled((kinds & 1) != 0);
    MenuItem("mnuFax")->SetEnabled((kinds & 2) != 0);
    Action("actSend")->SetEnabled((kinds & 3) != 0);
}

TQuickRep* TRPPreview::Report() const { return FReport; }

void TRPPreview::SetReport(TQuickRep* report)
{
    // The paper panel describes the report's page, so it is rebuilt with each new report; a null
    // report leaves just the caption there.
    FReport = report;
    ShowPaperInfo();
}

// The window keeps no printer pointer of its own: print, save and close ask the preview control
// for it.
void TRPPreview::SetPrinter(TQRPrinter* printer) { QRPreview()->SetQRPrinter(printer); }

TQRPrinter* TRPPreview::Printer() const { return QRPreview()->QRPrinter(); }

void TRPPreview::RepositionCovers()
{
    if (TRPBaseFmt* form = ReportForm())
        form->RepositionCovers(QRPreview());
}

void TRPPreview::SetZoom(int percent)
{
    // The percent is taken as given; limiting typed text to the list's range is the job of
    // ZoomFromText. Covers move last because they must match the pages at the new zoom.
    cboZoom()->SetText(QString::number(percent));
    QRPreview()->ResetScrollBars();
    QRPreview()->SetZoom(percent);
    RepositionCovers();
}

void TRPPreview::GoToPage(int page)
{
    TQRPreview* preview = QRPreview();
    const int count = preview->PageCount();
    // No pages must be handled before the limit below, since qBound needs its upper bound to be at
    // least 1.
    if (count == 0) {
        edtPageNo()->SetText(QStringLiteral("0"));
        UpdatePageState();
        return;
    }
    // With 5 pages, a request for 0 shows page 1 and a request for 9 shows page 5.
    preview->SetPageNumber(qBound(1, page, count));
    UpdatePageState();
}

// Values are read back from the preview instead of being passed in, so callers can change the page
// or zoom first and then call this.
void TRPPreview::UpdatePageState()
{
    TQRPreview* preview = QRPreview();
    preview->ResetScrollBars();
    const int count = preview->PageCount();
    const int page = preview->PageNumber();
    TStatusPanel* position = StatusBar()->Panels()->Items(0);
    // Without pages the method returns early: the page edit and zoom box keep their text and no
    // covers are placed.
    if (count == 0) {
        for (const char* name : { "btnFirstPage", "btnPreviousPage", "btnNextPage", "btnLastPage" })
            Button(name)->SetEnabled(false);
        position->SetText(QString());
        return;
    }
    position->SetText(QString::number(page) + QStringLiteral(" / ") + QString::number(count));
    edtPageNo()->SetText(QString::number(page));
    cboZoom()->SetText(QString::number(preview->Zoom()));
    // On page 1 of 5 the first two buttons are off and the last two on; with a single page all
    // four are off.
    Button("btnFirstPage")->SetEnabled(page > 1);
    Button("btnPreviousPage")->SetEnabled(page > 1);
    Button("btnNextPage")->SetEnabled(page < count);
    Button("btnLastPage")->SetEnabled(page < count);
    if (TRPBaseFmt* form = ReportForm())
        form->PlaceCovers(preview);
}

void TRPPreview::ShowPaperInfo()
{
    // The panel's own caption, then what the report's page says (set again for a new report).
    TStatusPanel* paper = StatusBar()->Panels()->Items(1);
    QString text = kPaperCaption;
    if (TQuickRep* report = FReport) {
        const TStrings* names
            = qobject_cast<TMemo*>(FindComponent(QStringLiteral("mmoPaperNames")))->Lines();
        const TStrings* units
            = qobject_cast<TMemo*>(FindComponent(QStringLiteral("mmoUnitNames")))->Lines();
        // The paper size and unit serve as line indexes into the two memos, so the order of the
        // memo lines must match the enumerations. An index past the last line gives an empty name,
        // but the measures still appear.
        const int size = int(report->Page()->PaperSize());
        const int unit = int(report->Units());
        // Length comes before width: a length of 297 and a width of 210 read "297 x 210".
        text += (size < names->Count() ? names->Get(size) : QString()) + QStringLiteral(" ( ")
            + FloatToStr(report->Page()->Length()) + QStringLiteral(" x ")
            + FloatToStr(report->Page()->Width()) + QStringLiteral(" / ")
            + (unit < units->Count() ? units->Get(unit) : QString()) + QStringLiteral(" ) ");
    }
    paper->SetText(text);
}

void TRPPreview::SetFaxView(bool on)
{
    QRPreview()->SetFaxView(on);
    // The button is set here too, so that it stays in step when the view is switched from code and
    // not by a click.
    if (TToolButton* b = Button("btnFaxView"))
        b->SetDown(on);
}

bool TRPPreview::FaxView() const { return QRPreview()->FaxView(); }

int TRPPreview::ZoomFromText(const QString& text) const
{
    const TStrings* items = cboZoom()->Items();
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // The whole text must be a number: " 75 " gives 75, but "75%" gives 100.
    if (!ok)
        return 100;
    // The list runs from high to low, so the ends are sorted before qBound. With ends 200 and 20,
    // 500 becomes 200 and 5 becomes 20. An empty list falls back to the same two limits.
    const int first = items->Count() > 0 ? items->Get(0).toInt() : 200;
    const int last = items->Count() > 0 ? items->Get(items->Count() - 1).toInt() : 20;
    return qBound(qMin(first, last), value, qMax(first, last));
}

// ---- events ----

void TRPPreview::FormCreate(TObject*)
{
    // The platform's own dialogs and message boxes speak the product's language.
    InstallQtTranslations(QStringLiteral("zh_TW"));
    SetZoom(100);
    // Page 0 puts the page edit and buttons in their empty state while the preview has no pages;
    // if it had some, page 1 would be shown.
    GoToPage(0);
    SetWindowState(wsMaximized);
    ShowPaperInfo();
    // An empty scheme colour, or "$FFFFFFFF" in either letter case, selects the default toolbar
    // colour.
    const QString scheme = ColorScheme().tbColor.trimmed();
    const QString color
        = scheme.isEmpty() || scheme.compare(QLatin1String("$FFFFFFFF"), Qt::CaseInsensitive) == 0
        ? kDefaultToolbarColor
        : scheme;
    ToolBar1()->SetColor(StringToColor(color));
}

void TRPPreview::FormShow(TObject*) { SetWindowState(wsMaximized); }

void TRPPreview::FormClose(TObject*, TCloseAction&)
{
    // The printer stays attached here, so its pages can still be reached until FormDestroy
    // detaches it.
    if (TQRPrinter* printer = QRPreview()->QRPrinter())
        printer->SetPreviewing(false);
}

void TRPPreview::FormDestroy(TObject*)
{
    TQRPreview* preview = QRPreview();
    if (!preview)
        return;
    // The flag is cleared again for a window that is freed without being closed. Detaching keeps
    // the preview from holding on to a printer that it does not own.
    if (TQRPrinter* printer = preview->QRPrinter()) {
        printer->SetPreviewing(false);
        preview->SetQRPrinter(nullptr);
    }
}

void TRPPreview::FormResize(TObject*)
{
    TQRPreview* preview = QRPreview();
    // With a fixed zoom the covers are left where they are; in the other modes a resize can change
    // the scale, so they must follow.
    if (preview && preview->ZoomMode() != TQRPreview::zmFixed)
        RepositionCovers();
}

void TRPPreview::FormKeyDown(TObject*, Word& key, TShiftState)
{
    if (key == VK::ESCAPE) {
        // Zeroing the key marks it as handled, so nothing else acts on it after the close.
        key = 0;
        Close();
    }
}

// The count passed in is ignored and read from the preview instead. As pages arrive, the total
// grows and the next and last buttons become available.
void TRPPreview::QRPreviewPageAvailable(TObject*, int) { UpdatePageState(); }

void TRPPreview::cboZoomClick(TObject*)
{
    bool ok = false;
    const int value = cboZoom()->Text().trimmed().toInt(&ok);
    // A picked value is used without limits, unlike cboZoomExit, which limits what was typed.
    SetZoom(ok ? value : 100);
}

void TRPPreview::cboZoomExit(TObject*) { SetZoom(ZoomFromText(cboZoom()->Text())); }

void TRPPreview::EditKeyPress(TObject* sender, QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    // Enter is swallowed and the focus moves on, which fires the exit handler of the edit or zoom
    // box and so applies the typed value.
    key = QChar();
    if (auto* control = qobject_cast<TWinControl*>(sender))
        SelectNext(control, true, true);
}

void TRPPreview::edtPageNoExit(TObject*)
{
    bool ok = false;
    const int value = edtPageNo()->Text().trimmed().toInt(&ok);
    // Text that is not a number reselects the current page, which also restores the edit: "abc" on
    // page 3 turns back into "3".
    GoToPage(ok ? value : QRPreview()->PageNumber());
}

void TRPPreview::actZoomToPageExecute(TObject*)
{
    // Pending messages, such as a resize, are handled first so that the zoom is worked out from
    // the current window size. The box then shows the percent the control arrived at.
    Application()->ProcessMessages();
    QRPreview()->ZoomToFit();
    cboZoom()->SetText(QString::number(QRPreview()->Zoom()));
    RepositionCovers();
}

void TRPPreview::actZoomToWidthExecute(TObject*)
{
    Application()->ProcessMessages();
    QRPreview()->ZoomToWidth();
    cboZoom()->SetText(QString::number(QRPreview()->Zoom()));
    RepositionCovers();
}

void TRPPreview::actFirstPageExecute(TObject*)
{
    QRPreview()->SetPageNumber(1);
    UpdatePageState();
}

void TRPPreview::actPreviousPageExecute(TObject*)
{
    // No limit is applied here: UpdatePageState disables the button on page 1 and shows whatever
    // page the preview reports afterwards.
    QRPreview()->SetPageNumber(QRPreview()->PageNumber() - 1);
    UpdatePageState();
}

void TRPPreview::actNextPageExecute(TObject*)
{
    QRPreview()->SetPageNumber(QRPreview()->PageNumber() + 1);
    UpdatePageState();
}

void TRPPreview::actLastPageExecute(TObject*)
{
    // The count is read at the click, so pages that arrived since the last move are included.
    QRPreview()->SetPageNumber(QRPreview()->PageCount());
    UpdatePageState();
}

void TRPPreview::actSendExecute(TObject*)
{
    // This just opens the button's menu; the sending starts in the two menu handlers below.
    if (TToolButton* b = Button("btnSend"))
        b->CheckMenuDropdown();
}

void TRPPreview::mnuEMailClick(TObject*)
{
    // The argument equals the kind's bit in SetSendOutKinds: 1 for e-mail, 2 for fax.
    if (TRPBaseFmt* form = ReportForm())
        form->SendOut(1);
}

void TRPPreview::mnuFaxClick(TObject*)
{
    if (TRPBaseFmt* form = ReportForm())
        form->SendOut(2);
}

void TRPPreview::actPrintExecute(TObject*)
{
    TQuickRep* report = FReport;
    if (!report)
        return;
    BringToFront();
    // A cancelled set-up dialog prints nothing.
    if (!report->PrinterSetup(Widget()))
        return;
    // A report can forbid printing from the preview through its tag.
    if (report->Tag() != 0)
        return;
    TQRPrinter* printer = QRPreview()->QRPrinter();
    if (!printer)
        return;
    // The set-up dialog belongs to the report, but the pages are printed by the preview's printer,
    // so the printer, page range and copies must be carried over before Print.
    const TQRPrinterSettings* settings = report->PrinterSettings();
    printer->SetPrinterIndex(settings->PrinterIndex());
    printer->SetFirstPage(settings->FirstPage());
    printer->SetLastPage(settings->LastPage());
    printer->SetCopies(settings->Copies());
    if (TRPBaseFmt* form = ReportForm())
        form->PrintMode = 3;
    printer->Print();
}

QString TRPPreview::MessageText(const QString& id) const
{
    // The text stays empty without a report form or decoder, and the dialogs then appear with an
    // empty title or question.
    QString text;
    if (TRPBaseFmt* form = ReportForm())
        if (TurDecoder* decoder = form->Decoder())
            decoder->GetMessageText(id, text);
    return text;
}

bool TRPPreview::QuietSwitch()
{
    // Parameter 0 is the program itself, so the search starts at 1. The whole parameter must
    // match: "/Q" counts, "/quiet" does not.
    for (int i = 1; i <= Application()->ParamCount(); ++i)
        if (Application()->ParamStr(i).toLower() == QLatin1String("/q"))
            return true;
    return false;
}

QString TRPPreview::SaveFilter(bool pageFileEntry)
{
    QString filter = TQRExportFilterLibrary::SaveDialogFilter();
    const QStringList items = filter.split(QLatin1Char('|'));
    // The first name and pattern pair is copied before the cut below removes it. For example,
    // "P|*.x|RTF file|*.rtf", with x as the page-file extension, ends as "Word RTF file|*.rtf",
    // followed by "|P|*.x" when the entry is wanted.
    const QString extra = items.size() >= 2
        ? QLatin1Char('|') + items.at(0) + QLatin1Char('|') + items.at(1)
        : QString();
    const QString pageFilePattern
        = QStringLiteral("*.") + TQRPageFile::Extension() + QLatin1Char('|');
    const qsizetype cut = filter.indexOf(pageFilePattern);
    // The cut runs from the start of the filter through the pattern and its bar, so the page-file
    // entry has to come first in the library's list.
    if (cut >= 0)
        filter.remove(0, cut + pageFilePattern.size());
    const qsizetype rtf = filter.indexOf(QLatin1String("RTF"), 0, Qt::CaseInsensitive);
    // Just the first match is replaced, which leaves a "*.rtf" pattern after the name intact.
    if (rtf >= 0)
        filter.replace(rtf, 3, QStringLiteral("Word RTF"));
    if (pageFileEntry)
        filter += extra;
    return filter;
}

void TRPPreview::actSaveExecute(TObject*)
{
    TRPBaseFmt* form = ReportForm();
    TQRPrinter* printer = QRPreview()->QRPrinter();
    if (!printer)
        return;
    std::unique_ptr<TSaveDialog> dialog(new TSaveDialog(Application()));
    dialog->SetTitle(MessageText(QStringLiteral("120001007")));
    dialog->SetDefaultExt(QStringLiteral("rtf"));
    const bool pageFileEntry = QuietSwitch();
    dialog->SetFilter(SaveFilter(pageFileEntry));
    if (form) {
        for (TComponent* c : form->ComponentList()) {
            // The class name is compared exactly, so descendants of TQRImage do not count. The
            // question comes up for each enabled image, and one No abandons the save before the
            // file dialog opens.
            auto* control = qobject_cast<TControl*>(c);
            if (!control || !control->Enabled()
                || QLatin1String(c->metaObject()->className()) != QLatin1String("TQRImage"))
                continue;
            if (Application()->MessageBox(MessageText(QStringLiteral("110001032")), Caption(),
                    MB::YESNO | MB::ICONQUESTION)
                == IDNO)
                return;
        }
    }
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    try {
        // The page-file entry stands after the library's entries (offered with "/q" only).
        if (pageFileEntry && dialog->FilterIndex() == TQRExportFilterLibrary::Count() + 1) {
            TQRPageFile::Save(*printer->Pages(), fileName);
        } else {
            // The dialog counts its entries from 1 and the library from 0. With 4 library entries,
            // choices 1 to 4 create filters 0 to 3, and choice 5 is the page file.
            std::unique_ptr<TQRExportFilter> filter
                = TQRExportFilterLibrary::Create(dialog->FilterIndex() - 1, fileName);
            // A null filter cannot be handed to the printer, so the export is broken off here.
            if (!filter)
                throw Exception(fileName);
            printer->ExportToFilter(filter.get());
        }
        Application()->MessageBox(
            QStringLiteral("匯出檔案") + fileName + QStringLiteral("成功"), Caption(), MB::OK);
    } catch (const std::exception&) {
        Application()->MessageBox(QStringLiteral("匯出檔案") + fileName + QStringLiteral("失敗"),
            Caption(), MB::OK | MB::ICONERROR);
    }
}

void TRPPreview::actExitExecute(TObject*) { Close(); }

void TRPPreview::actFaxViewExecute(TObject*) { SetFaxView(!FaxView()); }
