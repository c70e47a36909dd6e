// Token fields, decimal rounding and the date conversions of the shared helpers.
#include "host/LibCommon.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

// Table-driven checks of the token, rounding, date and choice helpers; no test depends on another.
// Token helpers take a separator and number the fields from 1. The date helpers turn entered text
// into a storage form without separators and back again, where a ROC year is the Gregorian year
// minus 1911. The validity checks accept an empty text as "not entered" when no length is asked
// for.
TEST(LibCommon, CutToken)
{
    struct Case {
        const char* Text;
        const char* Separator;
        const char* Head;
        const char* Rest;
    } cases[] = {
        { "a;b;c", ";", "a", "b;c" },
        { "abc", ";", "abc", "" },
        { ";x", ";", "", "x" },
        { "客戶::名稱::", "::", "客戶", "名稱::" },
        { "", ";", "", "" },
        { "a;b", "", "a;b", "" },
    };
    for (const Case& c : cases) {
        // CutToken returns the part before the first separator and leaves the remainder in its
        // argument, so it needs a variable of its own. "a;b;c" returns "a" and leaves "b;c". When
        // the separator is absent or empty, the whole text is the head and nothing remains.
        QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(CutToken(text, QString::fromUtf8(c.Separator)), QString::fromUtf8(c.Head))
            << c.Text;
        EXPECT_EQ(text, QString::fromUtf8(c.Rest)) << c.Text;
    }
}

TEST(LibCommon, GetTokenAndTokenCount)
{
    struct Case {
        const char* Text;
        int N;
        const char* Field;
    } cases[] = {
        { "a;b;c", 1, "a" },
        { "a;b;c", 2, "b" },
        { "a;b;c", 3, "c" },
        { "a;b;c", 4, "" },
        { "a;;c", 2, "" },
        { "a;;c", 3, "c" },
        { "a;b;", 2, "b" },
        { "a;b;", 3, "" },
        { "abc", 1, "abc" },
        { "abc", 2, "" },
        { "", 1, "" },
        { "a;b", 0, "" },
    };
    // Fields outside the range, including number 0, read as empty, so the result alone does not
    // tell a missing field from an empty one: field 2 of "a;;c" and field 4 of "a;b;c" look alike.
    for (const Case& c : cases)
        EXPECT_EQ(GetToken(QString::fromLatin1(c.Text), QStringLiteral(";"), c.N),
            QString::fromLatin1(c.Field))
            << c.Text << " " << c.N;
    struct Count {
        const char* Text;
        int Expected;
    } counts[] = { { "a;b", 2 }, { "a;b;", 2 }, { "", 0 }, { ";", 1 }, { "a;;c", 3 }, { "abc", 1 },
        { ";;", 2 } };
    // A separator closes a field and does not open another at the end: "a;b;" has 2 fields and ";"
    // has 1, while the empty field inside "a;;c" counts and gives 3.
    for (const Count& c : counts)
        EXPECT_EQ(TokenCount(QString::fromLatin1(c.Text), QStringLiteral(";")), c.Expected)
            << c.Text;
}

TEST(LibCommon, TruncAndRoundDecimal)
{
    struct Trunc {
        double Value;
        qint64 Expected;
    } truncs[] = { { 2.9996, 3 }, { 2.9994, 2 }, { -2.5, -2 }, { 0, 0 },
        { 123456789012.7, 123456789012LL }, { -0.0004, 0 } };
    // Values just below a whole number count as that number: 2.9996 gives 3, but 2.9994 gives 2.
    // Otherwise the fraction is cut towards zero, so -2.5 gives -2.
    for (const Trunc& t : truncs)
        EXPECT_EQ(TruncDecimal(t.Value), t.Expected) << t.Value;

    struct Round {
        int Digits;
        double Value;
        double Expected;
    } rounds[] = {
        { 2, 1.005, 1.01 },
        { 2, 0.000001, 0 },
        { 0, -0.4, 0 },
        { 0, -2.5, -3 },
        { 0, 2.5, 3 },
        { 2, -1.005, -1.01 },
        { 1, 0.05, 0.1 },
        { 3, 1.23456, 1.235 },
        { 0, 0.49, 0 },
        { 2, 12345.675, 12345.68 },
    };
    // Halves go away from zero, judged on the decimal value. 1.005 is held in binary as slightly
    // less than 1.005, so plain scaling and rounding could give 1.00; the expected result is 1.01.
    for (const Round& r : rounds)
        EXPECT_DOUBLE_EQ(RoundDecimal(r.Digits, r.Value), r.Expected) << r.Digits << " " << r.Value;
    // The comparison above treats -0.0 and 0.0 as equal, so the sign needs its own check.
    EXPECT_FALSE(std::signbit(RoundDecimal(0, -0.4)));
}

