// The Big5 codec, over iconv's CP950 tables. Layer: platform/rtl.
#include "platform/rtl/Big5.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion through iconv; each unconvertible input unit is replaced and skipped.
QByteArray Convert(const QByteArray& input, const char* from, const char* to,
    const QByteArray& replacement, int skipOnError, bool* lossless)
{
    if (lossless)
        *lossless = true;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QByteArray();
    QByteArray out;
    out.reserve(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char buffer[4096];
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof(buffer);
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // What iconv wrote before it stopped is valid even on an error, so it is kept before the
        // result is checked. iconv has also moved in and inLeft past the input it used.
        out.append(buffer, int(sizeof(buffer) - outLeft));
        if (r == size_t(-1)) {
            // A full buffer is no failure: the next pass goes on with the rest of the input and an
            // empty buffer.
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a cut sequence at the end): replace one unit and go on.
            if (lossless)
                *lossless = false;
            out.append(replacement);
            size_t skip = size_t(skipOnError);
            // A character outside the basic plane is two UTF-16 units: replace it once.
            if (skipOnError == 2 && inLeft >= 4) {
                // U+1F600 is stored as 3D D8 00 DE, so unit is 0xD83D, a high surrogate. Skipping
                // all 4 bytes gives one "?" instead of two.
                const auto unit = quint16(uchar(in[0]) | (uchar(in[1]) << 8));
                if (unit >= 0xD800 && unit <= 0xDBFF)
                    skip = 4;
            }
            // inLeft is unsigned; subtracting more than remains would wrap to a huge count and
            // read past the input.
            skip = qMin(inLeft, skip);
            in += skip;
            inLeft -= skip;
            // Puts the converter back in its initial state, so the broken sequence does not affect
            // what follows.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

QString DecodeWith(const QByteArray& bytes, const char* codePage)
{
    if (bytes.isEmpty())
        return QString();
    // The replacement goes out unconverted, so it is already in the target's form: U+FFFD as the
    // bytes FD FF. Skipping one byte at a time lets decoding resume at the next possible start.
    const QByteArray utf16
        = Convert(bytes, codePage, "UTF-16LE", QByteArray("\xFD\xFF", 2), 1, nullptr);
    // The size is halved because each QChar takes two bytes. The cast relies on a little-endian
    // machine.
    return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
}

QByteArray EncodeWith(const QString& text, const char* codePage, bool* lossless)
{
    if (text.isEmpty()) {
        // An empty text loses nothing, so CanEncode is true for it.
        if (lossless)
            *lossless = true;
        return QByteArray();
    }
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return Convert(utf16, "UTF-16LE", codePage, QByteArray("?"), 2, lossless);
}

}

namespace Big5 {

QString Decode(const QByteArray& bytes) { return DecodeWith(bytes, "CP950"); }
QByteArray Encode(const QString& text) { return EncodeWith(text, "CP950", nullptr); }
bool CanEncode(const QString& text)
{
    // The encoded bytes are dropped; only the flag matters, and one replaced character makes it
    // false.
    bool lossless = true;
    EncodeWith(text, "CP950", &lossless);
    return lossless;
}

}

QString DecodeCodePage(const QByteArray& bytes, const char* codePage)
{
    // A null name and an empty one both select CP950.
    return DecodeWith(bytes, codePage && *codePage ? codePage : "CP950");
}

QByteArray EncodeCodePage(const QString& text, const char* codePage)
{
    return EncodeWith(text, codePage && *codePage ? codePage : "CP950", nullptr);
}
