// TRPBaseOpt: the format files: the names of standard and custom layouts and addition files, the
// lists on the form, the files of a run and the creation of a custom format. Layer: report.
#include "forms/edit/TurEdit.h"
#include "forms/urPage.h"
#include "host/LibWTS.h"
#include "host/urDecoder.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/rtl/Files.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kBuiltInFormat = QStringLiteral("標準格式");
const QString kAddition = QStringLiteral("AddtionInfo");

// The style or format names of the layout files <folder><C>*.dat, in the order the folder lists
// them: each name without C, the character after it and ".dat" (C.dat gives the empty name).
QStringList FormatNames(const QString& folder, const QString& className)
{
    QStringList names;
    if (className.isEmpty() || folder.isEmpty())
        return names;
    QDir dir(folder);
    if (!dir.exists())
        return names;
    const QStringList entries = dir.entryList({ className + QStringLiteral("*.dat") },
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDir::Unsorted);
    // C.dat leaves no characters for a name: its count is below zero, which gives the empty name.
    for (const QString& entry : entries)
        names.append(entry.mid(
            className.size() + 1, std::max<qsizetype>(0, entry.size() - className.size() - 5)));
    return names;
}

void SelectRemembered(TComboBox* combo, const QString& remembered)
{
    if (!combo)
        return;
    const int index = combo->Items()->IndexOf(remembered);
    combo->SetItemIndex(index >= 0 ? index : (combo->Items()->Count() > 0 ? 0 : -1));
}

// A temporary file beside the target, for writing a format before it replaces the old one.
QString TemporaryBeside(const QString& target) { return target + QStringLiteral(".new"); }

// Replaces each target by its temporary; the old files go only once every temporary is there.
bool ReplaceTargets(const QList<QPair<QString, QString>>& temporaryAndTarget)
{
    for (const auto& [temporary, target] : temporaryAndTarget) {
        if (!FileExists(temporary))
            return false;
    }
    for (const auto& [temporary, target] : temporaryAndTarget) {
        if (FileExists(target) && !DeleteFileForced(target))
            return false;
        if (!RenameFile(temporary, target))
            return false;
    }
    return true;
}

}

QString TRPBaseOpt::ReportClassName() const
{
    return FReportClass ? QString::fromLatin1(FReportClass->className()) : QString();
}

void TRPBaseOpt::ListStandardStyles(TStrings* list)
{
    if (!list)
        return;
    list->Clear();
    list->AddStrings(FormatNames(FStandardFormatFolder, ReportClassName()));
}

void TRPBaseOpt::ListCustomFormats(TStrings* list, bool clearFirst)
{
    if (!list)
        return;
    if (clearFirst)
        list->Clear();
    list->AddStrings(FormatNames(FCustomFormatFolder, ReportClassName()));
}

QString TRPBaseOpt::LayoutFileOfStyle(const QString& style)
{
    const QString c = ReportClassName();
    QString name = c + QStringLiteral(".dat");
    if (!style.isEmpty())
        name = c + u'_' + style + QStringLiteral(".dat");
    // A copy in the packet's custom folder overrides the standard file of the same name.
    const QString custom = PacketFolder(QStringLiteral("Custom"));
    if (!custom.isEmpty() && FileExists(custom + name))
        return custom + name;
    return FStandardFormatFolder + name;
}

QString TRPBaseOpt::StandardLayoutFileName()
{
    return LayoutFileOfStyle(FParentStyleName.isEmpty() ? GetStyleName() : FParentStyleName);
}

QString TRPBaseOpt::CustomLayoutFileName()
{
    return LayoutFileOfStyle(cboDesign() ? cboDesign()->Text() : QString());
}

bool TRPBaseOpt::CustomLayoutExists()
{
    const QString name = cboDesign() ? cboDesign()->Text() : QString();
    return !name.isEmpty()
        && FileExists(
            FCustomFormatFolder + ReportClassName() + u'_' + name + QStringLiteral(".dat"));
}

