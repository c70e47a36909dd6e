// The Big5 codec: round trips, characters outside Big5, broken byte sequences.
#include "platform/rtl/Big5.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(Big5, RoundTripsTraditionalChineseAndAscii)
{
    const QString text = QStringLiteral("整批傳真 Fax 123；客戶簡稱");
    const QByteArray bytes = Big5::Encode(text);
    EXPECT_EQ(bytes.left(2), QByteArray("\xBE\xE3", 2)); // 整
    EXPECT_EQ(Big5::Decode(bytes), text);
    EXPECT_TRUE(Big5::CanEncode(text));
}

TEST(Big5, UnencodableAndBrokenInputIsReplacedNotLost)
{
    EXPECT_FALSE(Big5::CanEncode(QStringLiteral("😀")));
    EXPECT_EQ(Big5::Encode(QStringLiteral("a😀b")), QByteArray("a?b"));
    // A lead byte cut off at the end.
    const QString decoded = Big5::Decode(QByteArray("ab\xA4", 3));
    EXPECT_EQ(decoded.left(2), QStringLiteral("ab"));
    EXPECT_EQ(decoded.size(), 3);
}

TEST(Big5, ReadsARealBig5File)
{
    QFile f(TestPaths::SharedFixture(QStringLiteral("big5/cnwizards-2009_1028_TipOfDay.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = Big5::Decode(bytes);
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    EXPECT_EQ(Big5::Encode(text), bytes);
}
