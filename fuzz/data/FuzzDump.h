// What a packet reader made of its input, as text, so that two readings can be compared.
#pragma once

#include "platform/db/store/TRowStore.h"

#include <QStringList>

// Column descriptions come first, then one line per row in the store's own order; a nested store
// is dumped by recursion into a single cell.
inline QStringList DumpRows(const TRowStore& store)
{
    QStringList out;
    // A column Name of type 1 and size 20 gives "Name:1:20".
    for (const TColumnInfo& c : store.Schema().Columns)
        out << c.Name + u':' + QString::number(int(c.DataType)) + u':' + QString::number(c.Size);
    for (int row : store.Order()) {
        QStringList values;
        for (int col = 0; col < store.ColumnCount(); ++col) {
            if (store.KindOf(col) == TStoreKind::Nested) {
                const TRowStorePtr nested = store.NestedIfAny(row, col);
                values << (nested ? DumpRows(*nested).join(u';') : QStringLiteral("<none>"));
            } else {
                // Keeps a null apart from an empty text, which would otherwise print alike.
                values << (store.IsNull(row, col) ? QStringLiteral("<null>")
                                                  : store.Text(row, col));
            }
        }
        out << values.join(u'|');
    }
    return out;
}
