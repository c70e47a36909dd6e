// TQRDBIDText: a data text whose Items translate field values into printed texts, one
// "value=text" line each; a value without a line prints as it is. Layer: platform/report.
#pragma once

#include "platform/classes/TStrings.h"
#include "platform/report/printables/TQRDBText.h"

class TQRDBIDText : public TQRDBText {
    Q_OBJECT
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
public:
    Q_INVOKABLE explicit TQRDBIDText(TComponent* owner = nullptr);

    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items) { FItems->Assign(items); }

    QString PrintValue(const TQRPrintContext& context) const override;

private:
    TStringList* FItems;
};
