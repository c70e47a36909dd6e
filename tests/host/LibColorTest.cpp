// The colour scheme: defaults, loading from the user's key, missing key, wrong value types.
#include "host/LibColor.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TRegistry.h"
#include "tests/support/ScopedEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Checks the colour scheme against registry stores that live in a temporary folder. SetUp points
// the user and system stores at separate subfolders and resets the scheme; a test then writes
// values through TRegistry, calls LoadColorScheme and reads the result through ColorScheme or
// ColorSchemeValue. The scheme is shared by the whole process and outlives a test, so TearDown
// resets it again.
class ColorSchemeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so nothing is written
        // without the redirected stores.
        ASSERT_TRUE(FTmp.isValid());
        FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("user"))));
        FEnv.Set(
            "ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("system"))));
        ResetColorScheme();
    }
    void TearDown() override { ResetColorScheme(); }

    // Declared before FEnv and so destroyed after it: the folder outlasts the environment settings
    // that point into it.
    QTemporaryDir FTmp;
    ScopedEnv FEnv;
};

}

TEST_F(ColorSchemeTest, DefaultsAndNames)
{
    EXPECT_EQ(ColorSchemeNames().size(), 26);
    EXPECT_EQ(ColorSchemeNames().first(), QStringLiteral("tbBtnFontColor"));
    EXPECT_EQ(ColorSchemeNames().last(), QStringLiteral("RelativeFieldFontColor"));
    struct Case {
        const char* Name;
        const char* Default;
    } cases[] = {
        { "tbBtnFontColor", "clWindowText" },
        { "tbColor", "$00DFD8D2" },
        { "FormColor", "$00D6DFCC" },
        { "FontColor", "$00292F22" },
        { "CommonFieldFontColor", "$FFFFFFFF" },
        { "CommonFieldColor", "clWhite" },
        { "GridOddRowColor", "$00E3E9DE" },
        { "GridReadOnlyFieldColor", "$005C5949" },
        { "RelativeFieldFontColor", "$FFFFFFFF" },
        { "gridtitlelbcolor", "$00D6DFCC" },
        { "NoSuchColor", "" },
    };
    // An unknown name gives an empty string, not an error.
    for (const Case& c : cases)
        EXPECT_EQ(ColorSchemeValue(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Default))
            << c.Name;
    EXPECT_EQ(ColorScheme().FormColor, QStringLiteral("$00D6DFCC"));
    EXPECT_EQ(ColorScheme().GridFixFieldColor, QStringLiteral("$008B8C64"));
}

TEST_F(ColorSchemeTest, LoadsTheValuesThatExist)
{
    // Nothing is stored yet, so loading reports false and the defaults stay.
    EXPECT_FALSE(LoadColorScheme());
    EXPECT_EQ(ColorScheme().FormColor, QStringLiteral("$00D6DFCC"));

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Norvance\\ZAM\\Colors"), true));
    // Value names match in any case: this one is read back as FormColor.
    reg.WriteString(QStringLiteral("formcolor"), QStringLiteral("clBtnFace"));
    reg.WriteString(QStringLiteral("GridFontColor"), QStringLiteral("$00000000"));
    reg.CloseKey();
    EXPECT_TRUE(LoadColorScheme());
    EXPECT_EQ(ColorScheme().FormColor, QStringLiteral("clBtnFace"));
    EXPECT_EQ(ColorScheme().GridFontColor, QStringLiteral("$00000000"));
    // FontColor was not written, so a partly filled key leaves its default in place.
    EXPECT_EQ(ColorScheme().FontColor, QStringLiteral("$00292F22"));

    // The machine's key is not the user's scheme.
    ResetColorScheme();
    // Moves the user's store to an empty folder, which leaves the machine's key as the one place
    // with a Colors key.
    FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("other"))));
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM\\Colors"), true));
    machine.WriteString(QStringLiteral("FormColor"), QStringLiteral("clRed"));
    EXPECT_FALSE(LoadColorScheme());
    EXPECT_EQ(ColorScheme().FormColor, QStringLiteral("$00D6DFCC"));
}

TEST_F(ColorSchemeTest, AValueOfAnotherTypeRaises)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM\\Colors"), true));
    reg.WriteInteger(QStringLiteral("tbColor"), 5);
    // A stored integer is neither converted to text nor skipped in favour of the default.
    EXPECT_THROW(LoadColorScheme(), ERegistryException);
}
