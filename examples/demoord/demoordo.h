// ToptDemoOrd: the sample option form: the conditions of the sample order report (one customer
// or all, laid-out pages or the data view) and the report toolbar's commands. Layer: examples.
//
// An option form names its report class in Configure and packs its condition controls into one
// value in BuildConditions; the report form (TfmtDemoOrd) reads that value in SetConditions.
#pragma once

#include "report/RPBaseOptF.h"

class TEdit;
class TCheckBox;

class ToptDemoOrd : public TRPBaseOpt {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", "demoordo.dfm")
public:
    Q_INVOKABLE explicit ToptDemoOrd(TComponent* owner = nullptr);

    // The report class TfmtDemoOrd, e-mail and fax.
    void Configure() override;
    // A list of the customer number (trimmed; empty for all customers) and the data-view choice.
    bool BuildConditions(QVariant& conditions) override;

    // ---- the controls of the description ----
    TEdit* edtCustomer() const;
    TCheckBox* chkDataView() const;
};
