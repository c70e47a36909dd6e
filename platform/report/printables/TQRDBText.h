// TQRDBText: prints the text of a field of the current row, through its Mask when it has one.
// Layer: platform/report.
#pragma once

#include "platform/db/dataset/TDataSet.h"
#include "platform/report/printables/TQRCustomLabel.h"

class TQRDBText : public TQRCustomLabel {
    Q_OBJECT
    Q_PROPERTY(TDataSet* DataSet READ DataSet WRITE SetDataSet)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
public:
    Q_INVOKABLE explicit TQRDBText(TComponent* owner = nullptr);

    TDataSet* DataSet() const { return FDataSet; }
    void SetDataSet(TDataSet* dataSet);
    QString DataField() const { return FDataField; }
    void SetDataField(const QString& v);
    QString Mask() const { return FMask; }
    void SetMask(const QString& v) { FMask = v; }

    // The field's text in the current row; empty when the field is not there.
    QString PrintValue(const TQRPrintContext& context) const override;
    QString DesignText() const override { return FDataField.isEmpty() ? Name() : FDataField; }

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FDataSet = nullptr;
    QString FDataField;
    QString FMask;
};
