// The test programs' main: the test environment, a QApplication (offscreen), then every test.
//
// Every run of a test program gets a private folder under the system's temporary folder and
// points home, the temporary folder, the XDG folders and both settings stores of the registry
// stand-in into it, so that no test reads or writes the machine's or the user's real settings.
// The environment is the process's own, so every child process a test starts inherits it. The
// folder is removed at the end unless ZAM_KEEP_TEST_HOME is set.
#include "platform/rtl/Environment.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Makes <base>/<relative> (mode 0700) and points the variable at it.
void PointInto(const std::string& base, const char* name, const char* relative)
{
    const std::string dir = base + "/" + relative;
    std::filesystem::create_directories(dir);
    chmod(dir.c_str(), 0700);
    qputenv(name, QByteArray::fromStdString(dir));
}

// The private folder of this run: mkdtemp under the system's temporary folder, so that its
// runtime folder's socket paths stay short.
std::string MakeTestHome(const char* program)
{
    const char* tmp = std::getenv("TMPDIR");
    std::string name = std::filesystem::path(program).filename().string();
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zam-" + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("zam: cannot make the test's private folder");
        std::exit(2);
    }
    return pattern;
}

void IsolateFromTheMachine(const std::string& base)
{
    PointInto(base, "HOME", "home");
    PointInto(base, "TMPDIR", "tmp");
    PointInto(base, "XDG_RUNTIME_DIR", "runtime");
    PointInto(base, "XDG_CONFIG_HOME", "home/.config");
    PointInto(base, "XDG_DATA_HOME", "home/.local/share");
    PointInto(base, "XDG_STATE_HOME", "home/.local/state");
    PointInto(base, "XDG_CACHE_HOME", "home/.cache");
    PointInto(base, "ZAM_REGISTRY_SYSTEM_DIR", "registry/machine");
    PointInto(base, "ZAM_REGISTRY_USER_DIR", "registry/user");
    // Settings read from the system-wide XDG folders stay out as well.
    PointInto(base, "XDG_CONFIG_DIRS", "etc/xdg");
}

}

int main(int argc, char** argv)
{
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("FONTCONFIG_FILE", ZAM_FONTCONFIG_FILE);
    SetDefault("ZAM_SOURCE_DIR", ZAM_SOURCE_DIR);
    SetDefault("ZAM_BINARY_DIR", ZAM_BINARY_DIR);
    const std::string home = MakeTestHome(argv[0]);
    IsolateFromTheMachine(home);
    EnsureRuntimeFolder();
    testing::InitGoogleTest(&argc, argv);
    int rc = 0;
    {
        QApplication app(argc, argv);
        rc = RUN_ALL_TESTS();
    }
    if (qEnvironmentVariableIsEmpty("ZAM_KEEP_TEST_HOME")) {
        std::error_code ignored; // what a test left behind must not fail the run
        std::filesystem::remove_all(home, ignored);
    } else {
        std::fprintf(stderr, "zam: the test's private folder is kept: %s\n", home.c_str());
    }
    return rc;
}
