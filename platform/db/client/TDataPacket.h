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

// A field name as a ROW attribute name: characters an XML name cannot hold (and the "_" of a
// "_xHHHH_" already in the name) are written as _xHHHH_ with their hexadecimal code.
inline QString PacketAttributeName(const QString& name)
{
    auto start = [](QChar c) { return c.isLetter() || c == u'_' || c.unicode() >= 0x80; };
    auto inner
        = [&](QChar c) { return start(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; };
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool looksEscaped
            = c == u'_' && i + 6 < name.size() && name[i + 1] == u'x' && name[i + 6] == u'_';
        if ((i == 0 ? start(c) : inner(c)) && !looksEscaped && !(i == 0 && c == u':'))
            out += c;
        else
            out += QStringLiteral("_x%1_")
                       .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                       .toUpper()
                       .replace(QStringLiteral("_X"), QStringLiteral("_x"));
    }
    return out;
}
