// The export filters, checked with the readers a user would open the files with.
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/export/TQRPDFExportFilter.h"
#include "platform/report/export/TQRRTFExportFilter.h"
#include "platform/report/export/TQRTextExportFilter.h"
#include "platform/report/export/TQRXLSExportFilter.h"
#include "platform/rtl/Big5.h"
#include "tests/platform/report_pages/ReaderTools.h"
#include "tests/platform/report_pages/SamplePages.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {
// A file that can't be opened gives an empty array, the same as an empty file. The callers notice
// it when their checks of the content fail.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts are the ones SamplePages puts on its two pages. The second argument just names the
// tool in the messages, and EXPECT is used so that one run lists all the missing texts.
void ExpectAllTexts(const QString& text, const QString& reader)
{
    for (const QString& t : SamplePages::CommonTexts())
        EXPECT_TRUE(text.contains(t)) << qPrintable(reader) << " misses " << qPrintable(t) << "\n" << qPrintable(text);
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(text.contains(SamplePages::CustomerText(n))) << qPrintable(reader) << " misses page " << n;
}

// Google Test builds a new fixture for each test, so the tests start with a fresh folder and
// freshly filled pages and can't see one another's files. The folder is deleted with the fixture.
class Exports : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        SamplePages::Fill(Store);
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QTemporaryDir Dir;
    TQRPageStore Store;
};

// This has to be a macro: GTEST_SKIP returns from the function it stands in, which must be the
// test body. The name must be a string literal, as it is joined to the message text.
#define REQUIRE_PROGRAM(name)                                                                      \
    if (ReaderTools::Find(QStringLiteral(name)).isEmpty())                                         \
        GTEST_SKIP() << name " is not installed; the reader check cannot run (install it: see deps/debian-packages.txt)";
}

TEST_F(Exports, TextFileHoldsTheTextsAtTheirColumns)
{
    TQRTextExportFilter filter(Path(QStringLiteral("r.txt")));
    filter.Export(Store);
    const QString text = QString::fromUtf8(ReadAll(filter.FileName()));
    const QStringList pages = text.split(QLatin1Char('\f'));
    // A form feed stands between the pages and none follows the last one, which would give a
    // third, empty part.
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QStringLiteral("\r\n"));
    // Cells of 2.54 x 4.23 mm: column = left / 2.54 mm, row = baseline / 4.23 mm - 1.
    ASSERT_GE(lines.size(), 20);
    // Ten spaces put the text at 10 * 2.54 = 25.4 mm. The whole line is compared, so trailing
    // spaces would fail too.
    EXPECT_EQ(lines[0], QString(10, QLatin1Char(' ')) + SamplePages::CustomerText(1));
    EXPECT_EQ(lines[6], QString(10, QLatin1Char(' ')) + QStringLiteral("主旨：產品發表會通知"));
    EXPECT_EQ(lines[8], QString(10, QLatin1Char(' ')) + QStringLiteral("內容"));
    EXPECT_EQ(lines[10], QString(20, QLatin1Char(' ')) + QStringLiteral("敬請準時出席"));
    EXPECT_EQ(lines[11], QString(20, QLatin1Char(' ')) + QStringLiteral("Room 301"));
    EXPECT_EQ(lines[17], QString(10, QLatin1Char(' ')) + QStringLiteral("寄件者"));
    EXPECT_EQ(lines[19], QString(20, QLatin1Char(' ')) + QStringLiteral("傳真：02-2345-6789"));
    EXPECT_TRUE(pages[1].contains(SamplePages::CustomerText(2)));
}

TEST_F(Exports, TextFileCountsChineseCharactersAsTwoCells)
{
    TQRPageStore store;
    const int p = store.NewPage(QSizeF(2100, 300));
    // The right-hand text is added first on purpose of the check below: the line must be ordered
    // by position and not by order of adding. 508 / 25.4 is column 20 and 101.6 / 25.4 is column
    // 4.
    store.AddText(p, QRectF(508, 100, 400, 70), QStringLiteral("No.7"), SamplePages::Ming());
    store.AddText(p, QRectF(101.6, 100, 400, 70), QStringLiteral("名稱"), SamplePages::Ming());
    // This filter writes no file of its own: PageLines returns the lines, and Write is given a
    // buffer.
    TQRTextExportFilter filter(QString {});
    const QStringList lines = filter.PageLines(store, p);
    ASSERT_FALSE(lines.isEmpty());
    // "名稱" fills cells 4 to 7; "No.7" starts in cell 20, which is character 18 of the line.
    EXPECT_EQ(lines.last(), QStringLiteral("    名稱") + QString(12, QLatin1Char(' ')) + QStringLiteral("No.7"));

    filter.SetEncoding("Big5");
    QByteArray bytes;
    // QBuffer writes straight into bytes, so bytes must outlive it and can be read right after
    // Write.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The two zeros are the first and last page index, so just this store's single page is
    // written.
    filter.Write(store, 0, 0, buffer);
    EXPECT_TRUE(Big5::Decode(bytes).contains(QStringLiteral("名稱")));
    EXPECT_FALSE(bytes.contains("\xe5")); // no UTF-8 lead bytes of U+540D
}

