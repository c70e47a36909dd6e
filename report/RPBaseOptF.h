// TRPBaseOpt: the option form every report is opened through: conditions, sign-off and note,
// standard and custom formats, and the commands that run a fresh report form for each output.
// Layer: report.
//
// A concrete report derives from it (setting ReportClass in Configure) and from TRPBaseFmt. Each
// command creates a report form of ReportClass owned by this form, loads its layout, hands over
// the settings and conditions, lets it compose its query and fetch its rows, outputs it and frees
// it again.
#pragma once

#include "forms/Radical.h"
#include "platform/classes/TWeak.h"

#include <QStringList>
#include <QVariant>

#include <memory>

class TRPBaseFmt;
class TtobReport;
class TPanel;
class TLabel;
class TComboBox;
class TCheckBox;
class TButton;
class TEdit;
class TMemo;
class TTabSheet;
class TurPageControl;
class TurButtonEdit;
class TurEdit;
class TurConditionStorage;
class TurADODataSet;
class TSaveDialog;
class TStrings;
class IRPLayoutDesigner;
struct TMarginSettings;

class TRPBaseOpt : public TfrmRadical {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPBaseOptF.dfm")
public:
    Q_INVOKABLE explicit TRPBaseOpt(TComponent* owner = nullptr);
    ~TRPBaseOpt() override;

    // Overrides of the base form.
    bool InitForm() override;
    void KeyF2(Word& key, TWinControl* activeControl) override;

    // The operations a report overrides, in this order.
    // Sets ReportClass, the send-out kinds and the visible tabs; runs at the end of creation.
    virtual void Configure();
    // The keys and parameters a calling program passed (_KeyName/_KeyValue/_ParamValue n).
    virtual void ReceiveParentKeys(
        const QStringList& keyNames, const QStringList& keyValues, const QStringList& paramValues);
    virtual TtobReport* CreateToolbar();
    virtual QString GetStyleName();
    virtual void SetStyleName(const QString& name);
    // Reads the condition controls into one value the report form's SetConditions understands;
    // false cancels the command silently.
    virtual bool BuildConditions(QVariant& conditions);
    // The cycle every output command runs: conditions, a fresh report form, layout, settings,
    // margins, printer, query and rows. True when the report holds at least one row.
    virtual bool PrepareReport();
    // With PrintTotalCount on, one counting pass over all pages so the total is known.
    virtual void AfterPrepare();
    virtual void DisableOtherWindows();
    virtual void EnableOtherWindows();
    virtual void PrintReport(bool preview);
    // 0 text, 1 Word, 2 Excel, 3 HTML; any other kind does nothing.
    virtual void ExportReport(int kind);
    virtual bool ShowChart();
    virtual void ExecuteCommand(TObject* sender, int code);

    // ---- conditions and commands ----
    void SetReportClass(const QMetaObject* reportClass);
    // Bit 0 e-mail, bit 1 fax: shows the toolbar's buttons of those kinds.
    void SetSendOutKinds(int kinds);
    // True: the style choice is shown and the fixed-style panel hidden; false the opposite.
    void ShowStyleChoice(bool show);
    bool LookupSignoff(bool showMessages);
    bool LookupNote(bool showMessages);
    void SaveConditions();
    void LoadConditions();
    QString ConditionFileName() const;
    // 1 e-mail, 2 fax; false when the kind is not offered or the send-out failed.
    bool SendOutReport(int kind);
    bool ConvertToPictures();
    void ChoosePrinter();
    // Puts a report form of the chosen format into the layout designer (LVDesign).
    void EnterDesign();
    void ShowMarginSettings();
    // The margin settings of this form for a run; false when none are stored.
    bool ReadMarginSettings(TMarginSettings& settings);
    // The field names a statement answers (names holding 901..904 left out), sorted, one per line.
    bool ListQueryFields(const QString& text, QString& fieldList);
    // The host's answer to a statement, for testing it from the designer.
    bool EvaluateQuery(const QString& text, QString& value);
    // False when the statement holds any word that writes or changes the database.
    static bool IsReadOnlyStatement(const QString& text);
    // What a report form asks of its owner: 0 ProgramID, 1 empty, 2 CompanyID, 3 CompanyName,
    // 4 UserID, 5 UserName, 6 InstallFolder, 7 ReportFormatFolder, 8 FaxFolder, 9 TempFolder;
    // other indexes leave the value unchanged.
    void EnvironmentValue(int index, QString& value) const;

    // ---- format files ----
    void ListStandardStyles(TStrings* list);
    void ListCustomFormats(TStrings* list, bool clearFirst);
    QString StandardLayoutFileName();
    QString CustomLayoutFileName();
    bool CustomLayoutExists();
    QString AdditionFileName();
    void RefreshFormatLists();
    void UpdateDesignControls();
    // Creates a custom format by copying the format chosen in cboFile under the name in edDesign.
    void CreateCustomFormat();
    // The query text and field list the designer's property editor gets for the current report.
    QString DesignQueryText() const;
    bool DesignQueryFields(QString& fieldList);

