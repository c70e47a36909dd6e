// TSetMarginDlg and the reading of MarginSettings.ini for a run. Layer: report.
#include "report/RPSetMarginF.h"

#include "host/LibColor.h"
#include "host/LibWTS.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/graphics/GraphicsTypes.h"
#include "platform/controls/samples/TSpinEdit.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TMemIniFile.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Keeps a user's print margins and three print switches in an ini file and puts the margins and
// paper size on a report page. A run calls ReadMarginSettings, which prepares the user's file when
// it is missing and fills a TMarginSettings for ApplyMarginSettings. ShowMarginSettings runs the
// dialog on the same settings: showing it opens the file, the OK click writes it and closing lets
// go of it. Both ways pass through WritableMarginSettingsFile, so they turn to the redirected file
// by the same test.
const QLatin1String kLeftMargin("Left Margin");
const QLatin1String kTopMargin("Top Margin");
const QLatin1String kZoomToA4("ZoomToA4");
const QLatin1String kPrintTotalCount("PrintTotalCount");
const QLatin1String kPrintBlack("PrintBlack");
const QLatin1String kWriteTestName("Test_##_.Tes");

QString RptFormatFolder(const QString& installFolder)
{
    return IncludeTrailingPathDelimiter(installFolder) + QLatin1String("RPTFORMAT/");
}

QString UserFolder(const QString& installFolder, const QString& userID)
{
    return RptFormatFolder(installFolder) + userID + QLatin1Char('/');
}

// Only the exact text "T" is on; a missing key, "t" or "1" reads as off.
bool IsOn(const TCustomIniFile& ini, const QString& section, const QString& key)
{
    return ini.ReadString(section, key, QStringLiteral("F")) == QLatin1String("T");
}

QString OnOff(bool on) { return on ? QStringLiteral("T") : QStringLiteral("F"); }

// A margin as the file keeps it: a decimal integer, "10" when missing.
bool ReadMargin(const TCustomIniFile& ini, const QString& section, const QString& key, int& value)
{
    bool ok = false;
    // Blanks around the number are accepted, but "12.5" is not an integer: ok turns false and
    // value becomes 0, so callers must look at the result before using value.
    value = ini.ReadString(section, key, QStringLiteral("10")).trimmed().toInt(&ok, 10);
    return ok;
}

// Creates and removes a test file beside the settings file; true when that works.
bool CanWriteBeside(const QString& fileName)
{
    const QString folder = ExtractFilePath(fileName);
    QString name = ExtractFileName(fileName);
    // Only the settings name inside the file name is exchanged, in whatever case it is written, so
    // "MarginSettings.ini" gives "Test_##_.Tes" and the settings file itself is never opened by
    // the test.
    const qsizetype at = name.indexOf(MarginSettingsFileName, 0, Qt::CaseInsensitive);
    if (at >= 0)
        name.replace(at, MarginSettingsFileName.size(), kWriteTestName);
    else
        name = kWriteTestName;
    const QString testName = folder + name;
    QFile test(testName);
    // Opening for writing creates the file when it is absent, so success shows that the folder
    // accepts new files.
    if (!test.open(QIODevice::WriteOnly))
        return false;
    // Closed before the removal, because Windows does not delete a file that is still held open
    // this way.
    test.close();
    DeleteFileForced(testName);
    return true;
}

void Inform(const QString& text) { MessageDlg(text, mtInformation, TMsgDlgButtons(mbOK)); }

}

// Creates nothing. Until a run has made the user's folder, the dialog therefore works from the
// shared folder's file.
QString MarginSettingsFolder(const QString& installFolder, const QString& userID)
{
    const QString userFolder = UserFolder(installFolder, userID);
    return DirectoryExists(userFolder) ? userFolder : RptFormatFolder(installFolder);
}

QString WritableMarginSettingsFile(const QString& fileName)
{
    bool writable = false;
    // An exception during the test counts as "not writable", so the caller gets the redirected
    // path instead of an error. UserFilePath stands outside the try, and what it throws reaches
    // the caller.
    try {
        writable = CanWriteBeside(fileName);
    } catch (const std::exception&) {
        writable = false;
    }
    return writable ? fileName : UserFilePath(fileName, false);
}

