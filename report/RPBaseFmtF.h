// TRPBaseFmt: the base of every report form: one engine report (QuickRep1) over the host's rows
// (urADODataSet1), its query parts, printing, previewing, exporting, the page recipients and
// send-out, page pictures and drill-down. Layer: report.
//
// A report form is never shown itself. Its option form creates it for one command (as owner),
// loads a layout into it, hands over the settings, calls Run with the conditions and then one of
// ShowPreview, PrintDirect, ExportToFile, ConvertPagesToPictures or SendOut; it frees the form
// when the command ends. A concrete report derives from it, adds bands and printables in its own
// description and fills the query parts in SetConditions.
#pragma once

#include "platform/classes/TWeak.h"
#include "platform/controls/TCustomForm.h"
#include "report/RPQueryRule.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class TQuickRep;
class TQRPrinter;
class TQRPreview;
class TQRProgressForm;
class TQRPrintable;
class TQRRTFFilter;
class TQRExcelFilter;
class TQRTextFilter;
class TQRHTMLFilter;
class TurADODataSet;
class TStringList;
class TRPClickCover;
class TRPPreview;
class TRPBaseOpt;
class TurDecoder;
class TRPBaseFmt;
class QFile;

// The drill-down link of one printable control (kept in LinkDefinitions under its name): the host
// program a click opens and the key name handed to it.
class TRPLinkDefinition : public QObject {
    Q_OBJECT
public:
    TRPLinkDefinition(const QString& program, const QString& keyField)
        : Program(program)
        , KeyField(keyField)
    {
    }
    QString Program;
    QString KeyField;
};

// One drill-down spot of a generated page. Left, Top, Width and Height are in the preview's
// unzoomed pixels of the page image; a Width and Height of 0 take the control's size.
struct TRPHotspot {
    TWeak<TRPBaseFmt> Report;
    TWeak<TQRPrintable> Control;
    int PageNumber = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    QString Value;
};

// One way to find a recipient's fax number and e-mail address: the table, the column compared
// with the key, the fax and mail columns, and the report data set's field holding the key.
// Each name is at most 8 characters, as the stored record holds them.
struct TRecipientLookup {
    QString Table;
    QString KeyColumn;
    QString FaxColumn;
    QString MailColumn;
    QString LinkField;
};

// What a recipient lookup answers (cut to 20, 99 and 12 characters).
struct TRecipientAnswer {
    QString Key;
    QString EMail;
    QString Fax;
};

