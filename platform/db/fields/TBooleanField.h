// TBooleanField: a true/false value with its two display texts. Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

class TBooleanField : public TField {
    Q_OBJECT
    Q_PROPERTY(QString DisplayValues READ DisplayValues WRITE SetDisplayValues)
public:
    Q_INVOKABLE explicit TBooleanField(TComponent* owner = nullptr);
    // "True;False" style: the text for true, ";", the text for false.
    QString DisplayValues() const { return FDisplayValues; }
    void SetDisplayValues(const QString& values);
    int DataSize() const override { return 2; }
    QVariant ToNative(const QVariant& value) const override;
    QString ValueToString(const QVariant& native) const override;
    void SetAsString(const QString& text) override;

protected:
    int DefaultWidth() const override;

private:
    QString FDisplayValues;
    QString FTrueText = QStringLiteral("True");
    QString FFalseText = QStringLiteral("False");
};
