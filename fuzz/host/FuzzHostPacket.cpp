// libFuzzer target: any text as a host packet. A packet that loads answers every section's keys;
// each value read is written back into its section and must read back the same, from the
// decoder and from the packet text loaded afresh. Nothing may crash, leak or trip the sanitizers.
#include "fuzz/FuzzShare.h"
#include "host/urDecoder.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    static TurDecoder* decoder = new TurDecoder(nullptr);
    try {
        decoder->LoadPacket(text);
    } catch (const Exception&) {
        FuzzShare::Count("host packets", false);
        return 0;
    }
    FuzzShare::Count("host packets", true);
    const QString keys[] = { QStringLiteral("ID"), QStringLiteral("Name"),
        QStringLiteral("Install"), QStringLiteral("Caption"), QStringLiteral("_ParamValue1"),
        QStringLiteral("ConnectString") };
    for (int s = psConnectInfo; s <= psResponse; ++s) {
        const auto section = TPacketSection(s);
        for (const QString& key : keys) {
            const QString value = decoder->ReadValue(section, key);
            decoder->ReadReceived(key);
            // Characters XML cannot carry are outside what a packet can hold.
            bool carriable = true;
            for (QChar c : value)
                carriable
                    = carriable && (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r');
            if (!carriable)
                continue;
            decoder->SetSectionValue(section, key, value);
            if (decoder->ReadValue(section, key) != value) {
                std::fprintf(stderr, "a written value reads back differently\n");
                std::abort();
            }
        }
    }
    // A carriage return printed as it is comes back as a line feed (XML's line ends), so the
    // packet text is compared from its second reading on.
    TurDecoder again(nullptr);
    TurDecoder twice(nullptr);
    try {
        again.LoadPacket(decoder->PacketText());
        twice.LoadPacket(again.PacketText());
    } catch (const Exception& e) {
        std::fprintf(
            stderr, "the decoder's own packet text is refused: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    if (twice.PacketText() != again.PacketText()) {
        std::fprintf(stderr, "the packet text reads back differently\n");
        std::abort();
    }
    return 0;
}
