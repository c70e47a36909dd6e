// The byte and large-value fields: TBytesField, TVarBytesField, TBlobField, TMemoField,
// TWideMemoField, TGraphicField. Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

// Declares the family of fields whose values are bytes or long text. TBinaryField supplies the
// conversions, which the bytes and blob classes inherit and TMemoField replaces with text
// versions. DataSize follows the same tree: the declared size by default, with overrides where the
// storage differs.
class TBinaryField : public TField {
    Q_OBJECT
public:
    explicit TBinaryField(TComponent* owner = nullptr);
    int DataSize() const override { return Size(); }
    QVariant ToNative(const QVariant& value) const override;
    QString ValueToString(const QVariant& native) const override;
};

class TBytesField : public TBinaryField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBytesField(TComponent* owner = nullptr);
};

class TVarBytesField : public TBinaryField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVarBytesField(TComponent* owner = nullptr);
    // Two more than the declared size, so the starting size of 16 gives 18.
    int DataSize() const override { return Size() + 2; }
};

class TBlobField : public TBinaryField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TBlobField(TComponent* owner = nullptr);
    // Always 0, whatever Size() says, and the memo and graphic classes inherit this.
    int DataSize() const override { return 0; }
    // A memo's text comes out as UTF-8 here, through QVariant's conversion.
    QByteArray AsBytes() const { return Value().toByteArray(); }
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
};

// A text blob: its value is text, and its text is shown whole.
class TMemoField : public TBlobField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMemoField(TComponent* owner = nullptr);
    QVariant ToNative(const QVariant& value) const override;
    QString ValueToString(const QVariant& native) const override;
};

class TWideMemoField : public TMemoField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TWideMemoField(TComponent* owner = nullptr);
};

class TGraphicField : public TBlobField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TGraphicField(TComponent* owner = nullptr);
};
