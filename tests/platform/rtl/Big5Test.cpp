// The Big5 codec: round trips, characters outside Big5, broken byte sequences.
#include "platform/rtl/Big5.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <gtest/gtest.h>

// Checks the codec in both directions, first on short literals whose exact bytes or lengths are
// pinned, then on whole fixture files. The file suite decodes the raw bytes and encodes the text
// again, so a loss in either direction changes the result. Both instantiations run the same body
// and differ in the fixture set and files they name.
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
    // The letters before the damage must come through, and the lone 0xA4 must count as one
    // character: 2 + 1 = 3. Dropping it would give 2.
    EXPECT_EQ(decoded.left(2), QStringLiteral("ab"));
    EXPECT_EQ(decoded.size(), 3);
}

struct TBig5FileCase {
    TestPaths::TFixtures From;
    const char* File;
};

class Big5File : public testing::TestWithParam<TBig5FileCase> { };

TEST_P(Big5File, DecodesWithoutLossAndEncodesBackToTheSameBytes)
{
    REQUIRE_FIXTURES(GetParam().From);
    QFile f(TestPaths::FixtureIn(GetParam().From, QString::fromLatin1(GetParam().File)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
    const QByteArray bytes = f.readAll();
    const QString text = Big5::Decode(bytes);
    // U+FFFD marks bytes the decoder could not map. A failure here points at decoding, while one
    // in the byte comparison alone points at encoding.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
    EXPECT_EQ(Big5::Encode(text), bytes);
}

// Our files hold characters whose second byte is an ASCII backslash or '|' (許, 功, 育).
INSTANTIATE_TEST_SUITE_P(Own, Big5File,
    testing::Values(TBig5FileCase { TestPaths::TFixtures::Own, "big5/tips.ini" },
        TBig5FileCase { TestPaths::TFixtures::Own, "big5/comments.ini" },
        TBig5FileCase { TestPaths::TFixtures::Own, "big5/language.txt" }),
    TestPaths::CaseName<TBig5FileCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, Big5File,
    testing::Values(TBig5FileCase {
        TestPaths::TFixtures::ThirdParty, "big5/cnwizards-2009_1028_TipOfDay.ini" }),
    TestPaths::CaseName<TBig5FileCase>);

TEST(Big5, TrailBytesThatAreAsciiStayInsideTheirCharacter)
{
    const QString text = QStringLiteral("許功育加設");
    const QByteArray bytes = Big5::Encode(text);
    EXPECT_EQ(bytes, QByteArray("\xB3\x5C\xA5\x5C\xA8\x7C\xA5\x5B\xB3\x5D", 10));
    EXPECT_EQ(Big5::Decode(bytes), text);
}
