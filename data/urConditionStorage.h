// TurConditionStorage: remembers the values a user last entered on a form, as a small XML file
// of component.property items. Layer: data.
//
// The file is <ZAM Version="1.00"><Condition><cboStyleName Property="Text" Value="..."/>...
// </Condition></ZAM>, without an XML declaration, in Big5 with CR LF line ends.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TStrings.h"

class TurConditionStorage : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TStrings* Items READ Items WRITE SetItems)
public:
    Q_INVOKABLE explicit TurConditionStorage(TComponent* owner = nullptr);

    // One item per line: a component of the owning form, a full stop, one of its published
    // properties ("cboStyleName.Text"), or "Lines.Strings" for the lines of its string list Lines
    // (kept as one value, each line followed by CR LF).
    TStrings* Items() const { return FItems; }
    void SetItems(TStrings* items);

    // The condition XML for the current values; items naming no component, no property or a
    // property of a kind that is not kept are left out.
    QString AsXML() const;
    // Sets the listed properties from condition XML, in item order. Text that is not condition
    // XML of version 1.00 restores nothing; a value that does not convert raises EConvertError
    // (the items before it are already set).
    void ApplyXML(const QString& text);
    // AsXML written whole to the file; nothing is written when building the XML fails, and an
    // error writing the file reaches the caller.
    void SaveToFile(const QString& fileName) const;
    // ApplyXML of the file's text; a missing file does nothing.
    void LoadFromFile(const QString& fileName);

private:
    TStringList* FItems;
};

// Puts TurConditionStorage into the class registry.
void RegisterurConditionStorage();
