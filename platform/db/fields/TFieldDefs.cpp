// TFieldDef and TFieldDefs. Layer: platform/db.
#include "platform/db/fields/TFieldDefs.h"

// Keeps the column definitions of a data set as a tree and converts it to and from a store schema.
// Each definition owns its children, so copying one copies the whole subtree, and ToSchema and
// FromSchema recurse down it.
TFieldDef::TFieldDef() = default;
TFieldDef::~TFieldDef() = default;

TFieldDef::TFieldDef(const TFieldDef& other)
    : Info(other.Info)
{
    if (other.FChildDefs)
        FChildDefs = std::make_unique<TFieldDefs>(*other.FChildDefs);
}

TFieldDef& TFieldDef::operator=(const TFieldDef& other)
{
    if (this != &other) {
        Info = other.Info;
        // The copy is complete before the old children are released, so a definition can be
        // assigned from one of its own descendants.
        FChildDefs = other.FChildDefs ? std::make_unique<TFieldDefs>(*other.FChildDefs) : nullptr;
    }
    return *this;
}

TFieldDefs* TFieldDef::ChildDefs()
{
    if (!FChildDefs)
        FChildDefs = std::make_unique<TFieldDefs>();
    return FChildDefs.get();
}

TFieldDef& TFieldDefs::AddFieldDef()
{
    // The returned reference is good only until the next addition, which may move the vector's
    // elements.
    FItems.emplace_back();
    return FItems.back();
}

void TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    TFieldDef& d = AddFieldDef();
    d.Info.Name = name;
    d.Info.DataType = type;
    d.Info.Size = size;
    d.Info.Required = required;
    if (type == ftAutoInc)
        d.Info.AutoIncrement = true;
}

int TFieldDefs::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Info.Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TFieldDef* TFieldDefs::Find(const QString& name) const
{
    const int i = IndexOf(name);
    return i < 0 ? nullptr : &FItems[size_t(i)];
}

TStoreSchemaPtr TFieldDefs::ToSchema() const
{
    auto schema = std::make_shared<TStoreSchema>();
    for (const TFieldDef& d : FItems) {
        TColumnInfo info = d.Info;
        // The nested schema is rebuilt from the child definitions, replacing whatever Info.Nested
        // held. With no children it is an empty schema, not null.
        if (d.DataType() == ftDataSet)
            info.Nested
                = d.ChildDefs() ? d.ChildDefs()->ToSchema() : std::make_shared<TStoreSchema>();
        schema->Columns.push_back(info);
    }
    return schema;
}

void TFieldDefs::FromSchema(const TStoreSchema& schema)
{
    FItems.clear();
    for (const TColumnInfo& c : schema.Columns) {
        TFieldDef& d = AddFieldDef();
        d.Info = c;
        // Filling d's own child list does not touch FItems, so d stays valid.
        if (c.Nested)
            d.ChildDefs()->FromSchema(*c.Nested);
    }
}
