// TfrmConvPic. Layer: report.
#include "report/RPConvPicF.h"

#include "platform/controls/comctrls/TProgressBar.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "report/RPBaseFmtF.h"

// Finds the bar, label and button of a conversion's progress window by component name, giving null
// when one is absent. A cancel click only sets CancelRequested on the owning report form; it
// neither closes the window nor interrupts the work itself.
TfrmConvPic::TfrmConvPic(TComponent* owner)
    : TForm(owner)
{
}

TProgressBar* TfrmConvPic::ProgressBar1() const
{
    return qobject_cast<TProgressBar*>(FindComponent(QStringLiteral("ProgressBar1")));
}

TLabel* TfrmConvPic::lblState() const
{
    return qobject_cast<TLabel*>(FindComponent(QStringLiteral("lblState")));
}

TButton* TfrmConvPic::btnCancel() const
{
    return qobject_cast<TButton*>(FindComponent(QStringLiteral("btnCancel")));
}

void TfrmConvPic::btnCancelClick(TObject*)
{
    if (auto* report = qobject_cast<TRPBaseFmt*>(Owner()))
        report->CancelRequested = true;
}