TEST(LibCommon, DateTextToStorage)
{
    struct Case {
        const char* Text;
        bool Roc;
        const char* Stored;
    } cases[] = {
        { "2023-03-05", false, "20230305" },
        { "112/03/05", true, "20230305" },
        { "2023/3/5", false, "202335" },
        { "099/01/01", true, "20100101" },
        { " 2023 ", false, "2023" },
        { "", false, "" },
        { "//", true, "" },
        { "12", true, "1923" },
        { "20", false, "2000" },
        { "2023-0a-05", false, "20230005" },
        { "abcd0101", false, "00000101" },
        { "1120305", true, "20230305" },
    };
    // With Roc set the year gains 1911: 112 becomes 2023. Separated parts are joined without
    // padding, so "2023/3/5" becomes "202335", and a part with a letter turns into zeros: "0a" is
    // stored as "00". The result can therefore be an invalid date.
    for (const Case& c : cases)
        EXPECT_EQ(
            DateTextToStorage(QString::fromLatin1(c.Text), c.Roc), QString::fromLatin1(c.Stored))
            << c.Text;
}

TEST(LibCommon, DateStorageToText)
{
    struct Case {
        const char* Stored;
        bool Roc;
        const char* Separator;
        const char* Text;
    } cases[] = {
        { "20230305", true, "/", "112/03/05" },
        { "20100101", true, "/", "099/01/01" },
        { "20230305", false, "-", "2023-03-05" },
        { "202303", false, "/", "2023/03" },
        { "2023", false, "/", "2023" },
        { "12", false, "/", "12" },
        { "  ", false, "/", "" },
        { "abcd", false, "/", "abcd" },
        { "20230300", false, "/", "2023/03" },
        { "19110101", true, "/", "000/01/01" },
        { "202303", true, "/", "112/03" },
    };
    // The length decides which parts appear: eight digits give a full date, six a year and month.
    // A day of 00 is dropped. ROC years are padded to three digits, so 2010 - 1911 = 99 prints as
    // 099. Text that is no date comes back unchanged, and blanks give an empty text.
    for (const Case& c : cases)
        EXPECT_EQ(DateStorageToText(
                      QString::fromLatin1(c.Stored), c.Roc, QString::fromLatin1(c.Separator)),
            QString::fromLatin1(c.Text))
            << c.Stored;
    // Round trip of an entered ROC date.
    EXPECT_EQ(DateStorageToText(
                  DateTextToStorage(QStringLiteral("112/12/31"), true), true, QStringLiteral("/")),
        QStringLiteral("112/12/31"));
}

TEST(LibCommon, ValidDateAndTimeTexts)
{
    struct Date {
        const char* Text;
        int Length;
        bool Valid;
    } dates[] = {
        { "20230305", 8, true },
        { "20230230", 8, false },
        { "20240229", 8, true },
        { "202313", 6, false },
        { "202312", 6, true },
        { "2023", 4, true },
        { "0000", 4, false },
        { "", 0, true },
        { "", 8, false },
        { "2023030", 7, false },
        { "20230305", 6, false },
        { "2023ab05", 8, false },
        { "2023 305", 8, false },
    };
    // Length is the exact number of digits wanted: 8 for a full date, 6 for year and month, 4 for
    // a year. The calendar is checked too, so 29 February passes in 2024 but 30 February 2023 does
    // not.
    for (const Date& d : dates)
        EXPECT_EQ(IsValidDateText(QString::fromLatin1(d.Text), d.Length), d.Valid)
            << d.Text << " " << d.Length;
    struct Time {
        const char* Text;
        bool Valid;
    } times[] = {
        { "0930", true },
        { "2360", false },
        { "2400", false },
        { "2359", true },
        { "", true },
        { "09 0", false },
        { " 930", false },
        { "093", false },
        { "0000", true },
    };
    // Four digits, hours up to 23 and minutes up to 59. A blank does not stand in for a zero, so "
    // 930" fails, while an empty text passes.
    for (const Time& t : times)
        EXPECT_EQ(IsValidTimeText(QString::fromLatin1(t.Text)), t.Valid) << t.Text;
}

TEST(LibCommon, ChooseValue)
{
    EXPECT_EQ(ChooseValue(true, 1, 2), 1);
    EXPECT_EQ(ChooseValue(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
}
