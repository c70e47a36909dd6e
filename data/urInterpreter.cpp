// The metaphor interpreter. Layer: data.
#include "data/urInterpreter.h"

#include "host/LibXML.h"
#include "platform/db/dataset/TDataSet.h"

namespace {
// Blanks and control characters, as the trimming of the metaphor text counts them.
QString TrimControls(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}
}

// The interpreter is both the owner of the list and the object called back after a change of the
// whole text.
TMetaphorStrings::TMetaphorStrings(TurInterpreter* interpreter)
    : TStringList(interpreter)
    , FInterpreter(interpreter)
{
}

void TMetaphorStrings::Interpret()
{
    // Inside Assign or SetText the counter is above zero, so a Clear made by the base class ends
    // here without interpreting a half-filled list.
    if (FBusy == 0 && FInterpreter)
        FInterpreter->Interpret();
}

void TMetaphorStrings::Assign(TPersistent* source)
{
    ++FBusy;
    try {
        TStringList::Assign(source);
    } catch (...) {
        // The counter must also drop on failure; otherwise later changes would no longer
        // interpret.
        --FBusy;
        throw;
    }
    --FBusy;
    Interpret();
}

void TMetaphorStrings::Clear()
{
    TStringList::Clear();
    Interpret();
}

void TMetaphorStrings::SetText(const QString& text)
{
    ++FBusy;
    try {
        TStringList::SetText(text);
    } catch (...) {
        --FBusy;
        throw;
    }
    --FBusy;
    Interpret();
}

TurInterpreter::TurInterpreter(TComponent* owner)
    : TComponent(owner)
    , FMetaphor(new TMetaphorStrings(this))
{
}

void TurInterpreter::SetMainData(TDataSet* dataSet)
{
    if (FMainData == dataSet)
        return;
    // The old data set is released from notification before the new one is registered, so
    // Notification concerns the current one.
    if (FMainData)
        FMainData->RemoveFreeNotification(this);
    FMainData = dataSet;
    if (FMainData)
        FMainData->FreeNotification(this);
}

void TurInterpreter::SetMetaphor(TStrings* lines) { FMetaphor->Assign(lines); }

void TurInterpreter::Interpret()
{
    const QString text = FMetaphor->Text();
    // A blank metaphor empties the derived values and skips the parser.
    if (TrimControls(text).isEmpty()) {
        FUniqueTable.clear();
        FUniqueKeys.clear();
        return;
    }
    const TXmlDocument document = LoadXmlText(text);
    const pugi::xml_node info
        = FindNode(*document, QStringLiteral("Projects\\Project\\TableInfo"), false);
    FUniqueTable = ReadNodeValue(info, QStringLiteral("Unique_Table"));
    FUniqueKeys = ReadNodeValue(info, QStringLiteral("Unique_Keys"));
}

// Lines added singly do not interpret, so the metaphor is interpreted once here when loading has
// finished.
void TurInterpreter::Loaded()
{
    TComponent::Loaded();
    Interpret();
}

void TurInterpreter::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Clears the pointer when the data set is removed, so MainData does not return a freed object.
    if (operation == opRemove && component == FMainData)
        FMainData = nullptr;
}
