// Strings bands. Layer: platform/report.
#include "platform/report/bands/TQRStringsBand.h"

// Sets up a detail band with a string list of its own and an optional master, which it does not
// own and forgets when that is destroyed.
TQRStringsBand::TQRStringsBand(TComponent* owner)
    : TQRCustomBand(owner)
    , FItems(new TStringList(this))
{
    SetBandTypeValue(QuickRpt::rbDetail);
}

// The list object stays the same, so a pointer taken from Items remains valid.
void TQRStringsBand::SetItems(TStrings* items) { FItems->Assign(items); }

void TQRStringsBand::SetMaster(TComponent* master)
{
    if (FMaster == master)
        return;
    if (FMaster)
        FMaster->RemoveFreeNotification(this);
    FMaster = master;
    if (FMaster)
        FMaster->FreeNotification(this);
}

void TQRStringsBand::Notification(TComponent* component, TOperation operation)
{
    TQRCustomBand::Notification(component, operation);
    if (operation == opRemove && component == FMaster)
        FMaster = nullptr;
}
