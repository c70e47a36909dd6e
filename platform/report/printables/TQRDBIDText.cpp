// Data texts with value translations. Layer: platform/report.
#include "platform/report/printables/TQRDBIDText.h"

// Uses the field's text, after its Mask, as the name to look up: with the line "1=Yes", a text of
// 1 prints as Yes.
TQRDBIDText::TQRDBIDText(TComponent* owner)
    : TQRDBText(owner)
    , FItems(new TStringList(this))
{
}

QString TQRDBIDText::PrintValue(const TQRPrintContext& context) const
{
    const QString value = TQRDBText::PrintValue(context);
    const int index = FItems->IndexOfName(value);
    return index >= 0 ? FItems->ValueFromIndex(index) : value;
}
