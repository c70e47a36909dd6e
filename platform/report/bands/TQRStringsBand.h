// TQRStringsBand: a detail band printed once for each line of its Items; the line being printed
// is what its controls can show (the expression of the band's name). Layer: platform/report.
#pragma once

#include "platform/report/bands/TQRCustomBand.h"

#include "platform/classes/TStrings.h"

class TQRStringsBand : public TQRCustomBand {
    Q_OBJECT
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
    Q_PROPERTY(TComponent* Master READ Master WRITE SetMaster)
    Q_PROPERTY(bool PrintBefore MEMBER FPrintBefore)
public:
    Q_INVOKABLE explicit TQRStringsBand(TComponent* owner = nullptr);

    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items);
    TComponent* Master() const { return FMaster; }
    void SetMaster(TComponent* master);
    bool PrintBefore() const { return FPrintBefore; }
    // The line being printed (empty outside a print).
    QString CurrentItem() const { return FCurrentItem; }
    void SetCurrentItem(const QString& item) { FCurrentItem = item; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TStrings* FItems;
    TComponent* FMaster = nullptr;
    bool FPrintBefore = false;
    QString FCurrentItem;
};
