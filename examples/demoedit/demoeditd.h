// TdmDemoEdit: the sample editing window's data module over the demo orders (DEMORD, key
// ORD001). New orders are numbered from today's date (numbering mode 0), the customer must be
// given, and the newest orders come first. Layer: examples.
#pragma once

#include "data/RadicalD.h"

class TdmDemoEdit : public TdmRadical {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmDemoEdit(TComponent* owner = nullptr);

    // A new order is dated today.
    void InitNewRecord(TDataSet* dataSet) override;
};
