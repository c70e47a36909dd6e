// Ordering rows of a store by key columns: ADO sort texts and client-dataset indexes.
// Layer: platform/db.
#pragma once

#include "platform/db/store/TRowStore.h"

#include <vector>

struct TSortKey {
    int Column = -1;
    bool Descending = false;
    bool CaseInsensitive = false;
};

using TSortKeys = std::vector<TSortKey>;

namespace TRowOrder {
// Stable sort of the row handles by the keys; rows that compare equal keep their order.
void Sort(const TRowStore& store, std::vector<int>& rows, const TSortKeys& keys);
// Negative, zero or positive as row a orders before, with or after row b.
int Compare(const TRowStore& store, int a, int b, const TSortKeys& keys);
}
