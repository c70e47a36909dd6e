// Recipient keys of batch-fax pages: one recipient per customer and fax number.
#include "plugin/FaxRecipientKeys.h"

#include <gtest/gtest.h>

// A customer's first fax number gets the bare customer as its key, and each further number gets
// "#2", "#3" and so on. A number seen before gets its earlier key back, compared by digits alone.
TEST(FaxRecipientKeys, OneKeyPerCustomerAndDiallingDigits)
{
    struct TStep {
        QString Customer, Fax, Key;
    };
    struct TCase {
        const char* Name;
        QList<TStep> Steps;
    };
    // A key must be unique across customers too. '=' is turned into '_', so "A=B" takes "A_B" and
    // the real customer "A_B" has to move on to "A_B#2". In the last case "C1#2" is itself a
    // customer, so the second number of "C1" skips to "C1#3".
    const QList<TCase> cases {
        { "one customer, same number written two ways",
            { { "C0001", "(02)2311-0002", "C0001" }, { "C0001", "02 2311 0002", "C0001" } } },
        { "one customer, two numbers",
            { { "C0001", "(02)2311-0002", "C0001" }, { "C0001", "(02)2311-0009", "C0001#2" },
                { "C0001", "(02)2311-0002", "C0001" }, { "C0001", "(02)2311-0010", "C0001#3" } } },
        { "customers keep their own keys",
            { { "C0001", "111", "C0001" }, { "C0002", "111", "C0002" } } },
        { "no fax number is a number of its own",
            { { "C0001", "", "C0001" }, { "C0001", "222", "C0001#2" },
                { "C0001", " ", "C0001" } } },
        { "never an equals sign", { { "A=B", "1", "A_B" }, { "A_B", "1", "A_B#2" } } },
        { "a suffix already taken by another customer",
            { { "C1#2", "5", "C1#2" }, { "C1", "5", "C1" }, { "C1", "6", "C1#3" } } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFaxRecipientKeys keys;
        // The steps share one object and must run in order, since each expected key depends on the
        // numbers seen before it.
        for (const TStep& s : c.Steps)
            EXPECT_EQ(keys.KeyFor(s.Customer, s.Fax), s.Key)
                << s.Customer.toStdString() << " " << s.Fax.toStdString();
    }
}

TEST(FaxRecipientKeys, ClearStartsAfresh)
{
    TFaxRecipientKeys keys;
    EXPECT_EQ(keys.KeyFor(QStringLiteral("C0001"), QStringLiteral("1")), QStringLiteral("C0001"));
    EXPECT_EQ(keys.KeyFor(QStringLiteral("C0001"), QStringLiteral("2")), QStringLiteral("C0001#2"));
    // Clear forgets the numbers as well as the counting. Number 2 now comes first and gets the
    // bare key, which shows that keys follow the order of the calls.
    keys.Clear();
    // The same pages made again get the same keys.
    EXPECT_EQ(keys.KeyFor(QStringLiteral("C0001"), QStringLiteral("2")), QStringLiteral("C0001"));
    EXPECT_EQ(keys.KeyFor(QStringLiteral("C0001"), QStringLiteral("1")), QStringLiteral("C0001#2"));
}

TEST(FaxRecipientKeys, DiallingDigitsIgnoreEverythingButDigits)
{
    // Brackets, dashes, spaces and letters are dropped, so different ways of writing a number
    // compare as equal.
    EXPECT_EQ(TFaxRecipientKeys::DiallingDigits(QStringLiteral("(02)2311-0002 ext.")),
        QStringLiteral("0223110002"));
    // Full-width digits dial the same numbers.
    EXPECT_EQ(
        TFaxRecipientKeys::DiallingDigits(QStringLiteral("０２-１２")), QStringLiteral("0212"));
    EXPECT_EQ(TFaxRecipientKeys::DiallingDigits(QString()), QString());
}
