// Dynamic libraries loaded for a call and released after it, over QLibrary. Layer: platform/rtl.
#pragma once

#include <QString>

class QLibrary;
using HMODULE = QLibrary*;

// Loads a library; null when it cannot be loaded. A name the host gives in its Windows form
// ("SendWire.dll") is tried as given, then without ".dll" in the platform's own form
// ("libSendWire.so" beside it, then on the library path).
HMODULE LoadLibrary(const QString& fileName);
// The exported function of that name; null when the library has none.
void* GetProcAddress(HMODULE module, const char* name);
bool FreeLibrary(HMODULE module);
// Why the last LoadLibrary or GetProcAddress on this thread failed, and a number for messages
// such as "Load DLL Error %d" (the system error code, else 1 when only the loader knows why).
QString LibraryErrorText();
int GetLastError();
// The file of the module (program or shared library) that holds the code or data at that
// address; empty when it cannot be told.
QString ModuleFileName(const void* address);
