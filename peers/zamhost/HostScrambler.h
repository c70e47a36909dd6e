// The host's side of the value scrambler: values it writes into the packet in the hidden form
// (a child element holding the comment "Encrypt" and a CDATA section). Layer: peers/zamhost.
// The key's seed, multiplier and addend are the shared ScramblerSettings() of the platform.
#pragma once

#include <QString>

namespace HostScrambler {
// Scrambles the text's Big5 bytes and encodes them in Base64.
QString Encrypt(const QString& text);
QString Decrypt(const QString& text);
}
