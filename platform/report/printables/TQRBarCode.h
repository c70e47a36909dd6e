// TQRBarCode: a bar code control; it prints its Caption as text. Layer: platform/report.
#pragma once

#include "platform/report/printables/TQRCustomLabel.h"

class TQRBarCode : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    Q_INVOKABLE explicit TQRBarCode(TComponent* owner = nullptr)
        : TQRCustomLabel(owner)
    {
    }

    QString Caption() const { return GetText(); }
    void SetCaption(const QString& caption) { SetText(caption); }
};
