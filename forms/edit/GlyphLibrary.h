// The glyph library of the edit controls: "BMP<n>" button pictures from libREZOZE.so, or, when the
// library cannot be loaded, from the program's own resources (":/glyphs/BMP<n>"). Layer: forms.
//
// The library is loaded once, when the form controls are registered (or on first use), and
// released when they are finalised. A resource is a bitmap without its file header; a 14-byte
// header whose type field is "BM" is put in front of it before it is read.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace GlyphLibrary {

// Loads the library once; later calls do nothing. True when the library is loaded.
bool Load();
// Releases the library; the next lookup loads it again.
void Free();
bool IsLoaded();
// The file the library was loaded from; empty when it is not loaded.
QString FileName();

// The raw resource of that name ("BMP27"); empty when neither the library nor the program has it.
QByteArray FindBitmapResource(const QString& name);
// The resource "BMP<index>" as a picture; a null image when it is missing or unreadable.
QImage LoadGlyph(int index);
// A header-less bitmap with its file header put in front ("BM", the other fields zero).
QByteArray WithFileHeader(const QByteArray& dib);

}
