// Where tests find their files.
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFileInfo>

namespace TestPaths {

// The variable is read again at each call, so a change made while the process runs takes effect.
// Unset and empty both give the current folder.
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

QString SharedFixturesDir()
{
    // cleanPath folds the ".." as text: /work/app gives /work/shared/fixtures.
    return QDir::cleanPath(
        QDir(SourceDir()).absoluteFilePath(QStringLiteral("../shared/fixtures")));
}

bool HaveSharedFixtures() { return QFileInfo(SharedFixturesDir()).isDir(); }

QString SharedFixture(const QString& relative)
{
    return SharedFixturesDir() + QLatin1Char('/') + relative;
}

QString Fixture(const QString& relative)
{
    // absoluteFilePath returns an already absolute argument unchanged, but the prefix here keeps
    // the path under the source folder.
    return QDir(SourceDir()).absoluteFilePath(QStringLiteral("tests/fixtures/") + relative);
}

QString FixtureIn(TFixtures from, const QString& relative)
{
    return from == TFixtures::ThirdParty ? SharedFixture(relative) : Fixture(relative);
}

std::string NameOf(const char* text)
{
    // Works byte by byte, so a UTF-8 character of three bytes becomes three underscores. Different
    // texts can meet in one name: a-b and a.b both give a_b, and gtest refuses duplicate case
    // names.
    std::string name;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        const bool keep
            = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        name += keep ? c : '_';
    }
    return name;
}

}
