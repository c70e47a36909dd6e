// Running the reference host without a display: its program, one run's exit code and output.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct THostRun {
    int ExitCode = -1;
    QString Output;
    QString Errors;
    // The output lines that start with the prefix, without it and trimmed.
    QStringList Lines(const QString& prefix) const;
    // The same, not trimmed.
    QStringList RawLines(const QString& prefix) const;
};

// The reference host program in the build folder.
QString HostProgram();

// The host run with the arguments and the extra environment; a run not finished within the
// timeout is ended, with the exit code -1 and the error "timed out".
THostRun RunHost(
    const QStringList& arguments, const QProcessEnvironment& extra = {}, int timeoutMs = 60000);
