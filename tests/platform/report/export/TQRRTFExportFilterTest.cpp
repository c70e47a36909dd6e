// The rich-text export filter, checked with the reader a user would open the document with.
#include "platform/report/export/TQRRTFExportFilter.h"
#include "tests/platform/report/export/ExportTestSupport.h"

using namespace ExportTest;

TEST_F(Exports, RichTextReadsBackInLibreOffice)
{
    REQUIRE_PROGRAM("soffice");
    TQRRTFExportFilter filter(Path(QStringLiteral("r.rtf")));
    filter.Export(Store);
    const QByteArray rtf = ReadAll(filter.FileName());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\u20027?")) << "Chinese goes as \\uN escapes"; // 主 = U+4E3B = 20027
    QString error;
    const QString txt = ReaderTools::SofficeConvert(filter.FileName(),
        QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), Dir.path(), &error);
    ASSERT_FALSE(txt.isEmpty()) << qPrintable(error);
    ExpectAllTexts(QString::fromUtf8(ReadAll(txt)), QStringLiteral("LibreOffice Writer"));
}
