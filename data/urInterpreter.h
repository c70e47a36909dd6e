// TurInterpreter: holds a data module's metaphor, the XML description of the project it serves,
// and derives the main table and its key fields from it. Layer: data.
//
// The metaphor is <Projects><Project><TableInfo Unique_Table=".." Unique_Keys="K1;K2"/>...; each
// value is an attribute of TableInfo or, when that is absent or empty, the text of a child element
// of that name.
#pragma once

#include "platform/classes/TComponent.h"
#include "platform/classes/TStrings.h"

class TDataSet;
class TurInterpreter;

// The metaphor list: assigning, clearing and setting the whole text re-interpret the metaphor;
// changing single lines does not.
class TMetaphorStrings : public TStringList {
    Q_OBJECT
public:
    explicit TMetaphorStrings(TurInterpreter* interpreter);

    void Assign(TPersistent* source) override;
    void Clear() override;
    void SetText(const QString& text) override;

private:
    void Interpret();

    TurInterpreter* FInterpreter;
    // Set while one of the three operations runs, so that the list's own work inside it (Assign
    // clears and adds) interprets only once, at the end.
    int FBusy = 0;
};

class TurInterpreter : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TDataSet* MainData READ MainData WRITE SetMainData)
    Q_PROPERTY(TStrings* Metaphor READ Metaphor WRITE SetMetaphor)
    Q_PROPERTY(bool HasParams READ HasParams WRITE SetHasParams)
public:
    Q_INVOKABLE explicit TurInterpreter(TComponent* owner = nullptr);

    TDataSet* MainData() const { return FMainData; }
    void SetMainData(TDataSet* dataSet);
    TStrings* Metaphor() const { return FMetaphor; }
    // Copies the lines into the interpreter's own list, then interprets.
    void SetMetaphor(TStrings* lines);
    bool HasParams() const { return FHasParams; }
    void SetHasParams(bool value) { FHasParams = value; }

    QString UniqueTable() const { return FUniqueTable; }
    QString UniqueKeys() const { return FUniqueKeys; }

    // Derives UniqueTable and UniqueKeys from the metaphor's whole text; raises EXmlParseError for
    // text that is not well-formed XML (the derived values are then left as they were).
    void Interpret();

    void Loaded() override;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    TDataSet* FMainData = nullptr;
    TMetaphorStrings* FMetaphor;
    bool FHasParams = false;
    QString FUniqueTable;
    QString FUniqueKeys;
};
