// The glyph library of the edit controls. Layer: forms.
#include "forms/edit/GlyphLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>

namespace {

using TFindBitmapResource = const unsigned char* (*)(const char* name, std::size_t* size);

struct TGlyphLibraryState {
    QLibrary* Library = nullptr;
    TFindBitmapResource Find = nullptr;
    bool Tried = false;
    ~TGlyphLibraryState()
    {
        // The library's data is no longer reachable once the program ends; unloading it here
        // could run after the code that used it, so it is only forgotten.
        delete Library;
    }
};

TGlyphLibraryState& State()
{
    static TGlyphLibraryState state;
    return state;
}

// Where the library is looked for: beside the program, in the library folder beside the
// program's folder, then the system's search path.
QStringList Candidates()
{
    QStringList names;
    if (QCoreApplication::instance()) {
        const QDir appDir(QCoreApplication::applicationDirPath());
        names << appDir.absoluteFilePath(QStringLiteral("libREZOZE.so"))
              << appDir.absoluteFilePath(QStringLiteral("../lib/libREZOZE.so"));
    }
    names << QStringLiteral("REZOZE");
    return names;
}

}

namespace GlyphLibrary {

bool Load()
{
    TGlyphLibraryState& s = State();
    if (s.Tried)
        return s.Find != nullptr;
    s.Tried = true;
    for (const QString& name : Candidates()) {
        if (name.contains(u'/') && !QFile::exists(name))
            continue;
        auto* library = new QLibrary(name);
        if (library->load()) {
            if (auto f
                = reinterpret_cast<TFindBitmapResource>(library->resolve("FindBitmapResource"))) {
                s.Library = library;
                s.Find = f;
                return true;
            }
            library->unload();
        }
        delete library;
    }
    return false;
}

void Free()
{
    TGlyphLibraryState& s = State();
    if (s.Library) {
        s.Library->unload();
        delete s.Library;
    }
    s.Library = nullptr;
    s.Find = nullptr;
    s.Tried = false;
}

bool IsLoaded() { return State().Find != nullptr; }

QString FileName() { return State().Library ? State().Library->fileName() : QString(); }

QByteArray FindBitmapResource(const QString& name)
{
    Load();
    TGlyphLibraryState& s = State();
    if (s.Find) {
        std::size_t size = 0;
        const QByteArray latin = name.toLatin1();
        const unsigned char* data = s.Find(latin.constData(), &size);
        return data && size ? QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))
                            : QByteArray();
    }
    // Without the library the program's own resources are searched.
    QFile own(QStringLiteral(":/glyphs/") + name.toUpper());
    if (own.open(QIODevice::ReadOnly))
        return own.readAll();
    return QByteArray();
}

QByteArray WithFileHeader(const QByteArray& dib)
{
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    return file + dib;
}

QImage LoadGlyph(int index)
{
    if (index <= 0)
        return QImage();
    const QByteArray dib = FindBitmapResource(QStringLiteral("BMP%1").arg(index));
    if (dib.isEmpty())
        return QImage();
    QImage image;
    image.loadFromData(WithFileHeader(dib), "BMP");
    return image;
}

}
