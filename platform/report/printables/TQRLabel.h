// TQRLabel: prints its Caption (or what its OnPrint handler makes of it). Layer: platform/report.
#pragma once

#include "platform/report/printables/TQRCustomLabel.h"

class TQRLabel : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    Q_INVOKABLE explicit TQRLabel(TComponent* owner = nullptr)
        : TQRCustomLabel(owner)
    {
    }

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
};
