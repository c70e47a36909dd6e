// TRPBaseOpt: creation, the host values, parameters and parent-program settings, sign-off and
// note, saved conditions and the window handling. Layer: report.
// Commands are in RPBaseOptCommands.cpp, the design-time query helpers in RPBaseOptQuery.cpp and
// the format files in RPBaseOptFormats.cpp.
#include "report/RPBaseOptF.h"

#include "data/urADODataSet.h"
#include "data/urConditionStorage.h"
#include "forms/edit/TurButtonEdit.h"
#include "forms/edit/TurEdit.h"
#include "forms/urPage.h"
#include "host/LibColor.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/dialogs/TSaveDialog.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/controls/stdctrls/TMemo.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TextFunctions.h"
#include "report/RPBaseFmtF.h"
#include "report/RPLayoutDesigner.h"
#include "report/RPToolbarT.h"

namespace {

// Looks the component up by name at the time of the call and answers null when it is missing or of
// another type. The accessors below are built on it, so their results need a null test before use.
template <class T> T* Child(const TComponent* root, const char* name)
{
    return qobject_cast<T*>(root->FindComponent(QString::fromLatin1(name)));
}

// A decimal counter of the Recive section; a text that is not a number counts as 0.
int ReceivedNumber(TurDecoder* decoder, const QString& key)
{
    return StrToIntDef(decoder->ReadReceived(key).trimmed(), 0);
}

// Cuts the text at its first TAB: the part before is answered, the rest stays in text.
QString CutAtTab(QString& text)
{
    const qsizetype tab = text.indexOf(u'\t');
    // Without a TAB the whole text is the last field and text becomes empty, so cutting past the
    // end yields empty strings. "T<TAB>N1<TAB>S1" gives "T" and leaves "N1<TAB>S1".
    if (tab < 0) {
        QString all = text;
        text.clear();
        return all;
    }
    QString head = text.left(tab);
    text = text.mid(tab + 1);
    return head;
}

// Keeps an entry that the description may already list from appearing twice; a null list is
// ignored.
void AddItemWhenMissing(TStrings* items, const QString& item)
{
    if (items && items->IndexOf(item) < 0)
        items->Add(item);
}

}

TRPBaseOpt::TRPBaseOpt(TComponent* owner)
    : TfrmRadical(owner)
{
}

TRPBaseOpt::~TRPBaseOpt()
{
    // A form closed while its report is designed: the designer goes without asking, and the
    // windows it disabled come back.
    if (FLVDesign && FLVDesign->Active()) {
        FLVDesign->SetOnActiveChanged(TMethod());
        EnableOtherWindows();
    }
    FLVDesign.reset();
}

// Holds a form from PrepareReport until FreeReport, and null otherwise.
TRPBaseFmt* TRPBaseOpt::Report() const { return FReport.data(); }

// ---- the controls of the description ----

