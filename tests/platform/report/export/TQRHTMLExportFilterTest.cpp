// The HTML export filter: well-formed pages in either character set.
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/rtl/Big5.h"
#include "tests/platform/report/export/ExportTestSupport.h"

#include <QXmlStreamReader>

using namespace ExportTest;

// Exports the sample pages once per character set and parses each result as XML, counting the page
// elements and collecting the text elements. The Big5 file is first decoded and turned into UTF-8,
// with its declaration changed to match, so the parser reads UTF-8 both times.
TEST_F(Exports, HtmlParsesAndHoldsTheTextsInEitherCharset)
{
    for (const QByteArray& charset : { QByteArray("UTF-8"), QByteArray("Big5") }) {
        TQRHTMLExportFilter filter(
            Path(QStringLiteral("r-%1.htm").arg(QString::fromLatin1(charset))));
        filter.SetCharset(charset);
        filter.Export(Store);
        const QByteArray bytes = ReadAll(filter.FileName());
        EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("charset=") + charset)));
        // QXmlStreamReader follows the encoding the declaration names (Big5 through ICU).
        QXmlStreamReader xml(charset == "UTF-8"
                ? bytes
                : Big5::Decode(bytes).toUtf8().replace("encoding=\"Big5\"", "encoding=\"UTF-8\""));
        QString texts;
        int pages = 0;
        // The loop also ends at a parse error, since atEnd() is then true; hasError() afterwards
        // tells the two apart.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()
                && xml.attributes().value(QStringLiteral("class")) == QStringLiteral("page"))
                ++pages;
            // readElementText() reports an error if it meets a child element, so text elements
            // must hold nothing but text.
            if (xml.isStartElement()
                && xml.attributes().value(QStringLiteral("class")) == QStringLiteral("t"))
                texts += xml.readElementText() + QLatin1Char('\n');
        }
        ASSERT_FALSE(xml.hasError())
            << qPrintable(xml.errorString()) << " in " << charset.constData();
        EXPECT_EQ(pages, 2);
        ExpectAllTexts(texts, QString::fromLatin1("HTML " + charset));
    }
}
