// The workstation: registry root and values, per-user file locations, forced file operations,
// the session reader and the workstation name.
#include "host/LibWTS.h"

#include "platform/rtl/Environment.h"
#include "platform/rtl/Files.h"
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the workstation helpers with both registry stores, the data folder and the temporary folder
// moved below one temporary directory. RegistryRoot picks the machine store when it can be written
// and the user's store otherwise, and RegistryValue follows that choice. UserFilePath looks for
// copies of a file in a per-user store and the temporary folder. The helpers see changes to the
// environment between calls, so a test can switch a store or the session halfway through.
class Workstation : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FTmp.isValid());
        FEnv.Set("ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(Path("system")));
        FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(Path("user")));
        FEnv.Set("XDG_DATA_HOME", QFile::encodeName(Path("data")));
        FEnv.Set("TMPDIR", QFile::encodeName(Path("temp")));
        // Only the temporary folder is made. The data folder stays missing, because the file path
        // test first needs a state without a VirtualStore.
        QDir().mkpath(Path("temp"));
    }
    QString Path(const char* relative) const { return FTmp.filePath(QString::fromUtf8(relative)); }
    // Puts the machine store below a regular file. No folder can be created there, whatever rights
    // the test process has, whereas permission bits would not stop root.
    void MachineStoreUnwritable()
    {
        QFile blocker(Path("blocker"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        FEnv.Set("ZAM_REGISTRY_SYSTEM_DIR", QFile::encodeName(Path("blocker/zam")));
    }
    // Makes the parent folders first and closes the file on return, so the bytes are on disk for
    // the next call. A failed assertion leaves only this helper; the calling test runs on.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(ExtractFileDir(path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Destroyed after FEnv, since members go in reverse order of declaration.
    QTemporaryDir FTmp;
    ScopedEnv FEnv;
};

}

TEST_F(Workstation, RegistryRootIsTheMachineOnlyWhenItCanBeWritten)
{
    EXPECT_EQ(RegistryRoot(), HKEY_LOCAL_MACHINE);
    // The test value is gone again.
    TRegistry machine;
    // Needed because a new TRegistry starts at the user's root, as the user object in the next
    // test shows.
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    // Opened without permission to create, so success also shows that the write test left the key
    // itself in place.
    ASSERT_TRUE(machine.OpenKey(QStringLiteral("\\Software\\NorVance\\ZAM"), false));
    EXPECT_FALSE(machine.ValueExists(QStringLiteral("WriteTest")));
    MachineStoreUnwritable();
    EXPECT_EQ(RegistryRoot(), HKEY_CURRENT_USER);
}

TEST_F(Workstation, RegistryValueReadsAndWritesUnderTheRoot)
{
    const QString key = QStringLiteral("\\Software\\NorVance\\ZAM");
    // The last argument selects the mode: true reads and ignores the third argument, false writes
    // it.
    EXPECT_EQ(RegistryValue(key, QStringLiteral("LastUser"), QString(), true), QString());
    // A write returns an empty text, not the value written.
    EXPECT_EQ(
        RegistryValue(key, QStringLiteral("LastUser"), QStringLiteral("林"), false), QString());
    // Key and value names match in any case.
    EXPECT_EQ(RegistryValue(QStringLiteral("\\SOFTWARE\\Norvance\\zam"), QStringLiteral("lastuser"),
                  QString(), true),
        QStringLiteral("林"));
    TRegistry machine;
    machine.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(machine.OpenKeyReadOnly(key));
    EXPECT_EQ(machine.ReadString(QStringLiteral("LastUser")), QStringLiteral("林"));

    // Without a writable machine store the values go to the user's store.
    MachineStoreUnwritable();
    // The value written before stays in the machine store and is not looked up there once the root
    // has changed.
    EXPECT_EQ(RegistryValue(key, QStringLiteral("LastUser"), QString(), true), QString());
    RegistryValue(key, QStringLiteral("LastUser"), QStringLiteral("王"), false);
    EXPECT_EQ(
        RegistryValue(key, QStringLiteral("LastUser"), QString(), true), QStringLiteral("王"));
    TRegistry user;
    ASSERT_TRUE(user.OpenKeyReadOnly(key));
    EXPECT_EQ(user.ReadString(QStringLiteral("LastUser")), QStringLiteral("王"));
    // Reading makes a missing key.
    const QString fresh = QStringLiteral("\\Software\\NorVance\\ZAM\\Fresh");
    EXPECT_EQ(RegistryValue(fresh, QStringLiteral("X"), QString(), true), QString());
    // The leading backslash makes the path start at the root, although this object already has
    // another key open.
    EXPECT_TRUE(user.KeyExists(fresh));

    // A key that cannot be opened at all reads as empty and takes no write, without an error.
    FEnv.Set("ZAM_REGISTRY_USER_DIR", QFile::encodeName(Path("blocker/user")));
    // Both stores now lie below the blocker file, so neither root can be opened.
    EXPECT_EQ(RegistryValue(key, QStringLiteral("LastUser"), QString(), true), QString());
    EXPECT_NO_THROW(RegistryValue(key, QStringLiteral("LastUser"), QStringLiteral("李"), false));
    EXPECT_EQ(RegistryValue(key, QStringLiteral("LastUser"), QString(), true), QString());
}