bool ReadMarginSettings(const QString& installFolder, const QString& userID, const QString& section,
    TMarginSettings& settings)
{
    try {
        const QString userFolder = UserFolder(installFolder, userID);
        QString fileName = userFolder + MarginSettingsFileName;
        // The shared file is only a starting point: once the user has a file of their own, it is
        // not copied again and later changes to the shared one do not reach that user.
        if (!FileExists(fileName)) {
            if (!ForceDirectories(userFolder)) {
                Inform(QStringLiteral("為了儲存設定條件須建立目錄\r目錄路徑：") + userFolder
                    + QStringLiteral("\r建立目錄失敗,可能原因為沒有寫入權限 "));
                return false;
            }
            const QString shared = RptFormatFolder(installFolder) + MarginSettingsFileName;
            bool created = false;
            if (FileExists(shared)) {
                created = CopyFileOverwrite(shared, fileName);
            } else {
                QSaveFile empty(fileName);
                // Nothing is written between open and commit; the commit alone puts an empty file
                // in place. It is tried only when the open succeeded.
                created = empty.open(QIODevice::WriteOnly) && empty.commit();
            }
            if (!created) {
                Inform(QStringLiteral("為了儲存設定條件須建立檔案\r檔案路徑：") + fileName
                    + QStringLiteral("\r寫入檔案失敗,可能原因為沒有寫入或修改權限 "));
                return false;
            }
        }
        // Checked after the user's file is known to exist. When its folder refuses writing, the
        // values below come from the redirected file, not from the one found or created above.
        fileName = WritableMarginSettingsFile(fileName);

        const TMemIniFile ini(fileName);
        // A missing section ends the read, whereas a missing key inside an existing section takes
        // its default: 10 for a margin, off for a switch.
        if (!ini.SectionExists(section))
            return false;
        // Values are gathered in a local and handed over only when both margins were readable, so
        // a false result leaves the caller's settings untouched.
        TMarginSettings read;
        if (!ReadMargin(ini, section, kLeftMargin, read.Left)
            || !ReadMargin(ini, section, kTopMargin, read.Top))
            return false;
        read.ZoomToA4 = IsOn(ini, section, kZoomToA4);
        read.PrintTotalCount = IsOn(ini, section, kPrintTotalCount);
        read.PrintBlack = IsOn(ini, section, kPrintBlack);
        settings = read;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ApplyMarginSettings(TQuickRep* report, const TMarginSettings& settings)
{
    // Only the left and top margins change: the right and bottom values are read from the page and
    // passed back. A Left of 12 is passed as 120.0.
    TQRPageSetup* page = report->Page();
    // The paper is set before the margins, so the right and bottom values passed back are those
    // the page has after the change of size. With the switch off the report keeps its own paper.
    if (settings.ZoomToA4)
        page->SetPaperSize(QuickRpt::A4);
    // Page values are tenths of a millimetre.
    page->SetMarginValues(settings.Left * 10.0, settings.Top * 10.0, page->RightMarginValue(),
        page->BottomMarginValue());
}

void ShowMarginSettings(
    TComponent* owner, const QString& installFolder, const QString& userID, const QString& section)
{
    auto* dialog = TClassRegistry::Create<TSetMarginDlg>(owner);
    try {
        // Folder and section must be set before ShowModal, because showing the form already reads
        // the file with them.
        dialog->SetFolder(MarginSettingsFolder(installFolder, userID));
        dialog->SetSection(section);
        dialog->ShowModal();
    } catch (...) {
        // Without this the dialog would stay with its owner after a failure; the exception itself
        // goes on to the caller.
        dialog->Free();
        throw;
    }
    dialog->Free();
}

TSetMarginDlg::TSetMarginDlg(TComponent* owner)
    : TForm(owner)
{
}

TSetMarginDlg::~TSetMarginDlg() = default;

template <typename T> T* TSetMarginDlg::Child(const char* name) const
{
    // Gives null when no component has the name or when it is of another class.
    return qobject_cast<T*>(FindComponent(QLatin1String(name)));
}

TSpinEdit* TSetMarginDlg::EdLeft() const { return Child<TSpinEdit>("EdLeft"); }
TSpinEdit* TSetMarginDlg::EdTop() const { return Child<TSpinEdit>("EdTop"); }
TCheckBox* TSetMarginDlg::CBDefault() const { return Child<TCheckBox>("CBDefault"); }
TCheckBox* TSetMarginDlg::chkZoomToA4() const { return Child<TCheckBox>("chkZoomToA4"); }
TCheckBox* TSetMarginDlg::chkPrintTotalPageCount() const
{
    return Child<TCheckBox>("chkPrintTotalPageCount");
}
TCheckBox* TSetMarginDlg::chkPrintBlack() const { return Child<TCheckBox>("chkPrintBlack"); }
TPanel* TSetMarginDlg::pnlMargin() const { return Child<TPanel>("pnlMargin"); }
TLabel* TSetMarginDlg::lblInitFailed() const { return Child<TLabel>("lblInitFailed"); }
TButton* TSetMarginDlg::btnOK() const { return Child<TButton>("btnOK"); }
TButton* TSetMarginDlg::btnCancel() const { return Child<TButton>("btnCancel"); }

// The path is the one really used, so it may be the redirected one. It is empty again after a
// failed open and after closing.
QString TSetMarginDlg::FileName() const { return FIniFile ? FIniFile->FileName() : QString(); }

void TSetMarginDlg::FormCreate(TObject*)
{
    // This colour stays when the scheme's colour is empty, is "$FFFFFFFF" in either case, or
    // cannot be converted.
    TColor color = StringToColor(QStringLiteral("$00D6DFCC"));
    const QString scheme = ColorScheme().FormColor;
    if (!scheme.isEmpty() && scheme.compare(QLatin1String("$FFFFFFFF"), Qt::CaseInsensitive) != 0) {
        try {
            color = StringToColor(scheme);
        } catch (const std::exception&) {
        }
    }
    SetColor(color);
}

void TSetMarginDlg::FormShow(TObject*) { OpenSettings(); }

bool TSetMarginDlg::OpenSettings()
{
    const QString fileName = IncludeTrailingPathDelimiter(FFolder) + MarginSettingsFileName;
    try {
        // Held in a local until all controls are filled, so FIniFile is set only after a complete
        // read. A section that does not exist yet is no failure: the margins show 10 and the boxes
        // are unticked.
        auto ini = std::make_unique<TMemIniFile>(WritableMarginSettingsFile(fileName));
        EdLeft()->SetValue(ini->ReadString(FSection, kLeftMargin, QStringLiteral("10")).toInt());
        EdTop()->SetValue(ini->ReadString(FSection, kTopMargin, QStringLiteral("10")).toInt());
        chkZoomToA4()->SetChecked(IsOn(*ini, FSection, kZoomToA4));
        chkPrintTotalPageCount()->SetChecked(IsOn(*ini, FSection, kPrintTotalCount));
        chkPrintBlack()->SetChecked(IsOn(*ini, FSection, kPrintBlack));
        FIniFile = std::move(ini);
        return true;
    } catch (const std::exception&) {
        // With FIniFile empty, SaveSettings returns at once and cannot write values that were
        // never read.
        FIniFile.reset();
        MessageDlg(fileName + QStringLiteral("\r建立物件失敗，請檢查路徑權限！"), mtError,
            TMsgDlgButtons(mbAbort));
        if (TLabel* label = lblInitFailed())
            label->SetVisible(true);
        if (TButton* ok = btnOK())
            ok->SetEnabled(false);
        return false;
    }
}

void TSetMarginDlg::SaveSettings()
{
    if (!FIniFile)
        return;
    // The file as it is now: another option form may have saved its section since this dialog
    // opened it, and writing the copy read then would lose that.
    TMemIniFile ini(FIniFile->FileName());
    if (CBDefault()->Checked()) {
        // Erasing the section makes ReadMarginSettings return false for it, which is how a report
        // goes back to its own settings.
        ini.EraseSection(FSection);
    } else {
        // The keys go in their fixed order, whatever order the file had them in.
        for (const QLatin1String key :
            { kLeftMargin, kTopMargin, kZoomToA4, kPrintTotalCount, kPrintBlack })
            ini.DeleteKey(FSection, key);
        ini.WriteString(FSection, kLeftMargin, QString::number(EdLeft()->Value()));
        ini.WriteString(FSection, kTopMargin, QString::number(EdTop()->Value()));
        ini.WriteString(FSection, kZoomToA4, OnOff(chkZoomToA4()->Checked()));
        ini.WriteString(FSection, kPrintTotalCount, OnOff(chkPrintTotalPageCount()->Checked()));
        ini.WriteString(FSection, kPrintBlack, OnOff(chkPrintBlack()->Checked()));
    }
    // The changes are only in memory up to here; without this call none of them would reach the
    // disk.
    ini.UpdateFile();
}

void TSetMarginDlg::btnOKClick(TObject*)
{
    try {
        SaveSettings();
    } catch (const std::exception& e) {
        // The settings were not saved: say so and keep the dialog open.
        const auto* error = dynamic_cast<const Exception*>(&e);
        // The class library's exceptions carry their text as a QString; what() of others is taken
        // as local 8-bit text.
        MessageDlg(error ? error->Message() : QString::fromLocal8Bit(e.what()), mtError,
            TMsgDlgButtons(mbOK));
        SetModalResult(mrNone);
    }
}

// Only the enabled state changes. The numbers stay in the fields, so unticking the box brings them
// back for editing.
void TSetMarginDlg::CBDefaultClick(TObject*)
{
    const bool editable = !CBDefault()->Checked();
    pnlMargin()->SetEnabled(editable);
    EdLeft()->SetEnabled(editable);
    EdTop()->SetEnabled(editable);
    for (const char* name : { "lblLeft", "lblLeftUnit", "lblTop", "lblTopUnit" }) {
        if (TLabel* label = Child<TLabel>(name))
            label->SetEnabled(editable);
    }
}

void TSetMarginDlg::FormClose(TObject*, TCloseAction& action)
{
    // Edits that were not saved are dropped here, since nothing is written on closing.
    FIniFile.reset();
    // Hiding leaves the object alive, as ShowMarginSettings frees it itself once ShowModal has
    // returned.
    action = caHide;
}
