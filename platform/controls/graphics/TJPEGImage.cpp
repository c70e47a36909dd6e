// TJPEGImage. Layer: platform/controls.
#include "platform/controls/graphics/TJPEGImage.h"

#include "platform/controls/graphics/EInvalidGraphic.h"

#include <QImageWriter>
#include <QtEndian>

// Encodes the image as JPEG at the quality in FQuality, and for component texts puts a four-byte
// little-endian length before those bytes, which ReadData strips before loading the rest. An empty
// image writes nothing.
void TJPEGImage::SaveToStream(QIODevice* stream) const
{
    if (Empty())
        return;
    QImageWriter writer(stream, "JPG");
    writer.setQuality(FQuality);
    if (!writer.write(Image()))
        throw EInvalidGraphic(writer.errorString());
}

void TJPEGImage::ReadData(const QByteArray& data)
{
    if (data.size() < 4)
        throw EInvalidGraphic(QStringLiteral("JPEG error #42"));
    const quint32 size = qFromLittleEndian<quint32>(data.constData());
    // The length is capped at what follows it: a stored 500 with only 100 bytes behind it reads
    // 100.
    LoadFromBytes(data.mid(4, qMin<qsizetype>(size, data.size() - 4)));
}

QByteArray TJPEGImage::WriteData() const
{
    const QByteArray body = SaveToBytes();
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(quint32(body.size()), out.data());
    return out + body;
}
