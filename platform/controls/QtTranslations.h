// Qt's own translations of its standard dialogs and message boxes (buttons, print and file
// dialogs), loaded into the application whatever the system's locale. Layer: platform/controls.
#pragma once

#include <QString>

// Installs the translations of that locale ("zh_TW": qtbase_zh_TW.qm and qt_zh_TW.qm from Qt's
// translations folder) once per process; true when at least one was loaded (now or before).
bool InstallQtTranslations(const QString& locale);
