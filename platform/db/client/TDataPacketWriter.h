// TDataPacketWriter: writes a client data set's XML data packet, in the form the client-dataset
// library writes it (one line after the declaration, two blanks before <DATAPACKET>).
// Layer: platform/db.
#pragma once

#include "platform/db/client/TDataPacket.h"

#include <QByteArray>

namespace TDataPacketWriter {
// The rows in the given order with the change log (rows it names are written with their
// RowState). XML is in the ANSI code page (Big5; a character Big5 lacks is written as a
// character reference); XMLUTF8 declares UTF-8.
QByteArray Write(const TRowStore& rows, const std::vector<int>& order,
    const std::vector<TChangeEntry>& changeLog,
    const std::vector<std::pair<QString, QString>>& params, TDataPacketFormat format);
// A delta packet: only the changed rows, for a provider to apply.
QByteArray WriteDelta(
    const TRowStore& rows, const std::vector<TChangeEntry>& changeLog, TDataPacketFormat format);
}
