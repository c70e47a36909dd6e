// The rights string: which characters grant which of the ten elements.
#include "forms/radical/TAppPowers.h"

#include <QList>

#include <gtest/gtest.h>

namespace {

QList<int> Elements(const TAppPowers& powers)
{
    QList<int> elements;
    for (int e = 0; e < 10; ++e)
        if (powers.Contains(e))
            elements << e;
    return elements;
}

}

TEST(TAppPowers, DecodesTheRightsString)
{
    const struct {
        const char* Text;
        QList<int> Elements;
    } cases[] = {
        { "TTTTTTTTTT", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        // Nine characters: the short string grants element 9 as well.
        { "TTTTTTTTT", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
        { "TTTTTTTTTF", { 0, 1, 2, 3, 4, 5, 6, 7, 8 } },
        { "tttttttttt", {} },
        { "", { 9 } },
        // Characters 3, 5 and 9 grant elements 4, 2 and 5.
        { "FFTFTFFFTF", { 2, 4, 5 } },
        // Character 6 is the output right of the report toolbar.
        { "FFFFFTFFFF", { 6 } },
        { "FFFFFtFFFF", {} },
        { "TTTTTTTTTTTTT", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Elements(TAppPowers::Decode(QString::fromLatin1(c.Text))), c.Elements) << c.Text;
}

TEST(TAppPowers, TravelsAsSixteenBits)
{
    EXPECT_EQ(TAppPowers::Decode(QStringLiteral("FFFFFTFFFF")).Bits(), 0x40);
    EXPECT_EQ(TAppPowers::Decode(QStringLiteral("TTTTTTTTTT")).Bits(), 0x3FF);
    EXPECT_EQ(TAppPowers::Decode(QStringLiteral("")).Bits(), 0x200);
}
