// TfrmRadical: the base form of every window the host opens: the host packet, the user's rights,
// showing in the host's styles, messages by ID, lookups, usage log, keys, colours, field and
// column settings, help media. Layer: forms.
//
// The host finds its published Metaphor, onLvShowIt and getExcep by name: it writes the packet
// into Metaphor, then calls onLvShowIt with a show style (0 not shown, 1 modal, 2 MDI child,
// 3 not shown but answering ReturnValue) and receives the return text.
#pragma once

#include "data/RadicalOwner.h"
#include "forms/radical/TAppPowers.h"
#include "forms/radical/TFieldData.h"
#include "platform/controls/TCustomForm.h"

#include <QImage>
#include <QVariantList>

class TurDecoder;
class TStringList;
class QAction;
class QToolButton;

class TfrmRadical : public TForm, public TDataModuleOwner {
    Q_OBJECT
    Q_PROPERTY(QString Metaphor READ Metaphor WRITE SetMetaphor STORED false)
    // (int ShowStyle, QString& Return)
    Q_PROPERTY(TMethod onLvShowIt MEMBER FonLvShowIt STORED false)
    // (TObject* Sender) -> QString
    Q_PROPERTY(TMethod getExcep MEMBER FgetExcep STORED false)
public:
    Q_INVOKABLE explicit TfrmRadical(TComponent* owner = nullptr);
    ~TfrmRadical() override;

    // The overridable operations of every window, in this order.
    // The form's data module (not owned); none for a window without one.
    virtual TComponent* GetDataModule();
    // Initialisation once the packet is there; an override calls it first and stops when it fails.
    virtual bool InitForm();
    virtual void SetEditMode(quint8 mode);
    // F2 (and the lookup button of a button edit), F3, F12 with the active control.
    virtual void KeyF2(Word& key, TWinControl* activeControl);
    virtual void KeyF3(Word& key, TWinControl* activeControl);
    virtual void KeyF12(Word& key, TWinControl* activeControl);
    // The component's published "DoProcDll".
    virtual QString GetProcDll(TComponent* component);
    // Field captions and visibility from the product-type file.
    virtual void ApplyFieldSettings();
    // Runs before a lookup window opens, after its request values are set.
    virtual void BeforeLookup(const QString& tableName, const QString& seqID);
    // The user's column settings of the grid (a TurDBGrid), or of every grid when none is given.
    virtual void ApplyGridSettings(TWinControl* grid);
    // A field gets its visibility, a control its Visible.
    virtual void SetShown(QObject* object, bool visible);
    Q_INVOKABLE virtual QString GetExceptionText(TObject* sender);
    // AppInfo "Name".
    virtual QString GetProgramID();
    virtual void SpareHook() { }
    // Runs before the form is shown: help context and help file; false stops the showing.
    virtual bool PrepareShow();

    // The host's message of that ID, formatted with the arguments ("%s", "%d" ...), in the message
    // box with the flags (MB:: buttons and icon) and the caption (the form's when empty); answers
    // the button pressed. An ID without a text shows "Message ID[<id>] not define".
    int MessageByID(const QString& messageID, const QVariantList& args = {}, int flags = 0,
        const QString& caption = QString());
    // Opens the host's lookup window for the table ("TABLE-WindowName" names the window) and
    // leaves its answer in result.
    void OpenLookup(const QString& tableName, const QString& seqID, const QStringList& paramValues,
        const QStringList& returnFields, bool multiSelect, QString& result);
    // The rows of a code table: one line per row (lines separated by a carriage return only), the
    // return fields of a row separated by TAB.
    void RunCodeLookup(const QString& codeTable, const QString& codeID, const QStringList& values,
        const QStringList& returnFields, const QString& filter, QString& result);
    // One entry of the host's usage log (the procedure SaveToZAMBUE): program code, two field
    // values, workstation, event code ("2A" opened, "2C" closed), two more texts, two user IDs.
    void LogUsage(const QString& v1, const QString& v2, const QString& v3, const QString& v4,
        const QString& v5, const QString& v6, const QString& v7, const QString& v8,
        const QString& v9);
    // Hides the form and shows it again as an MDI child of the host's main window.
    void ShowAsChild();
    // The user's column settings of a grid ("F": shown columns with positions, each with a
    // TFieldData owned by this form; "T": hidden columns). The caller frees the list.
    TStringList* LoadColumnSettings(const QString& gridName, const QString& kind);
    void ApplyColumnSettings(TStringList* list, bool show);
    // Frees a list of LoadColumnSettings with its TFieldData objects.
    static void FreeColumnSettings(TStringList* list);

