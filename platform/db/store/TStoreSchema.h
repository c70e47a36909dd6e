// The column definitions of a row store: what each column holds and how it was declared.
// Layer: platform/db.
#pragma once

#include "platform/db/DBTypes.h"

#include <QString>

#include <memory>
#include <vector>

struct TStoreSchema;

struct TColumnInfo {
    QString Name;
    TFieldType DataType = ftUnknown;
    // Declared size: characters for strings, bytes for binary columns, 0 otherwise.
    int Size = 0;
    int Precision = 0;
    int Scale = 0;
    bool Required = false;
    bool ReadOnly = false;
    bool Hidden = false;
    bool Key = false;
    bool FixedLength = false;
    bool Long = false;
    bool AutoIncrement = false;
    // The attribute name in an XML packet when it is not the column name (ADO's "c1" with rs:name).
    QString XmlName;
    // ADO's base table and column, kept so that a packet written back says the same.
    QString BaseTable;
    QString BaseColumn;
    // The client data set's field subtype ("Money", "Text", "Autoinc", "Graphics").
    QString SubType;
    // Columns of a nested data set.
    std::shared_ptr<const TStoreSchema> Nested;
};

struct TStoreSchema {
    std::vector<TColumnInfo> Columns;

    int ColumnCount() const { return int(Columns.size()); }
    // The column of that name, compared without regard to case; -1 when absent.
    int IndexOf(const QString& name) const
    {
        for (size_t i = 0; i < Columns.size(); ++i)
            if (Columns[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    }
};

using TStoreSchemaPtr = std::shared_ptr<const TStoreSchema>;
