// TDataPacketReader: reads a client data set's XML data packet. Layer: platform/db.
//
// Field types: string, string.uni, i1, i2, i4, i8, ui1, ui2, ui4, r8 (SUBTYPE "Money":
// currency), fixed (DECIMALS, WIDTH = digits), fixedFMT, boolean, date (yyyymmdd), time
// (hh:mm:ssfff), dateTime and SQLdateTime (yyyymmddThh:mm:ssfff, or yyyymmdd at midnight),
// bin.hex (SUBTYPE "Text"/"WideText": a memo; otherwise base64 bytes), nested (child FIELDS,
// rows as elements named after the field). An absent attribute is Null. A packet without an
// encoding declaration is in the system's ANSI code page (Big5).
#pragma once

#include "platform/db/client/TDataPacket.h"

#include <QByteArray>

namespace TDataPacketReader {
// Raises EDatabaseError for bytes that are not a data packet.
TDataPacket Read(const QByteArray& bytes);
// The same for a packet held as text (whatever its declaration says).
TDataPacket ReadText(const QString& text);
}
