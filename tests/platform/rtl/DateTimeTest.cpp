// TDateTime encoding and decoding, and FormatDateTime's patterns.
#include "platform/rtl/DateTime.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

// Treats a moment as a number of days, with the day counted from 30 December 1899 and the time as
// a fraction. The tests encode and decode such numbers, convert them to and from QDateTime, and
// render both kinds as text. Date texts take their separator from a setting shared by all callers,
// which the last test changes and must put back.
TEST(DateTime, EncodesDaysSinceTheEpoch)
{
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 29), -1);
    EXPECT_DOUBLE_EQ(EncodeDate(2023, 3, 5), 44990);
    EXPECT_DOUBLE_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    // 2023 is no leap year, and the calendar has no year 0. Both raise instead of rolling over to
    // a neighbouring date.
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_TRUE(IsValidDate(2024, 2, 29));
    EXPECT_FALSE(IsValidDate(2023, 13, 1));

    int y = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
    // 44990 is 5 March 2023, and 0.75 of 24 hours is 18:00.
    DecodeDate(44990.75, y, m, d);
    DecodeTime(44990.75, h, n, s, ms);
    EXPECT_EQ(QList<int>({ y, m, d, h, n, s, ms }), QList<int>({ 2023, 3, 5, 18, 0, 0, 0 }));
    // Before the epoch the time is a positive fraction after the minus sign.
    EXPECT_EQ(DateTimeToQDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    const QDateTime moment(QDate(2023, 3, 5), QTime(14, 7, 9, 45));
    // The 45 milliseconds must survive the trip through a double. A millisecond is about 1.16E-8
    // of a day, so a fraction cut off instead of rounded could come back one short.
    EXPECT_EQ(DateTimeToQDateTime(QDateTimeToDateTime(moment)), moment);
    // The clock is read twice, so the results may differ a little. 1.0 / 86400 of a day is one
    // second.
    EXPECT_NEAR(Now(), QDateTimeToDateTime(QDateTime::currentDateTime()), 1.0 / 86400);
    EXPECT_DOUBLE_EQ(Date(), double(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
}

TEST(DateTime, FormatDateTimePatterns)
{
    // Month, day, minute and second have one digit each, which shows whether a pattern pads them.
    // Hour 14 shows whether the 12-hour clock is in use.
    const QDateTime sunday(QDate(2023, 3, 5), QTime(14, 7, 9, 45));
    const QDateTime morning(QDate(2009, 11, 20), QTime(9, 5, 3, 0));
    struct Case {
        // An am/pm marker changes hours that stand before it, so the whole pattern has to be
        // searched before "hh" is written: 14 becomes 02. The marker's own letter case is kept,
        // while "ampm" gives the Chinese word.
        const char* Format;
        QDateTime Value;
        // "c", "t", "ddddd" and "dddddd" stand for whole notations, not single parts. "c" leaves
        // the time out at midnight, so a pure date prints without 00:00:00.
        const char* Expected;
    } cases[] = {
        { "YYYY-MM-DD hh:nn:ss", sunday, "2023-03-05 14:07:09" },
        { "yyyy/mm/dd hh:nn:ss", sunday, "2023/03/05 14:07:09" },
        { "YYYYMMDD", sunday, "20230305" },
        { "yyyy/mm/dd", morning, "2009/11/20" },
        { "yy m d", morning, "09 11 20" },
        { "h:n:s", morning, "9:5:3" },
        { "hh:mm", sunday, "14:07" },
        { "h m", sunday, "14 7" },
        // Right after an hour every run of "m" is minutes; after another letter it is the month.
        { "hh mmm", sunday, "14 07" },
        { "hh:nn mm", sunday, "14:07 03" },
        { "dddddd", sunday, "2023年3月5日" },
        { "t", sunday, "14:07" },
        { "zzz|z", sunday, "045|45" },
        { "hh:nn am/pm", sunday, "02:07 pm" },
        { "h AM/PM", morning, "9 AM" },
        { "h a/p", sunday, "2 p" },
        { "ampm h", sunday, "下午 2" },
        { "'Date:' yyyy \"mm\"", sunday, "Date: 2023 mm" },
        { "dddd ddd mmm", sunday, "星期日 週日 三月" },
        { "ddddd", sunday, "2023/03/05" },
        { "c", sunday, "2023/03/05 14:07:09" },
        { "c", QDateTime(QDate(2023, 3, 5), QTime(0, 0)), "2023/03/05" },
        // "tt" is the long time form, as the class library has it.
        { "YYYY-MM-DD hh:nn:ss.tt", sunday, "2023-03-05 14:07:09.14:07:09" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            FormatDateTime(QString::fromUtf8(c.Format), c.Value), QString::fromUtf8(c.Expected))
            << c.Format;
    // Passes the day number itself, so the overload for TDateTime is covered too.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy/mm/dd"), EncodeDate(2010, 1, 1)),
        QStringLiteral("2010/01/01"));
}

TEST(DateTime, DateTimeToStrFollowsTheWorkstationNotation)
{
    const QDateTime moment(QDate(2023, 3, 5), QTime(14, 7, 9, 45));
    // The same moment as a number. Both overloads must give the same text, with the 45
    // milliseconds cut and not rounded into the seconds.
    const TDateTime value = QDateTimeToDateTime(moment);
    EXPECT_EQ(DateToStr(moment.date()), QStringLiteral("2023/03/05"));
    EXPECT_EQ(TimeToStr(moment.time()), QStringLiteral("14:07:09"));
    EXPECT_EQ(DateTimeToStr(moment), QStringLiteral("2023/03/05 14:07:09"));
    EXPECT_EQ(DateTimeToStr(EncodeDate(2023, 3, 5)), QStringLiteral("2023/03/05"));
    EXPECT_EQ(DateToStr(value), QStringLiteral("2023/03/05"));
    EXPECT_EQ(TimeToStr(value), QStringLiteral("14:07:09"));
    EXPECT_EQ(DateTimeToStr(value), QStringLiteral("2023/03/05 14:07:09"));
    // The company's date separator reaches every date text.
    SetFormatDateSeparator(u'-');
    EXPECT_EQ(DateToStr(moment.date()), QStringLiteral("2023-03-05"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("c"), moment), QStringLiteral("2023-03-05 14:07:09"));
    // The setting outlives this test, and tests run later in the same process expect slashes. The
    // checks above do not return on failure, so this line is still reached after a failed one.
    SetFormatDateSeparator(u'/');
}
