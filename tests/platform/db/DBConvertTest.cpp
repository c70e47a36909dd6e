// The data sets' own conversions: the date texts rows and filters carry, VarToStr and the row
// store's stamps.
#include "platform/db/DBConvert.h"

#include <QVariantList>
#include <gtest/gtest.h>

// Checks how DBConvert parses dates and times, forms text from values and turns moments into
// stamps and back. The parsers tell success by their result and hand the value over through the
// second argument, so a value is compared only after a success. Stamps are checked by going there
// and back and by the distance between two of them, never by a fixed number.
TEST(DBConvert, ReadsTheDateTextsRowsAndFiltersCarry)
{
    const QDateTime invalid;
    // Date parts may be split by /, - or . or run together as eight digits, and outer blanks are
    // ignored. A time alone is set on 1899-12-30, and 12:00 am is midnight. Refused are a day the
    // calendar lacks, a date without its day, text left over at the end and hour 25.
    struct Case {
        const char* Text;
        QDateTime Expected; // invalid: refused
    } cases[] = {
        { "2024/03/05", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
        { " 2024-3-5 ", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
        { "2024.03.05 14:07", QDateTime(QDate(2024, 3, 5), QTime(14, 7)) },
        { "20240305", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
        { "1994-09-14T10:20:30.5", QDateTime(QDate(1994, 9, 14), QTime(10, 20, 30, 500)) },
        { "1994-09-14T10:20:30Z", QDateTime(QDate(1994, 9, 14), QTime(10, 20, 30)) },
        { "2024/03/05 02:07:09 PM", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)) },
        { "2024/03/05 12:00 am", QDateTime(QDate(2024, 3, 5), QTime(0, 0)) },
        { "14:07:09", QDateTime(QDate(1899, 12, 30), QTime(14, 7, 9)) },
        { "2023/02/29", invalid },
        { "2024/03", invalid },
        { "2024/03/05x", invalid },
        { "25:00", invalid },
        { "", invalid },
    };
    for (const Case& c : cases) {
        QDateTime value;
        const bool ok = DBConvert::TryStrToDateTime(QString::fromLatin1(c.Text), value);
        EXPECT_EQ(ok, c.Expected.isValid()) << c.Text;
        if (ok) {
            EXPECT_EQ(value, c.Expected) << c.Text;
        }
    }
    QDate date;
    EXPECT_TRUE(DBConvert::TryStrToDate(u"2024-02-29", date));
    EXPECT_EQ(date, QDate(2024, 2, 29));
    // The date parser takes no time part, though TryStrToDateTime accepts such a text.
    EXPECT_FALSE(DBConvert::TryStrToDate(u"2024-02-29 10:00", date));
    QTime time;
    EXPECT_TRUE(DBConvert::TryStrToTime(u"9:05", time));
    EXPECT_EQ(time, QTime(9, 5));
    // An hour without minutes is not a time.
    EXPECT_FALSE(DBConvert::TryStrToTime(u"9", time));
}

TEST(DBConvert, VarToStrAndStamps)
{
    EXPECT_EQ(DBConvert::VarToStr(QVariant()), QString());
    EXPECT_EQ(DBConvert::VarToStr(QVariant::fromValue(nullptr)), QString());
    EXPECT_EQ(DBConvert::VarToStr(QDate()), QString());
    EXPECT_EQ(DBConvert::VarToStr(true), QStringLiteral("True"));
    // A double is written with fifteen significant digits.
    EXPECT_EQ(DBConvert::VarToStr(1.0 / 3), QStringLiteral("0.333333333333333"));
    EXPECT_EQ(DBConvert::VarToStr(QDate(2024, 3, 5)), QStringLiteral("2024/03/05"));
    EXPECT_EQ(DBConvert::VarToStr(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    // A moment at midnight is written as its date alone.
    EXPECT_EQ(DBConvert::VarToStr(QDateTime(QDate(2024, 3, 5), QTime(0, 0))),
        QStringLiteral("2024/03/05"));
    // List items are joined by commas, and a null keeps its place as an empty item.
    EXPECT_EQ(DBConvert::VarToStr(QVariantList { 1, QStringLiteral("a"), QVariant(), 2.5 }),
        QStringLiteral("1,a,,2.5"));

    const QDateTime moment(QDate(1899, 12, 30), QTime(23, 59, 59, 999));
    EXPECT_EQ(DBConvert::StampToDateTime(DBConvert::DateTimeToStamp(moment)), moment);
    // Stamps count milliseconds: 23:59:59.999 is 86399 * 1000 + 999 = 86399999 past the stamp of
    // its day.
    EXPECT_EQ(DBConvert::DateTimeToStamp(moment) - DBConvert::DateToStamp(moment.date()), 86399999);
    EXPECT_EQ(DBConvert::StampToDate(DBConvert::DateTimeToStamp(moment)), moment.date());
}
