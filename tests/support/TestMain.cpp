// The test programs' main: the test environment, a QApplication (offscreen), then every test.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <unistd.h>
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
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder keeps Qt quiet about a missing one.
        const QByteArray dir = QDir::tempPath().toUtf8() + "/zam-runtime-" + QByteArray::number(getuid());
        QDir().mkpath(QString::fromUtf8(dir));
        QFile::setPermissions(QString::fromUtf8(dir), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", dir);
    }
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
