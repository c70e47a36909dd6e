// TGraphic and the graphic class registry. Layer: platform/controls.
#include "platform/controls/graphics/TGraphic.h"

#include "platform/classes/streaming/TFiler.h"
#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TIcon.h"
#include "platform/controls/graphics/TJPEGImage.h"
#include "platform/controls/graphics/TPngImage.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

namespace {

// Gives graphics their change tracking, comparison and storage, and keeps the registry that
// creates them by class name or extension. The file and byte methods only open a device and leave
// the format to LoadFromStream and SaveToStream. The registry is one shared list:
// RegisterGraphicClass fills it, while the lookups and GraphicFilter first call
// RegisterGraphicClasses so that the built-in classes are present. List order matters, as the
// first matching entry wins.
struct TGraphicClassEntry {
    QString ClassName;
    QStringList Extensions;
    QString Description;
    TGraphicFactory Factory;
};

QList<TGraphicClassEntry>& GraphicClasses()
{
    // Built on the first call, so registering from another file's static initialiser still finds a
    // ready list.
    static QList<TGraphicClassEntry> list;
    return list;
}

}

void TGraphic::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    Changed();
}

void TGraphic::Changed()
{
    // Set before the handler runs, so a handler that checks the flag already sees the change.
    FModified = true;
    FOnChange(static_cast<TObject*>(this));
}

bool TGraphic::Equals(const TGraphic* other) const
{
    if (!other || other->metaObject() != metaObject())
        return false;
    // An empty graphic equals only another empty one of its class; WriteData is compared only when
    // both hold content.
    if (Empty() || other->Empty())
        return Empty() == other->Empty();
    return WriteData() == other->WriteData();
}

void TGraphic::DefineProperties(TFiler* filer)
{
    bool hasData = !Empty();
    // With an ancestor, only a difference counts as data: an empty graphic whose ancestor has a
    // picture still defines Data as present, and one with the same picture does not.
    if (auto* ancestor = qobject_cast<TGraphic*>(filer->Ancestor()))
        hasData = !Equals(ancestor);
    filer->DefineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray& data) { ReadData(data); },
        [this]() { return WriteData(); }, hasData);
}

void TGraphic::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromStream(&file);
}

void TGraphic::SaveToFile(const QString& fileName) const
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so if SaveToStream
    // throws, an existing file keeps its old content.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EInvalidGraphic(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    SaveToStream(&file);
    if (!file.commit())
        throw EInvalidGraphic(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

void TGraphic::LoadFromBytes(const QByteArray& bytes)
{
    // QBuffer needs a non-const array; the copy is cheap because Qt shares the bytes until one
    // side writes.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    LoadFromStream(&buffer);
}

QByteArray TGraphic::SaveToBytes() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(&buffer);
    return bytes;
}

void TGraphic::RegisterGraphicClass(const QString& className, const QStringList& extensions,
    const QString& description, TGraphicFactory factory)
{
    for (TGraphicClassEntry& e : GraphicClasses())
        if (e.ClassName.compare(className, Qt::CaseInsensitive) == 0) {
            // A known name, in any letter case, is replaced in place, so it keeps its rank in
            // lookups and in the filter.
            e = { className, extensions, description, factory };
            return;
        }
    GraphicClasses().append({ className, extensions, description, factory });
}

TGraphic* TGraphic::CreateByClassName(const QString& className)
{
    RegisterGraphicClasses();
    // The built-in factories return a new object without a parent, so the caller must take
    // ownership. An unknown name gives null.
    for (const TGraphicClassEntry& e : GraphicClasses())
        if (e.ClassName.compare(className, Qt::CaseInsensitive) == 0)
            return e.Factory();
    return nullptr;
}

TGraphic* TGraphic::CreateByExtension(const QString& extension)
{
    RegisterGraphicClasses();
    // ".JPG" becomes "jpg". Only the query is normalised, so extensions must be registered in
    // lower case and without the dot.
    QString ext = extension.toLower();
    if (ext.startsWith(u'.'))
        ext.remove(0, 1);
    for (const TGraphicClassEntry& e : GraphicClasses())
        if (e.Extensions.contains(ext))
            return e.Factory();
    return nullptr;
}

QString TGraphic::GraphicFilter()
{
    RegisterGraphicClasses();
    QStringList all;
    QStringList parts;
    for (const TGraphicClassEntry& e : GraphicClasses()) {
        QStringList masks;
        for (const QString& x : e.Extensions)
            masks << QStringLiteral("*.") + x;
        all << masks;
        const QString m = masks.join(u';');
        // For the JPEG entry this gives "JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg": the text
        // shown, then the masks.
        parts << QStringLiteral("%1 (%2)|%2").arg(e.Description, m);
    }
    const QString a = all.join(u';');
    return QStringLiteral("All (%1)|%1|").arg(a) + parts.join(u'|');
}

void RegisterGraphicClasses()
{
    static bool done = false;
    if (done)
        return;
    // The built-ins go in once, and replace entries already registered under their names. A
    // substitute for one of them must therefore be registered after this has run.
    done = true;
    TGraphic::RegisterGraphicClass(QStringLiteral("TBitmap"), { QStringLiteral("bmp") },
        QStringLiteral("Bitmaps"), []() -> TGraphic* { return new TBitmap; });
    TGraphic::RegisterGraphicClass(QStringLiteral("TIcon"), { QStringLiteral("ico") },
        QStringLiteral("Icons"), []() -> TGraphic* { return new TIcon; });
    TGraphic::RegisterGraphicClass(QStringLiteral("TJPEGImage"),
        { QStringLiteral("jpg"), QStringLiteral("jpeg") }, QStringLiteral("JPEG Image File"),
        []() -> TGraphic* { return new TJPEGImage; });
    TGraphic::RegisterGraphicClass(QStringLiteral("TPngImage"), { QStringLiteral("png") },
        QStringLiteral("Portable Network Graphics"), []() -> TGraphic* { return new TPngImage; });
}
