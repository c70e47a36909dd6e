// The host's side of the value scrambler. Layer: peers/zamhost.
#include "peers/zamhost/HostScrambler.h"

#include "platform/rtl/Big5.h"
#include "platform/rtl/ScramblerSettings.h"

namespace {

// Each output byte is the input byte XOR the key's high byte; the key then takes the scrambled
// byte (the output when scrambling, the input when unscrambling) in the same step both ways.
QByteArray Scramble(const QByteArray& bytes, bool encrypt)
{
    const TScramblerSettings settings = ScramblerSettings();
    quint16 key = settings.Seed;
    QByteArray out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 in = quint8(bytes.at(i));
        const quint8 result = in ^ quint8(key >> 8);
        out[i] = char(result);
        const quint8 fed = encrypt ? result : in;
        key = quint16((quint32(key) + fed) * settings.Multiplier + settings.Addend);
    }
    return out;
}

}

QString HostScrambler::Encrypt(const QString& text)
{
    return QString::fromLatin1(Scramble(Big5::Encode(text), true).toBase64());
}

QString HostScrambler::Decrypt(const QString& text)
{
    return Big5::Decode(Scramble(QByteArray::fromBase64(text.toLatin1()), false));
}
