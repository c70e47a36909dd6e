// TFields. Layer: platform/db.
#include "platform/db/fields/TFields.h"

#include "platform/db/DBConsts.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/dataset/TDataSet.h"
#include "platform/db/fields/TField.h"

// Searches and orders a data set's field pointers by linear scan; it neither creates nor deletes
// fields, and only FieldByName treats a miss as an error.
TField* TFields::FindField(const QString& name) const
{
    for (TField* f : FList)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

TField* TFields::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        DatabaseError(DBConsts::FieldNotFound().arg(name), FDataSet);
    return f;
}

TField* TFields::FieldByNumber(int fieldNo) const
{
    // Unbound fields carry 0, so only numbers from 1 identify a column.
    for (TField* f : FList)
        if (f->FieldNo() == fieldNo)
            return f;
    return nullptr;
}

void TFields::Add(TField* field)
{
    if (!FList.contains(field))
        FList.append(field);
}

void TFields::Remove(TField* field) { FList.removeAll(field); }

void TFields::Move(int from, int to)
{
    if (from < 0 || from >= FList.size())
        return;
    // The check on from also ensures a list that is not empty, so the bounds are valid. With three
    // fields, 9 becomes 2 and -1 becomes 0.
    to = qBound(0, to, int(FList.size()) - 1);
    FList.move(from, to);
}
