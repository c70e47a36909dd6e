// TRegistry over the two file stores: paths, case, value types, read-only keys, persistence.
#include "platform/rtl/TRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScramblerSettings.h"
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets two empty stores in a temporary folder, reached through the environment variables
// that TRegistry takes its folders from. Members are destroyed in reverse order, so FEnv goes
// before the folder its values point into.
class Registry : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here ends SetUp before the stores are pointed at a folder that does
        // not exist.
        ASSERT_TRUE(FTmp.isValid());
        FEnv.Set(
            "ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("system"))));
        FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("user"))));
    }
    // Gives the raw text of one store, "system" or "user". A file that cannot be opened gives a
    // null string, so a contains() check on it fails in the ordinary way.
    QString StoreText(const char* folder) const
    {
        QFile f(FTmp.filePath(QLatin1String(folder) + QStringLiteral("/registry.reg")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir FTmp;
    ScopedEnv FEnv;
};

}

TEST_F(Registry, KeysAreCaseInsensitiveAndPathsAbsoluteOrRelative)
{
    TRegistry reg;
    EXPECT_EQ(reg.RootKey(), HKEY_CURRENT_USER);
    // The second argument says whether a missing key is created. The store is still empty, so
    // opening without it fails, and the same path with true succeeds on the next line.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("\\Software\\Norvance\\ZAM"), false));
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("Software\\Norvance\\ZAM"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Norvance\\ZAM"));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\SOFTWARE\\NorVance\\zam")));
    // Relative to the open key; the spelling of the existing key is kept.
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("Colors\\"), true));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Norvance\\ZAM\\Colors"));
    // The leading backslash starts again from the root even though Colors is open. Without it the
    // path would be looked up below Colors.
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("\\software\\NORVANCE"), false));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Norvance"));
    EXPECT_EQ(reg.GetKeyNames(), QStringList { QStringLiteral("ZAM") });
    // A failed open leaves the open key as it was.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Nothing"), false));
    EXPECT_EQ(reg.CurrentPath(), QStringLiteral("Software\\Norvance"));
    // With no key open, a path without a leading backslash is resolved from the root, which the
    // KeyExists check after this relies on.
    reg.CloseKey();
    EXPECT_FALSE(reg.HasOpenKey());
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("Software\\NorVance\\ZAM\\Colors")));
    // The other root is another store.
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Software\\NorVance\\ZAM")));
    // Deleting a key that does not exist reports false and does not throw.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\Nothing")) == false);
    reg.SetRootKey(HKEY_CURRENT_USER);
    // Deleting a key takes its subkeys with it, so Colors goes along with ZAM, while the parent
    // key stays.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\Software\\NorVance\\ZAM")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("\\Software\\NorVance\\ZAM\\Colors")));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software\\NorVance")));
}

TEST_F(Registry, ValuesKeepTheirTypeAndCase)
{
    TRegistry reg;
    // The create flag makes each missing level of the path, and the closing backslash adds no
    // empty level.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM\\Colors\\"), true));
    reg.WriteString(QStringLiteral("FormColor"), QStringLiteral("$00D6DFCC"));
    // This finds the value written just before, since names ignore case. It replaces the data but
    // keeps the first spelling, which is why the list below has three names and shows FormColor.
    reg.WriteString(QStringLiteral("formcolor"), QStringLiteral("clWhite"));
    reg.WriteString(QStringLiteral("Caption"), QStringLiteral("整批傳真 \"q\" \\ end"));
    reg.WriteInteger(QStringLiteral("Count"), -5);
    // The names come back in alphabetical order here, not in the order of writing, which was
    // FormColor, Caption, Count.
    EXPECT_EQ(reg.GetValueNames(),
        QStringList(
            { QStringLiteral("Caption"), QStringLiteral("Count"), QStringLiteral("FormColor") }));
    EXPECT_EQ(reg.ReadString(QStringLiteral("FORMCOLOR")), QStringLiteral("clWhite"));
    EXPECT_EQ(reg.ReadString(QStringLiteral("Caption")), QStringLiteral("整批傳真 \"q\" \\ end"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("count")), -5);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Count")), rdInteger);
    EXPECT_EQ(reg.GetDataType(QStringLiteral("Caption")), rdString);
    // A missing string reads as empty, so ValueExists is needed to tell it from an empty one. A
    // missing integer has no such neutral result and throws, as checked below.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Missing")), QString());
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Missing")));
    try {
        // There is no conversion from integer to text: the read throws, and the message names the
        // value.
        reg.ReadString(QStringLiteral("Count"));
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type for 'Count'"));
    }
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Caption")), ERegistryException);
    EXPECT_THROW(reg.ReadInteger(QStringLiteral("Missing")), ERegistryException);
    EXPECT_TRUE(reg.DeleteValue(QStringLiteral("CAPTION")));
    // The value went with the call above under another spelling, so a second delete finds nothing
    // and returns false.
    EXPECT_FALSE(reg.DeleteValue(QStringLiteral("Caption")));
    reg.CloseKey();

    // The store file holds the types; a fresh read of a copy gives the same values.
    const QString text = StoreText("user");
    EXPECT_TRUE(text.contains(QStringLiteral("[Software\\NorVance\\ZAM\\Colors]")));
    // Integers are stored as 32-bit two's complement in hexadecimal: -5 is 0x100000000 - 5 =
    // 0xfffffffb. The read of the copy below must turn this back into -5.
    EXPECT_TRUE(text.contains(QStringLiteral("\"Count\"=dword:fffffffb")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"FormColor\"=\"clWhite\"")));
    // The copy lies in a folder that no TRegistry has used yet, so what is read there has to come
    // from the file and not from data still held for the old folder.
    ASSERT_TRUE(QDir().mkpath(FTmp.filePath(QStringLiteral("copy"))));
    ASSERT_TRUE(QFile::copy(FTmp.filePath(QStringLiteral("user/registry.reg")),
        FTmp.filePath(QStringLiteral("copy/registry.reg"))));
    FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("copy"))));
    TRegistry fresh;
    ASSERT_TRUE(fresh.OpenKeyReadOnly(QStringLiteral("\\software\\norvance\\zam\\colors")));
    EXPECT_EQ(fresh.ReadInteger(QStringLiteral("Count")), -5);
    EXPECT_EQ(fresh.ReadString(QStringLiteral("FormColor")), QStringLiteral("clWhite"));
    EXPECT_TRUE(fresh.KeyExists(QStringLiteral("\\Software\\NorVance\\ZAM")));
}

