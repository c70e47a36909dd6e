// The test programs' main: the test environment, a QApplication (offscreen), then every test.
#include "platform/rtl/Environment.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void SetDefault(const char* name, const char* value)
{
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

}

int main(int argc, char** argv)
{
    SetDefault("QT_QPA_PLATFORM", "offscreen");
    SetDefault("FONTCONFIG_FILE", ZAM_FONTCONFIG_FILE);
    SetDefault("ZAM_SOURCE_DIR", ZAM_SOURCE_DIR);
    SetDefault("ZAM_BINARY_DIR", ZAM_BINARY_DIR);
    EnsureRuntimeFolder();
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
