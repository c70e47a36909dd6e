// TDataPacket: the content of a client data set's XML data packet, and its change-log entries.
// Layer: platform/db.
//
// The packet is <DATAPACKET Version="2.0"><METADATA><FIELDS>...</FIELDS><PARAMS .../></METADATA>
// <ROWDATA><ROW .../>...</ROWDATA></DATAPACKET>. A ROW's RowState marks pending changes
// (4 inserted, 1 the original of a modified row, 8 the modified row with its changed values,
// 2 deleted); the PARAMS attribute CHANGE_LOG lists the changes in order as triples of
// (row number, number of the original row or 0, change) with rows counted from 1 in ROWDATA.
#pragma once

#include "platform/db/store/TRowStore.h"

#include <QString>

#include <utility>
#include <vector>

struct TChangeEntry {
    int Row = -1;
    // The row keeping the values before the change (modified and deleted rows); -1 when none.
    int Original = -1;
    TUpdateStatus Kind = usUnmodified;
    // Where a deleted row stood in the natural order, to put it back when the change is undone.
    int OrderPos = -1;
};

struct TDataPacket {
    TRowStorePtr Rows;
    std::vector<TChangeEntry> ChangeLog;
    // The PARAMS attributes other than the change log, in their order.
    std::vector<std::pair<QString, QString>> Params;
};

enum class TDataPacketFormat { Binary, XML, XMLUTF8 };
