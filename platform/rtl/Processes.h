// Processes of the workstation: this process's id and whether another one still runs.
// Layer: platform/rtl.
#pragma once

#include <QtGlobal>

// The id of this process.
qint64 CurrentProcessId();
// Whether a process of that id runs (one the caller may not signal counts as running, so a
// file that another user's writer holds is never taken for abandoned).
bool ProcessIsRunning(qint64 processId);
