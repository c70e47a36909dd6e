// TFieldDef and TFieldDefs: the declared columns of a data set, from which its fields are made.
// Layer: platform/db.
#pragma once

#include "platform/db/store/TStoreSchema.h"

#include <QList>

#include <memory>
#include <vector>

// Describes columns as a list of definitions, each wrapping a TColumnInfo and, for a nested data
// set, a further list. The two classes contain each other, so the child list is held by pointer to
// a type declared ahead. A list is filled by Add, AddFieldDef or FromSchema and handed on through
// ToSchema.
class TFieldDefs;

class TFieldDef {
public:
    TFieldDef();
    // No move operations are generated beside the declared copies, so growing the list copies
    // nested definitions in full.
    TFieldDef(const TFieldDef& other);
    TFieldDef& operator=(const TFieldDef& other);
    // Defined in the .cpp, where TFieldDefs is complete, as unique_ptr needs in order to delete
    // it.
    ~TFieldDef();

    QString Name() const { return Info.Name; }
    void SetName(const QString& name) { Info.Name = name; }
    TFieldType DataType() const { return Info.DataType; }
    void SetDataType(TFieldType type) { Info.DataType = type; }
    int Size() const { return Info.Size; }
    void SetSize(int size) { Info.Size = size; }
    int Precision() const { return Info.Precision; }
    void SetPrecision(int precision) { Info.Precision = precision; }
    bool Required() const { return Info.Required; }
    void SetRequired(bool required) { Info.Required = required; }
    // The definitions of a nested data set's columns.
    TFieldDefs* ChildDefs();
    // Gives null when there are no children, whereas the non-const overload creates an empty list;
    // use HasChildDefs to test without creating one.
    const TFieldDefs* ChildDefs() const { return FChildDefs.get(); }
    bool HasChildDefs() const { return FChildDefs != nullptr; }

    TColumnInfo Info;

private:
    std::unique_ptr<TFieldDefs> FChildDefs;
};

class TFieldDefs {
public:
    int Count() const { return int(FItems.size()); }
    TFieldDef& Items(int index) { return FItems[size_t(index)]; }
    const TFieldDef& Items(int index) const { return FItems[size_t(index)]; }
    TFieldDef& operator[](int index) { return Items(index); }
    TFieldDef& AddFieldDef();
    void Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    void Clear() { FItems.clear(); }
    // Names compared without regard to case; -1 when absent.
    int IndexOf(const QString& name) const;
    const TFieldDef* Find(const QString& name) const;
    bool Updated() const { return FUpdated; }
    // Adding, clearing and FromSchema leave this flag alone; the caller sets it.
    void SetUpdated(bool updated) { FUpdated = updated; }

    TStoreSchemaPtr ToSchema() const;
    void FromSchema(const TStoreSchema& schema);

private:
    std::vector<TFieldDef> FItems;
    bool FUpdated = false;
};
