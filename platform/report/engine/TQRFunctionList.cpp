// The report's named functions. Layer: platform/report.
#include "platform/report/engine/TQRFunctionList.h"

#include "platform/classes/streaming/TReader.h"
#include "platform/classes/streaming/TWriter.h"

// Keeps the report's functions as two parallel lists, where the name at an index in FNames has its
// initial value at the same index in FData. A new list starts with three predefined functions, and
// loading, assigning or SetFunctions replaces whole lists.
TQRFunctionList::TQRFunctionList(QObject* parent)
    : TPersistent(parent)
    , FNames { QStringLiteral("PAGENUMBER"), QStringLiteral("COLUMNNUMBER"),
        QStringLiteral("REPORTTITLE") }
    , FData { QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("''") }
{
}

void TQRFunctionList::SetFunctions(const QStringList& names, const QStringList& data)
{
    FNames = names;
    FData = data;
}

// A linear search, so with duplicate names the first one wins.
int TQRFunctionList::IndexOf(const QString& name) const
{
    for (int i = 0; i < FNames.size(); ++i)
        if (FNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TQRFunctionList::Assign(TPersistent* source)
{
    if (auto* f = qobject_cast<TQRFunctionList*>(source)) {
        FNames = f->FNames;
        FData = f->FData;
        return;
    }
    TPersistent::Assign(source);
}

namespace {
QStringList ReadStrings(TReader* reader)
{
    // Collected in a fresh list, so a loaded property replaces the constructor's defaults instead
    // of adding to them.
    QStringList list;
    reader->ReadListBegin();
    while (!reader->EndOfList())
        list.append(reader->ReadString());
    reader->ReadListEnd();
    return list;
}

void WriteStrings(TWriter* writer, const QStringList& list)
{
    writer->WriteListBegin();
    for (const QString& s : list)
        writer->WriteString(s);
    writer->WriteListEnd();
}
}

void TQRFunctionList::DefineProperties(TFiler* filer)
{
    // Each list is compared with the ancestor's on its own: a descendant that changes only DATA
    // writes only DATA. Without an ancestor both are written.
    auto* ancestor = qobject_cast<TQRFunctionList*>(filer->Ancestor());
    filer->DefineProperty(
        QStringLiteral("Strings"), [this](TReader* r) { FNames = ReadStrings(r); },
        [this](TWriter* w) { WriteStrings(w, FNames); }, !ancestor || ancestor->FNames != FNames);
    filer->DefineProperty(
        QStringLiteral("DATA"), [this](TReader* r) { FData = ReadStrings(r); },
        [this](TWriter* w) { WriteStrings(w, FData); }, !ancestor || ancestor->FData != FData);
}