TEST_F(Workstation, UserFilePathUsesTheVirtualStoreOrTheTemporaryFolder)
{
    const QString file = QStringLiteral("/opt/zam/RPTFORMAT/a.xml");
    // No VirtualStore folder yet: the temporary folder serves both modes.
    EXPECT_EQ(UserFilePath(file, true), file);
    // Write mode appends the whole absolute path to the folder, giving
    // temp/opt/zam/RPTFORMAT/a.xml, and makes the folders but not the file.
    EXPECT_EQ(UserFilePath(file, false), Path("temp") + file);
    EXPECT_TRUE(DirectoryExists(Path("temp/opt/zam/RPTFORMAT")));
    Write(Path("temp") + file, "t");
    // Read mode returned the original path before; it prefers the copy now that one exists.
    EXPECT_EQ(UserFilePath(file, true), Path("temp") + file);

    // The existence of this folder alone moves write mode away from the temporary folder.
    QDir().mkpath(Path("data/VirtualStore"));
    const QString store = Path("data/VirtualStore");
    EXPECT_EQ(UserFilePath(file, false), store + file);
    EXPECT_TRUE(DirectoryExists(store + QStringLiteral("/opt/zam/RPTFORMAT")));
    // Read mode: the per-user copy first, else the temporary copy, else the path itself.
    EXPECT_EQ(UserFilePath(file, true), Path("temp") + file);
    // Copies now exist in both places, and the per-user store wins.
    Write(store + file, "v");
    EXPECT_EQ(UserFilePath(file, true), store + file);
    // Neither place holds this file, so the path comes back unchanged.
    EXPECT_EQ(UserFilePath(QStringLiteral("/opt/zam/other.xml"), true),
        QStringLiteral("/opt/zam/other.xml"));
    // A host's Windows path has its drive replaced.
    EXPECT_EQ(UserFilePath(QStringLiteral("C:\\ZAM\\RPTFORMAT\\a.xml"), false),
        store + QStringLiteral("/ZAM/RPTFORMAT/a.xml"));
}

TEST_F(Workstation, ForcedFileOperations)
{
    // Mixed separators and a trailing one are accepted.
    ForceFolders(Path("f/g\\h/"));
    EXPECT_TRUE(DirectoryExists(Path("f/g\\h")));
    ForceFolders(Path("x/y/z"));
    EXPECT_TRUE(DirectoryExists(Path("x/y/z")));

    const QString source = Path("x/source.ini");
    const QString target = Path("x/target.ini");
    Write(source, "new");
    Write(target, "old");
    // Both files are read-only: the target's flag must not block the copy, and the source's must
    // not be carried over to the target.
    SetReadOnly(source, true);
    SetReadOnly(target, true);
    EXPECT_TRUE(CopyFileOverwrite(source, target));
    EXPECT_FALSE(IsReadOnly(target));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    f.close();
    EXPECT_FALSE(CopyFileOverwrite(Path("x/missing"), target));

    SetReadOnly(target, true);
    EXPECT_TRUE(DeleteFileForced(target));
    EXPECT_FALSE(FileExists(target));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(DeleteFileForced(target));
    ClearReadOnly(source);
    EXPECT_FALSE(IsReadOnly(source));
    // A missing file is passed over; an exception here would fail the test.
    ClearReadOnly(Path("x/missing"));
}

TEST_F(Workstation, SessionAndWorkstationName)
{
    // A test run started over SSH would otherwise look like a remote session.
    FEnv.Unset("SSH_CLIENT");
    FEnv.Unset("SSH_CONNECTION");
    // A display with no host before the colon belongs to the console.
    FEnv.Set("DISPLAY", ":0");
    TWTSInfo info;
    EXPECT_TRUE(info.IsLoaded());
    QString address, client, session, user;
    // A console session names no client.
    EXPECT_FALSE(info.GetClientInfo(address, client, session, user));
    // With no client the computer's own name is used, not the "PC" passed in.
    EXPECT_EQ(WorkstationName(QStringLiteral("PC")), GetComputerName());

    // The first field is the client's address. DISPLAY still names no host, so the address also
    // serves as the client's name.
    FEnv.Set("SSH_CLIENT", "10.1.2.3 50000 22");
    // Only one byte of the session number is kept: 300 - 256 = 44.
    FEnv.Set("XDG_SESSION_ID", "300");
    ASSERT_TRUE(info.GetClientInfo(address, client, session, user));
    EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(client, QStringLiteral("10.1.2.3"));
    EXPECT_EQ(session, QStringLiteral("44")); // the lowest byte of 300
    EXPECT_EQ(user, GetUserName());
    EXPECT_EQ(WorkstationName(QStringLiteral("PC")), QStringLiteral("10.1.2.3"));

    // The host part of DISPLAY now supplies the client's name, while the address still comes from
    // SSH_CLIENT.
    FEnv.Set("DISPLAY", "pc-lin:0");
    EXPECT_EQ(WorkstationName(QStringLiteral("PC")), QStringLiteral("pc-lin"));
    ASSERT_TRUE(info.GetClientInfo(address, client, session, user));
    EXPECT_EQ(address, QStringLiteral("10.1.2.3"));
}