QString TRPBaseOpt::AdditionFileName()
{
    QString name;
    if (chkDesign() && chkDesign()->Checked())
        name = cboDesign() ? cboDesign()->Text() : QString();
    else
        name = FParentStyleName.isEmpty() ? GetStyleName() : FParentStyleName;
    const QString file = ReportClassName() + u'_' + name + kAddition + QStringLiteral(".xml");
    const QString custom = PacketFolder(QStringLiteral("Custom"));
    if (!custom.isEmpty() && FileExists(custom + file))
        return custom + file;
    return FStandardFormatFolder + file;
}

void TRPBaseOpt::RefreshFormatLists()
{
    const QString design = cboDesign() ? cboDesign()->Text() : QString();
    const QString file = cboFile() ? cboFile()->Text() : QString();
    if (edDesign())
        edDesign()->SetText(QString());
    if (TComboBox* combo = cboDesign()) {
        combo->Items()->Clear();
        ListCustomFormats(combo->Items(), false);
    }
    if (TComboBox* combo = cboFile()) {
        combo->Items()->Clear();
        ListStandardStyles(combo->Items());
        if (combo->Items()->Count() == 0)
            combo->Items()->Add(kBuiltInFormat);
        ListCustomFormats(combo->Items(), false);
    }
    SelectRemembered(cboDesign(), design);
    SelectRemembered(cboFile(), file);
}

void TRPBaseOpt::UpdateDesignControls()
{
    const bool design = FCanDesign || FCanDesignCustom;
    for (TControl* control :
        { static_cast<TControl*>(btnDesign()), static_cast<TControl*>(lblNew()),
            static_cast<TControl*>(lblStand()), static_cast<TControl*>(cboFile()),
            static_cast<TControl*>(edDesign()), static_cast<TControl*>(btnNew()) }) {
        if (control) {
            control->SetVisible(design);
            control->SetEnabled(design);
        }
    }
    if (TTabSheet* tab = tbsDesign()) {
        tab->SetTabVisible(design);
        if (!design && pgPageCtrl() && tbsBase() && tbsBase()->TabVisible())
            pgPageCtrl()->SetActivePage(tbsBase());
    }
    if (TPanel* panel = pnlNew()) {
        const bool wasVisible = panel->Visible();
        panel->SetVisible(design);
        // The page control keeps its height: the form grows by the panel, once.
        if (design && !wasVisible)
            SetHeight(Height() + 70);
    }
    if (Width() < 469)
        SetWidth(469);
    ApplyDesignCheck();
}

void TRPBaseOpt::ApplyDesignCheck()
{
    const bool checked = chkDesign() && chkDesign()->Checked();
    if (btnDesign())
        btnDesign()->SetEnabled(checked);
    if (cboDesign())
        cboDesign()->SetEnabled(checked);
}

void TRPBaseOpt::chkDesignClick(TObject*) { ApplyDesignCheck(); }

void TRPBaseOpt::pgPageCtrlChange(TObject*) { ApplyDesignCheck(); }

void TRPBaseOpt::btnDesignClick(TObject*)
{
    if (chkDesign() && chkDesign()->Checked())
        EnterDesign();
}

void TRPBaseOpt::cboKeyPress(TObject*, QChar& key) { key = QChar(); }

void TRPBaseOpt::btnNewClick(TObject*) { CreateCustomFormat(); }

