// Bands of any type. Layer: platform/report.
#include "platform/report/bands/TQRBand.h"

TQRBand::TQRBand(TComponent* owner)
    : TQRCustomBand(owner)
{
    SetBandTypeValue(QuickRpt::rbTitle);
}

void TQRBand::SetBandType(QuickRpt::TQRBandType type) { SetBandTypeValue(type); }
