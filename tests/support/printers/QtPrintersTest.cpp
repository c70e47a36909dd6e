// The Qt printers: a failed comparison of Qt values prints their text.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Goes through PrintToString, the way gtest itself prints values, so it also shows that gtest
// picks these overloads over its container printing.
TEST(QtPrinters, PrintTheText)
{
    struct Case {
        const char* name;
        std::string printed;
        std::string expected;
    };
    // The same line feed is \n in a string but \x0A in a byte array, which has no short escapes
    // for control bytes.
    const Case cases[] = {
        { "string", testing::PrintToString(QStringLiteral("日期 \"a\"\n")),
            "\"日期 \\\"a\\\"\\n\"" },
        { "null string", testing::PrintToString(QString()), "null QString" },
        { "list", testing::PrintToString(QStringList { QStringLiteral("甲"), QString() }),
            "{\"甲\", null QString}" },
        { "bytes", testing::PrintToString(QByteArray("A\xB0\r\n", 4)), "b\"A\\xB0\\x0D\\x0A\"" },
        { "variant", testing::PrintToString(QVariant(42)), "QVariant(int, \"42\")" },
        { "invalid variant", testing::PrintToString(QVariant()), "invalid QVariant" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.name;
}

TEST(QtPrinters, AFailedListComparisonShowsBothLists)
{
    const QStringList got { QStringLiteral("2024090"), QStringLiteral("乙") };
    const QStringList want { QStringLiteral("20240901"), QStringLiteral("乙") };
    // The macro passes only if the statement fails exactly once, non-fatally, with this text in
    // the message. It takes one text, so the comparison runs again for the other list. The closing
    // quote matters: 2024090 is also the start of 20240901.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got, want), "{\"2024090\", \"乙\"}");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got, want), "{\"20240901\", \"乙\"}");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(got.at(0), want.at(0)), "\"20240901\"");
}

}
