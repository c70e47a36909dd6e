// The pictures of the glyph library and their bitmap encoding. Layer: peers/glyphs.
#include "peers/glyphs/GlyphPictures.h"

#include <cstdint>

namespace {

// The lower-left pixel of every picture is olive ('o'): the colour the buttons draw transparent.
const std::vector<TGlyphPicture> kPictures = {
    // A tick: confirm.
    { "BMP1",
        {
            "oooooooooooooooo",
            "oooooooooooooooo",
            "oooooooooooooggo",
            "ooooooooooooggGo",
            "oooooooooooggGgo",
            "ooooooooooggGgoo",
            "oggoooooogGGgooo",
            "ogGgoooogGGgoooo",
            "oogGgoogGGgooooo",
            "ooogGggGGgoooooo",
            "oooogGGGgooooooo",
            "ooooogGgoooooooo",
            "oooooogooooooooo",
            "oooooooooooooooo",
            "oooooooooooooooo",
            "oooooooooooooooo",
        } },
    // A cross: cancel or leave.
    { "BMP2",
        {
            "oooooooooooooooo",
            "oooooooooooooooo",
            "ooRroooooooorRoo",
            "ooRRroooooorRRoo",
            "oooRRroooorRRooo",
            "ooooRRroorRRoooo",
            "oooooRRrrRRooooo",
            "ooooooRRRRoooooo",
            "ooooooRRRRoooooo",
            "oooooRRrrRRooooo",
            "ooooRRroorRRoooo",
            "oooRRroooorRRooo",
            "ooRRroooooorRRoo",
            "ooRroooooooorRoo",
            "oooooooooooooooo",
            "oooooooooooooooo",
        } },
    // A printer.
    { "BMP3",
        {
            "oooooooooooooooo",
            "oooookkkkkkkoooo",
            "oooookwwwwwkoooo",
            "oooookwkkkwkoooo",
            "oooookwwwwwkoooo",
            "ookkkkkkkkkkkkoo",
            "okssssssssssssko",
            "okssssssssssGsko",
            "okddddddddddddko",
            "okkkkkkkkkkkkkko",
            "ookswwwwwwwwskoo",
            "ookswkkkkkkwskoo",
            "oookwwwwwwwwkooo",
            "oookkkkkkkkkkooo",
            "oooooooooooooooo",
            "oooooooooooooooo",
        } },
    // A magnifying glass: open the lookup list of a field.
    { "BMP27",
        {
            "oooooooooooooooo",
            "oooookkkkooooooo",
            "ooookAAAAkoooooo",
            "oookAwAAAAkooooo",
            "ookAwAAAAAAkoooo",
            "ookAAAAAAAAkoooo",
            "ookAAAAAAAAkoooo",
            "ookAAAAAAAAkoooo",
            "oookAAAAAAkooooo",
            "ooookAAAAkkkoooo",
            "oooookkkkoskkooo",
            "oooooooooosskkoo",
            "ooooooooooosskko",
            "oooooooooooosskk",
            "ooooooooooooosko",
            "oooooooooooooooo",
        } },
    // A calendar page: pick a date.
    { "BMP28",
        {
            "oooooooooooooooo",
            "ooookooooookoooo",
            "okkkkkkkkkkkkkko",
            "okRRRRRRRRRRRRko",
            "okRRRRRRRRRRRRko",
            "okwwwwwwwwwwwwko",
            "okwkwkwkwkwkwwko",
            "okwwwwwwwwwwwwko",
            "okwkwkwkwkwkwwko",
            "okwwwwwwwwwwwwko",
            "okwkwkwkwBBwwwko",
            "okwwwwwwwBBwwwko",
            "okwkwkwkwwwwwwko",
            "okkkkkkkkkkkkkko",
            "oooooooooooooooo",
            "oooooooooooooooo",
        } },
};

// Channels in the usual order; EncodeDib turns them round when it writes the colour table.
struct TRgb {
    std::uint8_t R, G, B;
};

// An entry's position is the number stored in the pixels, so the order must agree with
// PaletteIndex. The count of 16 is also fixed in EncodeDib, in the colour count of the header and
// in the 64 bytes reserved for the table.
const TRgb kPalette[16] = {
    { 0, 0, 0 },
    { 128, 0, 0 },
    { 0, 128, 0 },
    { 128, 128, 0 },
    { 0, 0, 128 },
    { 128, 0, 128 },
    { 0, 128, 128 },
    { 128, 128, 128 },
    { 192, 192, 192 },
    { 255, 0, 0 },
    { 0, 255, 0 },
    { 255, 255, 0 },
    { 0, 0, 255 },
    { 255, 0, 255 },
    { 0, 255, 255 },
    { 255, 255, 255 },
};

// Gives the position in kPalette of a drawing character. Case matters: "g" is entry 2, the dark
// green, and "G" is entry 10, the bright one.
int PaletteIndex(char c)
{
    switch (c) {
    case 'k':
        return 0;
    case 'r':
        return 1;
    case 'g':
        return 2;
    case 'o':
        return 3;
    case 'n':
        return 4;
    case 'p':
        return 5;
    case 't':
        return 6;
    case 'd':
        return 7;
    case 's':
        return 8;
    case 'R':
        return 9;
    case 'G':
        return 10;
    case 'Y':
        return 11;
    case 'B':
        return 12;
    case 'F':
        return 13;
    case 'A':
        return 14;
    case 'w':
        return 15;
    // An unknown character becomes olive like "o", so it shows as a transparent spot.
    default:
        return 3;
    }
}

// Appends the low bytes of the value, lowest first, as bitmap headers need them on any machine: 40
// in four bytes becomes 40, 0, 0, 0.
void PutLE(std::vector<unsigned char>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

}

const std::vector<TGlyphPicture>& GlyphPictures() { return kPictures; }

// Writes the 40-byte header, the colour table of 16 x 4 bytes and then the pixel rows. A picture
// of 16 x 16 takes 40 + 64 + 16 * 8 = 232 bytes.
std::vector<unsigned char> EncodeDib(const TGlyphPicture& picture)
{
    const int height = int(picture.Rows.size());
    // The first row sets the width for all. A picture without rows gets width 0 and ends after the
    // colour table.
    const int width = height ? int(picture.Rows.front().size()) : 0;
    // Rows are filled up to a multiple of four bytes, as the format demands: 16 pixels are 64 bits
    // and take 8 bytes, 17 pixels are 68 bits and take 12.
    const int rowBytes = ((width * 4 + 31) / 32) * 4;
    std::vector<unsigned char> out;
    out.reserve(40 + 64 + std::size_t(rowBytes) * height);
    // BITMAPINFOHEADER
    PutLE(out, 40, 4);
    PutLE(out, std::uint32_t(width), 4);
    // A positive height tells readers that the rows are stored from the bottom up, so it belongs
    // with the direction of the row loop below.
    PutLE(out, std::uint32_t(height), 4);
    PutLE(out, 1, 2); // planes
    PutLE(out, 4, 2); // bits per pixel
    PutLE(out, 0, 4); // no compression
    PutLE(out, std::uint32_t(rowBytes * height), 4);
    // The unit is pixels per metre: 3780 / 39.37 is about 96 per inch. Horizontal comes first,
    // then vertical.
    PutLE(out, 3780, 4); // 96 dpi
    PutLE(out, 3780, 4);
    // The number of colours in the table; the 0 after it means that all of them are important.
    PutLE(out, 16, 4);
    PutLE(out, 0, 4);
    for (const TRgb& c : kPalette) {
        // The format stores blue, green, red and a zero byte, so olive { 128, 128, 0 } goes out as
        // 0, 128, 128, 0.
        out.push_back(c.B);
        out.push_back(c.G);
        out.push_back(c.R);
        out.push_back(0);
    }
    // Starts with the last text row, as Rows is drawn from the top and the bitmap is stored from
    // the bottom.
    for (int y = height - 1; y >= 0; --y) {
        const std::string& row = picture.Rows[std::size_t(y)];
        // Zero at the start, because the pixels are only or-ed in and the filling bytes at the end
        // stay untouched.
        std::vector<unsigned char> line(std::size_t(rowBytes), 0);
        for (int x = 0; x < width; ++x) {
            // A row shorter than the first is filled with olive; characters beyond the width are
            // ignored.
            const int index = x < int(row.size()) ? PaletteIndex(row[std::size_t(x)]) : 3;
            // Two pixels share a byte, the left one in the high half: "ok" is 3 and 0 and gives
            // 0x30.
            line[std::size_t(x / 2)] |= static_cast<unsigned char>(x % 2 == 0 ? index << 4 : index);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}