TEST_F(Registry, EmptyKeysPersist)
{
    {
        // A key without values has no value line to imply it, so the store file must record the
        // key itself for the reread of the copy to find it.
        TRegistry reg;
        ASSERT_TRUE(reg.CreateKey(QStringLiteral("\\Software\\Empty")));
    }
    ASSERT_TRUE(QDir().mkpath(FTmp.filePath(QStringLiteral("copy"))));
    ASSERT_TRUE(QFile::copy(FTmp.filePath(QStringLiteral("user/registry.reg")),
        FTmp.filePath(QStringLiteral("copy/registry.reg"))));
    FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("copy"))));
    TRegistry reg;
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("\\Software\\Empty")));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\Empty"), false));
    EXPECT_TRUE(reg.GetValueNames().isEmpty());
}

TEST_F(Registry, ReadOnlyKeysAndUnwritableStoresRefuseWrites)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM"), true));
    reg.CloseKey();
    // The key was opened for writing just before, so the refusal below comes from the way it is
    // opened now and not from the store.
    ASSERT_TRUE(reg.OpenKeyReadOnly(QStringLiteral("\\Software\\NorVance\\ZAM")));
    try {
        reg.WriteString(QStringLiteral("WriteTest"), QStringLiteral("Test"));
        ADD_FAILURE();
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Failed to set data for 'WriteTest'"));
    }
    reg.CloseKey();
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("x"), 1), ERegistryException); // no open key

    // A machine store whose folder cannot be made: nothing can be created there.
    QFile blocker(FTmp.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    FEnv.Set(
        "ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(FTmp.filePath(QStringLiteral("blocker/zam"))));
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(machine.OpenKey(QStringLiteral("Software\\Norvance\\ZAM"), true));
    EXPECT_FALSE(machine.CreateKey(QStringLiteral("\\Software")));
    EXPECT_TRUE(TRegistry::StoreFolder(HKEY_LOCAL_MACHINE).endsWith(QStringLiteral("blocker/zam")));
}

TEST_F(Registry, DefaultFoldersWithoutTheEnvironment)
{
    // SetUp has set both variables, so they must be removed before the built-in folders can show.
    FEnv.Unset("ZAM_REGISTRY_SYSTEM_DIR");
    FEnv.Unset("ZAM_REGISTRY_USER_DIR");
    EXPECT_EQ(TRegistry::StoreFolder(HKEY_LOCAL_MACHINE), QStringLiteral("/etc/xdg/zam"));
    // Just the end is compared, since the part before it depends on the account running the test.
    EXPECT_TRUE(TRegistry::StoreFolder(HKEY_CURRENT_USER).endsWith(QStringLiteral("/zam")));
    // A root without a file store gives an empty folder name.
    EXPECT_TRUE(TRegistry::StoreFolder(HKEY_USERS).isEmpty());
}

TEST_F(Registry, ScramblerSettingsComeFromTheProductKeyUserFirst)
{
    const TScramblerSettings defaults;
    // Both stores are still empty here, so the result must equal a default-constructed
    // TScramblerSettings.
    TScramblerSettings s = ScramblerSettings();
    EXPECT_EQ(s.Seed, defaults.Seed);
    EXPECT_EQ(s.Multiplier, defaults.Multiplier);
    EXPECT_EQ(s.Addend, defaults.Addend);

    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\Norvance\\ZAM"), true));
    machine.WriteInteger(QStringLiteral("ScrambleSeed"), 100);
    machine.WriteInteger(QStringLiteral("ScrambleMultiplier"), 7);
    machine.WriteInteger(QStringLiteral("ScrambleAddend"), 70000); // out of range: ignored
    TRegistry user;
    ASSERT_TRUE(user.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM"), true));
    // The user store holds just the seed, as text and in another case. It is still found and
    // converted, and it wins over the machine's 100.
    user.WriteString(QStringLiteral("scrambleseed"), QStringLiteral("200"));
    // The second call must see the values written since the first, so the settings may not be kept
    // from one call to the next.
    s = ScramblerSettings();
    EXPECT_EQ(s.Seed, 200);
    // The user key has no multiplier, so the machine's 7 is used: the fallback works value by
    // value, not key by key. The rejected addend likewise falls back to its default without
    // spoiling the other two.
    EXPECT_EQ(s.Multiplier, 7);
    EXPECT_EQ(s.Addend, defaults.Addend);
}
