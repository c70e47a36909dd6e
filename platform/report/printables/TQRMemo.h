// TQRMemo: prints its Lines; with AutoStretch the band grows to hold them all.
// Layer: platform/report.
#pragma once

#include "platform/classes/TStrings.h"
#include "platform/report/printables/TQRCustomLabel.h"

class TQRMemo : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(TStrings* Lines READ Lines WRITE SetLines)
public:
    Q_INVOKABLE explicit TQRMemo(TComponent* owner = nullptr);

    TStrings* Lines() const { return FLines; }
    void SetLines(TStrings* lines) { FLines->Assign(lines); }

    // The lines joined with line breaks (no break after the last).
    QString PrintValue(const TQRPrintContext& context) const override;
    QString DesignText() const override;

private:
    Q_INVOKABLE void LinesChanged(TObject* sender);
    TStringList* FLines;
};
