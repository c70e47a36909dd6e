// The environment: remote-session clients, names, the temporary folder, fontconfig; libraries.
#include "platform/rtl/Environment.h"

#include "platform/rtl/DynamicLibrary.h"
#include "tests/support/ScopedEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cmath>
#include <dlfcn.h>
#include <gtest/gtest.h>

// Checks what is derived from environment variables, then how shared libraries are loaded and
// searched. Variables are set through a ScopedEnv right before the function under test reads them,
// which shows that values are looked up at the call. The library tests follow one path: load by
// name, resolve a function, call it, free the handle. They use the C math library, where cos(0) =
// 1 proves that the right function was found.
TEST(Environment, RemoteSessionClient)
{
    // The first field of either SSH variable gives the address. Without one, the host part of
    // DISPLAY does, but only if it is numeric: "pc-lin:0.0" leaves the address empty. That host
    // also names the client and wins over the SSH address, unless it is empty, "unix" or
    // "localhost".
    struct Case {
        const char* SshClient;
        // Holds the client's address and port, then the server's, so only the first field may be
        // used.
        const char* SshConnection;
        const char* Display;
        bool Remote;
        const char* Address;
        const char* ClientName;
    } cases[] = {
        { nullptr, nullptr, ":0", false, "", "" },
        { nullptr, nullptr, nullptr, false, "", "" },
        { "10.1.2.3 51234 22", nullptr, "localhost:10.0", true, "10.1.2.3", "10.1.2.3" },
        { nullptr, "10.9.8.7 51234 10.0.0.1 22", nullptr, true, "10.9.8.7", "10.9.8.7" },
        { nullptr, nullptr, "pc-lin:0.0", true, "", "pc-lin" },
        { nullptr, nullptr, "192.168.1.20:0", true, "192.168.1.20", "192.168.1.20" },
        { "10.1.2.3 51234 22", nullptr, "pc-lin:0", true, "10.1.2.3", "pc-lin" },
        { nullptr, nullptr, "unix:0", false, "", "" },
    };
    for (const Case& c : cases) {
        ScopedEnv env;
        for (auto [name, value] : { std::pair { "SSH_CLIENT", c.SshClient },
                 std::pair { "SSH_CONNECTION", c.SshConnection },
                 std::pair { "DISPLAY", c.Display } }) {
            // Null means the variable must be absent. It is removed explicitly because the test
            // process inherits the variables of the session it runs in.
            if (value)
                env.Set(name, value);
            else
                env.Unset(name);
        }
        env.Set("XDG_SESSION_ID", "7");
        const TRemoteSession s = RemoteSessionClient();
        EXPECT_EQ(s.IsRemote, c.Remote) << c.Display;
        EXPECT_EQ(s.Address, QString::fromLatin1(c.Address)) << c.Display;
        EXPECT_EQ(s.ClientName, QString::fromLatin1(c.ClientName)) << c.Display;
        EXPECT_EQ(s.SessionId, 7);
        EXPECT_EQ(s.UserName, GetUserName());
    }
}

TEST(Environment, NamesAndFolders)
{
    EXPECT_FALSE(GetComputerName().isEmpty());
    EXPECT_FALSE(GetUserName().isEmpty());
    ScopedEnv env("ZAM_TEST_VALUE", "值");
    // The value is not ASCII, so its bytes must be decoded and not widened one by one.
    EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("ZAM_TEST_VALUE")), QStringLiteral("值"));
    EXPECT_EQ(GetEnvironmentVariable(QStringLiteral("ZAM_TEST_NOT_SET")), QString());
    env.Set("TMPDIR", "/var/tmp");
    EXPECT_EQ(TempFolder(), QStringLiteral("/var/tmp"));
    env.Unset("TMPDIR");
    // Without TMPDIR the folder falls back to /tmp. The second answer differs from the first, so
    // the folder must not be remembered between calls.
    EXPECT_EQ(TempFolder(), QStringLiteral("/tmp"));
}

TEST(Environment, FontConfigIsSetOnlyWhenUnset)
{
    ScopedEnv env("FONTCONFIG_FILE", "/somewhere/else.conf");
    InitializeFontConfig();
    EXPECT_EQ(qgetenv("FONTCONFIG_FILE"), QByteArray("/somewhere/else.conf"));
    env.Unset("FONTCONFIG_FILE");
    // The first call found a value and left it alone. This one must still act, so the function
    // cannot limit itself to its first call.
    InitializeFontConfig();
    const QString file = qEnvironmentVariable("FONTCONFIG_FILE");
    EXPECT_TRUE(file.endsWith(QStringLiteral("config/fontconfig/zam-fonts.conf")))
        << file.toStdString();
    EXPECT_TRUE(QFileInfo(file).isFile());
}

TEST(DynamicLibrary, LoadsResolvesAndFrees)
{
    HMODULE m = LoadLibrary(QStringLiteral("libm.so.6"));
    ASSERT_NE(m, nullptr) << LibraryErrorText().toStdString();
    // The symbol carries no type, so the cast must match the real signature, double(double).
    // Calling through another one is undefined.
    auto cosine = reinterpret_cast<double (*)(double)>(GetProcAddress(m, "cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0), 1.0);
    EXPECT_EQ(GetProcAddress(m, "NoSuchFunction"), nullptr);
    // A failed lookup must leave an error text too, not just a failed load.
    EXPECT_FALSE(LibraryErrorText().isEmpty());
    EXPECT_TRUE(FreeLibrary(m));
    // A null handle is answered with false.
    EXPECT_FALSE(FreeLibrary(nullptr));

    EXPECT_EQ(LoadLibrary(QStringLiteral("NoSuchLibrary.dll")), nullptr);
    EXPECT_NE(GetLastError(), 0);
    EXPECT_FALSE(LibraryErrorText().isEmpty());
}

TEST(DynamicLibrary, AWindowsNameFindsTheLibraryBesideIt)
{
    Dl_info info {};
    // Asks the loader which file holds cos, so no library path is written into the test. The inner
    // cast picks the double overload of std::cos, and a result of 0 means failure.
    ASSERT_NE(
        dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&std::cos)), &info), 0);
    QTemporaryDir tmp;
    ASSERT_TRUE(QFile::copy(
        QString::fromLocal8Bit(info.dli_fname), tmp.filePath(QStringLiteral("libSendWire.so"))));
    // The folder holds libSendWire.so and no SendWire.dll. The load works only if the name gets
    // the "lib" prefix and the ".so" ending and is looked for in the same folder.
    HMODULE m = LoadLibrary(tmp.filePath(QStringLiteral("SendWire.dll")));
    ASSERT_NE(m, nullptr) << LibraryErrorText().toStdString();
    EXPECT_NE(GetProcAddress(m, "cos"), nullptr);
    FreeLibrary(m);
}
