// The picture library: page pictures as JPEG and GIF files. Layer: peers/bmptofile.
#include "peers/bmptofile/BmpToFile.h"

#include "peers/bmptofile/GifWriter.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>
#include <cstring>

namespace {

// Encodes a page picture in memory, saves it under the caller's base name plus an extension, and
// returns the full name in the same buffer. Arguments, format and name length are checked before
// encoding, and the buffer changes only on success. QSaveFile replaces the target only at commit,
// so a failed write leaves an existing file as it was.
bool WriteWhole(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QByteArray EncodeJpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Pages are text and lines: a high quality keeps the strokes clean.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90))
        return {};
    return bytes;
}

}

int BMPToFile(const QImage* bitmap, int format, char* fileName, int size)
{
    if (!bitmap || bitmap->isNull() || !fileName || size <= 0)
        return BmpToFileResult::BadArguments;
    const char* extension = format == 1 ? ".jpg" : format == 2 ? ".gif" : nullptr;
    if (!extension)
        return BmpToFileResult::UnknownFormat;
    // The buffer must span four bytes per unit of size.
    const QString base = QString::fromUtf8(fileName, qstrnlen(fileName, size_t(size) * 4));
    const QString target = base + QLatin1String(extension);
    const QByteArray targetBytes = target.toUtf8();
    // Room for the terminator is required: with size 10, "page1.jpg" fits and "page01.jpg" does
    // not.
    if (target.size() >= size || targetBytes.size() >= qsizetype(size) * 4)
        return BmpToFileResult::NameTooLong;

    const QByteArray bytes = format == 1 ? EncodeJpeg(*bitmap) : EncodeGif(*bitmap);
    if (bytes.isEmpty() || !WriteWhole(target, bytes))
        return BmpToFileResult::WriteFailed;
    std::memcpy(fileName, targetBytes.constData(), size_t(targetBytes.size()) + 1);
    return BmpToFileResult::Success;
}
