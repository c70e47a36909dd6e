// The picture library loaded as the report form loads it: JPEG and GIF files under the name in
// the buffer, the name given back with its extension, 0 for success and failures that leave no
// file.
#include "peers/bmptofile/BmpToFile.h"

#include "platform/rtl/DynamicLibrary.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Loads the library at run time and calls its BMPToFile export through a pointer, so the exported
// name and the handling of the buffer are tested along with the pictures. SetUp loads the module
// and looks up the function before a test, and TearDown frees it. The tests pass a picture and a
// name without extension through Call, then read the file back with QImage or check that none was
// made. Files go to a temporary directory that belongs to the fixture.
class BmpToFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module = LoadLibrary(TestPaths::BinaryDir() + QStringLiteral("/lib/libLVBmpToFile.so"));
        ASSERT_NE(Module, nullptr) << LibraryErrorText().toStdString();
        Function = reinterpret_cast<TBMPToFile>(GetProcAddress(Module, "BMPToFile"));
        ASSERT_NE(Function, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp failed, and then there may be no module to
        // free.
        if (Module)
            FreeLibrary(Module);
    }
    // Calls the library with a 256-character buffer as the report form does; name takes back
    // the buffer's text.
    int Call(const QImage& image, int format, QString& name)
    {
        // A character takes up to 4 bytes in UTF-8, so 256 characters need 1024 bytes, while the
        // size passed to the library counts characters. The zero fill ends the text; a name must
        // encode to fewer than 1024 bytes for the copy to fit with a zero after it.
        QByteArray buffer(256 * 4, '\0');
        const QByteArray bytes = name.toUtf8();
        std::copy(bytes.begin(), bytes.end(), buffer.begin());
        const int result = Function(&image, format, buffer.data(), 256);
        name = QString::fromUtf8(buffer.constData());
        return result;
    }
    // A page-like picture: white with black text strokes and a grey band.
    static QImage Page()
    {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.fillRect(0, 0, 300, 30, QColor(0xee, 0xee, 0xee));
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(10, 100, 290, 100);
        p.drawRect(20, 120, 100, 50);
        return image;
    }

    HMODULE Module = nullptr;
    TBMPToFile Function = nullptr;
    QTemporaryDir Dir;
};

}

TEST_F(BmpToFileTest, WritesJpegAndGifUnderTheNameAndGivesTheNameBack)
{
    const QImage page = Page();
    const struct {
        int format;
        const char* extension;
        int tolerance; // JPEG loses a little, GIF keeps the page's few colours exactly
    } cases[] = { { 1, ".jpg", 40 }, { 2, ".gif", 0 } };
    for (const auto& c : cases) {
        QString name = Dir.filePath(QStringLiteral("客戶報表1"));
        ASSERT_EQ(Call(page, c.format, name), 0) << c.extension;
        EXPECT_EQ(name, Dir.filePath(QStringLiteral("客戶報表1")) + QLatin1String(c.extension));
        QImage read(name);
        ASSERT_FALSE(read.isNull()) << name.toStdString();
        read = read.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), page.size());
        // One point for each part of the page: the grey band, the black line, the left edge of the
        // rectangle and the white ground.
        for (const QPoint at :
            { QPoint(5, 5), QPoint(150, 100), QPoint(20, 140), QPoint(200, 180) }) {
            const QRgb a = read.pixel(at), b = page.pixel(at);
            // The differences of the three channels are added up, so 40 is the limit for the whole
            // pixel and not for one channel.
            EXPECT_LE(
                qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)),
                c.tolerance)
                << c.extension << " at " << at.x() << "," << at.y();
        }
    }
}

TEST_F(BmpToFileTest, AColourfulPictureStillBecomesAGif)
{
    // Each pixel has its own colour, 256 * 64 = 16384 in all, while a GIF colour table holds 256.
    // The picture has to be reduced, so the check below allows a wide difference.
    QImage image(256, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            image.setPixel(x, y, qRgb(x, y * 4, 255 - x));
    QString name = Dir.filePath(QStringLiteral("colours"));
    ASSERT_EQ(Call(image, 2, name), 0);
    const QImage read = QImage(name).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), image.size());
    const QRgb a = read.pixel(128, 32), b = image.pixel(128, 32);
    EXPECT_LE(
        qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)), 120);
}

TEST_F(BmpToFileTest, FailuresAnswerNonZeroAndLeaveNoFile)
{
    const QImage page = Page();
    struct TCase {
        const char* what;
        int format;
        QString name;
        bool nullImage;
    };
    // The last name is built to fit by itself but not with its extension: the path, a slash and
    // the filling make 254 characters, and .gif brings them to 258, over the 256 of the buffer.
    const TCase cases[] = {
        { "unknown format", 3, Dir.filePath(QStringLiteral("a")), false },
        { "no picture", 1, Dir.filePath(QStringLiteral("b")), true },
        { "folder missing", 1, Dir.filePath(QStringLiteral("no/such/c")), false },
        { "name and extension over the buffer", 2,
            Dir.filePath(QString(253 - Dir.path().size(), u'd')), false },
    };
    for (const TCase& c : cases) {
        QString name = c.name;
        const QImage none;
        EXPECT_NE(Call(c.nullImage ? none : page, c.format, name), 0) << c.what;
        // After a failure the buffer still holds the name as it was given, without an extension.
        EXPECT_EQ(name, c.name) << c.what;
        // Both extensions are looked for whatever the format, as the unknown format has none of
        // its own.
        for (const char* ext : { ".jpg", ".gif" })
            EXPECT_FALSE(QFile::exists(c.name + QLatin1String(ext))) << c.what;
    }
}
