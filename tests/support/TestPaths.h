// Where tests find the shared real-world fixtures, the project's own fixtures and a scratch folder.
#pragma once

#include <QString>

namespace TestPaths {
// The project's source folder (ZAM_SOURCE_DIR, set by CTest; else the current folder).
QString SourceDir();
// The build folder (ZAM_BINARY_DIR, set by CTest).
QString BinaryDir();
// A file of the shared real-world fixtures beside the checkout: ../shared/fixtures/<relative>.
QString SharedFixture(const QString& relative);
// A file of tests/fixtures/<relative>.
QString Fixture(const QString& relative);
}
