// The pictures of the glyph library, drawn as text maps of a 16-colour palette. Layer: peers/glyphs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TGlyphPicture {
    const char* Name;
    std::vector<std::string> Rows; // top row first; one character per pixel
};

// Every picture of the library.
const std::vector<TGlyphPicture>& GlyphPictures();
// A picture as a 4-bit device-independent bitmap (no file header). Characters map onto the
// classic 16-colour palette: k black, r maroon, g green, o olive, n navy, p purple, t teal,
// d gray, s silver, R red, G lime, Y yellow, B blue, F fuchsia, A aqua, w white.
std::vector<unsigned char> EncodeDib(const TGlyphPicture& picture);