TPanel* TRPBaseOpt::pnlToolbar() const { return Child<TPanel>(this, "pnlToolbar"); }
TurPageControl* TRPBaseOpt::pgPageCtrl() const { return Child<TurPageControl>(this, "pgPageCtrl"); }
TTabSheet* TRPBaseOpt::tbsBase() const { return Child<TTabSheet>(this, "tbsBase"); }
TPanel* TRPBaseOpt::pnlFixStyle() const { return Child<TPanel>(this, "pnlFixStyle"); }
TLabel* TRPBaseOpt::lblStyleName() const { return Child<TLabel>(this, "lblStyleName"); }
TComboBox* TRPBaseOpt::cboStyleName() const { return Child<TComboBox>(this, "cboStyleName"); }
TTabSheet* TRPBaseOpt::tbsSigninNote() const { return Child<TTabSheet>(this, "tbsSigninNote"); }
TurButtonEdit* TRPBaseOpt::edtSigninID() const { return Child<TurButtonEdit>(this, "edtSigninID"); }
TEdit* TRPBaseOpt::edtSignin() const { return Child<TEdit>(this, "edtSignin"); }
TurButtonEdit* TRPBaseOpt::edtNoteID() const { return Child<TurButtonEdit>(this, "edtNoteID"); }
TMemo* TRPBaseOpt::mmoNote() const { return Child<TMemo>(this, "mmoNote"); }
TTabSheet* TRPBaseOpt::tbsDesign() const { return Child<TTabSheet>(this, "tbsDesign"); }
TLabel* TRPBaseOpt::lblNew() const { return Child<TLabel>(this, "lblNew"); }
TLabel* TRPBaseOpt::lblStand() const { return Child<TLabel>(this, "lblStand"); }
TComboBox* TRPBaseOpt::cboFile() const { return Child<TComboBox>(this, "cboFile"); }
TurEdit* TRPBaseOpt::edDesign() const { return Child<TurEdit>(this, "edDesign"); }
TButton* TRPBaseOpt::btnNew() const { return Child<TButton>(this, "btnNew"); }
// The component in the description is called lblWarning, unlike this accessor.
TLabel* TRPBaseOpt::lblDesignWarning() const { return Child<TLabel>(this, "lblWarning"); }
TPanel* TRPBaseOpt::pnlNew() const { return Child<TPanel>(this, "pnlNew"); }
TCheckBox* TRPBaseOpt::chkDesign() const { return Child<TCheckBox>(this, "chkDesign"); }
TComboBox* TRPBaseOpt::cboDesign() const { return Child<TComboBox>(this, "cboDesign"); }
TButton* TRPBaseOpt::btnDesign() const { return Child<TButton>(this, "btnDesign"); }
TurConditionStorage* TRPBaseOpt::CondStore() const
{
    return Child<TurConditionStorage>(this, "CondStore");
}
TSaveDialog* TRPBaseOpt::SaveDialog() const { return Child<TSaveDialog>(this, "SaveDialog"); }
TurADODataSet* TRPBaseOpt::urADODataSet1() const
{
    return Child<TurADODataSet>(this, "urADODataSet1");
}

// ---- creation ----

void TRPBaseOpt::FormCreate(TObject* sender)
{
    TfrmRadical::FormCreate(sender);
    FInstallFolder = IncludeTrailingPathDelimiter(QStringLiteral("C:\\ZAM"));
    FTempFolder = FInstallFolder;
    FConditionFolder = FInstallFolder + QStringLiteral("LASTCND") + PathDelim;
    FStandardFormatFolder = FInstallFolder + QStringLiteral("RPTFORMAT") + PathDelim;
    FReportFormatFolder = FStandardFormatFolder;
    FCustomFormatFolder = FInstallFolder + QStringLiteral("modify") + PathDelim;
    FFaxFolder = FInstallFolder + QStringLiteral("FAX") + PathDelim;
    ShowStyleChoice(false);
    // The layout designer "LVDesign", inactive until a report form is designed.
    LVDesign();

    FToolbar = CreateToolbar();
    if (FToolbar) {
        FToolbar->SetParent(pnlToolbar());
        FToolbar->SetLeft(2);
        FToolbar->SetTop(2);
        FToolbar->FOnCommand = TMethod(this, "ToolbarCommand");
    }
    if (TPanel* panel = pnlToolbar()) {
        const QString color = ColorScheme().tbColor;
        panel->SetColor(StringToColor(color.isEmpty() ? QStringLiteral("$00DFD8D2") : color));
    }
    Configure();
    if (FToolbar && FToolbar->btnPrinterSetup()) {
        const QString show = RegistryValue(QStringLiteral("\\") + QString(ProductKey),
            QStringLiteral("ShowPrinterSetup"), QString(), true);
        FToolbar->btnPrinterSetup()->SetVisible(show == QLatin1String("TRUE"));
        FToolbar->RefreshToolbar();
        FToolbar->PackButtons();
    }
}

void TRPBaseOpt::FormClose(TObject* sender, TCloseAction& action)
{
    TfrmRadical::FormClose(sender, action);
    // Set after the inherited handler, so closing destroys the form whatever action that handler
    // chose.
    action = caFree;
}

