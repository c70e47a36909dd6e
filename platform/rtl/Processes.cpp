// Process ids and the running check, per operating system. Layer: platform/rtl.
#include "platform/rtl/Processes.h"

#include <QCoreApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

// Answers which process this is and whether a given id is in use, asking Qt for the first and the
// operating system for the second.
qint64 CurrentProcessId() { return QCoreApplication::applicationPid(); }

bool ProcessIsRunning(qint64 processId)
{
    // On POSIX systems, zero and negative ids would address process groups instead of one process.
    if (processId <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(processId));
    if (!process)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD code = 0;
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
#else
    // An id too large for pid_t would be cut down to some other process's id.
    if (processId != qint64(pid_t(processId)))
        return false;
    // Signal 0 delivers nothing and only checks that the process exists.
    return ::kill(pid_t(processId), 0) == 0 || errno == EPERM;
#endif
}
