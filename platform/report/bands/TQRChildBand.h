// TQRChildBand: a band printed right after its parent band, as its continuation. Layer: platform/report.
#pragma once

#include "platform/report/bands/TQRCustomBand.h"

class TQRChildBand : public TQRCustomBand {
    Q_OBJECT
    Q_PROPERTY(TQRCustomBand* ParentBand READ ParentBand WRITE SetParentBand)
public:
    Q_INVOKABLE explicit TQRChildBand(TComponent* owner = nullptr);

    TQRCustomBand* ParentBand() const { return FParentBand; }
    void SetParentBand(TQRCustomBand* band);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TQRCustomBand* FParentBand = nullptr;
};
