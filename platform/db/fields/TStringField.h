// The text fields: TStringField, TWideStringField and TGuidField. Layer: platform/db.
#pragma once

#include "platform/db/fields/TField.h"

// Declares text fields whose byte size and display width derive from Size. The wide and GUID types
// reuse the string conversion and change the size rule or the accepted input.
class TStringField : public TField {
    Q_OBJECT
    Q_PROPERTY(bool FixedChar READ FixedChar WRITE SetFixedChar)
public:
    Q_INVOKABLE explicit TStringField(TComponent* owner = nullptr);
    bool FixedChar() const { return FFixedChar; }
    void SetFixedChar(bool value);
    int DataSize() const override { return Size() + 1; }
    QVariant ToNative(const QVariant& value) const override;

protected:
    // A Size of 0 or less falls back to 20, so a column still gets a usable width.
    int DefaultWidth() const override { return Size() > 0 ? Size() : 20; }

private:
    bool FFixedChar = false;
};

class TWideStringField : public TStringField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TWideStringField(TComponent* owner = nullptr);
    // Size 20 gives (20 + 1) * 2 = 42, twice the 21 of the base class.
    int DataSize() const override { return (Size() + 1) * 2; }
};

// A GUID as text in braces, "{3F2504E0-4F89-11D3-9A0C-0305E82C3301}".
class TGuidField : public TStringField {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TGuidField(TComponent* owner = nullptr);
    QVariant ToNative(const QVariant& value) const override;
};