    QString Metaphor() const { return FMetaphor; }
    // Applies the packet: decode, caption, rights, match and product-type files.
    void SetMetaphor(const QString& text);

    TurDecoder* Decoder() const { return FDecoder; }
    TAppPowers AppPowers() const { return FAppPowers; }
    int ShowStyleValue() const { return FShowStyleValue; }
    void SetShowStyleValue(int value) { FShowStyleValue = value; }
    QString ReturnValue() const { return FReturnValue; }
    void SetReturnValue(const QString& value) { FReturnValue = value; }
    quint8 EditMode() const { return FEditMode; }
    bool CloseFree() const { return FCloseFree; }
    void SetCloseFree(bool value) { FCloseFree = value; }
    QString MediaFiles() const { return FMediaFiles; }
    QString HelpFile() const { return FHelpFile; }
    // The program code the usage log names the window by: the class name in capitals from its
    // fifth character on (ToptBfax07: BFAX07).
    QString ProgramCode() const;
    // The system-menu commands, on the window's context menu and as shortcuts.
    QList<QAction*> SystemMenuActions() const { return FSystemMenuActions; }
    // The help-media button at the window's top right; none until it is needed.
    QToolButton* MediaButton() const { return FMediaButton; }

    // The host's show call: see the file comment.
    Q_INVOKABLE void DoShowIt(int ShowStyle, QString& Return);

    // The handlers the form description binds.
    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormClose(TObject* sender, TCloseAction& action);
    Q_INVOKABLE void FormKeyPress(TObject* sender, QChar& key);
    Q_INVOKABLE void FormKeyDown(TObject* sender, Word& key, TShiftState shift);
    Q_INVOKABLE void urDBButtonEditDialog(TObject* sender);
    Q_INVOKABLE void FormDestroy(TObject* sender);
    Q_INVOKABLE void FormResize(TObject* sender);

    // The system command of the version item.
    static constexpr int VersionCommand = 65530;
    // The program's own command: the next-window item ("Ctrl+F6") or the version item.
    void SystemCommand(int command);

    TMethod FonLvShowIt;
    TMethod FgetExcep;

protected:
    void InitWidget(QWidget* widget) override;
    // Colours of the form and its edits from the workstation's colour scheme.
    void ApplyColors();
    // Every windowed control with a published "ImeName" gets it emptied.
    void ClearImeNames();
    // The help media of this program, as a list of quoted paths each followed by ";".
    QString FindMediaFiles();
    void PlayHelpMedia();
    void ShowVersion();
    void ActivateNextWindow();
    // Shows, places or hides the help-media button.
    void PaintMediaButton();
    // The next control in tab order after the active one, over the whole form.
    TWinControl* FindNextControl(TWinControl* current) const;

private:
    // Applies the product-type file's caption and visibility of one field to a component.
    void ApplyFieldSetting(TComponent* component, const QString& fieldName, QObject* dataSet);
    // A file of the installation folder (PathInfo "Install").
    QString InstallFile(const QString& fileName) const;
    // Whether the module holding this form is a dynamic library (a plug-in loaded by a host).
    static bool InDynamicLibrary();
    // Fills the packet of a window run without a host (its own program).
    void FillStandalonePacket();
    void CreateSystemMenu(QWidget* widget);

    QImage FMediaPicture;
    QString FMediaFiles;
    QString FMetaphor;
    bool FCloseFree = false;
    TurDecoder* FDecoder = nullptr;
    TAppPowers FAppPowers;
    int FShowStyleValue = 0;
    TComponent* FDataModule = nullptr;
    quint8 FEditMode = 0;
    QString FReturnValue;
    bool FUsageLogFound = false;
    QString FHelpFile;
    QList<QAction*> FSystemMenuActions;
    QToolButton* FMediaButton = nullptr;
};
