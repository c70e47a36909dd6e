// The glyph library's one export: a button picture by resource name. Layer: peers/glyphs.
//
// The library stands where the suite keeps its picture resources ("BMP27" is the lookup button).
// A picture is handed out as a Windows bitmap resource is stored: a device-independent bitmap
// (BITMAPINFOHEADER, colour table, pixel rows bottom-up) without the 14-byte file header.
#pragma once

#include <cstddef>

extern "C" {
// The raw bitmap of that resource name ("BMP1", "BMP27", ...; compared without regard to case) and
// its size in bytes; null (and size 0) when the library has no such picture. The data lives as
// long as the library is loaded.
__attribute__((visibility("default"))) const unsigned char* FindBitmapResource(
    const char* name, std::size_t* size);
}
