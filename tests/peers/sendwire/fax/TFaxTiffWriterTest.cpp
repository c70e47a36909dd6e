// The fax document writer: TIFF Class F tags as a real reader sees them, a lossless round trip
// of the renderer's bits, pictures as pages, and documents written whole or not at all.
#include "peers/sendwire/fax/TFaxTiffWriter.h"

#include "platform/rtl/Exceptions.h"
#include "tests/peers/sendwire/fax/FaxFileReader.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

namespace {

// Three pages of a fax-like report: a Chinese recipient block, a subject, a framed content memo,
// a rule, a sender block; page lengths differ so that each page's height is checked.
void FillStore(TQRPageStore& store)
{
    // The text is Chinese, so the pages hold dense glyphs and not only long runs of white.
    const TPageFont ming { QStringLiteral("新細明體"), 16 };
    const TPagePen thin { 0xff000000, 0, Qt::SolidLine };
    const TPagePen rule { 0xff000000, 5, Qt::SolidLine };
    // Lengths are in tenths of a millimetre at 196 lines per inch: 1000 / 254 * 196 = 771.7, so
    // 772 lines. The last length gives an odd count, 695, which leaves one line without a partner
    // when normal mode merges pairs.
    const double lengths[] = { 1000, 1200, 901 }; // 772, 926 and 695 fax lines
    for (int n = 0; n < 3; ++n) {
        const int p = store.NewPage(QSizeF(2100, lengths[n]));
        store.AddText(p, QRectF(259, 11, 1635, 150),
            QStringLiteral("台灣精密工業股份有限公司\n收件人 陳志明 %1 業務經理").arg(n + 1), ming,
            0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
        store.AddLine(p, QPointF(100, 230), QPointF(2000, 230), rule);
        store.AddText(
            p, QRectF(259, 240, 1700, 70), QStringLiteral("主旨：新產品發表會通知 Room 301"), ming);
        store.AddText(p, QRectF(367, 360, 1600, 200),
            QStringLiteral("敬邀貴公司蒞臨本公司年度新產品發表會，敬請撥冗出席。"), ming,
            0xff000000, Qt::AlignLeft | Qt::AlignTop, PageItemFlag::WordWrap);
        store.AddFrame(p, QRectF(340, 350, 1650, 220), thin);
        store.AddText(p, QRectF(259, 620, 1600, 70),
            QStringLiteral("寄件者：林業務　傳真：02-2345-6789"), ming);
        store.AddFrame(p, QRectF(100, 600, 1900, 250), thin,
            PageItemFlag::FrameTop | PageItemFlag::FrameBottom);
        store.EndPage();
    }
}

// The renderer's lines of a page, as the writer should have encoded them.
QByteArray RenderedBits(const TQRPageStore& store, int index, int* height)
{
    // The renderer is local, so its lines are copied into the returned array before it goes.
    // Height is asked for after RenderBits, when it belongs to this page.
    TQRFaxRenderer renderer;
    const uchar* bits = renderer.RenderBits(store, index);
    *height = renderer.Height();
    return QByteArray(reinterpret_cast<const char*>(bits),
        qsizetype(renderer.Height()) * TQRFaxRenderer::BytesPerLine());
}

// Normal mode: lines 0 and 1, 2 and 3, ... become one line, black where either is black.
QByteArray MergedLinePairs(const QByteArray& bits, int height)
{
    const int stride = TQRFaxRenderer::BytesPerLine();
    QByteArray out;
    // An odd height keeps its last line as it is: 695 lines become 347 pairs and one single line,
    // 348 in all. A set bit is black, so OR keeps a dot that is black in either line.
    for (int y = 0; y < height; y += 2) {
        QByteArray line = bits.mid(qsizetype(y) * stride, stride);
        if (y + 1 < height)
            for (int i = 0; i < stride; ++i)
                line[i] = char(line[i] | bits[qsizetype(y + 1) * stride + i]);
        out += line;
    }
    return out;
}

qint64 BlackDots(const QByteArray& bits)
{
    // The cast to uchar matters where char is signed: 0x80 would widen to 0xffffff80 and count as
    // 25 dots instead of 1.
    qint64 n = 0;
    for (char c : bits)
        n += __builtin_popcount(uchar(c));
    return n;
}

QStringList FilesIn(const QString& folder)
{
    // Hidden files are listed too, so a temporary file whose name starts with a dot would also
    // show up. Folders are left out.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Each test gets a new fixture, so it starts with an empty folder and a freshly filled store of
// three pages. The folder is deleted with the fixture.
class TFaxTiffWriterTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so no test runs without its
        // folder.
        ASSERT_TRUE(FDir.isValid());
        FillStore(FStore);
    }
    QString Path(const QString& name) const { return FDir.filePath(name); }

    QTemporaryDir FDir;
    TQRPageStore FStore;
};

TEST_F(TFaxTiffWriterTest, TiffInfoReadsThreeClassFPages)
{
    const QString file = Path(QStringLiteral("fax.tif"));
    TFaxTiffWriter::WriteStore(file, FStore);
    QString error;
    const QString info = FaxFileReader::TiffInfo(file, &error);
    // Only a missing tool skips the test; a timeout or a failed run goes on to the assertion below
    // and fails it.
    if (info.isEmpty() && error.contains(QStringLiteral("not installed")))
        GTEST_SKIP() << error.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const std::string text = info.toStdString();
    // Each count must be exactly 3, one per page, so a tag missing from a single page is noticed.
    EXPECT_EQ(info.count(QStringLiteral("TIFF Directory at offset")), 3) << text;
    // The space after 1728 ends the number, so a longer width such as 17280 would not match.
    EXPECT_EQ(info.count(QStringLiteral("Image Width: 1728 ")), 3) << text;
    EXPECT_EQ(info.count(QStringLiteral("Compression Scheme: CCITT Group 3")), 3) << text;
    EXPECT_EQ(info.count(QStringLiteral("Resolution: 204, 196 pixels/inch")), 3) << text;
    EXPECT_EQ(info.count(QStringLiteral("Photometric Interpretation: min-is-white")), 3) << text;
    EXPECT_EQ(info.count(QStringLiteral("FillOrder: msb-to-lsb")), 3) << text;
    EXPECT_EQ(info.count(QStringLiteral("Subfile Type: multi-page document")), 3) << text;
    // tiffinfo prints the index from 0 and then the total, so the first and last of three pages
    // read 0-3 and 2-3.
    EXPECT_TRUE(info.contains(QStringLiteral("Page Number: 0-3"))) << text;
    EXPECT_TRUE(info.contains(QStringLiteral("Page Number: 2-3"))) << text;
    // Leaving out the first letter matches both "Error" and "error".
    EXPECT_FALSE(info.contains(QStringLiteral("rror"))) << text;
}

TEST_F(TFaxTiffWriterTest, PagesDecodeToTheRenderedBitsExactly)
{
    struct Case {
        const char* Name;
        TFaxCoding Coding;
        TFaxResolution Resolution;
    };
    // Both codings are crossed with both resolutions, because the coding must not change the
    // decoded dots while the resolution halves the lines.
    const Case cases[] = {
        { "1-D fine", TFaxCoding::OneDimensional, TFaxResolution::Fine },
        { "2-D fine", TFaxCoding::TwoDimensional, TFaxResolution::Fine },
        { "1-D normal", TFaxCoding::OneDimensional, TFaxResolution::Normal },
        { "2-D normal", TFaxCoding::TwoDimensional, TFaxResolution::Normal },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFaxTiffOptions options;
        options.Coding = c.Coding;
        options.Resolution = c.Resolution;
        // The name becomes the file name with its space replaced, for instance 1-D_fine.tif, so no
        // case overwrites another's document.
        const QString file
            = Path(QStringLiteral("%1.tif").arg(QString::fromLatin1(c.Name).replace(u' ', u'_')));
        // The empty page list stands for the whole store in its own order, which the page count
        // and the comparison by index below rely on.
        TFaxTiffWriter::WriteStore(file, FStore, {}, options);

        QString error;
        const QList<TFaxFilePage> pages = FaxFileReader::Read(file, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(pages.size(), 3);
        const bool normal = c.Resolution == TFaxResolution::Normal;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const TFaxFilePage& page = pages[i];
            int height = 0;
            // The expected bits come from a separate rendering of the same store page, so the
            // comparison covers encoding, the file and libtiff's decoding.
            QByteArray expected = RenderedBits(FStore, i, &height);
            // Two blank pages would also compare equal, so the page must hold enough black before
            // the comparison means anything.
            ASSERT_GT(BlackDots(expected), 5000); // the texts and frames are really there
            if (normal)
                expected = MergedLinePairs(expected, height);
            EXPECT_EQ(page.Width, 1728);
            // Rounding up counts the unpaired last line: 695 fine lines give 348 normal ones, and
            // 926 give 463.
            EXPECT_EQ(page.Height, normal ? (height + 1) / 2 : height);
            EXPECT_EQ(page.Compression, COMPRESSION_CCITTFAX3);
            EXPECT_EQ(page.Photometric, PHOTOMETRIC_MINISWHITE);
            EXPECT_EQ(page.FillOrder, FILLORDER_MSB2LSB);
            EXPECT_EQ(page.BitsPerSample, 1);
            EXPECT_EQ(page.SubfileType, FILETYPE_PAGE);
            // The whole page lies in one strip, so the rows per strip equal the height.
            EXPECT_EQ(page.RowsPerStrip, page.Height);
            EXPECT_EQ(page.Strips, 1);
            EXPECT_EQ(page.ResolutionUnit, RESUNIT_INCH);
            EXPECT_FLOAT_EQ(page.XResolution, 204.0f);
            // Normal mode halves the vertical resolution along with the lines, so the page keeps
            // its printed length.
            EXPECT_FLOAT_EQ(page.YResolution, normal ? 98.0f : 196.0f);
            // Fill bits before the end-of-line codes are expected in every case; the 2-D flag is
            // added only for that coding.
            EXPECT_EQ(page.Group3Options,
                GROUP3OPT_FILLBITS
                    | (c.Coding == TFaxCoding::TwoDimensional ? GROUP3OPT_2DENCODING : 0u));
            EXPECT_EQ(page.PageNumber, i);
            EXPECT_EQ(page.PageTotal, 3);
            // The reader's default for this field and the next is -1, so the expected zeros also
            // prove that both tags are in the file.
            EXPECT_EQ(page.CleanFaxData, CLEANFAXDATA_CLEAN);
            EXPECT_EQ(page.BadFaxLines, 0);
            // The arrays are compared inside EXPECT_TRUE so that a failure prints one sentence and
            // not some 200000 bytes of a page.
            EXPECT_TRUE(page.Bits == expected) << "decoded bits differ from the rendered page";
        }
    }
}

TEST_F(TFaxTiffWriterTest, PicturesBecomePagesBitForBit)
{
    // The middle page, 926 lines high, is the source of every picture below, so they all share one
    // height.
    TQRFaxRenderer renderer;
    // The renderer's own picture must be as high as the bits taken from a second renderer, or the
    // two could not be compared line by line.
    const QImage mono = renderer.RenderMono(FStore, 1);
    int height = 0;
    const QByteArray expected = RenderedBits(FStore, 1, &height);
    ASSERT_EQ(mono.height(), height);

    // The same dots with the colour table the other way round: a set bit is white.
    QImage inverted = mono.copy();
    // Swapping the colours and flipping every bit cancel out, so the picture looks the same. A
    // writer that copied the bits without reading the colour table would produce a negative.
    inverted.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    for (int y = 0; y < inverted.height(); ++y) {
        uchar* line = inverted.scanLine(y);
        // A line is 1728 / 8 = 216 bytes. That is a multiple of four, so QImage adds no padding
        // and the loop covers the full line.
        for (int i = 0; i < 216; ++i)
            line[i] = uchar(~line[i]);
    }
    // A narrower picture on RGB, painted with the page's dots: centred on the fax line.
    const QImage narrow = mono.copy(100, 0, 1528, height).convertToFormat(QImage::Format_RGB32);
    // It starts all white and takes over only columns 100 to 1627. The first dot is in the top
    // bit: x = 100 is byte 12 with mask 0x80 >> 4 = 0x08.
    QByteArray narrowExpected(expected.size(), '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 100; x < 1628; ++x)
            if (expected[y * 216 + x / 8] & (0x80 >> (x % 8)))
                narrowExpected[y * 216 + x / 8]
                    = char(narrowExpected[y * 216 + x / 8] | (0x80 >> (x % 8)));
    // A wider one is cut at both sides.
    QImage wide(1828, height, QImage::Format_Grayscale8);
    // Zero is black in this format, so 50 black columns remain on each side of the page drawn at x
    // = 50. Cutting (1828 - 1728) / 2 = 50 columns per side must remove them exactly, or the
    // comparison fails.
    wide.fill(0);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the picture is used.
    QPainter(&wide).drawImage(50, 0, mono.convertToFormat(QImage::Format_Grayscale8));

    struct Case {
        const char* Name;
        QImage Picture;
        QByteArray Expected;
    };
    const Case cases[] = {
        { "mono", mono, expected },
        { "mono, black at index 0", inverted, expected },
        { "mono LSB first", mono.convertToFormat(QImage::Format_MonoLSB), expected },
        { "narrow RGB", narrow, narrowExpected },
        { "wide grey", wide, expected },
    };
    const QString file = Path(QStringLiteral("pictures.tif"));
    {
        // The number of pages is announced up front and must match the pictures added, or Commit
        // refuses the document.
        TFaxTiffWriter writer(file, int(std::size(cases)));
        for (const Case& c : cases)
            writer.AddImage(c.Picture);
        // Without Commit the document would be dropped when the writer goes out of scope, and
        // there would be nothing to read back.
        writer.Commit();
    }
    QString error;
    const QList<TFaxFilePage> pages = FaxFileReader::Read(file, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pages.size(), qsizetype(std::size(cases)));
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        EXPECT_EQ(pages[i].Height, height);
        EXPECT_TRUE(pages[i].Bits == cases[i].Expected);
    }
}

TEST_F(TFaxTiffWriterTest, UnwritableTargetRaisesAndLeavesNoFile)
{
    const QString missing = Path(QStringLiteral("no such folder/fax.tif"));
    EXPECT_THROW(TFaxTiffWriter::WriteStore(missing, FStore), EFCreateError);
    EXPECT_FALSE(QFile::exists(missing));

    // Here the target's name is already taken by a folder, which must stay a folder.
    const QString folder = Path(QStringLiteral("a folder.tif"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_THROW(TFaxTiffWriter::WriteStore(folder, FStore), EFCreateError);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // FilesIn leaves folders out, so an empty list means that neither failed attempt left a
    // temporary file behind.
    EXPECT_EQ(FilesIn(FDir.path()), QStringList());

    // A file stands where the document's folder must be: no user, root included, writes there,
    // and the file is left as it was.
    const QString blocker = Path(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a folder");
    }
    EXPECT_THROW(
        TFaxTiffWriter::WriteStore(blocker + QStringLiteral("/fax.tif"), FStore), EFCreateError);
    EXPECT_TRUE(QFileInfo(blocker).isFile());
    // The text "not a folder" is 12 bytes long, so an unchanged size shows that nothing was
    // written over it.
    EXPECT_EQ(QFileInfo(blocker).size(), 12);
    EXPECT_EQ(FilesIn(FDir.path()), QStringList { QStringLiteral("blocker") });
}

TEST_F(TFaxTiffWriterTest, DocumentIsWrittenWholeOrNotAtAll)
{
    const QString file = Path(QStringLiteral("fax.tif"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older document");
    }
    // Abandoned half way (an exception in the caller): the older file stays, nothing else.
    {
        TFaxTiffWriter writer(file, 3);
        writer.AddPage(FStore, 0);
        // The pages go to a second file beside the target, which is why the older document can
        // survive until Commit.
        EXPECT_EQ(FilesIn(FDir.path()).size(), 2); // the target and the document in progress
    }
    EXPECT_EQ(FilesIn(FDir.path()), QStringList { QStringLiteral("fax.tif") });
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("older document"));
    }
    // Fewer pages than announced: refused, nothing written.
    {
        TFaxTiffWriter writer(file, 3);
        writer.AddPage(FStore, 0);
        // The writer still goes out of scope after the refusal, and that must remove its temporary
        // file as well.
        EXPECT_THROW(writer.Commit(), EInvalidOperation);
    }
    // More pages than announced: refused.
    {
        TFaxTiffWriter writer(file, 1);
        writer.AddPage(FStore, 0);
        EXPECT_THROW(writer.AddPage(FStore, 1), EInvalidOperation);
        // The store has no page 7, yet the same exception is expected as for page 1, which does
        // exist.
        EXPECT_THROW(writer.AddPage(FStore, 7), EInvalidOperation);
    }
    EXPECT_EQ(FilesIn(FDir.path()), QStringList { QStringLiteral("fax.tif") });
    // sizeof counts the closing zero of the literal, so 15 - 1 = 14 bytes are expected.
    EXPECT_EQ(QFileInfo(file).size(), qint64(sizeof "older document" - 1));

    // A complete document replaces the older one in one step.
    TFaxTiffWriter::WriteStore(file, FStore, { 2, 0 });
    EXPECT_EQ(FilesIn(FDir.path()), QStringList { QStringLiteral("fax.tif") });
    QString error;
    const QList<TFaxFilePage> pages = FaxFileReader::Read(file, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(pages.size(), 2);
    int height = 0;
    // The list { 2, 0 } sets both choice and order: the store's page 2 comes first and its page 0
    // second.
    EXPECT_TRUE(pages[0].Bits == RenderedBits(FStore, 2, &height));
    EXPECT_TRUE(pages[1].Bits == RenderedBits(FStore, 0, &height));
    // Page numbers follow the place in the document and not in the store, so store page 0 is
    // numbered 1 of 2.
    EXPECT_EQ(pages[1].PageNumber, 1);
    EXPECT_EQ(pages[1].PageTotal, 2);
}
}