// The toolbar sees the key first. If its handler sets key to 0, the key counts as used and the
// inherited handling is skipped.
void TRPBaseOpt::FormKeyDown(TObject* sender, Word& key, TShiftState shift)
{
    if (FToolbar && !FToolbar->FOnKeyDown.IsEmpty())
        FToolbar->FOnKeyDown(static_cast<TObject*>(FToolbar), key, shift);
    if (key != 0)
        TfrmRadical::FormKeyDown(sender, key, shift);
}

void TRPBaseOpt::ToolbarCommand(TObject* sender, int code) { ExecuteCommand(sender, code); }

// The fixed-style panel and the style name controls exclude each other: showing one side hides and
// disables the other.
void TRPBaseOpt::ShowStyleChoice(bool show)
{
    if (TPanel* panel = pnlFixStyle()) {
        panel->SetVisible(!show);
        panel->SetEnabled(!show);
    }
    // The casts to TControl let one loop serve both controls, and either may be missing.
    for (TControl* control :
        { static_cast<TControl*>(lblStyleName()), static_cast<TControl*>(cboStyleName()) }) {
        if (control) {
            control->SetVisible(show);
            control->SetEnabled(show);
        }
    }
}

// CreateReportForm makes its forms from this class. While it is null, PrepareReport answers false
// without a message.
void TRPBaseOpt::SetReportClass(const QMetaObject* reportClass) { FReportClass = reportClass; }

// Bit 1 stands for mail and bit 2 for fax, so 3 offers both and 0 neither.
void TRPBaseOpt::SetSendOutKinds(int kinds)
{
    if (FToolbar) {
        if (FToolbar->btnSendFax())
            FToolbar->btnSendFax()->SetVisible((kinds & 2) != 0);
        if (FToolbar->btnSendMail())
            FToolbar->btnSendMail()->SetVisible((kinds & 1) != 0);
    }
    // Stored even without a toolbar, since SendOutReport checks these bits and not the buttons.
    FSendOutKinds = kinds;
    if (FToolbar) {
        FToolbar->RefreshToolbar();
        FToolbar->PackButtons();
    }
}

// ---- the operations a report overrides ----

void TRPBaseOpt::Configure() { SetSendOutKinds(0); }

// Called at the end of ApplyParentSettings with the key names, key values and parameter values;
// the base class has no use for them.
void TRPBaseOpt::ReceiveParentKeys(const QStringList&, const QStringList&, const QStringList&) { }

TtobReport* TRPBaseOpt::CreateToolbar() { return TClassRegistry::Create<TtobReport>(this); }

QString TRPBaseOpt::GetStyleName() { return cboStyleName() ? cboStyleName()->Text() : QString(); }

void TRPBaseOpt::SetStyleName(const QString& name)
{
    if (cboStyleName())
        cboStyleName()->SetText(name);
}

// An override fills the variant that PrepareReport hands on to Run. Answering false stops the
// command before a report form is created.
bool TRPBaseOpt::BuildConditions(QVariant&) { return true; }

// ExecuteCommand ignores the result.
bool TRPBaseOpt::ShowChart() { return true; }

void TRPBaseOpt::DisableOtherWindows()
{
    FActiveWindowBeforeDisable = Screen()->ActiveForm();
    FDisabledWindows.clear();
    // Windows not shown yet are left alone: the report form about to be designed and the
    // property editor open after this and must take input.
    for (int i = 0; i < Screen()->FormCount(); ++i) {
        TCustomForm* form = Screen()->Forms(i);
        if (form && form != this && form->Enabled() && form->Showing()) {
            form->SetEnabled(false);
            FDisabledWindows.append(form);
        }
    }
}

void TRPBaseOpt::EnableOtherWindows()
{
    for (const TWeak<TWinControl>& window : FDisabledWindows) {
        // A window destroyed in the meantime has emptied its weak reference and is passed over.
        if (window)
            window->SetEnabled(true);
    }
    FDisabledWindows.clear();
    // Focus returns last, because a window that is still disabled cannot take it.
    if (auto* form = qobject_cast<TCustomForm*>(FActiveWindowBeforeDisable.data()))
        form->SetFocus();
    FActiveWindowBeforeDisable.clear();
}

