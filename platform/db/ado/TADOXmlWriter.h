// TADOXmlWriter: writes rows in the ADO XML persistence format, as ADO saves a recordset.
// Layer: platform/db.
#pragma once

#include "platform/db/store/TRowStore.h"

#include <QByteArray>

#include <vector>

namespace TADOXmlWriter {
// The schema and the given rows (UTF-8, single-quoted attributes, Null as an absent attribute).
QByteArray Write(const TRowStore& store, const std::vector<int>& rows);
}