    // ---- state ----
    const QMetaObject* ReportClass() const { return FReportClass; }
    TRPBaseFmt* Report() const;
    QString ProgramID() const { return FProgramID; }
    QString CompanyID() const { return FCompanyID; }
    QString CompanyName() const { return FCompanyName; }
    QString UserID() const { return FUserID; }
    QString UserName() const { return FUserName; }
    QString InstallFolder() const { return FInstallFolder; }
    QString TempFolder() const { return FTempFolder; }
    QString ConditionFolder() const { return FConditionFolder; }
    QString StandardFormatFolder() const { return FStandardFormatFolder; }
    QString ReportFormatFolder() const { return FReportFormatFolder; }
    QString FaxFolder() const { return FFaxFolder; }
    QString CustomFormatFolder() const { return FCustomFormatFolder; }
    bool UseRocYear() const { return FUseRocYear; }
    QString DateSeparator() const { return FDateSeparator; }
    bool CanDesign() const { return FCanDesign; }
    bool CanDesignCustom() const { return FCanDesignCustom; }
    QString ParentProgram() const { return FParentProgram; }
    bool PrintAtOnce() const { return FPrintAtOnce; }
    QString ParentStyleName() const { return FParentStyleName; }
    int SendOutKinds() const { return FSendOutKinds; }
    QString PrinterName() const { return FPrinterName; }
    void SetPrinterName(const QString& name) { FPrinterName = name; }
    TForm* DesignEditor() const { return FDesignEditor; }
    void SetDesignEditor(TForm* editor) { FDesignEditor = editor; }
    TtobReport* Toolbar() const { return FToolbar; }
    QStringList ParamValues() const { return FParamValues; }

    // ---- the controls of the description ----
    TPanel* pnlToolbar() const;
    TurPageControl* pgPageCtrl() const;
    TTabSheet* tbsBase() const;
    TPanel* pnlFixStyle() const;
    TLabel* lblStyleName() const;
    TComboBox* cboStyleName() const;
    TTabSheet* tbsSigninNote() const;
    TurButtonEdit* edtSigninID() const;
    TEdit* edtSignin() const;
    TurButtonEdit* edtNoteID() const;
    TMemo* mmoNote() const;
    TTabSheet* tbsDesign() const;
    TLabel* lblNew() const;
    TLabel* lblStand() const;
    TComboBox* cboFile() const;
    TurEdit* edDesign() const;
    TButton* btnNew() const;
    TLabel* lblDesignWarning() const;
    TPanel* pnlNew() const;
    TCheckBox* chkDesign() const;
    TComboBox* cboDesign() const;
    TButton* btnDesign() const;
    TurConditionStorage* CondStore() const;
    TSaveDialog* SaveDialog() const;
    TurADODataSet* urADODataSet1() const;
    // The layout designer this form owns ("LVDesign"), made at creation or, when the designer was
    // installed later, on first use; none while no designer is installed.
    IRPLayoutDesigner* LVDesign();

    // ---- the handlers the description binds ----
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormClose(TObject* sender, TCloseAction& action);
    Q_INVOKABLE void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    Q_INVOKABLE void ToolbarCommand(TObject* sender, int code);
    Q_INVOKABLE void edtSigninIDExit(TObject* sender);
    Q_INVOKABLE void edtNoteIDExit(TObject* sender);
    Q_INVOKABLE void chkDesignClick(TObject* sender);
    Q_INVOKABLE void pgPageCtrlChange(TObject* sender);
    Q_INVOKABLE void btnDesignClick(TObject* sender);
    Q_INVOKABLE void btnNewClick(TObject* sender);
    Q_INVOKABLE void cboKeyPress(TObject* sender, QChar& key);
    // The designer's OnActiveChanged: opens the property editor when design starts, asks whether
    // to keep the changes and stores them when it ends.
    Q_INVOKABLE void LVDesignActiveChanged(TObject* sender);

protected:
    // Frees the report form of the last command, if any.
    void FreeReport();
    // A fresh instance of ReportClass owned by this form; none without a report class.
    TRPBaseFmt* CreateReportForm();
    // Enables btnDesign and cboDesign exactly when chkDesign is ticked.
    void ApplyDesignCheck();
    // The parent-program settings: print at once with stored note, sign-off and style.
    void ApplyParentSettings(QString& styleName);
    // A PathInfo folder of the packet with a backslash appended unless empty or already there.
    QString PacketFolder(const QString& key) const;
    // The class name of ReportClass; empty without one.
    QString ReportClassName() const;
    // The layout file of a style: a copy in the packet's custom folder, else the standard file.
    QString LayoutFileOfStyle(const QString& style);
    // The shown custom-format check of send-out, pictures and export; false stops the command.
    bool CheckCustomFormatChosen(const QString& message);
    // The two halves of LVDesignActiveChanged.
    void DesignActivated();
    void DesignDeactivated();

    const QMetaObject* FReportClass = nullptr;
    TWeak<TRPBaseFmt> FReport;
    QString FProgramID;
    QString FCompanyID;
    QString FCompanyName;
    QString FUserID;
    QString FUserName;
    QString FInstallFolder;
    QString FTempFolder;
    QString FConditionFolder;
    QString FStandardFormatFolder;
    QString FReportFormatFolder;
    QString FFaxFolder;
    QString FCustomFormatFolder;
    bool FUseRocYear = false;
    QString FDateSeparator;
    bool FCanDesign = false;
    bool FCanDesignCustom = false;
    QString FParentProgram;
    bool FPrintAtOnce = false;
    QString FParentStyleName;
    int FSendOutKinds = 0;
    QString FPrinterName;
    TWeak<TForm> FDesignEditor;
    TtobReport* FToolbar = nullptr;
    QStringList FParamValues;
    QStringList FKeyNames;
    QStringList FKeyValues;
    QList<TWeak<TWinControl>> FDisabledWindows;
    TWeak<TWinControl> FActiveWindowBeforeDisable;
    std::unique_ptr<IRPLayoutDesigner> FLVDesign;
    // The activation handed the report form to the editor; only then is the user asked at the end.
    bool FDesignStarted = false;
    // The activation refused to start (the conditions failed): design ends right away.
    bool FDesignRefused = false;
};
