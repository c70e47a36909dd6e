// TIndexDef and TIndexDefs: the named indexes of a client data set. Layer: platform/db.
#pragma once

#include "platform/db/DBTypes.h"

#include <QString>

#include <vector>

struct TIndexDef {
    QString Name;
    // Field names separated by ";".
    QString Fields;
    // Fields ordered descending, and fields compared without regard to case, when not all are.
    QString DescFields;
    QString CaseInsFields;
    TIndexOptions Options;
};

class TIndexDefs {
public:
    int Count() const { return int(FItems.size()); }
    const TIndexDef& Items(int index) const { return FItems[size_t(index)]; }
    void Add(const QString& name, const QString& fields, TIndexOptions options)
    {
        FItems.push_back(TIndexDef { name, fields, QString(), QString(), options });
    }
    void AddIndexDef(const TIndexDef& def) { FItems.push_back(def); }
    void Clear() { FItems.clear(); }
    void Delete(int index) { FItems.erase(FItems.begin() + index); }
    // Names compared without regard to case; -1 when absent.
    int IndexOf(const QString& name) const
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
    const TIndexDef* Find(const QString& name) const
    {
        const int i = IndexOf(name);
        return i < 0 ? nullptr : &FItems[size_t(i)];
    }

private:
    std::vector<TIndexDef> FItems;
};
