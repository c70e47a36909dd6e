// Sub-detail bands. Layer: platform/report.
#include "platform/report/bands/TQRSubDetail.h"

namespace {
// Keeps a sub-detail band's links to its master, data set, header and footer, none of which it
// owns. The four setters share one helper, which does nothing for an unchanged target and
// otherwise moves the free notification from the old target to the new; null just drops the link.
// Notification clears the links to a component being destroyed.
template <class T> void Link(TComponent* self, T*& field, T* value)
{
    if (field == value)
        return;
    if (field)
        field->RemoveFreeNotification(self);
    field = value;
    if (field)
        field->FreeNotification(self);
}
}

TQRSubDetail::TQRSubDetail(TComponent* owner)
    : TQRCustomBand(owner)
{
    SetBandTypeValue(QuickRpt::rbSubDetail);
}

void TQRSubDetail::SetMaster(TComponent* master) { Link(this, FMaster, master); }
void TQRSubDetail::SetDataSet(TDataSet* dataSet) { Link(this, FDataSet, dataSet); }
void TQRSubDetail::SetHeaderBand(TQRCustomBand* band) { Link(this, FHeaderBand, band); }
void TQRSubDetail::SetFooterBand(TQRCustomBand* band) { Link(this, FFooterBand, band); }

void TQRSubDetail::Notification(TComponent* component, TOperation operation)
{
    TQRCustomBand::Notification(component, operation);
    if (operation != opRemove)
        return;
    // No check ends the method, as one component can fill several links.
    if (component == FMaster)
        FMaster = nullptr;
    if (component == FDataSet)
        FDataSet = nullptr;
    if (component == FHeaderBand)
        FHeaderBand = nullptr;
    if (component == FFooterBand)
        FFooterBand = nullptr;
}
