// Dynamic libraries over QLibrary. Layer: platform/rtl.
#include "platform/rtl/DynamicLibrary.h"

#include <QFileInfo>
#include <QLibrary>
#include <cerrno>
#include <dlfcn.h>

namespace {

// Loads shared libraries by name, finds functions in them and keeps the reason for the last
// failure. LoadLibrary tries the names from Candidates in turn and returns a QLibrary that the
// caller owns until FreeLibrary. Failures pass through Fail, which stores text and code per
// thread, and a successful load clears both.
thread_local QString LastErrorText;
thread_local int LastErrorCode = 0;

void Fail(const QString& text)
{
    LastErrorText = text;
    LastErrorCode = errno != 0 ? errno : 1;
}

// The candidate file names for a library name, in the order they are tried.
QStringList Candidates(const QString& fileName)
{
    QStringList names { fileName };
    if (fileName.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive)) {
        const QString stem = fileName.left(fileName.size() - 4);
        const QFileInfo info(stem);
        // A bare name stays without a folder so that the loader searches its library path.
        // "libs/SendWire.dll" gives "libs/libSendWire.so" and then "libs/SendWire".
        const QString folder = info.path() == QLatin1String(".") && !stem.contains(QLatin1Char('/'))
            ? QString()
            : info.path() + QLatin1Char('/');
        names << folder + QStringLiteral("lib") + info.fileName() + QStringLiteral(".so");
        names << stem;
    }
    return names;
}

}

HMODULE LoadLibrary(const QString& fileName)
{
    // Cleared so that Fail does not report an error number left by an earlier, unrelated call.
    errno = 0;
    QString reasons;
    for (const QString& candidate : Candidates(fileName)) {
        auto* library = new QLibrary(candidate);
        if (library->load()) {
            LastErrorText.clear();
            LastErrorCode = 0;
            return library;
        }
        reasons += (reasons.isEmpty() ? QString() : QStringLiteral("; ")) + library->errorString();
        delete library;
    }
    Fail(reasons);
    return nullptr;
}

void* GetProcAddress(HMODULE module, const char* name)
{
    if (!module) {
        Fail(QStringLiteral("no library"));
        return nullptr;
    }
    errno = 0;
    QFunctionPointer f = module->resolve(name);
    if (!f)
        Fail(module->errorString());
    return reinterpret_cast<void*>(f);
}

bool FreeLibrary(HMODULE module)
{
    if (!module)
        return false;
    const bool ok = module->unload();
    // The object goes even when unload() reports false, so the handle must not be used after this
    // call.
    delete module;
    return ok;
}

QString LibraryErrorText() { return LastErrorText; }

int GetLastError() { return LastErrorCode; }

QString ModuleFileName(const void* address)
{
    Dl_info info {};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