void TRPBaseOpt::CreateCustomFormat()
{
    const QString c = ReportClassName();
    const QString fileText = cboFile() ? cboFile()->Text() : QString();
    const bool builtIn = fileText == kBuiltInFormat;
    const QString x = builtIn ? QString() : u'_' + fileText;

    QString n = edDesign() ? edDesign()->Text() : QString();
    while (!n.isEmpty() && n.back().isSpace())
        n.chop(1);
    // The name becomes part of two file names in the custom folder: a name that would reach
    // another folder, or that no file may carry, is refused like an empty one.
    static const QString kNotInFileNames = QStringLiteral("\\/:*?\"<>|");
    const bool unusable = std::any_of(n.cbegin(), n.cend(),
        [](QChar ch) { return kNotInFileNames.contains(ch) || ch.unicode() < 0x20; });
    if (n.isEmpty() || unusable || n.contains(QLatin1String(".."))) {
        MessageDlg(QStringLiteral("無法建立自訂格式名稱!") + QStringLiteral("\r\n")
                + QStringLiteral("請輸入格式名稱。"),
            mtInformation, TMsgDlgButtons(mbOK));
        return;
    }

    const auto firstExisting = [](const QStringList& candidates) {
        for (const QString& candidate : candidates) {
            if (FileExists(candidate))
                return candidate;
        }
        return candidates.last();
    };
    const QString src = firstExisting({ FStandardFormatFolder + c + x + QStringLiteral(".dat"),
        FCustomFormatFolder + c + x + QStringLiteral(".dat"),
        FStandardFormatFolder + c + QStringLiteral(".dat") });
    const QString srcA
        = firstExisting({ FStandardFormatFolder + c + x + kAddition + QStringLiteral(".xml"),
            FCustomFormatFolder + c + x + kAddition + QStringLiteral(".xml"),
            FStandardFormatFolder + c + kAddition + QStringLiteral(".xml") });

    const QString p = x.isEmpty() ? QStringLiteral("_") : x;
    const QString dst = FCustomFormatFolder + c + p + n + QStringLiteral(".dat");
    const QString dstA = FCustomFormatFolder + c + p + n + kAddition + QStringLiteral(".xml");

    if (FileExists(dst)
        && MessageDlg(QStringLiteral("此自訂格式檔已存在,是否覆蓋之?"), mtConfirmation,
               TMsgDlgButtons(mbYes | mbNo))
            != mrYes)
        return;

    FreeReport();
    FReport = CreateReportForm();
    TRPBaseFmt* report = FReport.data();

    // Both files are written beside their targets first; an existing format is replaced only
    // when both are there, so a failed copy never loses it.
    const QString dstTemp = TemporaryBeside(dst);
    const QString dstATemp = TemporaryBeside(dstA);
    DeleteFileForced(dstTemp);
    DeleteFileForced(dstATemp);
    ForceDirectories(ExcludeTrailingPathDelimiter(FCustomFormatFolder));
    const auto saveAdditions = [&]() {
        if (!report)
            return;
        report->CustomQuery.clear();
        if (report->AddedComponents)
            report->AddedComponents->Clear();
        report->SaveAdditions(dstATemp);
    };

    bool done = false;
    try {
        if (x.isEmpty()) {
            if (report) {
                report->SaveLayout(dstTemp);
                saveAdditions();
            }
            done = ReplaceTargets({ { dstTemp, dst }, { dstATemp, dstA } });
            // The built-in layout is saved without a word; only a failure is told.
            if (!done)
                MessageDlg(
                    QStringLiteral("自訂格式檔建立失敗。"), mtInformation, TMsgDlgButtons(mbOK));
        } else {
            bool copied = FileExists(src) && CopyFileOverwrite(src, dstTemp);
            if (copied) {
                if (FileExists(srcA))
                    copied = CopyFileOverwrite(srcA, dstATemp);
                else
                    saveAdditions();
            }
            done = copied && ReplaceTargets({ { dstTemp, dst }, { dstATemp, dstA } });
            MessageDlg(done ? QStringLiteral("自訂格式檔建立完成。")
                            : QStringLiteral("自訂格式檔建立失敗。"),
                mtInformation, TMsgDlgButtons(mbOK));
        }
    } catch (const std::exception&) {
        done = false;
        MessageDlg(QStringLiteral("自訂格式檔建立失敗。"), mtInformation, TMsgDlgButtons(mbOK));
    }
    DeleteFileForced(dstTemp);
    DeleteFileForced(dstATemp);
    FreeReport();

    if (done && cboDesign()) {
        const QString name = builtIn ? n : fileText + n;
        if (cboDesign()->Items()->IndexOf(name) < 0)
            cboDesign()->Items()->Add(name);
        cboDesign()->SetItemIndex(cboDesign()->Items()->IndexOf(name));
    }
    RefreshFormatLists();
}
