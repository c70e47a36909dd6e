// Number and text conversions, FloatToStr, FormatFloat and the text functions.
#include "platform/rtl/Conversions.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFunctions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// Pins the conversions between text and numbers, dates aside, mostly through tables of input and
// expected result. Integer and Boolean rows go through a raising form and a non-raising one, so
// the two must agree on what is valid. Refused text ends in EConvertError, and for integers and
// floats the message must quote that text unchanged. The output tables fix digits, rounding and
// the switch to exponents, and the last test covers trimming, comparing and quoting.
TEST(Conversions, StrToIntAcceptsTheClassLibraryForms)
{
    // Leading blanks pass, trailing ones do not. Hex is taken as a 32-bit pattern, so $FFFFFFFF is
    // -1, while a decimal must fit the signed range: 2147483648 is one too many and is refused,
    // not wrapped.
    struct Case {
        const char* Text;
        bool Valid;
        int Value;
    } cases[] = {
        { "42", true, 42 },
        { "  42", true, 42 },
        { "-7", true, -7 },
        { "+7", true, 7 },
        { "$FF", true, 255 },
        { "0x10", true, 16 },
        { "$FFFFFFFF", true, -1 },
        { "2147483647", true, 2147483647 },
        { "-2147483648", true, std::numeric_limits<int>::min() },
        { "", false, 0 },
        { "42 ", false, 0 },
        { "4 2", false, 0 },
        { "2147483648", false, 0 },
        { "abc", false, 0 },
        { "1.5", false, 0 },
        { "-", false, 0 },
        { "$", false, 0 },
        { "１２", false, 0 },
    };
    for (const Case& c : cases) {
        // Decoded as UTF-8 because the last row holds full-width digits. They must arrive as two
        // real characters to show that only ASCII digits count.
        const QString text = QString::fromUtf8(c.Text);
        if (c.Valid) {
            EXPECT_EQ(StrToInt(text), c.Value) << c.Text;
        } else {
            try {
                // The failure line is reached only if the call returns. A try block is used
                // instead of EXPECT_THROW because the message is compared as well.
                StrToInt(text);
                ADD_FAILURE() << c.Text << " did not raise";
            } catch (const EConvertError& e) {
                EXPECT_EQ(
                    e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
        // No row has -99 as its value, so getting it back proves the default was used.
        EXPECT_EQ(StrToIntDef(text, -99), c.Valid ? c.Value : -99) << c.Text;
    }
}

TEST(Conversions, Int64AndHex)
{
    EXPECT_EQ(
        StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(
        StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    // Sixteen F digits fill all 64 bits and so mean -1, as eight do for StrToInt.
    EXPECT_EQ(StrToInt64(QStringLiteral("$FFFFFFFFFFFFFFFF")), -1);
    EXPECT_EQ(StrToInt64(QStringLiteral("12345678901")), 12345678901LL);
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("x"), 3), 3);
    EXPECT_EQ(IntToStr(-12), QStringLiteral("-12"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    // The second argument is a minimum width: 255 is padded to 00FF, but five digits stay five
    // when two are asked for.
    EXPECT_EQ(IntToHex(0xABCDE, 2), QStringLiteral("ABCDE"));
}

TEST(Conversions, StrToFloat)
{
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1.5")), 1.5);
    // Blanks are accepted on both sides here, unlike in StrToInt, where a trailing one is an
    // error.
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral(" -2.5e3 ")), -2500);
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("7")), 7);
    // The C library's strtod would take "inf", "nan" and "0x1p3", so its answer cannot simply be
    // passed on. A decimal comma is refused too.
    for (const char* bad : { "", "abc", "1,5", "inf", "nan", "0x1p3", "1.2.3" }) {
        try {
            StrToFloat(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(),
                QStringLiteral("'%1' is not a valid floating point value")
                    .arg(QString::fromLatin1(bad)));
        }
    }
    EXPECT_DOUBLE_EQ(StrToFloatDef(QStringLiteral("x"), 0.5), 0.5);
}

TEST(Conversions, FloatToStrGivesFifteenSignificantDigits)
{
    // Fifteen digits are kept and trailing zeros dropped, so 0.1 + 0.2 prints as 0.3. Exponents
    // appear at 1E15 and at 1E-5, while 0.0001 stays plain. The notation is chosen after rounding:
    // 999999999999999.9 has sixteen digits, rounds up to 1E15 and is written that way.
    struct Case {
        double Value;
        const char* Expected;
    } cases[] = {
        { 0, "0" },
        { 0.1, "0.1" },
        { 1.0 / 3, "0.333333333333333" },
        { 2.0 / 3, "0.666666666666667" },
        { -2.5, "-2.5" },
        { 100, "100" },
        { 123456789012345.0, "123456789012345" },
        { 1e15, "1E15" },
        { 0.0001, "0.0001" },
        { 0.00001, "1E-5" },
        { 1.5e-10, "1.5E-10" },
        { 0.1 + 0.2, "0.3" },
        { 999999999999999.9, "1E15" },
        // Rounded on the value's own digits (...9074988...), not on a 17-digit copy (...9075).
        { 0.4914064068899075, "0.491406406889907" },
        { 4660387.165722725, "4660387.16572272" },
        { std::nan(""), "NAN" },
        { -HUGE_VAL, "-INF" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.Value), QString::fromLatin1(c.Expected)) << c.Expected;
}

TEST(Conversions, FormatFloatPictures)
{
    // Sections separated by ';' serve positive, negative and zero values. A negative section gets
    // the value without its sign, so -1.5 gives (1.50). An empty one falls back to the first
    // section with a minus. The zero section is chosen after rounding: 0.001 at two decimals
    // counts as zero.
    struct Case {
        // A '0' forces a digit and a '#' shows one only if needed, so 0.5 under "#.##" is ".5" and
        // 0 is empty text. Literals between digits keep their place counted from the right: 12345
        // under "000-000" is 012-345.
        const char* Format;
        double Value;
        // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. A carry moves the exponent, so
        // 999.995 becomes 1.00E+03 and not 10.00E+02. "E+" writes the sign for positive exponents
        // too, "E-" only a minus.
        const char* Expected;
    } cases[] = {
        { "0.00", 1.5, "1.50" },
        { "0.00", -1.5, "-1.50" },
        { "0", 2.5, "3" },
        { "0", -2.5, "-3" },
        { "0.00", 1.235, "1.24" },
        { "#,##0.00", 1234567.5, "1,234,567.50" },
        { "#,##0", 999, "999" },
        { "0.##", 1.5, "1.5" },
        { "0.##", 1, "1" },
        { "#.##", 0.5, ".5" },
        { "000", 7, "007" },
        { "000-000", 12345, "012-345" },
        { "0.00;(0.00)", -1.5, "(1.50)" },
        { "0.00;-0.00;'zero'", 0, "zero" },
        { "0.00;-0.00;'zero'", 0.001, "zero" },
        { "0.00E+00", 1234, "1.23E+03" },
        { "0.0E-0", 0.000123, "1.2E-4" },
        { "'NT$'#,##0", 1234, "NT$1,234" },
        { "", 1.5, "1.5" },
        { "#", 0, "" },
        { "#.##", 0, "" },
        { "0.00000000000000", 3.069415731105035, "3.06941573110503" },
        { "#.###E-0", 1234, "1.234E3" },
        { "#.###E-0", 0.5, "5E-1" },
        { "#.###E-0", 0, "0E0" },
        { "0.000E+00", 12345, "1.235E+04" },
        { "0.00E+00", 999.995, "1.00E+03" },
        { "#,##0.00;;Zero", -1234, "-1,234.00" },
        { "#,##0.00;;Zero", 0.004, "Zero" },
        { "0,0.0", 1234567, "1,234,567.0" },
    };
    // Several rows share a picture, so the failure text names the value as well.
    for (const Case& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value), QString::fromUtf8(c.Expected))
            << c.Format << " " << c.Value;
}

