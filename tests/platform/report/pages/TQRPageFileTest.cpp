// The engine's page file: pages saved and loaded render alike; damaged files are refused.
#include "platform/report/pages/TQRPageFile.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestPaths.h"
#include "tests/support/report/SamplePages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Saves page stores to files, loads them into other stores and compares the rendered images, so a
// difference in any item that shows in the picture is caught. This helper adds a page with
// pictures, a patterned shape, a styled text and a partial frame to the sample pages. Further
// tests feed the loader damaged files, which must throw and leave the store empty, and a stored
// file of format version 1.
void AddPicturePage(TQRPageStore& store)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Draws a diagonal from (0,0) to (39,19), so a flipped or shifted picture does not compare
    // equal.
    for (int x = 0; x < 40; ++x)
        picture.setPixel(x, x / 2, qRgb(0, 0, 0));
    // Sizes are in tenths of a millimetre: 1480 x 2100 is 148 x 210 mm.
    const int p = store.NewPage(QSizeF(1480, 2100)); // A5
    store.AddImage(p, QRectF(100, 100, 400, 200), picture, PageItemFlag::Stretch);
    store.AddImage(p, QRectF(100, 400, 800, 400), picture,
        PageItemFlag::Stretch | PageItemFlag::KeepAspect | PageItemFlag::Center);
    store.AddShape(p, TPageItemKind::RoundRect, QRectF(600, 100, 500, 200),
        TPagePen { 0xffff0000, 5, Qt::DashLine }, TPageBrush { 0xff00ff00, Qt::BDiagPattern }, 40);
    store.AddText(p, QRectF(100, 900, 1200, 400),
        QStringLiteral("右對齊 Right, bold italic underlined and struck out, clipped at the box"),
        TPageFont { QStringLiteral("PMingLiU"), 20, true, true, true, true }, 0xff0000ff,
        Qt::AlignRight | Qt::AlignBottom, PageItemFlag::WordWrap | PageItemFlag::Clip);
    store.AddFrame(p, QRectF(100, 900, 1200, 400), TPagePen { 0xff000000, 2, Qt::DotLine },
        PageItemFlag::FrameLeft | PageItemFlag::FrameBottom);
}
}

TEST(TQRPageFile, SavedAndLoadedPagesRenderPixelForPixel)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SamplePages::Fill(store);
    AddPicturePage(store);
    const QString file = dir.filePath(QStringLiteral("pages.QRP"));
    TQRPageFile::Save(store, file);

    TQRPageStore loaded;
    TQRPageFile::Load(loaded, file);
    ASSERT_EQ(loaded.PageCount(), store.PageCount());
    for (int p = 0; p < store.PageCount(); ++p) {
        EXPECT_EQ(loaded.PageSize(p), store.PageSize(p));
        const QImage a = RenderPageImage(store, p, 50, 50);
        const QImage b = RenderPageImage(loaded, p, 50, 50);
        EXPECT_EQ(a, b) << "page " << p + 1;
    }
    // Counts the texts as well, since one that leaves no mark in the image would not be missed by
    // the comparison above.
    EXPECT_EQ(loaded.TextCount(), store.TextCount());
}

TEST(TQRPageFile, DamagedOrForeignFilesAreRefusedAndLeaveNoPages)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SamplePages::Fill(store);
    const QString good = dir.filePath(QStringLiteral("good.QRP"));
    TQRPageFile::Save(store, good);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();

    struct Case {
        const char* Name;
        QByteArray Bytes;
    };
    // The byte at offset 4 belongs to the format version; 9 stands for one the loader does not
    // know.
    QByteArray badVersion = bytes;
    badVersion[4] = 9;
    // The patch goes 32 + 8 + 4 + 4 + 4 = 52 bytes before the end, where the brush index starts.
    // FF FF FF 7F is 2147483647 in little-endian order, far beyond the brushes stored. The offset
    // depends on the item layout and on the sample's last item, so a change to either has to be
    // followed here.
    QByteArray badIndex = bytes;
    // The last item (an ellipse) ends with brush, data, colour (4 bytes each), radius (8) and
    // rectangle (32): point its brush nowhere.
    badIndex.replace(badIndex.size() - 32 - 8 - 4 - 4 - 4, 4, QByteArray("\xff\xff\xff\x7f", 4));
    const Case cases[] = {
        { "empty", QByteArray() },
        { "foreign", QByteArray("%PDF-1.4 not a page file") },
        { "version", badVersion },
        { "cut", bytes.left(bytes.size() / 2) },
        { "index", badIndex },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Bytes);
        // Closing writes out buffered bytes, so Load sees the complete case.
        out.close();
        TQRPageStore target;
        // The store gets a page beforehand, so a count of 0 after the exception shows that Load
        // cleared it, not merely that it added nothing.
        target.NewPage(QSizeF(10, 10));
        EXPECT_THROW(TQRPageFile::Load(target, path), EReadError) << c.Name;
        EXPECT_EQ(target.PageCount(), 0) << c.Name;
    }
    // A file that cannot be opened raises EFOpenError, unlike one with bad content, which raises
    // EReadError.
    TQRPageStore target;
    EXPECT_THROW(
        TQRPageFile::Load(target, dir.filePath(QStringLiteral("missing.QRP"))), EFOpenError);
}

TEST(TQRPageFile, ReadsTheFilesOfTheFirstFormatVersion)
{
    // Written by format version 1 from SamplePages::Fill; a later reader must still load it.
    TQRPageStore loaded;
    TQRPageFile::Load(loaded, TestPaths::Fixture(QStringLiteral("pages/sample-two-pages-v1.QRP")));
    // The stored file is fixed while this store is filled anew, so changing what SamplePages::Fill
    // draws breaks the comparison even when the reader still works.
    TQRPageStore expected;
    SamplePages::Fill(expected);
    ASSERT_EQ(loaded.PageCount(), 2);
    for (int p = 0; p < 2; ++p)
        EXPECT_EQ(RenderPageImage(loaded, p, 40, 40), RenderPageImage(expected, p, 40, 40))
            << "page " << p + 1;
}
