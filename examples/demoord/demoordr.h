// TfmtDemoOrd: the sample report form: the orders of the demo table DEMORD, one page (or more)
// per customer, with the customer's fax number and e-mail address looked up for the send-out and
// the customer number as a drill-down spot. Layer: examples.
//
// What a report form does, in the order a run calls it: Initialize (send-out kinds, recipient
// lookups, drill-down links), SetConditions (query parts from the option form's conditions),
// then while pages are generated the band events record each page's recipient and the spots.
#pragma once

#include "report/RPBaseFmtF.h"

class TQRCustomBand;
class TQRDBText;
class TQRLabel;

class TfmtDemoOrd : public TRPBaseFmt {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "demoordr.dfm")
public:
    Q_INVOKABLE explicit TfmtDemoOrd(TComponent* owner = nullptr);

    // E-mail and fax; recipients from the demo contacts; the customer number opens the customer.
    void Initialize() override;
    // Conditions: a list of the customer number (empty for all) and the data-view choice.
    bool SetConditions(const QVariant& conditions) override;

    // ---- the controls of the description ----
    TQRLabel* qrlCompany() const;
    TQRDBText* qrdORD003() const;

    // ---- the handlers the description binds ----
    Q_INVOKABLE void QuickRep1BeforePrint(TObject* sender, bool& printReport);
    // Records the page for the current customer and prints the company's name.
    Q_INVOKABLE void PageHeaderBand1BeforePrint(TObject* sender, bool& printBand);
    // A drill-down spot over the customer number just printed.
    Q_INVOKABLE void QRGroup1AfterPrint(TObject* sender, bool bandPrinted);
};
