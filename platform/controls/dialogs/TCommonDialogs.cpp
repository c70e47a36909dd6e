// The common dialogs: open, save, picture, font and colour. Layer: platform/controls.
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/dialogs/TCommonDialog.h"
#include "platform/controls/dialogs/TFontDialog.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/controls/dialogs/TOpenPictureDialog.h"
#include "platform/controls/dialogs/TSaveDialog.h"
#include "platform/controls/dialogs/TSavePictureDialog.h"
#include "platform/controls/graphics/TGraphic.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

// Runs each dialog in one frame: OnShow, then a hook or the Qt dialog, then OnClose, also after a
// cancel. ExecuteHook decides through handled whether DoExecute is needed at all; a hook that
// refuses counts as a cancel. The DoExecute methods load a Qt dialog from the component's fields
// and write the choice back only on acceptance. Open and save share one DoExecute and differ
// through the virtual PrepareDialog.
bool TCommonDialog::Execute()
{
    FOnShow(static_cast<TObject*>(this));
    bool handled = false;
    bool result = ExecuteHook(handled);
    if (!handled)
        result = DoExecute();
    FOnClose(static_cast<TObject*>(this));
    return result;
}

bool TCommonDialog::ExecuteHook(bool& handled)
{
    const auto& hook = Application()->DialogHook();
    handled = bool(hook);
    // An unset hook must not be called; the short circuit sees to that.
    return handled && hook(this);
}

TOpenDialog::TOpenDialog(TComponent* owner)
    : TCommonDialog(owner)
    , FFiles(new TStringList(this))
{
}

TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const { return FFiles; }

// Turns "Text|*.txt;*.log|All|*.*" into "Text (*.txt *.log)" and "All (*.*)". Parts are read in
// pairs, so a last label without a pattern is dropped, and an empty filter gives an empty list.
QStringList TOpenDialog::QtNameFilters(const QString& filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1).trimmed();
        patterns.replace(u';', u' ');
        result << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), patterns);
    }
    return result;
}

QString TOpenDialog::WithDefaultExt(const QString& fileName) const
{
    // Only a name without a suffix is extended: with "txt" or ".txt" as default, "report" becomes
    // "report.txt" while "report.csv" stays.
    if (fileName.isEmpty() || FDefaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    QString ext = FDefaultExt;
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    return fileName + u'.' + ext;
}

// File dialogs ask the FileDialogHook in place of the general DialogHook. The hook gets the dialog
// itself and can set its file name, which is then completed as after a real dialog.
bool TOpenDialog::ExecuteHook(bool& handled)
{
    const auto& hook = Application()->FileDialogHook();
    handled = bool(hook);
    if (!handled)
        return false;
    if (!hook(this))
        return false;
    FFileName = WithDefaultExt(FFileName);
    if (FFiles->Count() == 0 && !FFileName.isEmpty())
        FFiles->Add(FFileName);
    return true;
}

void TOpenDialog::PrepareDialog(QFileDialog& dialog) const
{
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Multiple selection is tested first and accepts existing files only, whether or not
    // ofFileMustExist is set.
    dialog.setFileMode(FOptions.testFlag(ofAllowMultiSelect) ? QFileDialog::ExistingFiles
            : FOptions.testFlag(ofFileMustExist)             ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
}

bool TOpenDialog::DoExecute()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(FTitle.isEmpty()
            ? (IsSaveDialog() ? QStringLiteral("Save As") : QStringLiteral("Open"))
            : FTitle);
    PrepareDialog(dialog);
    const QStringList filters = QtNameFilters(FFilter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FFilterIndex counts from 1, and values outside the range are clamped: with three
        // filters, 0 selects the first and 9 the third.
        dialog.selectNameFilter(filters.value(qBound(1, FFilterIndex, int(filters.size())) - 1));
    }
    const QFileInfo current(FFileName);
    QString dir = FInitialDir;
    // An explicit initial directory wins; otherwise the folder of an absolute file name is used.
    if (dir.isEmpty() && current.isAbsolute())
        dir = current.absolutePath();
    if (!dir.isEmpty())
        dialog.setDirectory(dir);
    if (!FFileName.isEmpty())
        dialog.selectFile(current.isAbsolute() ? current.fileName() : FFileName);
    if (!FDefaultExt.isEmpty())
        dialog.setDefaultSuffix(FDefaultExt.startsWith(u'.') ? FDefaultExt.mid(1) : FDefaultExt);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    // Cleared only after acceptance, so a cancelled dialog leaves the earlier files and file name
    // in place.
    FFiles->Clear();
    for (const QString& f : chosen)
        FFiles->Add(WithDefaultExt(QDir::toNativeSeparators(f)));
    FFileName = FFiles->Count() > 0 ? FFiles->Get(0) : QString();
    const int index = int(filters.indexOf(dialog.selectedNameFilter()));
    // Stored counting from 1 again, so the next Execute starts with the filter the user chose
    // last.
    if (index >= 0)
        FFilterIndex = index + 1;
    return !FFileName.isEmpty();
}

// Replaces the base settings without calling them; AnyFile lets the user name a file that does not
// exist yet.
void TSaveDialog::PrepareDialog(QFileDialog& dialog) const
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, so it is switched on when ofOverwritePrompt is absent.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !Options().testFlag(ofOverwritePrompt));
}

TOpenPictureDialog::TOpenPictureDialog(TComponent* owner)
    : TOpenDialog(owner)
{
    SetFilter(TGraphic::GraphicFilter());
}

TSavePictureDialog::TSavePictureDialog(TComponent* owner)
    : TSaveDialog(owner)
{
    SetFilter(TGraphic::GraphicFilter());
}

// Copies family, size and the four style flags from a Qt font into a TFont.
void AssignQFont(TFont* font, const QFont& qfont)
{
    font->SetName(qfont.family());
    const int ppi = font->PixelsPerInch() > 0 ? font->PixelsPerInch() : 96;
    // A QFont sized in points reports -1 as its pixel size, so the points are converted at 72 to
    // the inch: 10 points at 96 pixels per inch give 13.
    const int pixels
        = qfont.pixelSize() > 0 ? qfont.pixelSize() : qRound(qfont.pointSizeF() * ppi / 72.0);
    // A negative height means character height, without internal leading; at least 1 keeps it from
    // becoming 0.
    font->SetHeight(-qMax(1, pixels));
    TFontStyles style;
    style.setFlag(fsBold, qfont.bold());
    style.setFlag(fsItalic, qfont.italic());
    style.setFlag(fsUnderline, qfont.underline());
    style.setFlag(fsStrikeOut, qfont.strikeOut());
    font->SetStyle(style);
}

TFontDialog::TFontDialog(TComponent* owner)
    : TCommonDialog(owner)
    , FFont(new TFont(this))
{
}

bool TFontDialog::DoExecute()
{
    QFontDialog dialog(FFont->ToQFont());
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    AssignQFont(FFont, dialog.selectedFont());
    return true;
}

TColorDialog::TColorDialog(TComponent* owner)
    : TCommonDialog(owner)
    , FCustomColors(new TStringList(this))
{
}

TStrings* TColorDialog::CustomColors() const { return FCustomColors; }

void TColorDialog::SetCustomColors(TStrings* v)
{
    if (v != FCustomColors)
        FCustomColors->Assign(v);
}

bool TColorDialog::DoExecute()
{
    QColorDialog dialog(ToQColor(FColor));
    dialog.setOption(QColorDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    FColor = FromQColor(dialog.selectedColor());
    return true;
}