// ---- initialisation after the host packet ----

QString TRPBaseOpt::PacketFolder(const QString& key) const
{
    const QString value = Decoder()->ReadValue(psPathInfo, key);
    // An empty value stays empty rather than turning into a lone delimiter, which would read as
    // the root folder.
    return value.isEmpty() ? value : IncludeTrailingPathDelimiter(value);
}

// Takes over the host values, then the saved conditions, then the parent program's settings, and
// finally looks up sign-off and note. The order matters: later steps overwrite what earlier ones
// put into the controls, and an immediate print needs all of them done.
bool TRPBaseOpt::InitForm()
{
    const bool result = TfrmRadical::InitForm();
    if (!result)
        return false;
    TurDecoder* decoder = Decoder();
    if (FToolbar)
        FToolbar->SetPower(AppPowers().Bits());

    FProgramID = decoder->ReadValue(psAppInfo, QStringLiteral("Name"));
    FCompanyID = decoder->ReadValue(psCompanyInfo, QStringLiteral("ID"));
    FCompanyName = decoder->ReadValue(psCompanyInfo, QStringLiteral("Name"));
    FUserID = decoder->ReadValue(psUsrInfo, QStringLiteral("ID"));
    FUserName = decoder->ReadValue(psUsrInfo, QStringLiteral("Name"));
    // A folder that the packet does not name becomes empty here; the default from FormCreate is
    // not kept.
    FInstallFolder = PacketFolder(QStringLiteral("Install"));
    FTempFolder = PacketFolder(QStringLiteral("Temp"));
    // The condition folder is the company's folder below "LastCnd", without a delimiter after it.
    FConditionFolder = PacketFolder(QStringLiteral("LastCnd")) + FCompanyID;
    FStandardFormatFolder = PacketFolder(QStringLiteral("RprFormat"));
    FCustomFormatFolder = PacketFolder(QStringLiteral("Custom"));
    FFaxFolder = PacketFolder(QStringLiteral("Fax"));
    FUseRocYear = decoder->ReadValue(psCommonInfo, QStringLiteral("CAA002")) == QLatin1String("T");
    FDateSeparator = decoder->ReadValue(psCommonInfo, QStringLiteral("CAA003"));
    FReportFormatFolder = FStandardFormatFolder;

    if (FToolbar && FToolbar->btnDesign()) {
        FToolbar->btnDesign()->SetVisible(
            decoder->ReadValue(psAppInfo, QStringLiteral("Design")) == QLatin1String("T"));
        FToolbar->PackButtons();
    }

    // Starts as false; ApplyParentSettings may set it further down.
    FPrintAtOnce = false;
    TStrings* items = CondStore() ? CondStore()->Items() : nullptr;
    // The two entries for the custom format are added before LoadConditions can run.
    AddItemWhenMissing(items, QStringLiteral("chkDesign.checked"));
    AddItemWhenMissing(items, QStringLiteral("cboDesign.text"));

    FParamValues.clear();
    const int paramCount = ReceivedNumber(decoder, QStringLiteral("_ParamCount"));
    if (paramCount < 1) {
        LoadConditions();
    } else {
        for (int i = 1; i <= paramCount; ++i)
            FParamValues.append(decoder->ReadReceived(QStringLiteral("_ParamValue%1").arg(i)));
        // The host counts parameters from 1, so _ParamValue1 is element 0 here. A positive number
        // asks for an immediate print, as ApplyParentSettings reads it, and the saved conditions
        // are then not loaded; "0" or a text that is no number loads them.
        if (StrToIntDef(FParamValues.value(0).trimmed(), 0) < 1)
            LoadConditions();
    }

    if (cboStyleName()) {
        // The chosen style is kept aside while the list is refilled and then put back, as
        // refilling can lose the text of the combo box.
        const QString style = cboStyleName()->Text();
        ListStandardStyles(cboStyleName()->Items());
        cboStyleName()->SetText(style);
    }
    FCanDesign = decoder->ReadValue(psAppInfo, QStringLiteral("Design")) == QLatin1String("T");
    FCanDesignCustom
        = decoder->ReadValue(psAppInfo, QStringLiteral("DesignCuser")) == QLatin1String("T");
    RefreshFormatLists();
    UpdateDesignControls();
    if (lblDesignWarning())
        lblDesignWarning()->SetTop(135);
    ApplyDesignCheck();

    QString parentStyle;
    FParentProgram = decoder->ReadReceived(QStringLiteral("_Parent"));
    // Without a parent program the settings are not read and FPrintAtOnce stays false at this
    // point, even if parameters were received.
    if (!FParentProgram.isEmpty())
        ApplyParentSettings(parentStyle);

    // Runs after ApplyParentSettings, which may have entered other IDs. Nobody has typed anything
    // yet, so unknown IDs are emptied without a message.
    if (edtSigninID() && !edtSigninID()->Text().trimmed().isEmpty())
        LookupSignoff(false);
    if (edtNoteID() && !edtNoteID()->Text().trimmed().isEmpty())
        LookupNote(false);
    // These two entries join the list after the conditions were loaded, unlike the custom format
    // entries above.
    AddItemWhenMissing(items, QStringLiteral("edtSignin.Text"));
    AddItemWhenMissing(items, QStringLiteral("mmoNote.Lines.Strings"));

    if (FPrintAtOnce) {
        // Must be set before PrintReport, so that the style name is available while the report is
        // prepared.
        FParentStyleName = parentStyle;
        PrintReport(false);
        SetShowStyleValue(0);
    }
    return result;
}

