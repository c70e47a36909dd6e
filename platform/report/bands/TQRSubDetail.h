// TQRSubDetail: a detail band of a second data set, printed for each of its rows after every
// row of its master (the report or another sub-detail), with optional header and footer bands.
// Layer: platform/report.
#pragma once

#include "platform/report/bands/TQRCustomBand.h"

#include "platform/db/dataset/TDataSet.h"

class TQRSubDetail : public TQRCustomBand {
    Q_OBJECT
    Q_PROPERTY(TComponent* Master READ Master WRITE SetMaster)
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(TQRCustomBand* HeaderBand READ HeaderBand WRITE SetHeaderBand)
    Q_PROPERTY(TQRCustomBand* FooterBand READ FooterBand WRITE SetFooterBand)
    Q_PROPERTY(bool PrintBefore MEMBER FPrintBefore)
    Q_PROPERTY(bool PrintIfEmpty MEMBER FPrintIfEmpty)
    Q_PROPERTY(TMethod OnNeedData MEMBER FOnNeedData)
public:
    Q_INVOKABLE explicit TQRSubDetail(TComponent* owner = nullptr);

    // The report or the sub-detail whose rows this one follows; none means the report.
    TComponent* Master() const { return FMaster; }
    void SetMaster(TComponent* master);
    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    TQRCustomBand* HeaderBand() const { return FHeaderBand; }
    void SetHeaderBand(TQRCustomBand* band);
    TQRCustomBand* FooterBand() const { return FFooterBand; }
    void SetFooterBand(TQRCustomBand* band);
    bool PrintBefore() const { return FPrintBefore; }
    void SetPrintBefore(bool v) { FPrintBefore = v; }
    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool v) { FPrintIfEmpty = v; }

    TMethod FOnNeedData;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TComponent* FMaster = nullptr;
    TDataSet* FDataSet = nullptr;
    TQRCustomBand* FHeaderBand = nullptr;
    TQRCustomBand* FFooterBand = nullptr;
    bool FPrintBefore = false;
    bool FPrintIfEmpty = true;
};
