// TQRBand: a band of any type (title, page header, detail, page footer, summary, group header and
// footer, column header). Layer: platform/report.
#pragma once

#include "platform/report/bands/TQRCustomBand.h"

class TQRBand : public TQRCustomBand {
    Q_OBJECT
    Q_PROPERTY(QuickRpt::TQRBandType BandType READ BandType WRITE SetBandType)
public:
    Q_INVOKABLE explicit TQRBand(TComponent* owner = nullptr);
    void SetBandType(QuickRpt::TQRBandType type);
};
