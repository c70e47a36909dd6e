// TAggregateField: a summary value over a data set's rows, shown with its display format.
// Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

class TAggregateField : public TField {
    Q_OBJECT
    Q_PROPERTY(QString Expression MEMBER FExpression)
    Q_PROPERTY(QString DisplayFormat MEMBER FDisplayFormat)
    Q_PROPERTY(bool Active MEMBER FActive)
public:
    Q_INVOKABLE explicit TAggregateField(TComponent* owner = nullptr);
    QString Expression() const { return FExpression; }
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& format) { FDisplayFormat = format; }
    // The data set that computes the aggregate stores its result here.
    void SetAggregateValue(const QVariant& value) { FValue = value; }
    QVariant AggregateValue() const { return FValue; }

protected:
    QString DefaultText(bool displayText) const override;

private:
    QString FExpression;
    QString FDisplayFormat;
    bool FActive = false;
    QVariant FValue;
};
