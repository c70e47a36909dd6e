// The fractional-number fields: TFloatField, TCurrencyField, TBCDField, TFMTBCDField.
// Layer: platform/db.
#pragma once

#include "platform/db/fields/TNumericField.h"

// Holds fractional numbers as double for the whole family, with optional limits and currency
// display. The derived classes share the conversion and text code and differ in their constructor
// defaults and, for the decimal ones, in the size they report.
class TFloatField : public TNumericField {
    Q_OBJECT
    Q_PROPERTY(bool currency READ Currency WRITE SetCurrency)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
public:
    Q_INVOKABLE explicit TFloatField(TComponent* owner = nullptr);
    bool Currency() const { return FCurrency; }
    void SetCurrency(bool value) { FCurrency = value; }
    int Precision() const { return FPrecision; }
    void SetPrecision(int value) { FPrecision = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    // Checked together with MinValue at the next write; a value already stored is not tested
    // again.
    void SetMaxValue(double value) { FMaxValue = value; }
    int DataSize() const override { return 8; }
    QVariant ToNative(const QVariant& value) const override;
    void SetAsString(const QString& text) override;

protected:
    QString DefaultText(bool displayText) const override;

private:
    // Affects the display text only, and only where no format is set.
    bool FCurrency = false;
    int FPrecision = 15;
    double FMinValue = 0;
    double FMaxValue = 0;
};

class TCurrencyField : public TFloatField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TCurrencyField(TComponent* owner = nullptr);
};

// A decimal with a fixed number of decimals (Size) and digits (Precision).
class TBCDField : public TFloatField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBCDField(TComponent* owner = nullptr);
    // This is the reported size only: ToNative still yields a double, with about 15 significant
    // digits.
    int DataSize() const override { return 34; }
};

class TFMTBCDField : public TBCDField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TFMTBCDField(TComponent* owner = nullptr);
};