TEST_F(Exports, ExcelWorkbookReadsBackInLibreOffice)
{
    REQUIRE_PROGRAM("soffice");
    TQRXLSExportFilter filter(Path(QStringLiteral("r.xls")));
    filter.Export(Store);
    const QByteArray bytes = ReadAll(filter.FileName());
    // This is the signature of the compound file format that holds .xls workbooks. It is checked
    // separately because LibreOffice can also open plain text under that extension.
    ASSERT_TRUE(bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    QString error;
    // The numbers in the filter options are a comma as separator (44), a double quote around texts
    // (34) and UTF-8 as the character set (76), which is why the result is decoded as UTF-8 below.
    const QString csv = ReaderTools::SofficeConvert(filter.FileName(),
                                                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                                    QStringLiteral("csv"), Dir.path(), &error);
    ASSERT_FALSE(csv.isEmpty()) << qPrintable(error);
    const QString text = QString::fromUtf8(ReadAll(csv));
    ExpectAllTexts(text, QStringLiteral("LibreOffice Calc"));
    // One row per text line in reading order; the first row is the cover line of page 1.
    const QStringList rows = text.split(QLatin1Char('\n'));
    EXPECT_EQ(rows[0].trimmed(), SamplePages::CustomerText(1));
    EXPECT_EQ(rows[1].trimmed(), QStringLiteral("主旨：產品發表會通知"));
    EXPECT_EQ(rows[3].trimmed(), QStringLiteral("敬請準時出席"));
    EXPECT_EQ(rows[4].trimmed(), QStringLiteral("Room 301"));
}

TEST_F(Exports, ExcelWorkbookKeepsManyAndLongStrings)
{
    REQUIRE_PROGRAM("soffice");
    // Enough distinct and long texts to spread the string table over CONTINUE records and the
    // workbook over more than one FAT sector's reach.
    TQRPageStore store;
    // The long text has 3003 characters, about 6 KB at two bytes each. Together with the 2399
    // short ones it is far more than a single record of the string table can hold.
    const QString longText = QString(3000, QChar(0x6E2C)) + QStringLiteral("END");
    for (int n = 0; n < 60; ++n) {
        const int p = store.NewPage(QSizeF(2100, 2970));
        // Rows are 70 units apart, so the last one ends at 10 + 40 * 70 = 2810, still on the 2970
        // page. Page and row numbers make each short text different, so none can be shared in the
        // table.
        for (int r = 0; r < 40; ++r)
            store.AddText(p, QRectF(100, 10 + r * 70, 1900, 70),
                          r == 0 && n == 0 ? longText : QStringLiteral("頁%1列%2").arg(n).arg(r), SamplePages::Ming());
    }
    TQRXLSExportFilter filter(Path(QStringLiteral("big.xls")));
    filter.Export(store);
    QString error;
    const QString csv = ReaderTools::SofficeConvert(filter.FileName(),
                                                    QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                                                    QStringLiteral("csv"), Dir.path(), &error);
    ASSERT_FALSE(csv.isEmpty()) << qPrintable(error);
    const QString text = QString::fromUtf8(ReadAll(csv));
    // This is the last text of the last page, so a table or file cut short would lose it.
    EXPECT_TRUE(text.contains(QStringLiteral("頁59列39")));
    // The line end is part of the search, because "頁20列1" is also the beginning of rows 10 to 19.
    EXPECT_TRUE(text.contains(QStringLiteral("頁20列1\n")) || text.contains(QStringLiteral("頁20列1\r\n")));
    // This character appears in none of the short texts, so finding it shows that the long one was
    // read back.
    EXPECT_TRUE(text.contains(QChar(0x6E2C))) << "the long text is lost";
}

TEST_F(Exports, RichTextReadsBackInLibreOffice)
{
    REQUIRE_PROGRAM("soffice");
    TQRRTFExportFilter filter(Path(QStringLiteral("r.rtf")));
    filter.Export(Store);
    const QByteArray rtf = ReadAll(filter.FileName());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\u20027?")) << "Chinese goes as \\uN escapes"; // 主 = U+4E3B = 20027
    QString error;
    const QString txt = ReaderTools::SofficeConvert(filter.FileName(), QStringLiteral("txt:Text (encoded):UTF8"),
                                                    QStringLiteral("txt"), Dir.path(), &error);
    ASSERT_FALSE(txt.isEmpty()) << qPrintable(error);
    ExpectAllTexts(QString::fromUtf8(ReadAll(txt)), QStringLiteral("LibreOffice Writer"));
}

TEST_F(Exports, PdfHoldsExtractableChineseText)
{
    REQUIRE_PROGRAM("pdftotext");
    TQRPDFExportFilter filter(Path(QStringLiteral("r.pdf")));
    filter.Export(Store);
    QString error;
    const QString text = ReaderTools::PdfToText(filter.FileName(), &error);
    ASSERT_FALSE(text.isEmpty()) << qPrintable(error);
    ExpectAllTexts(text, QStringLiteral("pdftotext"));
    // pdftotext ends each page with a form feed, the last one included, so two pages give two. The
    // text export puts one between pages and would give one.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "two pages";
}

TEST_F(Exports, HtmlParsesAndHoldsTheTextsInEitherCharset)
{
    for (const QByteArray& charset : { QByteArray("UTF-8"), QByteArray("Big5") }) {
        TQRHTMLExportFilter filter(Path(QStringLiteral("r-%1.htm").arg(QString::fromLatin1(charset))));
        filter.SetCharset(charset);
        filter.Export(Store);
        const QByteArray bytes = ReadAll(filter.FileName());
        // The page must name the charset it is written in, or a browser would have to guess it.
        EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("charset=") + charset)));
        // QXmlStreamReader follows the encoding the declaration names (Big5 through ICU).
        QXmlStreamReader xml(charset == "UTF-8" ? bytes : Big5::Decode(bytes).toUtf8().replace("encoding=\"Big5\"", "encoding=\"UTF-8\""));
        QString texts;
        int pages = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.attributes().value(QStringLiteral("class")) == QStringLiteral("page"))
                ++pages;
            // readElementText moves the reader to the element's end tag and raises an error on a
            // child element, so the text elements must hold plain text. The line feed keeps
            // neighbouring texts from running together into a false match.
            if (xml.isStartElement() && xml.attributes().value(QStringLiteral("class")) == QStringLiteral("t"))
                texts += xml.readElementText() + QLatin1Char('\n');
        }
        // atEnd is also true after a parse error, so the loop ends either way and the error has to
        // be asked for here.
        ASSERT_FALSE(xml.hasError()) << qPrintable(xml.errorString()) << " in " << charset.constData();
        EXPECT_EQ(pages, 2);
        ExpectAllTexts(texts, QString::fromLatin1("HTML " + charset));
    }
}

