// libFuzzer target: any bytes as a client data set's XML data packet. A packet that reads is
// written in both encodings and read back; the rows must come back the same. Nothing may
// crash, leak or trip the sanitizers.
#include "fuzz/FuzzShare.h"
#include "fuzz/data/FuzzDump.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TDataPacketReader.h"
#include "platform/db/client/TDataPacketWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TDataPacket packet;
    try {
        packet = TDataPacketReader::Read(bytes);
    } catch (const EDatabaseError&) {
        FuzzShare::Count("data packets", false);
        return 0;
    }
    FuzzShare::Count("data packets", true);
    const QStringList first = DumpRows(*packet.Rows);
    for (TDataPacketFormat format : { TDataPacketFormat::XML, TDataPacketFormat::XMLUTF8 }) {
        const QByteArray written = TDataPacketWriter::Write(
            *packet.Rows, packet.Rows->Order(), packet.ChangeLog, packet.Params, format);
        try {
            const TDataPacket back = TDataPacketReader::Read(written);
            if (DumpRows(*back.Rows) != first) {
                std::fprintf(stderr, "written packet reads back differently\n");
                std::abort();
            }
        } catch (const EDatabaseError&) {
            std::fprintf(stderr, "written packet is refused\n");
            std::abort();
        }
    }
    return 0;
}
