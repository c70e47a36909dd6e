// GIF encoding of page pictures. Layer: peers/bmptofile.
#include "peers/bmptofile/GifWriter.h"

#include <QHash>
#include <QVector>
#include <gif_lib.h>

namespace {

// Turns a picture into the bytes of a GIF file held in memory. EncodeGif converts the source to
// 32-bit pixels, ToIndexed reduces them to a palette and one index byte per pixel, and giflib
// compresses the indexes and hands its output in pieces to WriteToBuffer, which appends them to
// the byte array passed as user data. Screen description, image description and lines must go out
// in that order, and the array is a complete file only after the close. A failed step gives an
// empty array.
int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Pixels holds the rows from the top without padding, so pixel (x, y) is at y * width + x. Each
// byte is an index into Palette, which therefore has at most 256 entries.
struct TIndexed {
    QVector<GifColorType> Palette;
    QVector<GifByteType> Pixels;
};

// Pages are mostly a few colours (white, black, greys of frames and fills): those keep their
// exact colours. Richer pictures fall back to a colour cube, nearest level per channel.
TIndexed ToIndexed(const QImage& image)
{
    TIndexed out;
    const int w = image.width(), h = image.height();
    out.Pixels.resize(qsizetype(w) * h);
    QHash<QRgb, int> colours;
    bool exact = true;
    for (int y = 0; y < h && exact; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // The mask drops the unused top byte, so it cannot make two entries of one colour.
            const QRgb c = line[x] & 0xffffff;
            auto it = colours.constFind(c);
            if (it == colours.constEnd()) {
                // The 257th distinct colour ends the attempt, as an index byte reaches only 255.
                // The break leaves this row and the flag stops the outer loop.
                if (colours.size() == 256) {
                    exact = false;
                    break;
                }
                it = colours.insert(c, int(colours.size()));
                out.Palette.append(GifColorType {
                    GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c)) });
            }
            out.Pixels[qsizetype(y) * w + x] = GifByteType(*it);
        }
    }
    if (exact)
        return out;
    // 6 x 7 x 6 gives 252 entries, which still fit an index byte.
    constexpr int R = 6, G = 7, B = 6;
    out.Palette.clear();
    for (int r = 0; r < R; ++r)
        for (int g = 0; g < G; ++g)
            for (int b = 0; b < B; ++b)
                out.Palette.append(GifColorType { GifByteType(r * 255 / (R - 1)),
                    GifByteType(g * 255 / (G - 1)), GifByteType(b * 255 / (B - 1)) });
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            // Adding 127, half of 255, rounds to the nearest level: red 128 gives (640 + 127) /
            // 255 = 3, shown as 153.
            const int r = (qRed(c) * (R - 1) + 127) / 255;
            const int g = (qGreen(c) * (G - 1) + 127) / 255;
            const int b = (qBlue(c) * (B - 1) + 127) / 255;
            // This must follow the nesting of the palette loops, blue fastest: white is (5 * 7 +
            // 6) * 6 + 5 = 251, the last entry.
            out.Pixels[qsizetype(y) * w + x] = GifByteType((r * G + g) * B + b);
        }
    }
    return out;
}

}

QByteArray EncodeGif(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    TIndexed indexed = ToIndexed(image);
    // giflib wants a power-of-two table of at least two entries.
    int size = 2;
    // Five colours give a table of 8, the cube's 252 give 256; the added black entries are used by
    // no pixel.
    while (size < indexed.Palette.size())
        size *= 2;
    while (indexed.Palette.size() < size)
        indexed.Palette.append(GifColorType { 0, 0, 0 });

    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToBuffer, &error);
    if (!gif)
        return {};
    ColorMapObject* map = GifMakeMapObject(size, indexed.Palette.constData());
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y)
        ok = EGifPutLine(gif, indexed.Pixels.data() + qsizetype(y) * image.width(), image.width())
            == GIF_OK;
    // giflib works on its own copy of the map, so this one can go before the file is closed.
    GifFreeMapObject(map);
    // Called even when a step has failed, because it also releases the encoder; its own failure
    // counts too, since it writes the end of the file.
    if (EGifCloseFile(gif, &error) != GIF_OK)
        ok = false;
    return ok ? bytes : QByteArray();
}