TEST(Conversions, StrToBoolTakesWordsAndNumbers)
{
    // Words count in full or as a first letter, in either case and with blanks around them.
    // Otherwise the text must be a number, and anything but zero is true, -1 and 2.5 included.
    struct Case {
        const char* Text;
        bool Valid;
        bool Value;
    } cases[] = {
        { "True", true, true },
        { " false ", true, false },
        { "t", true, true },
        { "F", true, false },
        { "yes", true, true },
        { "N", true, false },
        { "1", true, true },
        { "-1", true, true },
        { "2.5", true, true },
        { "0", true, false },
        { "0.0", true, false },
        { "", false, false },
        { "on", false, false },
        { "1,0", false, false },
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        // Starts as the opposite of the expected value, so a call that reports success without
        // storing a result fails the check.
        bool value = !c.Value;
        EXPECT_EQ(TryStrToBool(text, value), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(value, c.Value) << c.Text;
        } else {
            EXPECT_THROW(StrToBool(text), EConvertError) << c.Text;
        }
    }
    EXPECT_EQ(BoolToStr(true), QStringLiteral("True"));
    // False as the second argument asks for a number instead of a word.
    EXPECT_EQ(BoolToStr(false, false), QStringLiteral("0"));
}

TEST(TextFunctions, TrimCompareQuote)
{
    EXPECT_EQ(Trim(QStringLiteral(" \t a b \r\n")), QStringLiteral("a b"));
    EXPECT_EQ(TrimLeft(QStringLiteral("  a ")), QStringLiteral("a "));
    // Control characters are cut like blanks, here 0x01 at the end.
    EXPECT_EQ(TrimRight(QStringLiteral("  a \x01")), QStringLiteral("  a"));
    // The ideographic space is not a blank to the class library.
    EXPECT_EQ(Trim(QStringLiteral("\u3000a")), QStringLiteral("\u3000a"));
    EXPECT_TRUE(
        SameText(QStringLiteral("Software\\NorVance"), QStringLiteral("SOFTWARE\\norvance")));
    EXPECT_FALSE(SameText(QStringLiteral("a"), QStringLiteral("b")));
    // Quoting doubles each inner quote and adds one at both ends, so two quotes become 2 * 2 + 2 =
    // 6. The same rows run backwards through DequotedStr.
    struct Case {
        const char* Plain;
        const char* Quoted;
    } cases[] = {
        { "O'Neil", "'O''Neil'" },
        { "", "''" },
        { "''", "''''''" },
        { "a' OR '1'='1", "'a'' OR ''1''=''1'" },
        { "客戶", "'客戶'" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuotedStr(QString::fromUtf8(c.Plain)), QString::fromUtf8(c.Quoted));
        EXPECT_EQ(DequotedStr(QString::fromUtf8(c.Quoted)), QString::fromUtf8(c.Plain));
    }
}
