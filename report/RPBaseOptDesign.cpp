// TRPBaseOpt: design mode: a report form of the chosen format under the layout designer, with the
// property editor beside it, and the changed format stored when design ends. Layer: report.
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/dialogs/MessageDialogs.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/report/engine/TQuickRep.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/RPDesignPropF.h"
#include "report/RPLayoutDesigner.h"

namespace {

constexpr int PrintModeIdle = 0;
constexpr int PrintModeDesign = 1;

}

IRPLayoutDesigner* TRPBaseOpt::LVDesign()
{
    if (!FLVDesign) {
        FLVDesign = CreateLayoutDesigner(this);
        if (FLVDesign)
            FLVDesign->SetOnActiveChanged(TMethod(this, "LVDesignActiveChanged"));
    }
    return FLVDesign.get();
}

void TRPBaseOpt::EnterDesign()
{
    IRPLayoutDesigner* designer = LVDesign();
    if (designer && designer->Active())
        return;
    FreeReport();
    if (!FReportClass || !designer)
        return;
    FReport = CreateReportForm();
    TRPBaseFmt* report = FReport.data();
    if (!report)
        return;
    if (chkDesign() && chkDesign()->Checked()) {
        if (!cboDesign() || cboDesign()->Text().isEmpty()) {
            MessageDlg(
                QStringLiteral("請選擇要設計的自訂格式"), mtInformation, TMsgDlgButtons(mbOK));
            FreeReport();
            return;
        }
        report->LoadLayout(CustomLayoutFileName());
    } else {
        report->LoadLayout(StandardLayoutFileName());
    }
    // The bands stand where the report prints them, whatever places the description gave them.
    if (TQuickRep* quickRep = report->QuickRep1())
        quickRep->ArrangeBands();
    report->SetWindowState(wsMaximized);
    DisableOtherWindows();
    FDesignStarted = false;
    FDesignRefused = false;
    designer->SetDesignForm(report);
    designer->SetActive(true);
    // The activation refused (its conditions failed, the message was shown) or the designer did
    // not take the form: design ends before it began, asking nothing.
    if (FDesignRefused && designer->Active()) {
        designer->SetActive(false);
    } else if (!designer->Active() && !FDesignStarted) {
        EnableOtherWindows();
        FreeReport();
        SetEnabled(true);
    }
}

void TRPBaseOpt::LVDesignActiveChanged(TObject*)
{
    if (!FLVDesign)
        return;
    if (FLVDesign->Active())
        DesignActivated();
    else
        DesignDeactivated();
}

void TRPBaseOpt::DesignActivated()
{
    TRPBaseFmt* report = FReport.data();
    if (!report) {
        FDesignRefused = true;
        return;
    }
    auto* editor = TClassRegistry::Create<TfrmRPDesignProp>(this);
    QVariant conditions;
    if (!BuildConditions(conditions)) {
        delete editor;
        FDesignRefused = true;
        return;
    }
    FDesignEditor = editor;
    report->PrintMode = PrintModeDesign;
    report->SetConditions(conditions);

    QString fieldList;
    if (DesignQueryFields(fieldList) && editor->cboFieldList())
        editor->cboFieldList()->Items()->SetText(fieldList);
    editor->SetCustomQuery(report->CustomQuery);
    editor->SetBaseQuery(DesignQueryText());
    if (report->AddedComponents)
        editor->AddedComponents()->Assign(report->AddedComponents);
    editor->SetFieldListProvider([](TComponent* owner, const QString& query, QString& text) {
        auto* form = qobject_cast<TRPBaseOpt*>(owner);
        return form && form->ListQueryFields(query, text);
    });
    editor->SetStatementTester([](TComponent* owner, const QString& query, QString& text) {
        auto* form = qobject_cast<TRPBaseOpt*>(owner);
        return form && form->EvaluateQuery(query, text);
    });

    FLVDesign->AddDesignListener(editor);
    editor->Show();
    SetEnabled(false);
    FDesignStarted = true;
}

void TRPBaseOpt::DesignDeactivated()
{
    TRPBaseFmt* report = FReport.data();
    QString customQuery = report ? report->CustomQuery : QString();
    if (auto* editor = qobject_cast<TfrmRPDesignProp*>(FDesignEditor.data())) {
        if (report && report->AddedComponents)
            report->AddedComponents->Assign(editor->AddedComponents());
        customQuery = editor->CustomQuery();
        FLVDesign->RemoveDesignListener(editor);
        FDesignEditor.clear();
        delete editor;
    }
    if (report) {
        if (FDesignStarted && MessageByID(QStringLiteral("120001000"), {}, MB::YESNO) == IDYES) {
            if (chkDesign() && chkDesign()->Checked()) {
                report->SaveLayout(CustomLayoutFileName());
            } else {
                report->SaveLayout(StandardLayoutFileName());
                if (TComboBox* styles = cboStyleName()) {
                    // The list is filled again; the chosen style stays chosen.
                    const QString style = styles->Text();
                    ListStandardStyles(styles->Items());
                    styles->SetText(style);
                }
            }
            report->CustomQuery = customQuery;
            report->SaveAdditions(AdditionFileName());
        }
        report->PrintMode = PrintModeIdle;
    }
    EnableOtherWindows();
    FreeReport();
    FDesignStarted = false;
    SetEnabled(true);
}
