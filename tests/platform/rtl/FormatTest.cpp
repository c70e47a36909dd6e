// Format: specifiers, widths, precisions, indexes, and the errors of wrong or missing arguments.
#include "platform/rtl/Format.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

// Feeds format strings and their arguments to Format and compares the text or the error. Two
// tables pass the arguments as a list of variants, and the last test passes them directly, to be
// packed into variants. Types are strict: an argument must already be of the kind its specifier
// wants, and nothing is converted. An error raises EConvertError, whose message quotes the whole
// format string.
TEST(Format, FormatsEachSpecifier)
{
    // Precision on %d is a minimum number of digits without the sign, so -5 under "%.3d" is -005.
    // On %s it is a maximum and cuts the text. A negative int under %x or %u shows its 32-bit
    // pattern: -1 is FFFFFFFF.
    struct Case {
        const char* Format;
        // A '*' takes the width or precision from the list just before the value, so "%*s" uses 5
        // and then "ab". An index such as "%1:" moves the position, and later specifiers go on
        // from there: "%1:s %s" prints the second and third arguments.
        QVariantList Args;
        // %f and %n default to two decimals, and halves go up: 2.5 gives 3, 1.25 gives 1.3. For %e
        // the precision counts all digits, so "%.3e" shows 1.23, and the exponent has at least
        // three.
        QString Expected;
    } cases[] = {
        { "%d", { 42 }, QStringLiteral("42") },
        { "%5d|%-5d|", { 42, 42 }, QStringLiteral("   42|42   |") },
        { "%.3d", { -5 }, QStringLiteral("-005") },
        { "%d", { qint64(9000000000LL) }, QStringLiteral("9000000000") },
        { "%x %.4x %X", { 255, 255, 171 }, QStringLiteral("FF 00FF AB") },
        { "%x", { -1 }, QStringLiteral("FFFFFFFF") },
        { "%u", { -1 }, QStringLiteral("4294967295") },
        { "%s|%5s|%-5s|%.2s",
            { QStringLiteral("abc"), QStringLiteral("ab"), QStringLiteral("ab"),
                QStringLiteral("abc") },
            QStringLiteral("abc|   ab|ab   |ab") },
        { "%*s|%.*d", { 5, QStringLiteral("ab"), 4, 7 }, QStringLiteral("   ab|0007") },
        { "%f|%.3f|%.0f|%.1f", { 3.14159, 2.0, 2.5, 1.25 }, QStringLiteral("3.14|2.000|3|1.3") },
        { "%e", { 1234.5 }, QStringLiteral("1.23450000000000E+003") },
        { "%.3e", { -0.000123456 }, QStringLiteral("-1.23E-004") },
        { "%g|%g|%g", { 1234.5, 0.00001, 1e20 }, QStringLiteral("1234.5|1E-5|1E20") },
        { "%n|%.0n", { 1234567.891, 999.5 }, QStringLiteral("1,234,567.89|1,000") },
        { "%0:s %1:s %0:s", { QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("a b a") },
        { "%1:s %s", { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
            QStringLiteral("b c") },
        { "<Value%d>%s</Value%0:d>", { 2, QStringLiteral("x") },
            QStringLiteral("<Value2>x</Value2>") },
        { "100%% %s", { QStringLiteral("客戶") }, QStringLiteral("100% 客戶") },
        { "Message ID[%s] not define", { QStringLiteral("120001001") },
            QStringLiteral("Message ID[120001001] not define") },
        { "no specifiers", {}, QStringLiteral("no specifiers") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(QString::fromUtf8(c.Format), c.Args), c.Expected) << c.Format;
}

TEST(Format, WrongOrMissingArgumentsRaise)
{
    // A whole number is refused by %f, and a fraction or a Boolean by %d. Too few arguments have a
    // message of their own. A '%' at the very end is an unfinished specifier, not a literal sign.
    struct Case {
        const char* Format;
        QVariantList Args;
        const char* Message;
    } cases[] = {
        { "%d", { QStringLiteral("x") }, "Format '%d' invalid or incompatible with argument" },
        { "%d", { 1.5 }, "Format '%d' invalid or incompatible with argument" },
        { "%s", { 5 }, "Format '%s' invalid or incompatible with argument" },
        { "%f", { 5 }, "Format '%f' invalid or incompatible with argument" },
        { "%d", { true }, "Format '%d' invalid or incompatible with argument" },
        { "%q", { 5 }, "Format '%q' invalid or incompatible with argument" },
        { "50%", {}, "Format '50%' invalid or incompatible with argument" },
        { "%d %d", { 1 }, "No argument for format '%d %d'" },
        { "%3:s", { QStringLiteral("a") }, "No argument for format '%3:s'" },
    };
    for (const Case& c : cases) {
        try {
            Format(QString::fromUtf8(c.Format), c.Args);
            ADD_FAILURE() << c.Format << " did not raise";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.Message)) << c.Format;
        }
    }
}

TEST(Format, VariadicArgumentsBecomeVariants)
{
    // 0.25 is exact in binary, so this is a true half, and it rounds up to 0.3.
    EXPECT_EQ(Format(QStringLiteral("%s=%d (%.1f)"), QStringLiteral("a"), 3, 0.25),
        QStringLiteral("a=3 (0.3)"));
    // A plain C string and a single QChar both count as text for %s.
    EXPECT_EQ(Format(QStringLiteral("%s/%s"), "left", QChar(u'R')), QStringLiteral("left/R"));
    EXPECT_EQ(Format(QStringLiteral("%d"), qint64(-7)), QStringLiteral("-7"));
    // Text made of digits is still text, so %d refuses it.
    EXPECT_THROW(Format(QStringLiteral("%d"), "7"), EConvertError);
    // Formatting runs even without arguments: "%%" shrinks to one sign, and a specifier with
    // nothing to print raises.
    EXPECT_EQ(Format(QStringLiteral("50%%")), QStringLiteral("50%"));
    EXPECT_THROW(Format(QStringLiteral("%s")), EConvertError);
}
