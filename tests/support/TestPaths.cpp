// Where tests find their files.
#include "tests/support/TestPaths.h"

#include <QDir>

namespace TestPaths {

QString SourceDir()
{
    const QString dir = qEnvironmentVariable("ZAM_SOURCE_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString BinaryDir()
{
    const QString dir = qEnvironmentVariable("ZAM_BINARY_DIR");
    return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString SharedFixture(const QString& relative)
{
    return QDir(SourceDir()).absoluteFilePath(QStringLiteral("../shared/fixtures/") + relative);
}

QString Fixture(const QString& relative)
{
    return QDir(SourceDir()).absoluteFilePath(QStringLiteral("tests/fixtures/") + relative);
}

}