TEST(TQRExportFilterLibrary, SaveDialogFilterListsThePageFileThenTheFiltersInOrder)
{
    // The library is shared by the whole process. The count is taken before anything is
    // registered, because the positions and the full filter string below hold only if it starts
    // out empty.
    const int before = TQRExportFilterLibrary::Count();
    TQRExportFilterLibrary::Register<TQRRTFExportFilter>();
    TQRExportFilterLibrary::Register<TQRXLSExportFilter>();
    TQRExportFilterLibrary::Register<TQRTextExportFilter>();
    TQRExportFilterLibrary::Register<TQRHTMLExportFilter>();
    ASSERT_EQ(before, 0);
    // Entries are pairs of description and mask separated by bars, with the report's own page
    // format first and the filters in the order they were registered.
    EXPECT_EQ(TQRExportFilterLibrary::SaveDialogFilter(),
              QStringLiteral("Report file (*.QRP)|*.QRP|RTF document (*.rtf)|*.rtf|Excel document (*.xls)|*.xls|"
                             "Text file (*.txt)|*.txt|HTML document (*.htm)|*.htm"));
    // IndexOf counts registered filters from 0 and leaves out the report file. In the dialog's
    // list that entry comes first, so the same text filter is at 3 there.
    EXPECT_EQ(TQRExportFilterLibrary::IndexOf(QStringLiteral("Text file")), 2);
    const auto filter = TQRExportFilterLibrary::Create(QStringLiteral("Excel document"), QStringLiteral("a.xls"));
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->Extension(), QStringLiteral("xls"));
    EXPECT_EQ(filter->FileName(), QStringLiteral("a.xls"));
    // An unknown description gives a null pointer, so callers must test the result before using
    // it.
    EXPECT_FALSE(TQRExportFilterLibrary::Create(QStringLiteral("Lotus file"), QStringLiteral("a.wk1")));
    EXPECT_EQ(TQRExportFilterLibrary::QtNameFilters(TQRExportFilterLibrary::SaveDialogFilter()).at(3),
              QStringLiteral("Text file (*.txt)"));

    // Registered twice, a filter stays until it is unregistered twice.
    TQRExportFilterLibrary::Register<TQRTextExportFilter>();
    TQRExportFilterLibrary::Unregister(QStringLiteral("Text file"));
    // The position is checked as well as the presence: registering again must not move the filter
    // to the end of the list.
    EXPECT_EQ(TQRExportFilterLibrary::IndexOf(QStringLiteral("Text file")), 2);
    // The text filter is unregistered here for the second time, which finally removes it. The
    // library is left empty, as the test found it, for other tests in the same process.
    for (const char* d : { "RTF document", "Excel document", "Text file", "HTML document" })
        TQRExportFilterLibrary::Unregister(QString::fromLatin1(d));
    EXPECT_EQ(TQRExportFilterLibrary::Count(), 0);
}
