// The date and time fields: TDateTimeField, TDateField, TTimeField, TSQLTimeStampField.
// Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

// Keeps a date, a time or both as a field value, with an optional display format shared by the
// family. The derived classes inherit the text handling and differ in the size they report. The
// date and time ones also narrow ToNative and the default width, while TSQLTimeStampField keeps
// the QDateTime form.
class TDateTimeField : public TField {
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
public:
    Q_INVOKABLE explicit TDateTimeField(TComponent* owner = nullptr);
    QString DisplayFormat() const { return FDisplayFormat; }
    // With an empty format the display text falls back to AsString.
    void SetDisplayFormat(const QString& format) { FDisplayFormat = format; }
    int DataSize() const override { return 8; }
    QVariant ToNative(const QVariant& value) const override;
    void SetAsString(const QString& text) override;

protected:
    // Applies until DisplayWidth is set above 0.
    int DefaultWidth() const override { return 18; }
    QString DefaultText(bool displayText) const override;

private:
    QString FDisplayFormat;
};

class TDateField : public TDateTimeField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TDateField(TComponent* owner = nullptr);
    int DataSize() const override { return 4; }
    // The result is a QDate, so a time of day in the input is dropped.
    QVariant ToNative(const QVariant& value) const override;

protected:
    int DefaultWidth() const override { return 10; }
};

class TTimeField : public TDateTimeField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTimeField(TComponent* owner = nullptr);
    int DataSize() const override { return 4; }
    QVariant ToNative(const QVariant& value) const override;

protected:
    int DefaultWidth() const override { return 10; }
};

class TSQLTimeStampField : public TDateTimeField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSQLTimeStampField(TComponent* owner = nullptr);
    int DataSize() const override { return 16; }
};
