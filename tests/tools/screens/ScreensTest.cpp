// tools/screens/take-screens run as its users run it: the batch fax in real windows on a virtual
// display, each window saved as PNG under the build folder. The screens are for looking at; the
// test checks that each is its window, whole and painted.
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

struct TScreen {
    QString File;
    QSize Size;
    QString Title;
};

// screens.txt: file, width and height of the window as the display reports it, title (tabs).
QList<TScreen> ReadManifest(const QString& fileName)
{
    QList<TScreen> screens;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return screens;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 4)
            screens.append({ fields[0], QSize(fields[1].toInt(), fields[2].toInt()), fields[3] });
    }
    return screens;
}

// The share of the pixels having the picture's most frequent colour, and of the black ones.
struct TColours {
    int Count = 0;
    double Dominant = 0;
    double Black = 0;
};

TColours ColoursOf(const QImage& image)
{
    QHash<QRgb, int> counts;
    int black = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = line[x] & 0xffffff;
            ++counts[c];
            black += c == 0;
        }
    }
    int most = 0;
    for (int n : counts)
        most = qMax(most, n);
    const double pixels = double(rgb.width()) * rgb.height();
    return { int(counts.size()), most / pixels, black / pixels };
}

}

TEST(Screens, OptionFormPreviewFaxViewAndDesignModeAreSavedFromRealWindows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb): no virtual display";

    const QString out = TestPaths::BinaryDir() + QStringLiteral("/screens");
    QFile::remove(out + QStringLiteral("/screens.txt"));
    QProcess script;
    script.start(TestPaths::SourceDir() + QStringLiteral("/tools/screens/take-screens"),
        { TestPaths::BinaryDir() });
    ASSERT_TRUE(script.waitForFinished(240000)) << "take-screens did not end within 4 minutes";
    const QString errors = QString::fromUtf8(script.readAllStandardError());
    if (script.exitCode() == 2 && errors.contains(QLatin1String("not installed")))
        GTEST_SKIP() << errors.trimmed().toStdString();
    ASSERT_EQ(script.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(script.exitCode(), 0) << errors.toStdString();

    const QList<TScreen> screens = ReadManifest(out + QStringLiteral("/screens.txt"));
    const QStringList expected { QStringLiteral("01-option-form.png"),
        QStringLiteral("02-preview.png"), QStringLiteral("03-fax-view.png"),
        QStringLiteral("04-design-mode.png"), QStringLiteral("05-property-editor.png") };
    QStringList files;
    for (const TScreen& s : screens)
        files << s.File;
    ASSERT_EQ(files, expected);
    const QString output = QString::fromUtf8(script.readAllStandardOutput());
    for (const QString& file : expected)
        EXPECT_TRUE(output.contains(QStringLiteral("SCREEN %1/%2\n").arg(out, file)))
            << output.toStdString();

    EXPECT_EQ(screens[0].Title, QStringLiteral("整批傳真"));
    EXPECT_EQ(screens[1].Title, QStringLiteral("預覽"));
    EXPECT_EQ(screens[2].Title, QStringLiteral("預覽"));
    EXPECT_EQ(screens[3].Title, QStringLiteral("RPBaseFmt"));
    EXPECT_EQ(screens[4].Title, QStringLiteral("物件屬性"));

    QList<QImage> images;
    for (const TScreen& s : screens) {
        SCOPED_TRACE(s.File.toStdString());
        const QImage image(out + u'/' + s.File);
        ASSERT_FALSE(image.isNull());
        // The whole window and nothing else: the size the display gives the window.
        EXPECT_EQ(image.size(), s.Size);
        // The property editor is a small tool window; the others are large.
        const int least = s.File.startsWith(QLatin1String("05-")) ? 200 : 400;
        EXPECT_GE(image.width(), least);
        EXPECT_GE(image.height(), least);
        // Painted: not one colour, and no window-sized black area of an unpainted or covered
        // window.
        const TColours colours = ColoursOf(image);
        EXPECT_GT(colours.Count, 16);
        EXPECT_LT(colours.Dominant, 0.95);
        EXPECT_LT(colours.Black, 0.25);
        images << image;
    }

    // The fax view shows the page another way: the middle of the window, where the page is,
    // changed, not only the tool button.
    ASSERT_EQ(images[1].size(), images[2].size());
    const int top = images[1].height() / 4;
    const int height = images[1].height() / 2;
    EXPECT_NE(images[1].copy(0, top, images[1].width(), height),
        images[2].copy(0, top, images[2].width(), height));
}
