// Child bands. Layer: platform/report.
#include "platform/report/bands/TQRChildBand.h"

#include "platform/report/engine/TQuickRep.h"

// Ties a band to the parent band it continues: the link is stored here, TQRCustomBand::ChildBand
// finds it from the parent's side, and Notification clears it when the parent is destroyed.
TQRChildBand::TQRChildBand(TComponent* owner)
    : TQRCustomBand(owner)
{
    SetBandTypeValue(QuickRpt::rbChild);
}

void TQRChildBand::SetParentBand(TQRCustomBand* band)
{
    // A band given itself as parent keeps its old link.
    if (FParentBand == band || band == this)
        return;
    if (FParentBand)
        FParentBand->RemoveFreeNotification(this);
    FParentBand = band;
    if (FParentBand)
        FParentBand->FreeNotification(this);
    if (TQuickRep* report = ParentReport(); report && !IsLoading() && !report->IsLoading())
        report->ArrangeBands();
}

void TQRChildBand::Notification(TComponent* component, TOperation operation)
{
    TQRCustomBand::Notification(component, operation);
    if (operation == opRemove && component == FParentBand)
        FParentBand = nullptr;
}
