// TRPBaseOpt: the command dispatch and the cycle every output command runs: prepare, print or
// preview, export, pictures, send-out, printer and margins. Layer: report.
#include "data/urADODataSet.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/dialogs/TSaveDialog.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/preview/TQRPrinting.h"
#include "platform/rtl/Files.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPSetMarginF.h"

#include <QPrinter>

namespace {

// Filters and default extensions of the export kinds 0 text, 1 Word, 2 Excel, 3 HTML.
struct TExportKind {
    const char* Filter;
    const char* Extension;
};
// The row index is the export kind that ExecuteCommand passes to ExportReport, so the order of the
// rows matters, and a further kind also needs the range check there widened.
constexpr TExportKind kExportKinds[] = {
    { "Text File(*.txt)|*.txt", "txt" },
    { "Word File(*.rtf)|*.rtf", "rtf" },
    { "Excel File(*.xls)|*.xls", "xls" },
    { "HTML File(*.htm)|*.htm", "htm" },
};

// The chosen file name without its extension: cut before the last dot unless that dot is the
// name's first character.
QString PictureBaseName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // Testing for more than 0 covers both no dot (-1) and a leading dot (0): "page.bmp" gives
    // "page", while ".bmp" stays whole.
    return dot > 0 ? fileName.left(dot) : fileName;
}

}

// ---- commands ----

void TRPBaseOpt::ExecuteCommand(TObject*, int code)
{
    switch (code) {
    case 4:
        PrintReport(false);
        break;
    case 12:
        Close();
        break;
    case 16:
        ChoosePrinter();
        break;
    case 17:
        PrintReport(true);
        break;
    case 18:
        ConvertToPictures();
        break;
    case 19:
        EnterDesign();
        break;
    // Codes 20 to 22 stand for kinds 1 to 3 and code 23 for kind 0, the row numbers of
    // kExportKinds.
    case 20:
        ExportReport(1);
        break;
    case 21:
        ExportReport(2);
        break;
    case 22:
        ExportReport(3);
        break;
    case 23:
        ExportReport(0);
        break;
    case 24:
        SendOutReport(2);
        break;
    case 25:
        SendOutReport(1);
        break;
    case 26:
        // The chart does not go through PrepareReport, which saves the conditions for the other
        // output commands, so they are saved here.
        SaveConditions();
        ShowChart();
        break;
    case 61:
        ShowMarginSettings();
        break;
    default:
        break;
    }
}

// ---- the report form of a command ----

void TRPBaseOpt::FreeReport()
{
    if (TRPBaseFmt* report = FReport.data()) {
        // The pointer is emptied before the delete, so code that runs during the destruction no
        // longer reaches the dying form through FReport.
        FReport.clear();
        delete report;
    }
}

// Answers null without a report class or when the registry yields something other than a
// TRPBaseFmt. The form is owned by this window, but callers delete it themselves as soon as the
// command is done with it.
TRPBaseFmt* TRPBaseOpt::CreateReportForm()
{
    if (!FReportClass)
        return nullptr;
    TComponent* component = TClassRegistry::Create(FReportClass, this);
    auto* report = qobject_cast<TRPBaseFmt*>(component);
    if (!report)
        delete component;
    return report;
}

// Answers false only when the custom format box is ticked and no format is named. A description
// without these controls passes.
bool TRPBaseOpt::CheckCustomFormatChosen(const QString& message)
{
    if (chkDesign() && chkDesign()->Checked() && cboDesign() && cboDesign()->Text().isEmpty()) {
        MessageDlg(message, mtInformation, TMsgDlgButtons(mbOK));
        return false;
    }
    return true;
}

