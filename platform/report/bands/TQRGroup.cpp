// Group bands. Layer: platform/report.
#include "platform/report/bands/TQRGroup.h"

// Holds a group's parsed expression and its links to a footer band and a master, neither of which
// it owns. The setters move the free notification along with the link, and Notification clears a
// link when its target is destroyed.
TQRGroup::TQRGroup(TComponent* owner)
    : TQRCustomBand(owner)
{
    SetBandTypeValue(QuickRpt::rbGroupHeader);
}

// The new expression is built before the assignment, so an error while parsing leaves FExpression
// untouched.
void TQRGroup::SetExpression(const QString& text) { FExpression = TQRExpression(text); }

void TQRGroup::SetFooterBand(TQRCustomBand* band)
{
    if (FFooterBand == band)
        return;
    if (FFooterBand)
        FFooterBand->RemoveFreeNotification(this);
    FFooterBand = band;
    if (FFooterBand)
        FFooterBand->FreeNotification(this);
}

void TQRGroup::SetMaster(TComponent* master)
{
    if (FMaster == master)
        return;
    if (FMaster)
        FMaster->RemoveFreeNotification(this);
    FMaster = master;
    if (FMaster)
        FMaster->FreeNotification(this);
}

void TQRGroup::Notification(TComponent* component, TOperation operation)
{
    TQRCustomBand::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == FFooterBand)
        FFooterBand = nullptr;
    if (component == FMaster)
        FMaster = nullptr;
}
