// Where tests find the shared real-world fixtures, the project's own fixtures and a scratch folder.
#pragma once

#include <QString>

#include <gtest/gtest.h>
#include <string>

namespace TestPaths {
// The project's source folder (ZAM_SOURCE_DIR, set by CTest; else the current folder).
QString SourceDir();
// The build folder (ZAM_BINARY_DIR, set by CTest).
QString BinaryDir();
// The folder of third-party real files beside the checkout: <source>/../shared/fixtures.
QString SharedFixturesDir();
// Whether that folder is there (a lone clone has nothing beside it).
bool HaveSharedFixtures();
// A file of the third-party real files: ../shared/fixtures/<relative>.
QString SharedFixture(const QString& relative);
// A file of tests/fixtures/<relative>.
QString Fixture(const QString& relative);

// Which fixtures a table of cases reads: the project's own (tests/fixtures) or the third-party
// real files beside the checkout.
enum class TFixtures { Own, ThirdParty };
QString FixtureIn(TFixtures from, const QString& relative);

// A test name made of a text: letters and digits kept, everything else an underscore.
std::string NameOf(const char* text);

// Names the cases of a table whose rows have a File member after the file, so that a case reads
// ThirdParty/Suite.Test/tips_ini rather than .../0.
template <class TCase> std::string CaseName(const testing::TestParamInfo<TCase>& info)
{
    const char* file = info.param.File;
    for (const char* p = file; *p; ++p)
        if (*p == '/')
            file = p + 1;
    return NameOf(file);
}
}

// The tests over the third-party real files form one group: their suites are named ThirdParty...
// (ctest -R ThirdParty) and each starts with this, which skips the test, naming the folder it
// looked for, when the files are not beside the checkout.
#define REQUIRE_SHARED_FIXTURES()                                                                  \
    do {                                                                                           \
        if (!TestPaths::HaveSharedFixtures())                                                      \
            GTEST_SKIP() << "third-party fixtures not found: "                                     \
                         << qPrintable(TestPaths::SharedFixturesDir());                            \
    } while (false)

// Skips the test when it reads the third-party files and they are not there.
#define REQUIRE_FIXTURES(from)                                                                     \
    do {                                                                                           \
        if ((from) == TestPaths::TFixtures::ThirdParty)                                            \
            REQUIRE_SHARED_FIXTURES();                                                             \
    } while (false)
