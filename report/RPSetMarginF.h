// TSetMarginDlg: the margin settings of a report option form (left and top margin, A4 paper, total
// page count, black amounts), kept per user in MarginSettings.ini, one section per option form;
// and the reading of those settings for a run. Layer: report.
#pragma once

#include "platform/controls/TCustomForm.h"

#include <memory>

class TMemIniFile;
class TQuickRep;
class TSpinEdit;
class TCheckBox;
class TLabel;
class TPanel;
class TButton;

// The settings of one option form as a run applies them.
struct TMarginSettings {
    int Left = 10; // millimetres
    int Top = 10;
    bool ZoomToA4 = false;
    bool PrintTotalCount = false;
    bool PrintBlack = false;
};

// The file's name and the folder names beside the install folder.
inline constexpr QLatin1String MarginSettingsFileName("MarginSettings.ini");
// installFolder + "RPTFORMAT/" + userID + "/" when that folder exists, else
// installFolder + "RPTFORMAT/": where the dialog edits the settings.
QString MarginSettingsFolder(const QString& installFolder, const QString& userID);
// The file to use in a folder's place: the folder's own file when a test file can be created
// beside it, else the per-user redirected location of that file (its folder created).
QString WritableMarginSettingsFile(const QString& fileName);

// The settings of the section for a run. The first run of a user creates the per-user folder
// and copies the shared file into it (an empty file when there is none), telling the user when
// either fails. False when the section does not exist, a margin is not an integer or anything
// fails: the report then runs with its own settings.
bool ReadMarginSettings(const QString& installFolder, const QString& userID, const QString& section,
    TMarginSettings& settings);

// Applies found settings to a report's page: left and top margin in millimetres, the paper A4
// when ZoomToA4 is on. (The total page count and the black amounts are the report form's.)
void ApplyMarginSettings(TQuickRep* report, const TMarginSettings& settings);

// Shows the dialog modally for the section (the option form's component name), owned by owner,
// and frees it.
void ShowMarginSettings(
    TComponent* owner, const QString& installFolder, const QString& userID, const QString& section);

class TSetMarginDlg : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "RPSetMarginF.dfm")
public:
    Q_INVOKABLE explicit TSetMarginDlg(TComponent* owner = nullptr);
    ~TSetMarginDlg() override;

    // The folder of the file (ending in a separator) and the section the dialog edits.
    QString Folder() const { return FFolder; }
    void SetFolder(const QString& folder) { FFolder = folder; }
    QString Section() const { return FSection; }
    void SetSection(const QString& section) { FSection = section; }
    // The file opened when the dialog was shown (after the write test); empty before.
    QString FileName() const;
    bool IsOpen() const { return FIniFile != nullptr; }

    // Opens the file and shows its section's values; on failure tells the user, shows the
    // failure label and disables "確定". OnShow runs it.
    bool OpenSettings();
    // Writes the dialog's section into the file as it is on disk now (erased when CBDefault is
    // ticked), so that sections another dialog saved meanwhile are kept. "確定" runs it.
    void SaveSettings();

    TSpinEdit* EdLeft() const;
    TSpinEdit* EdTop() const;
    TCheckBox* CBDefault() const;
    TCheckBox* chkZoomToA4() const;
    TCheckBox* chkPrintTotalPageCount() const;
    TCheckBox* chkPrintBlack() const;
    TPanel* pnlMargin() const;
    TLabel* lblInitFailed() const;
    TButton* btnOK() const;
    TButton* btnCancel() const;

    Q_INVOKABLE void FormCreate(TObject* sender);
    Q_INVOKABLE void FormShow(TObject* sender);
    Q_INVOKABLE void FormClose(TObject* sender, TCloseAction& action);
    Q_INVOKABLE void CBDefaultClick(TObject* sender);
    Q_INVOKABLE void btnOKClick(TObject* sender);

private:
    template <typename T> T* Child(const char* name) const;
    QString FFolder;
    QString FSection;
    std::unique_ptr<TMemIniFile> FIniFile;
};
