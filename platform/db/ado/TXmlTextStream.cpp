// TXmlTextStream. Layer: platform/db.
#include "platform/db/ado/TXmlTextStream.h"

#include <algorithm>
#include <cstring>

// Turns a text into UTF-8 bytes in chunks as they are read. The constructor works out the byte
// size up front; readData then draws bytes through Encode, which moves a character position and a
// byte position forward together and keeps bytes that did not fit for the next call. A read at
// another position starts the encoding over, and writing is refused.
TXmlTextStream::TXmlTextStream(const QString& text)
    : FText(text)
{
    // 1 byte below U+0080, 2 below U+0800, 3 above; a surrogate pair makes 4.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    qint64 bytes = 0;
    qint64 surrogates = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        bytes += 1 + (c >= 0x80) + (c >= 0x800);
        surrogates += (c >= 0xD800) & (c < 0xE000);
    }
    if (surrogates > 0)
        bytes = text.toUtf8().size();
    FSize = bytes;
}

qint64 TXmlTextStream::readData(char* data, qint64 maxSize)
{
    if (pos() != FBytePos) {
        // A seek: start again and skip to the new position.
        FBytePos = 0;
        FCharPos = 0;
        FPending.clear();
        const qint64 target = pos();
        // Characters take different numbers of bytes, so a byte offset is found by encoding from
        // the start, even for a short step back. The loop also ends when the text runs out before
        // the target.
        QByteArray skip(4096, Qt::Uninitialized);
        while (FBytePos < target)
            if (Encode(skip.data(), std::min<qint64>(skip.size(), target - FBytePos)) <= 0)
                break;
    }
    return Encode(data, maxSize);
}

qint64 TXmlTextStream::writeData(const char*, qint64) { return -1; }

qint64 TXmlTextStream::Encode(char* out, qint64 maxSize)
{
    qint64 n = 0;
    while (n < maxSize) {
        if (!FPending.isEmpty()) {
            const qint64 take = std::min<qint64>(FPending.size(), maxSize - n);
            memcpy(out + n, FPending.constData(), size_t(take));
            FPending.remove(0, qsizetype(take));
            n += take;
            continue;
        }
        if (FCharPos >= FText.size())
            break;
        // At most a million characters at a time, never splitting a surrogate pair.
        qsizetype count = std::min<qsizetype>(FText.size() - FCharPos, 1 << 20);
        if (FCharPos + count < FText.size() && FText[FCharPos + count - 1].isHighSurrogate())
            --count;
        if (count <= 0)
            count = 1;
        const QByteArray chunk = QStringView(FText).mid(FCharPos, count).toUtf8();
        FCharPos += count;
        const qint64 take = std::min<qint64>(chunk.size(), maxSize - n);
        memcpy(out + n, chunk.constData(), size_t(take));
        n += take;
        // With room for one byte and the text "é" (C3 A9), C3 goes out now and A9 waits in
        // FPending.
        if (take < chunk.size())
            FPending = chunk.mid(qsizetype(take));
    }
    FBytePos += n;
    return n;
}