// Builds FReport afresh and runs its query. True means that FReport holds a form whose dataset is
// open with at least one record; after false, FReport may be empty or still hold the unfinished
// form.
bool TRPBaseOpt::PrepareReport()
{
    // A print started at once by the parent program leaves the saved condition file as it was.
    if (!FPrintAtOnce)
        SaveConditions();
    // A run that failed earlier can have left its form behind, so it goes before a new one is
    // made.
    FreeReport();
    QVariant conditions;
    if (!BuildConditions(conditions))
        return false;
    if (!FReportClass)
        return false;
    FReport = CreateReportForm();
    TRPBaseFmt* report = FReport.data();
    if (!report)
        return false;

    if (chkDesign() && chkDesign()->Checked()) {
        if (!CustomLayoutExists()) {
            MessageDlg(QStringLiteral("找不到自訂格式檔,請先[建立格式檔]!"), mtInformation,
                TMsgDlgButtons(mbOK));
            return false;
        }
        report->LoadLayout(CustomLayoutFileName());
    } else {
        report->LoadLayout(StandardLayoutFileName());
    }

    // These values must be on the form before Run, which is handed nothing but the conditions.
    report->UseRocYear = FUseRocYear;
    report->DateSeparator = FDateSeparator;
    report->SignoffText = edtSignin() ? edtSignin()->Text() : QString();
    // The memo's lines joined with line breaks, without one after the last line.
    report->NoteText
        = mmoNote() ? mmoNote()->Lines()->ToStringList().join(QStringLiteral("\r\n")) : QString();

    TMarginSettings margins;
    // Margins come after LoadLayout, so that they are set on the loaded layout. When no settings
    // are read, the form keeps its own margins and flags.
    if (ReadMarginSettings(margins)) {
        if (TQuickRep* quickRep = report->QuickRep1())
            ApplyMarginSettings(quickRep, margins);
        report->PrintTotalCount = margins.PrintTotalCount;
        report->PrintBlack = margins.PrintBlack;
    }

    report->ReadCompanyNumbers();
    report->SelectPrinter(FPrinterName);
    if (!report->Run(conditions))
        return false;
    TurADODataSet* data = report->urADODataSet1();
    // A query that succeeds without rows counts as failure here, so callers need not handle an
    // empty report.
    if (data && data->Active() && data->RecordCount() > 0) {
        AfterPrepare();
        return true;
    }
    MessageByID(QStringLiteral("120001001"), {}, MB::ICONWARNING | MB::OK);
    return false;
}

// When the total page count is wanted, runs one extra Prepare pass under PrintMode 4 and then puts
// the former mode back for the real output.
void TRPBaseOpt::AfterPrepare()
{
    TRPBaseFmt* report = FReport.data();
    if (!report || !report->PrintTotalCount || !report->QuickRep1())
        return;
    const int mode = report->PrintMode;
    report->PrintMode = 4;
    try {
        report->QuickRep1()->Prepare();
    } catch (...) {
        // FReport outlives the exception, so the mode is restored before it travels on.
        report->PrintMode = mode;
        throw;
    }
    report->PrintMode = mode;
}

void TRPBaseOpt::PrintReport(bool preview)
{
    if (!PrepareReport())
        return;
    if (preview) {
        bool shown = true;
        while (shown) {
            // Cleared before the preview opens, so that a request from the previous round cannot
            // start another one.
            FReport->RebuildRequested = false;
            FReport->ShowPreview();
            // The form may be gone once the preview returns, hence the test of FReport before its
            // flag is read.
            if (!FReport || !FReport->RebuildRequested)
                break;
            FreeReport();
            // The rebuild repeats the whole preparation, conditions included; if it fails, the
            // loop ends without another preview.
            shown = PrepareReport();
        }
    } else {
        FReport->PrintDirect();
    }
    if (TRPBaseFmt* report = FReport.data()) {
        // The printer is read back before the form is freed, so that the next PrepareReport can
        // select it again. An index of -1 empties the name.
        const int index
            = report->QuickRep1() ? report->QuickRep1()->PrinterSettings()->PrinterIndex() : -1;
        FPrinterName = index < 0 ? QString() : TQRPrinting::PrinterNames().value(index);
    }
    FreeReport();
}

void TRPBaseOpt::ChoosePrinter()
{
    std::unique_ptr<QPrinter> printer
        = TQRPrinting::CreatePrinter(TQRPrinting::PrinterIndex(FPrinterName));
    // Cancelling the dialog keeps the former printer name.
    if (printer && TQRPrinting::SetupDialog(*printer, nullptr))
        FPrinterName = printer->printerName();
}

