// Drawing on a canvas lands on the bitmap's pixels where the class library puts them; bitmaps and
// pictures keep their pixels through files and the component text's binary form.
#include "platform/controls/graphics/TCanvas.h"

#include "platform/classes/streaming/TComponentTextParser.h"
#include "platform/controls/graphics/EInvalidGraphic.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TPicture.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Drops the alpha byte so that pixels compare with plain 0xRRGGBB values.
QRgb At(const TBitmap& b, int x, int y) { return b.Image().pixel(x, y) & 0xFFFFFF; }

// In QRgb order, with red in the high byte; a TColor has red in the low byte, so clRed and kRed
// are different numbers for the same colour.
const QRgb kWhite = 0xFFFFFF, kRed = 0xFF0000, kBlue = 0x0000FF, kBlack = 0x000000;

// The binary value of a property of a block somewhere in a parsed component text.
QByteArray FindBinary(const TTextBlock& block, const QString& path)
{
    // A block's own property wins over those of its children, which are searched depth first and
    // in order. An empty result means nothing was found, so an empty value in one child does not
    // end the search.
    if (const TTextProperty* p = block.FindProperty(path))
        return p->Value.Binary;
    for (const TTextBlock& child : block.Children) {
        const QByteArray found = FindBinary(child, path);
        if (!found.isEmpty())
            return found;
    }
    return QByteArray();
}

}

TEST(TCanvas, RectanglesAndLinesLeaveOutTheirRightAndBottomEdges)
{
    TBitmap bmp(20, 20);
    TCanvas* c = bmp.Canvas();
    // A new bitmap starts out white, which the checks for untouched pixels rely on.
    EXPECT_EQ(At(bmp, 0, 0), kWhite);
    c->Brush()->SetColor(clRed);
    // Covers 2 to 5 in both directions; 6 is the first pixel outside.
    c->FillRect(Rect(2, 2, 6, 6));
    EXPECT_EQ(At(bmp, 2, 2), kRed);
    EXPECT_EQ(At(bmp, 5, 5), kRed);
    EXPECT_EQ(At(bmp, 6, 6), kWhite);

    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlue);
    // The pen draws the outline on 10 and 14 and the brush fills what lies between, so 15 stays
    // white.
    c->Rectangle(10, 10, 15, 15);
    EXPECT_EQ(At(bmp, 10, 10), kBlack);
    EXPECT_EQ(At(bmp, 14, 14), kBlack);
    EXPECT_EQ(At(bmp, 12, 12), kBlue);
    EXPECT_EQ(At(bmp, 15, 15), kWhite);

    c->MoveTo(0, 18);
    // Draws pixels 0 to 7 and leaves the pen at 8, the first pixel not drawn. A following LineTo
    // would start there.
    c->LineTo(8, 18);
    EXPECT_EQ(At(bmp, 0, 18), kBlack);
    EXPECT_EQ(At(bmp, 7, 18), kBlack);
    EXPECT_EQ(At(bmp, 8, 18), kWhite);
    EXPECT_EQ(c->PenPos(), QPoint(8, 18));

    c->SetPixel(19, 0, clRed);
    EXPECT_EQ(c->Pixel(19, 0), clRed);
    c->Brush()->SetColor(clRed);
    // The frame is one pixel wide and takes the brush's colour, not the pen's. It runs over 0 to 4
    // across and 8 to 11 down and leaves the inside alone.
    c->FrameRect(Rect(0, 8, 5, 12));
    EXPECT_EQ(At(bmp, 0, 8), kRed);
    EXPECT_EQ(At(bmp, 4, 11), kRed);
    EXPECT_EQ(At(bmp, 2, 10), kWhite);
}

TEST(TCanvas, TextTakesTheBrushAsBackgroundUnlessClear)
{
    TBitmap bmp(120, 30);
    TCanvas* c = bmp.Canvas();
    c->Font()->SetHeight(-12);
    c->Brush()->SetColor(clRed);
    c->TextOut(0, 0, QStringLiteral("傳真"));
    // The checks work from the measured extent, because the width depends on the fonts installed.
    const QSize extent = c->TextExtent(QStringLiteral("傳真"));
    EXPECT_GT(extent.width(), 10);
    // TextOut moves the pen to the end of the text. The brush's background ends there too, so the
    // pixel just beyond it is still white.
    EXPECT_EQ(c->PenPos(), QPoint(extent.width(), 0));
    EXPECT_EQ(At(bmp, 0, 0), kRed);
    EXPECT_EQ(At(bmp, extent.width() + 1, 0), kWhite);
    c->Brush()->SetStyle(bsClear);
    c->TextOut(60, 0, QStringLiteral("傳真"));
    EXPECT_EQ(At(bmp, 60, 0), kWhite);

    // An accelerator's ampersand is not measured.
    QRect plain(0, 0, 0, 0), accel(0, 0, 0, 0);
    // CALCRECT only measures and writes the size into the rectangle, so each text gets an empty
    // one of its own.
    c->DrawText(QStringLiteral("Fax"), plain, DT::CALCRECT | DT::SINGLELINE);
    c->DrawText(QStringLiteral("&Fax"), accel, DT::CALCRECT | DT::SINGLELINE);
    EXPECT_EQ(plain.width(), accel.width());
}