// Reads the settings row of this program, then the keys and parameters received from the parent.
// The parameter styleName is changed only when the row names a style.
void TRPBaseOpt::ApplyParentSettings(QString& styleName)
{
    TurDecoder* decoder = Decoder();
    QString settings;
    // The answer has its fields separated by TABs in the order requested here, and the cuts below
    // rely on that order.
    RunCodeLookup(QStringLiteral("ZAMCCA "), QStringLiteral("001"), {},
        { QStringLiteral("CCA003"), QStringLiteral("CCA004"), QStringLiteral("CCA005"),
            QStringLiteral("CCA006") },
        QStringLiteral("CCA002=") + QuotedStr(FProgramID), settings);
    QString noteID;
    QString signoffID;
    if (!settings.isEmpty()) {
        // One row is used: the first line of the answer.
        QString row = settings.section(u'\r', 0, 0).section(u'\n', 0, 0);
        // For a row "T<TAB>N1<TAB>S1<TAB>Style" the cuts give true, note N1 and sign-off S1, and
        // leave "Style" in row. Fields missing at the end come out empty.
        FPrintAtOnce = CutAtTab(row) == QLatin1String("T");
        noteID = CutAtTab(row);
        signoffID = CutAtTab(row);
        if (!row.isEmpty()) {
            SetStyleName(row);
            styleName = row;
        }
    }
    FKeyNames.clear();
    FKeyValues.clear();
    // A missing or unreadable count is 0 and leaves both lists empty.
    const int keyCount = ReceivedNumber(decoder, QStringLiteral("_KeyCount"));
    for (int i = 1; i <= keyCount; ++i) {
        FKeyNames.append(decoder->ReadReceived(QStringLiteral("_KeyName%1").arg(i)));
        FKeyValues.append(decoder->ReadReceived(QStringLiteral("_KeyValue%1").arg(i)));
    }
    // A received parameter outranks the settings row: with "T" in the row and "0" as the first
    // parameter, nothing is printed at once.
    if (ReceivedNumber(decoder, QStringLiteral("_ParamCount")) > 0) {
        FPrintAtOnce
            = StrToIntDef(decoder->ReadReceived(QStringLiteral("_ParamValue1")).trimmed(), 0) > 0;
    }
    // The IDs from the row are used for an immediate print alone, and empty ones then clear the
    // fields. Otherwise the IDs already in the controls remain, whereas the style name above is
    // set in both cases.
    if (FPrintAtOnce) {
        if (edtNoteID())
            edtNoteID()->SetText(noteID);
        if (edtSigninID())
            edtSigninID()->SetText(signoffID);
    }
    // Comes last, so that an override finds the style, the IDs and FPrintAtOnce already decided
    // and can still change the controls.
    ReceiveParentKeys(FKeyNames, FKeyValues, FParamValues);
}