// Puts all questions to the user first (format, pictures, file name, overwriting) and runs the
// report query only when none of them stopped the export.
void TRPBaseOpt::ExportReport(int kind)
{
    if (!CheckCustomFormatChosen(QStringLiteral("請選擇要匯出檔案的自訂格式")))
        return;
    if (kind < 0 || kind > 3)
        return;
    const TExportKind& exportKind = kExportKinds[kind];

    // A layout with pictures exports without them: the user may stop here.
    if (TRPBaseFmt* probe = CreateReportForm()) {
        bool goOn = true;
        for (int i = 0; goOn && i < probe->ComponentCount(); ++i) {
            // The class name is compared exactly, so a class derived from TQRImage does not match.
            // The first refusal ends the loop.
            if (qstrcmp(probe->Components(i)->metaObject()->className(), "TQRImage") == 0)
                goOn = MessageByID(QStringLiteral("110001032"), {}, MB::YESNO) == IDYES;
        }
        // The probe served just to inspect the components and was not stored in FReport;
        // PrepareReport creates the form that is exported.
        delete probe;
        if (!goOn)
            return;
    }

    TSaveDialog* dialog = SaveDialog();
    if (!dialog)
        return;
    dialog->SetFilter(QString::fromLatin1(exportKind.Filter));
    dialog->SetDefaultExt(QString::fromLatin1(exportKind.Extension));
    dialog->SetInitialDir(FTempFolder);
    if (!dialog->Execute())
        return;
    const QString fileName = dialog->FileName();
    if (FileExists(fileName)
        && MessageByID(QStringLiteral("120001009"), { fileName }, MB::YESNO) != IDYES)
        return;
    if (PrepareReport())
        FReport->ExportToFile(fileName, kind);
    FreeReport();
}

bool TRPBaseOpt::ConvertToPictures()
{
    if (!CheckCustomFormatChosen(QStringLiteral("請選擇要輸出圖檔的自訂格式")))
        return false;
    TSaveDialog* dialog = SaveDialog();
    if (!dialog)
        return false;
    dialog->SetFilter(
        QStringLiteral("BMP File(*.bmp)|*.bmp|JPEG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif"));
    dialog->SetDefaultExt(QStringLiteral("bmp"));
    dialog->SetInitialDir(FTempFolder);
    if (!dialog->Execute())
        return false;
    const QString baseName = PictureBaseName(dialog->FileName());
    // FilterIndex counts from 1: BMP gives 0, JPEG 1 and GIF 2.
    const int format = dialog->FilterIndex() - 1;
    bool result = false;
    if (PrepareReport()) {
        // AfterPrepare has already made a pass under PrintMode 4; this one runs under the form's
        // own mode, before the pages are converted.
        if (FReport->PrintTotalCount && FReport->QuickRep1())
            FReport->QuickRep1()->Prepare();
        result = FReport->ConvertPagesToPictures(baseName, format);
    }
    FreeReport();
    return result;
}

bool TRPBaseOpt::SendOutReport(int kind)
{
    if (!CheckCustomFormatChosen(QStringLiteral("請選擇要傳送的自訂格式")))
        return false;
    // The kind doubles as its bit in FSendOutKinds. With FSendOutKinds 1, kind 2 gives 1 & 2 = 0
    // and is refused; an unknown kind maps to 0 and is refused too.
    const int bit = kind == 1 ? 1 : kind == 2 ? 2 : 0;
    if ((FSendOutKinds & bit) == 0)
        return false;
    bool result = false;
    if (PrepareReport()) {
        if (FReport->PrintTotalCount && FReport->QuickRep1())
            FReport->QuickRep1()->Prepare();
        result = FReport->SendOut(kind);
    }
    FreeReport();
    return result;
}

// ---- margins ----

bool TRPBaseOpt::ReadMarginSettings(TMarginSettings& settings)
{
    // The leading :: picks the free function; without it the name would find this method itself.
    // Settings are kept apart by user and by form name.
    return ::ReadMarginSettings(FInstallFolder, FUserID, Name(), settings);
}

void TRPBaseOpt::ShowMarginSettings()
{
    ::ShowMarginSettings(this, FInstallFolder, FUserID, Name());
}
