// Ordering rows of a store by key columns. Layer: platform/db.
#include "platform/db/store/TRowOrder.h"

#include <algorithm>

namespace TRowOrder {

// Compares two rows key by key, the first difference deciding; a descending key flips the sign, so
// Null rows come last there. Sorting repeats this comparison, and without keys it leaves the rows
// alone.
int Compare(const TRowStore& store, int a, int b, const TSortKeys& keys)
{
    for (const TSortKey& k : keys) {
        int r = store.Compare(a, b, k.Column, k.CaseInsensitive);
        if (r != 0)
            return k.Descending ? -r : r;
    }
    return 0;
}

void Sort(const TRowStore& store, std::vector<int>& rows, const TSortKeys& keys)
{
    if (keys.empty())
        return;
    std::stable_sort(
        rows.begin(), rows.end(), [&](int a, int b) { return Compare(store, a, b, keys) < 0; });
}

}