// ---- sign-off and note ----

bool TRPBaseOpt::LookupSignoff(bool showMessages)
{
    // Cleared before the lookup, so that the text of a former ID does not stay beside an empty or
    // unknown one.
    if (edtSignin())
        edtSignin()->SetText(QString());
    const QString id = edtSigninID() ? edtSigninID()->Text().trimmed() : QString();
    // An empty ID is valid and means no sign-off text.
    if (id.isEmpty())
        return true;
    QString result;
    RunCodeLookup(QStringLiteral("ZAMDIA"), QStringLiteral("001"), {},
        { QStringLiteral("DIA003"), QStringLiteral("DIA004"), QStringLiteral("DIA005"),
            QStringLiteral("DIA006"), QStringLiteral("DIA007") },
        QStringLiteral("DIA001=") + QuotedStr(id), result);
    if (result.isEmpty()) {
        if (showMessages)
            MessageByID(QStringLiteral("120001002"), { id }, MB::ICONWARNING | MB::OK);
        // An unknown ID is removed from its field. The control exists here, since a non-empty ID
        // was read from it.
        edtSigninID()->SetText(QString());
        return false;
    }
    // The fields become one line with ";;" between them: "A<TAB>B" turns into "A;;B".
    // PrepareReport passes this text to the report as SignoffText.
    if (edtSignin())
        edtSignin()->SetText(result.replace(u'\t', QStringLiteral(";;")));
    return true;
}

bool TRPBaseOpt::LookupNote(bool showMessages)
{
    // Works as in LookupSignoff: the old note goes first, whatever the lookup then finds.
    if (mmoNote())
        mmoNote()->Lines()->Clear();
    const QString id = edtNoteID() ? edtNoteID()->Text().trimmed() : QString();
    if (id.isEmpty())
        return true;
    QString result;
    RunCodeLookup(QStringLiteral("ZAMDJA"), QStringLiteral("001"), {},
        { QStringLiteral("DJA002"), QStringLiteral("DJA003"), QStringLiteral("DJA004") },
        QStringLiteral("DJA001=") + QuotedStr(id), result);
    if (result.isEmpty()) {
        if (showMessages)
            MessageByID(QStringLiteral("120001003"), { id }, MB::ICONWARNING | MB::OK);
        edtNoteID()->SetText(QString());
        return false;
    }
    // Turning TABs into carriage returns gives the fields a memo line of their own:
    // "A<TAB>B<TAB>C" becomes three lines, which PrepareReport joins again for the report.
    if (mmoNote())
        mmoNote()->Lines()->SetText(result.replace(u'\t', u'\r'));
    return true;
}

void TRPBaseOpt::edtSigninIDExit(TObject*)
{
    // Leaving the field without a change runs no lookup, so sign-off text edited by hand is not
    // overwritten.
    if (edtSigninID() && edtSigninID()->TextChanged())
        LookupSignoff(true);
}

void TRPBaseOpt::edtNoteIDExit(TObject*)
{
    // The same test protects a note that was edited by hand.
    if (edtNoteID() && edtNoteID()->TextChanged())
        LookupNote(true);
}

