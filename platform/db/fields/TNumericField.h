// The whole-number fields: TNumericField and TIntegerField, TSmallintField, TWordField,
// TAutoIncField, TLargeintField. Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

#include <limits>

// Declares a family in which the numeric base owns the text formats, the integer class owns
// conversion and range checking, and the descendants override sizes, widths and limits. A value
// entering an integer field goes through ToNative, which uses the MinValue and MaxValue pair if
// either is non-zero and otherwise asks the virtual limits. A new integer type therefore has to
// keep DataSize, TypeMin and TypeMax in step.
class TNumericField : public TField {
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(QString EditFormat READ EditFormat WRITE SetEditFormat)
public:
    explicit TNumericField(TComponent* owner = nullptr);
    QString DisplayFormat() const { return FDisplayFormat; }
    void SetDisplayFormat(const QString& format);
    QString EditFormat() const { return FEditFormat; }
    void SetEditFormat(const QString& format) { FEditFormat = format; }
    int Alignment() const override { return 1; }

protected:
    QString DefaultText(bool displayText) const override;

private:
    QString FDisplayFormat;
    QString FEditFormat;
};

// The base for the other integer types, itself a signed 32-bit field. Its ToNative serves them
// all; TLargeintField wraps it to fix the result type.
class TIntegerField : public TNumericField {
    Q_OBJECT
    Q_PROPERTY(qlonglong MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(qlonglong MaxValue READ MaxValue WRITE SetMaxValue)
public:
    Q_INVOKABLE explicit TIntegerField(TComponent* owner = nullptr);
    qint64 MinValue() const { return FMinValue; }
    // Takes effect at the next conversion; a value already held is not checked again here.
    void SetMinValue(qint64 value) { FMinValue = value; }
    qint64 MaxValue() const { return FMaxValue; }
    void SetMaxValue(qint64 value) { FMaxValue = value; }
    int DataSize() const override { return 4; }
    QVariant ToNative(const QVariant& value) const override;
    void SetAsString(const QString& text) override;

protected:
    // Room for the longest value, "-2147483648", which has 11 characters.
    int DefaultWidth() const override { return 11; }
    // The type's own limits, used when MinValue and MaxValue are both 0.
    virtual qint64 TypeMin() const { return -2147483648LL; }
    virtual qint64 TypeMax() const { return 2147483647LL; }

private:
    qint64 FMinValue = 0;
    qint64 FMaxValue = 0;
};

class TSmallintField : public TIntegerField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSmallintField(TComponent* owner = nullptr);
    int DataSize() const override { return 2; }

protected:
    // "-32768" takes 6 characters.
    int DefaultWidth() const override { return 6; }
    qint64 TypeMin() const override { return -32768; }
    qint64 TypeMax() const override { return 32767; }
};

// The unsigned 16-bit type: same two bytes as TSmallintField, but 0 to 65535, so no room for a
// sign is needed.
class TWordField : public TIntegerField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TWordField(TComponent* owner = nullptr);
    int DataSize() const override { return 2; }

protected:
    int DefaultWidth() const override { return 5; }
    qint64 TypeMin() const override { return 0; }
    qint64 TypeMax() const override { return 65535; }
};

// Keeps the 32-bit size, width and limits of TIntegerField; just the data type differs.
class TAutoIncField : public TIntegerField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TAutoIncField(TComponent* owner = nullptr);
};

class TLargeintField : public TIntegerField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TLargeintField(TComponent* owner = nullptr);
    int DataSize() const override { return 8; }
    QVariant ToNative(const QVariant& value) const override;

protected:
    int DefaultWidth() const override { return 15; }
    qint64 TypeMin() const override { return std::numeric_limits<qint64>::min(); }
    qint64 TypeMax() const override { return std::numeric_limits<qint64>::max(); }
};
