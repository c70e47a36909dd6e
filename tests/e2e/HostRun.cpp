// Running the reference host without a display: its program, one run's exit code and output.
#include "tests/e2e/HostRun.h"

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QProcess>

QStringList THostRun::Lines(const QString& prefix) const
{
    QStringList lines;
    for (const QString& line : RawLines(prefix))
        lines << line.trimmed();
    return lines;
}

// Splits at the line feed only, so a carriage return or trailing blanks stay in the result; Lines
// trims them off. A line equal to the prefix gives an empty string, and no match gives an empty
// list.
QStringList THostRun::RawLines(const QString& prefix) const
{
    QStringList lines;
    for (const QString& line : Output.split(u'\n'))
        if (line.startsWith(prefix))
            lines << line.mid(prefix.size());
    return lines;
}

QString HostProgram()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("bin/zamhost"));
}

THostRun RunHost(const QStringList& arguments, const QProcessEnvironment& extra, int timeoutMs)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Goes in last so that a caller's variable replaces an inherited one, or the offscreen
    // platform, of the same name.
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(HostProgram(), arguments);
    THostRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // The killed process has to be gone before the QProcess is destroyed. Output stays empty
        // on this path.
        process.waitForFinished();
        run.Errors = QStringLiteral("timed out");
        return run;
    }
    // A crashed host has no meaningful exit code, so it counts as -1.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}