class TRPBaseFmt : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPBaseFmtF.dfm")
public:
    Q_INVOKABLE explicit TRPBaseFmt(TComponent* owner = nullptr);
    ~TRPBaseFmt() override;

    // The operations a report overrides, in this order.
    // Runs at the end of creation: subclasses set SendOutKinds, link definitions and the like.
    virtual void Initialize();
    // Reads the option form's conditions into the query parts; false cancels the run silently.
    virtual bool SetConditions(const QVariant& conditions);
    virtual void BeforeBuildQuery();
    // Composes FinalQuery from the query parts and the condition markers.
    virtual void BuildQuery();
    // Sends FinalQuery to the host and opens urADODataSet1 with the answer; false (no message)
    // when an ordinary error stops it.
    virtual bool OpenData();
    // The data view calls it when a cell is double-clicked.
    Q_INVOKABLE virtual void DataViewDoubleClick(const QString& fieldName);
    // Handed to the send-out library, which calls them as its design needs; nothing here.
    Q_INVOKABLE virtual void SendOutFirstHook(TObject* sender);
    Q_INVOKABLE virtual void SendOutSecondHook(TObject* sender);
    virtual void AfterCompanyNumbers();
    virtual void AfterOpenData();
    // Not called by the framework; empty here.
    virtual QString ExtraText(const QVariant& value);
    // Opens the program linked to the control with the value as key, then (ClosePreviewOnDrill)
    // closes the preview and asks the option form for a rebuild.
    virtual void DrillDown(TQRPrintable* control, const QString& value);
    // CommonInfo CAA010 ... CAA016 into CompanyNumbers[1..7] (0 when not an integer).
    virtual void ReadCompanyNumbers();
    // Invokable: the layout tool reaches it through the meta-object of the plug-in's class.
    Q_INVOKABLE virtual void SaveLayout(const QString& fileName);
    virtual void SaveAdditions(const QString& fileName);
    // Applies a layout file; every error is swallowed and the form keeps what was applied.
    virtual void LoadLayout(const QString& fileName);

    // ---- a run ----
    // The engine's printer index := the name's place in the system printer list, -1 (the default
    // printer) when it is not there.
    void SelectPrinter(const QString& printerName);
    // SetConditions, BeforeBuildQuery, BuildQuery, OpenData under the hourglass.
    bool Run(const QVariant& conditions);
    // Generates all pages with the other windows disabled and the progress window shown; true
    // when the generation ran to the end.
    bool GeneratePages();
    // The data view in DataViewMode, the page preview otherwise.
    void ShowPreview();
    void ShowPagePreview();
    void PrintDirect();
    // 0 text, 1 rich text, 2 Excel, 3 HTML; other kinds return false and show nothing.
    bool ExportToFile(const QString& fileName, int kind);
    // The query parts as the query rule takes them.
    TQueryParts QueryParts() const;

    // ---- drill-down ----
    // Covers for the hotspots of the page the preview shows (old covers go first).
    void PlaceCovers(TQRPreview* preview);
    // Moves every cover after a zoom change or a resize.
    void RepositionCovers(TQRPreview* preview);
    // Asks the host to open a program with the keys and parameters in its request values.
    void OpenProgram(const QString& program, const QStringList& keyNames,
        const QStringList& keyValues, const QStringList& paramValues, QString& result);
    // Adds a link for the printable of that name (replacing an earlier one).
    void AddLinkDefinition(
        const QString& controlName, const QString& program, const QString& keyField);
    // Adds a hotspot for a printable on a generated page, in unzoomed page pixels.
    void AddHotspot(TQRPrintable* control, int pageNumber, int left, int top, int width, int height,
        const QString& value);
    // Adds a hotspot over the control where its band has just printed (call it from the band's
    // AfterPrint); nothing when the band has not printed in this generation.
    void AddHotspotOverControl(TQRPrintable* control, const QString& value);

    // ---- send-out and page pictures ----
    // Records that a page belongs to a recipient (with a lookup of fax and e-mail when
    // RecipientLookups holds definitions).
    void AddRecipientPage(
        int pageNumber, const QString& key, const QString& email, const QString& fax);
    // Fax and e-mail of the current record through RecipientLookups.
    bool LookupRecipient(TRecipientAnswer& answer);
    // 1 e-mail, 2 fax: hands the generated pages and Recipients to the send-out library.
    bool SendOut(int kind);
    // 0 BMP, 1 JPEG, 2 GIF: one picture file per page, baseName + page number.
    bool ConvertPagesToPictures(const QString& baseName, int format);
    bool PageToPicture(const QString& fileName, int format, int pageNumber);
    void OpenSendLog();
    void CloseSendLog();
    void WriteSendLog(const QString& text);
    // The two hooks handed to the send-out library.
    void GetSendOutHooks(TMethod& firstHook, TMethod& secondHook);

    // ---- the owner ----
    // The option form owning this form; none when the owner is something else.
    TRPBaseOpt* OptionForm() const;
    // The owner's packet component; none without an option form.
    TurDecoder* Decoder() const;
    // The owner's value of that index (see TRPBaseOpt::EnvironmentValue); empty without one.
    QString EnvironmentValue(int index) const;

    // ---- the components of the description ----
    TQuickRep* QuickRep1() const;
    TurADODataSet* urADODataSet1() const;
    TQRRTFFilter* QRRTFFilter1() const;
    TQRExcelFilter* QRExcelFilter1() const;
    TQRTextFilter* QRTextFilter1() const;
    TQRHTMLFilter* QRHTMLFilter1() const;

    // ---- the handlers the description binds ----
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormDestroy(TObject* sender);
    // Clears Recipients at the start of every page generation; subclasses call it first.
    Q_INVOKABLE void QuickRep1BeforePrint(TObject* sender, bool& printReport);
    // Connects the engine printer to the progress window instead of a preview window.
    Q_INVOKABLE void QuickRep1Preview(TObject* sender);

    // ---- the state of a report form ----
    QString SelectPart;
    QString FromPart;
    QString BeforeWherePart;
    QString WherePart;
    QString AfterWherePart;
    QString TailPart;
    QString FromCondText;
    QString WhereCondText;
    QString CustomQuery;
    QString FinalQuery;
    // Numbered 1 to 7; [0] is unused.
    std::array<int, 8> CompanyNumbers {};
    // 0 idle, 1 design, 2 preview, 3 print, 4 counting pass.
    int PrintMode = 0;
    bool PrintTotalCount = false;
    bool PrintBlack = false;
    bool UseRocYear = false;
    QString DateSeparator;
    QString SignoffText;
    QString NoteText;
    // Bit 0 e-mail, bit 1 fax.
    int SendOutKinds = 0;
    bool DataViewMode = false;
    // Lines key=e-mail|fax|page numbers, in the order of first appearance.
    TStringList* Recipients = nullptr;
    QList<TRecipientLookup> RecipientLookups;
    TurADODataSet* RecipientLookupData = nullptr;
    QFile* SendLog = nullptr;
    TWeak<TForm> ConvertWindow;
    bool CancelRequested = false;
    // Dots per inch of page pictures; below 1 means 96.
    int PictureDpi = 96;
    bool SendFlag = true;
    // The designer's components: names with their objects.
    TStringList* AddedComponents = nullptr;
    // Sorted by control name, objects TRPLinkDefinition (owned).
    TStringList* LinkDefinitions = nullptr;
    QList<TRPHotspot*> Hotspots;
    QList<TWeak<TRPClickCover>> Covers;
    bool ClosePreviewOnDrill = true;
    bool RebuildRequested = false;
    TWeak<TQRProgressForm> ProgressWindow;
    // The preview window while it is shown.
    TWeak<TRPPreview> PreviewWindow;

protected:
    // Frees what the form holds besides its components; runs once, from FormDestroy or the
    // destructor.
    void ReleaseState();
    // Calls the send-out library for kind 1 or 2.
    void CallSendOutLibrary(int kind);
    // BMPToFile of the picture library; 0 for success; fileName takes back the library's name.
    int CallPictureLibrary(const QImage& bitmap, int format, QString& fileName);
    // Frees every cover and empties Covers.
    void FreeCovers();
    // The position rule of a cover at the preview's zoom and page place.
    void PositionCover(TRPClickCover* cover, TQRPreview* preview) const;
};