// Opens the selection list for the sign-off or note ID, depending on which field is active; for
// other controls just the inherited handling runs.
void TRPBaseOpt::KeyF2(Word& key, TWinControl* activeControl)
{
    TfrmRadical::KeyF2(key, activeControl);
    QString answer;
    // The null test matters: with no active control and no edtSigninID in the description, two
    // null pointers would compare as equal.
    if (activeControl && activeControl == edtSigninID()) {
        OpenLookup(QStringLiteral("ZAMDIA"), QStringLiteral("001"), {},
            { QStringLiteral("DIA001"), QStringLiteral("DIA003"), QStringLiteral("DIA004"),
                QStringLiteral("DIA005"), QStringLiteral("DIA006"), QStringLiteral("DIA007") },
            false, answer);
        // An empty answer means that nothing was chosen, and both fields keep their contents.
        if (answer.isEmpty())
            return;
        // The list asks for the ID as its first column. Cutting it off leaves in answer the same
        // fields that LookupSignoff fetches, so the next step can join them the same way.
        edtSigninID()->SetText(CutAtTab(answer));
        if (edtSignin())
            edtSignin()->SetText(answer.replace(u'\t', QStringLiteral(";;")));
    } else if (activeControl && activeControl == edtNoteID()) {
        OpenLookup(QStringLiteral("ZAMDJA"), QStringLiteral("001"), {},
            { QStringLiteral("DJA001"), QStringLiteral("DJA002"), QStringLiteral("DJA003"),
                QStringLiteral("DJA004") },
            false, answer);
        if (answer.isEmpty())
            return;
        // Here too the cut must come before the memo is filled, or the ID would become its first
        // line.
        edtNoteID()->SetText(CutAtTab(answer));
        if (mmoNote())
            mmoNote()->Lines()->SetText(answer.replace(u'\t', u'\r'));
    }
}

// ---- saved conditions ----

QString TRPBaseOpt::ConditionFileName() const
{
    // The class name is that of the actual report class, so classes derived from this one have
    // separate files. The delimiter is added because InitForm leaves the folder without one.
    return FConditionFolder + PathDelim + QString::fromLatin1(metaObject()->className())
        + QStringLiteral(".xml");
}

void TRPBaseOpt::LoadConditions()
{
    if (CondStore())
        CondStore()->LoadFromFile(ConditionFileName());
}

// Creates the folder when needed. A failure is reported but not passed on, so the command that
// called this method carries on.
void TRPBaseOpt::SaveConditions()
{
    const QString fileName = ConditionFileName();
    bool saved = false;
    try {
        // The default folder from FormCreate ends in a delimiter and the one from InitForm does
        // not; this brings both to one form.
        const QString folder = ExcludeTrailingPathDelimiter(FConditionFolder);
        if (CondStore() && (DirectoryExists(folder) || ForceDirectories(folder))) {
            CondStore()->SaveToFile(fileName);
            saved = true;
        }
    } catch (const std::exception&) {
        saved = false;
    }
    // A missing CondStore, a folder that cannot be created and a failed write all end in this one
    // warning.
    if (!saved) {
        MessageDlg(fileName + QStringLiteral(" 無法產生") + QStringLiteral("\r\n")
                + QStringLiteral("查詢條件將不會被儲存"),
            mtWarning, TMsgDlgButtons(mbOK));
    }
}

// ---- what a report form asks of its owner ----

void TRPBaseOpt::EnvironmentValue(int index, QString& value) const
{
    // The index numbers are a contract with the callers, so existing ones must keep their meaning.
    // Index 1 answers an empty text, while an unknown index leaves value as the caller had it.
    switch (index) {
    case 0:
        value = FProgramID;
        break;
    case 1:
        value.clear();
        break;
    case 2:
        value = FCompanyID;
        break;
    case 3:
        value = FCompanyName;
        break;
    case 4:
        value = FUserID;
        break;
    case 5:
        value = FUserName;
        break;
    case 6:
        value = FInstallFolder;
        break;
    case 7:
        // Gives FReportFormatFolder, which FormCreate and InitForm set equal to the standard
        // format folder.
        value = FReportFormatFolder;
        break;
    case 8:
        value = FFaxFolder;
        break;
    case 9:
        value = FTempFolder;
        break;
    default:
        break;
    }
}
