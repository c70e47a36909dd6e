// Memo controls. Layer: platform/report.
#include "platform/report/printables/TQRMemo.h"

// Joins the lines of a string list into one text for the base class to print, and repaints when
// the list changes.
TQRMemo::TQRMemo(TComponent* owner)
    : TQRCustomLabel(owner)
    , FLines(new TStringList(this))
{
    // With AutoSize on, turning WordWrap off would fit the width to the text.
    SetAutoSize(false);
    FLines->FOnChange = TMethod(this, "LinesChanged");
}

void TQRMemo::LinesChanged(TObject*) { Changed(); }

QString TQRMemo::PrintValue(const TQRPrintContext&) const
{
    return FLines->ToStringList().join(QLatin1Char('\n'));
}

QString TQRMemo::DesignText() const
{
    return FLines->Count() ? FLines->ToStringList().join(QLatin1Char('\n')) : Name();
}