TEST(TCanvas, BrushCopyPutsTheBrushWhereTheTransparentColourWas)
{
    TBitmap glyph(4, 2);
    glyph.Canvas()->Brush()->SetColor(clRed);
    // The left half is red and the right half keeps the white of a new bitmap, the colour treated
    // as transparent below.
    glyph.Canvas()->FillRect(Rect(0, 0, 2, 2));
    TBitmap target(4, 2);
    target.Canvas()->Brush()->SetColor(clBlue);
    // Red pixels are copied as they are, while white ones take the target's brush: (3, 1) is white
    // in the glyph and turns blue.
    target.Canvas()->BrushCopy(Rect(0, 0, 4, 2), &glyph, Rect(0, 0, 4, 2), clWhite);
    EXPECT_EQ(At(target, 0, 0), kRed);
    EXPECT_EQ(At(target, 3, 1), kBlue);
    // The lower-left pixel is a bitmap's transparent colour.
    EXPECT_EQ(glyph.TransparentColor(), clRed);
}

TEST(TBitmap, FilesAndTheBinaryFormKeepThePixels)
{
    TBitmap bmp(7, 5);
    bmp.Canvas()->SetPixel(3, 2, clRed);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("x.bmp"));
    bmp.SaveToFile(file);
    TBitmap loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Width(), 7);
    EXPECT_EQ(At(loaded, 3, 2), kRed);

    const QByteArray data = bmp.WriteData();
    // The binary form is a four-byte little-endian length followed by a whole bitmap file, which
    // begins with "BM". The length does not count its own four bytes.
    EXPECT_EQ(qFromLittleEndian<quint32>(data.constData()), quint32(data.size() - 4));
    EXPECT_EQ(data.mid(4, 2), QByteArray("BM"));
    TBitmap read;
    read.ReadData(data);
    EXPECT_EQ(At(read, 3, 2), kRed);
    // A missing file is reported by an exception, not by an empty bitmap.
    EXPECT_THROW(loaded.LoadFromFile(dir.filePath(QStringLiteral("missing.bmp"))), EInvalidGraphic);
}

TEST(TBitmap, AResourcesHeaderlessBitmapLoads)
{
    TBitmap source(3, 2);
    source.Canvas()->SetPixel(0, 0, clBlue);
    QByteArray file = source.SaveToBytes();
    TBitmap bmp;
    // The 14 bytes cut off also hold the offset of the pixels, so the loader has to find them from
    // the header that remains.
    bmp.LoadFromResourceData(file.mid(14)); // the device-independent bitmap without file header
    EXPECT_EQ(bmp.Width(), 3);
    EXPECT_EQ(At(bmp, 0, 0), kBlue);
}

TEST(TPicture, DataNamesTheGraphicClass)
{
    TPicture picture;
    picture.Bitmap()->SetSize(4, 3);
    const QByteArray data = picture.WriteData();
    // The class name comes first, with its length in one byte: 7 for "TBitmap", so 8 bytes
    // together.
    EXPECT_EQ(data.left(8), QByteArray("\x07TBitmap"));
    TPicture copy;
    copy.ReadData(data);
    ASSERT_NE(copy.Graphic(), nullptr);
    EXPECT_EQ(copy.Graphic()->ClassName(), QStringLiteral("TBitmap"));
    EXPECT_EQ(copy.Width(), 4);
    // The size is given because the data contains zero bytes, at which the constructor would
    // otherwise stop. One length byte, five letters and two zeros make 8. The class name is
    // unknown, so reading must throw.
    EXPECT_THROW(copy.ReadData(QByteArray("\x05TNone\x00\x00", 8)), EInvalidGraphic);
}

// The picture data of a form text: its size, and the same pixels once written back.
struct TFormPictureCase {
    TestPaths::TFixtures From;
    const char* File;
    int Width;
    int Height;
};

class TPictureInForm : public testing::TestWithParam<TFormPictureCase> { };

TEST_P(TPictureInForm, ReadsAFormsPictureAndWritesItBack)
{
    const TFormPictureCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    QFile f(TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the parser loses nothing whatever encoding
    // the form's texts are in.
    const TTextBlock root = TComponentTextParser::Parse(QString::fromLatin1(f.readAll()));
    const QByteArray real = FindBinary(root, QStringLiteral("Picture.Data"));
    // Empty means that no block has the property; without this stop the sizes below would be
    // compared for a picture never read.
    ASSERT_FALSE(real.isEmpty());
    TPicture fromForm;
    fromForm.ReadData(real);
    EXPECT_EQ(fromForm.Width(), c.Width);
    EXPECT_EQ(fromForm.Height(), c.Height);
    // Written back, the same bytes come out as a picture of the same pixels.
    TPicture again;
    again.ReadData(fromForm.WriteData());
    EXPECT_EQ(qobject_cast<TBitmap*>(again.Graphic())->Image(),
        qobject_cast<TBitmap*>(fromForm.Graphic())->Image());
}

// Each suite takes its form from another set of fixtures, so REQUIRE_FIXTURES decides for each on
// its own. The two numbers are the picture's expected width and height.
INSTANTIATE_TEST_SUITE_P(Own, TPictureInForm,
    testing::Values(TFormPictureCase {
        TestPaths::TFixtures::Own, "dfm/report_childband_memo_picture_big5.dfm", 6, 4 }),
    TestPaths::CaseName<TFormPictureCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, TPictureInForm,
    testing::Values(TFormPictureCase { TestPaths::TFixtures::ThirdParty,
        "dfm/zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm", 301, 82 }),
    TestPaths::CaseName<TFormPictureCase>);
