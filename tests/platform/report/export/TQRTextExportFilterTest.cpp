// The text export filter: fixed cells of the page, double-width Chinese, either encoding.
#include "platform/report/export/TQRTextExportFilter.h"
#include "platform/rtl/Big5.h"
#include "tests/platform/report/export/ExportTestSupport.h"

#include <QBuffer>

using namespace ExportTest;

TEST_F(Exports, TextFileHoldsTheTextsAtTheirColumns)
{
    TQRTextExportFilter filter(Path(QStringLiteral("r.txt")));
    filter.Export(Store);
    const QString text = QString::fromUtf8(ReadAll(filter.FileName()));
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(QStringLiteral("\r\n"));
    // Cells of 2.54 x 4.23 mm: column = left / 2.54 mm, row = baseline / 4.23 mm - 1.
    ASSERT_GE(lines.size(), 20);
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
    store.AddText(p, QRectF(508, 100, 400, 70), QStringLiteral("No.7"), SamplePages::Ming());
    store.AddText(p, QRectF(101.6, 100, 400, 70), QStringLiteral("名稱"), SamplePages::Ming());
    TQRTextExportFilter filter(QString {});
    const QStringList lines = filter.PageLines(store, p);
    ASSERT_FALSE(lines.isEmpty());
    // "名稱" fills cells 4 to 7; "No.7" starts in cell 20, which is character 18 of the line.
    EXPECT_EQ(lines.last(),
        QStringLiteral("    名稱") + QString(12, QLatin1Char(' ')) + QStringLiteral("No.7"));

    filter.SetEncoding("Big5");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filter.Write(store, 0, 0, buffer);
    EXPECT_TRUE(Big5::Decode(bytes).contains(QStringLiteral("名稱")));
    EXPECT_FALSE(bytes.contains("\xe5")); // no UTF-8 lead bytes of U+540D
}
