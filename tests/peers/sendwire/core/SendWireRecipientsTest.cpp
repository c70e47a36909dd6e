// Recipient lines as the report form writes them, and the checks of what may reach a spool
// command or a message header.
#include "peers/sendwire/core/SendWireRecipients.h"

#include <gtest/gtest.h>

TEST(SendWireRecipients, ParsesKeyMailFaxAndPagesSkippingBrokenLines)
{
    const QList<TSendWireRecipient> list = ParseRecipients({
        QStringLiteral("C001=|02-2345-6789|1,2"), QStringLiteral("C002=wang@example.com||3"),
        QStringLiteral("=|05-111|4"), // an empty key is a recipient too
        QStringLiteral("no equals sign"),
        QStringLiteral("C003=a@b.c|123"), // no page field
        QStringLiteral("C004=||x,0,-2"), // no usable page number
        QStringLiteral("C005=a=b@c.d|1|5,x,6"), // "=" after the key belongs to the value
    });
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list[0].Key, QStringLiteral("C001"));
    EXPECT_EQ(list[0].EMail, QString());
    EXPECT_EQ(list[0].Fax, QStringLiteral("02-2345-6789"));
    EXPECT_EQ(list[0].Pages, (QList<int> { 1, 2 }));
    EXPECT_EQ(list[1].EMail, QStringLiteral("wang@example.com"));
    EXPECT_EQ(list[1].Pages, (QList<int> { 3 }));
    EXPECT_EQ(list[2].Key, QString());
    EXPECT_EQ(list[3].Key, QStringLiteral("C005"));
    EXPECT_EQ(list[3].EMail, QStringLiteral("a=b@c.d"));
    EXPECT_EQ(list[3].Pages, (QList<int> { 5, 6 }));
}

TEST(SendWireRecipients, OnlyDiallingCharactersReachASpoolCommand)
{
    const struct {
        const char* given;
        const char* diallable;
    } cases[] = {
        { "02-2345-6789", "02-2345-6789" }, { " (02) 2345 6789 ", "(02)23456789" },
        { "+886-2-2345-6789#12", "+886-2-2345-6789#12" }, { "9,,0223456789*", "9,,0223456789*" },
        { "", "" }, { "---", "" }, // no digit
        { "0223456789; rm -rf /", "" }, // a command
        { "0223456789\n-d evil", "" }, // a second argument line
        { "-o/tmp/x", "" }, // an option of the spool program
        { "-123", "" }, { "０２２３", "" }, // full-width digits are not dialled
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiallableNumber(QString::fromUtf8(c.given)), QString::fromUtf8(c.diallable))
            << c.given;
}

TEST(SendWireRecipients, OnlyPlainAddressesReachAMessageHeader)
{
    const struct {
        const char* given;
        bool usable;
    } cases[] = {
        { "wang@example.com", true },
        { " lin.mei@example.com.tw ", true },
        { "", false },
        { "example.com", false },
        { "@example.com", false },
        { "wang@", false },
        { "a@b@c", false },
        { "wang@example.com\r\nBcc: all@example.com", false },
        { "Wang <wang@example.com>", false },
        { "wang@exa mple.com", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(!UsableAddress(QString::fromUtf8(c.given)).isEmpty(), c.usable) << c.given;
}

TEST(SendWireRecipients, LogTextIsOneLine)
{
    EXPECT_EQ(OneLine(QStringLiteral("a\r\nb\tc\nd")), QStringLiteral("a  b c d"));
}
