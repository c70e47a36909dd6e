// The engine's page file: save and load of generated pages. Layer: platform/report.
#include "platform/report/pages/TQRPageFile.h"

#include "platform/rtl/Exceptions.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace {
// Turns a page store into a byte stream and back. Write puts out the style, text and picture
// tables first and the pages last, because items name their styles by table index. Read rebuilds
// the tables in the same order and insists that every entry gets its old index back, so the
// indexes in the items still fit. Save and Load wrap the two with file handling. Any change to a
// field, its type or its order has to be made on both sides.
const char Magic[4] = { 'Z', 'Q', 'R', 'P' };
// Limits that a damaged file cannot push the reader past.
constexpr quint32 MaxCount = 50'000'000;

QDataStream& operator<<(QDataStream& s, const TPageFont& f)
{
    return s << f.Family << f.Size << f.Bold << f.Italic << f.Underline << f.StrikeOut;
}
// Reads the fields in the order operator<< wrote them; the stream carries no field names, so a
// swap would go unnoticed or shift everything after it.
QDataStream& operator>>(QDataStream& s, TPageFont& f)
{
    return s >> f.Family >> f.Size >> f.Bold >> f.Italic >> f.Underline >> f.StrikeOut;
}

// Raises EReadError when the condition fails or the stream has already failed. The condition is
// evaluated before the call, so where it uses the data just read, a plain Check(s) goes first.
void Check(QDataStream& s, bool ok = true)
{
    if (!ok || s.status() != QDataStream::Ok)
        throw EReadError(QStringLiteral("The page file is damaged"));
}

// A count beyond MaxCount is refused here, before a loop runs on it.
quint32 ReadCount(QDataStream& s)
{
    quint32 n = 0;
    s >> n;
    Check(s, n <= MaxCount);
    return n;
}
}

void TQRPageFile::Write(const TQRPageStore& store, QIODevice& device)
{
    // Written to the device directly, so the four bytes stand bare; the stream starts after them.
    device.write(Magic, 4);
    QDataStream s(&device);
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::LittleEndian);
    // This precision applies to float as well: an item's Radius takes eight bytes, and Read must
    // set the same precision.
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << Version;

    s << quint32(store.FontCount());
    for (int i = 0; i < store.FontCount(); ++i)
        s << store.Font(i);
    s << quint32(store.PenCount());
    for (int i = 0; i < store.PenCount(); ++i) {
        const TPagePen& p = store.Pen(i);
        s << p.Color << p.Width << qint32(p.Style);
    }
    s << quint32(store.BrushCount());
    for (int i = 0; i < store.BrushCount(); ++i) {
        const TPageBrush& b = store.Brush(i);
        s << b.Color << qint32(b.Style);
    }
    s << quint32(store.TextCount());
    for (int i = 0; i < store.TextCount(); ++i)
        s << store.Text(i);
    s << quint32(store.ImageCount());
    for (int i = 0; i < store.ImageCount(); ++i) {
        // The picture goes through a byte array because the stream stores an array's length with
        // it, which tells the reader where the PNG data ends.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        store.Image(i).save(&buffer, "PNG");
        s << png;
    }
    s << quint32(store.PageCount());
    for (int p = 0; p < store.PageCount(); ++p) {
        const TQRPage& page = store.Page(p);
        s << page.Size << quint32(page.Items.size());
        for (const TPageItem& item : page.Items)
            s << quint8(item.Kind) << item.Flags << item.Alignment << item.Font << item.Pen
              << item.Brush << item.Data << item.Color << item.Radius << item.Rect;
    }
    // The stream keeps its first error, so one test at the end covers all the stream writes above.
    if (s.status() != QDataStream::Ok)
        throw EWriteError(QStringLiteral("The page file cannot be written"));
}

// Fills the store through NewPage and AddItem without EndPage, so PageAvailable is not emitted
// while loading; Cleared is.
void TQRPageFile::Read(TQRPageStore& store, QIODevice& device)
{
    store.Clear();
    try {
        char magic[4] = {};
        if (device.read(magic, 4) != 4 || memcmp(magic, Magic, 4) != 0)
            throw EReadError(QStringLiteral("Not a page file"));
        QDataStream s(&device);
        s.setVersion(QDataStream::Qt_6_4);
        s.setByteOrder(QDataStream::LittleEndian);
        s.setFloatingPointPrecision(QDataStream::DoublePrecision);
        quint16 version = 0;
        s >> version;
        Check(s);
        if (version != Version)
            throw EReadError(QStringLiteral("Page file version %1 is not supported").arg(version));

        for (quint32 n = ReadCount(s), i = 0; i < n; ++i) {
            TPageFont f;
            s >> f;
            Check(s);
            // Interning returns the position of an equal entry if there is one. If the third font
            // (i = 2) repeats the first, the result is 0 instead of 2 and the file is refused,
            // since later indexes would be off.
            Check(s, store.InternFont(f) == i);
        }
        for (quint32 n = ReadCount(s), i = 0; i < n; ++i) {
            TPagePen p;
            qint32 style = 0;
            s >> p.Color >> p.Width >> style;
            // The range is tested on the plain integer, before the cast to the enum.
            Check(s, style >= Qt::NoPen && style <= Qt::CustomDashLine);
            p.Style = Qt::PenStyle(style);
            Check(s, store.InternPen(p) == i);
        }
        for (quint32 n = ReadCount(s), i = 0; i < n; ++i) {
            TPageBrush b;
            qint32 style = 0;
            s >> b.Color >> style;
            Check(s, style >= Qt::NoBrush && style <= Qt::DiagCrossPattern);
            b.Style = Qt::BrushStyle(style);
            Check(s, store.InternBrush(b) == i);
        }
        for (quint32 n = ReadCount(s), i = 0; i < n; ++i) {
            QString t;
            s >> t;
            Check(s);
            Check(s, store.InternText(t) == i);
        }
        for (quint32 n = ReadCount(s), i = 0; i < n; ++i) {
            QByteArray png;
            s >> png;
            Check(s);
            QImage image;
            Check(s, image.loadFromData(png, "PNG"));
            // Pictures are interned by cache key, and each decoded picture has its own, so two
            // with equal pixels still get separate indexes.
            Check(s, store.InternImage(image) == i);
        }
        for (quint32 n = ReadCount(s), p = 0; p < n; ++p) {
            QSizeF size;
            s >> size;
            // The status test inside ReadCount covers the size read just before it, so no page is
            // added from a broken size.
            const quint32 items = ReadCount(s);
            const int page = store.NewPage(size);
            for (quint32 i = 0; i < items; ++i) {
                TPageItem item;
                quint8 kind = 0;
                s >> kind >> item.Flags >> item.Alignment >> item.Font >> item.Pen >> item.Brush
                    >> item.Data >> item.Color >> item.Radius >> item.Rect;
                Check(s, kind <= quint8(TPageItemKind::Image));
                item.Kind = TPageItemKind(kind);
                try {
                    // AddItem tests the table indexes the item's kind uses; its EListError is
                    // turned into the EReadError that callers of Read expect.
                    store.AddItem(page, item);
                } catch (const EListError&) {
                    Check(s, false);
                }
            }
        }
    } catch (...) {
        // A failure part way through leaves an empty store, not half the pages.
        store.Clear();
        throw;
    }
}

void TQRPageFile::Save(const TQRPageStore& store, const QString& fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // save keeps the earlier file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
    try {
        Write(store, file);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!file.commit())
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file.errorString()));
}

// The store is cleared in Read, so when the file cannot be opened the old pages remain.
void TQRPageFile::Load(TQRPageStore& store, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    Read(store, file);
}
