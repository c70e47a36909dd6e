// The Excel export filter, checked with the reader a user would open the workbook with.
#include "platform/report/export/TQRXLSExportFilter.h"
#include "tests/platform/report/export/ExportTestSupport.h"

using namespace ExportTest;

TEST_F(Exports, ExcelWorkbookReadsBackInLibreOffice)
{
    REQUIRE_PROGRAM("soffice");
    TQRXLSExportFilter filter(Path(QStringLiteral("r.xls")));
    filter.Export(Store);
    const QByteArray bytes = ReadAll(filter.FileName());
    ASSERT_TRUE(bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"));
    QString error;
    const QString csv = ReaderTools::SofficeConvert(filter.FileName(),
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("csv"),
        Dir.path(), &error);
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
    const QString longText = QString(3000, QChar(0x6E2C)) + QStringLiteral("END");
    for (int n = 0; n < 60; ++n) {
        const int p = store.NewPage(QSizeF(2100, 2970));
        for (int r = 0; r < 40; ++r)
            store.AddText(p, QRectF(100, 10 + r * 70, 1900, 70),
                r == 0 && n == 0 ? longText : QStringLiteral("頁%1列%2").arg(n).arg(r),
                SamplePages::Ming());
    }
    TQRXLSExportFilter filter(Path(QStringLiteral("big.xls")));
    filter.Export(store);
    QString error;
    const QString csv = ReaderTools::SofficeConvert(filter.FileName(),
        QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), QStringLiteral("csv"),
        Dir.path(), &error);
    ASSERT_FALSE(csv.isEmpty()) << qPrintable(error);
    const QString text = QString::fromUtf8(ReadAll(csv));
    EXPECT_TRUE(text.contains(QStringLiteral("頁59列39")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("頁20列1\n")) || text.contains(QStringLiteral("頁20列1\r\n")));
    EXPECT_TRUE(text.contains(QChar(0x6E2C))) << "the long text is lost";
}
