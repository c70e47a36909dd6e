// The glyph library's export: button pictures by resource name. Layer: peers/glyphs.
#include "peers/glyphs/GlyphLibrary.h"

#include "peers/glyphs/GlyphPictures.h"

#include <cctype>
#include <map>
#include <string>

namespace {

std::string Upper(const char* text)
{
    std::string s(text ? text : "");
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The encoded pictures, made once on first use and kept while the library is loaded.
const std::map<std::string, std::vector<unsigned char>>& Resources()
{
    static const std::map<std::string, std::vector<unsigned char>> resources = [] {
        std::map<std::string, std::vector<unsigned char>> m;
        for (const TGlyphPicture& p : GlyphPictures())
            m.emplace(Upper(p.Name), EncodeDib(p));
        return m;
    }();
    return resources;
}

}

extern "C" const unsigned char* FindBitmapResource(const char* name, std::size_t* size)
{
    if (size)
        *size = 0;
    const auto& resources = Resources();
    const auto it = resources.find(Upper(name));
    if (it == resources.end())
        return nullptr;
    if (size)
        *size = it->second.size();
    return it->second.data();
}
