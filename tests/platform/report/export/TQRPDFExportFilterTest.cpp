// The PDF export filter: its Chinese text can be extracted again.
#include "platform/report/export/TQRPDFExportFilter.h"
#include "tests/platform/report/export/ExportTestSupport.h"

using namespace ExportTest;

// Exports the sample pages to PDF and has pdftotext extract the texts again; without that program
// the test is skipped.
TEST_F(Exports, PdfHoldsExtractableChineseText)
{
    REQUIRE_PROGRAM("pdftotext");
    TQRPDFExportFilter filter(Path(QStringLiteral("r.pdf")));
    filter.Export(Store);
    QString error;
    const QString text = ReaderTools::PdfToText(filter.FileName(), &error);
    ASSERT_FALSE(text.isEmpty()) << qPrintable(error);
    ExpectAllTexts(text, QStringLiteral("pdftotext"));
    // pdftotext ends each page with a form feed, the last one included, so two pages give two.
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2) << "two pages";
}
