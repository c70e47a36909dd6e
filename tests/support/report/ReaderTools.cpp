// Outside readers for the export tests.
#include "tests/support/report/ReaderTools.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace ReaderTools {

// Searches PATH and returns an empty string when the program isn't found. The functions below
// start whatever this returns, so a missing program ends in their failure branch.
QString Find(const QString& program) { return QStandardPaths::findExecutable(program); }

QString SofficeConvert(const QString& file, const QString& target, const QString& extension,
    const QString& outDir, QString* error)
{
    // A profile of its own keeps the conversion away from the user's settings and from a soffice
    // already running on the default profile, which would otherwise take over the request. The
    // option wants a URL, not a path.
    const QString profile = QDir(outDir).absoluteFilePath(QStringLiteral("lo-profile"));
    QProcess process;
    process.start(Find(QStringLiteral("soffice")),
        { QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"),
            QStringLiteral("--convert-to"), target, QStringLiteral("--outdir"), outDir, file });
    // A timeout after three minutes lands here as well, and the process is killed when its
    // QProcess is destroyed.
    if (!process.waitForFinished(180000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(
            process.readAllStandardError() + process.readAllStandardOutput());
        return QString();
    }
    // soffice chooses the output name itself, replacing only the last suffix: a.b.xls converted to
    // pdf becomes a.b.pdf.
    const QString out = QDir(outDir).absoluteFilePath(
        QFileInfo(file).completeBaseName() + QLatin1Char('.') + extension);
    // An exit code of 0 doesn't prove that a file was written, so its presence is checked too.
    if (!QFileInfo::exists(out)) {
        *error = QStringLiteral("soffice wrote no file: ")
            + QString::fromLocal8Bit(
                process.readAllStandardError() + process.readAllStandardOutput());
        return QString();
    }
    return out;
}

QString PdfToText(const QString& file, QString* error)
{
    QProcess process;
    // The final "-" sends the text to standard output, and the encoding is fixed to match the
    // fromUtf8 below.
    process.start(Find(QStringLiteral("pdftotext")),
        { QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-") });
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
}
