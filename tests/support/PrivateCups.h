// A private print server for the tests that print: tools/private-cups started in a folder of the
// build tree, its socket handed to this process through CUPS_SERVER, and the PDF files its
// queue writes. The machine's print service is never used.
#pragma once

#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QThread>

class TPrivateCups {
public:
    // Starts the server in BinaryDir()/private-cups/<name> (cleared first) and points this
    // process's printing at it. Running() says whether it came up; Why() says why not.
    explicit TPrivateCups(const QString& name)
        : FFolder(TestPaths::BinaryDir() + QStringLiteral("/private-cups/") + name)
    {
        QDir(FFolder).removeRecursively();
        QDir().mkpath(FFolder);
        QProcess start;
        start.start(Script(), { QStringLiteral("start"), FFolder });
        if (!start.waitForFinished(60000)) {
            FWhy = QStringLiteral("tools/private-cups did not finish starting");
            start.kill();
            return;
        }
        const QString out = QString::fromLocal8Bit(start.readAllStandardOutput());
        if (start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
            FWhy = QString::fromLocal8Bit(start.readAllStandardError()).trimmed();
            if (FWhy.isEmpty())
                FWhy = QStringLiteral("tools/private-cups failed with status %1")
                           .arg(start.exitCode());
            return;
        }
        for (const QString& line : out.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("CUPS_SERVER=")))
                FSocket = line.mid(12).trimmed();
            else if (line.startsWith(QLatin1String("QUEUE=")))
                FQueue = line.mid(6).trimmed();
        }
        FRunning = !FSocket.isEmpty() && !FQueue.isEmpty();
        if (FRunning) {
            qputenv("CUPS_SERVER", FSocket.toLocal8Bit());
            UseServer(FSocket);
        } else
            FWhy = QStringLiteral("tools/private-cups named no socket or queue");
    }
    ~TPrivateCups()
    {
        if (!FRunning)
            return;
        QProcess::execute(Script(), { QStringLiteral("stop"), FFolder });
        qunsetenv("CUPS_SERVER");
        UseServer(QString());
    }
    TPrivateCups(const TPrivateCups&) = delete;
    TPrivateCups& operator=(const TPrivateCups&) = delete;

    bool Running() const { return FRunning; }
    QString Why() const { return FWhy; }
    QString Queue() const { return FQueue; }
    QString Folder() const { return FFolder; }
    // The environment of a program started to print on the queue: the server's socket, and the
    // queue as its default printer (of that program only).
    QProcessEnvironment HostEnvironment() const
    {
        QProcessEnvironment env;
        env.insert(QStringLiteral("CUPS_SERVER"), FSocket);
        env.insert(QStringLiteral("PRINTER"), FQueue);
        return env;
    }
    // Where the queue writes its PDF files.
    QString PdfFolder() const { return FFolder + QStringLiteral("/pdf"); }

    // The PDF files the queue has written once `count` are there and none is still growing (the
    // queue writes each file in place); fewer when the time runs out.
    QStringList WaitForPdfs(int count, int timeoutMs = 90000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        QStringList files;
        qint64 lastTotal = -1;
        for (;;) {
            files.clear();
            qint64 total = 0;
            for (const QFileInfo& f :
                QDir(PdfFolder())
                    .entryInfoList({ QStringLiteral("*.pdf") }, QDir::Files, QDir::Name)) {
                files << f.absoluteFilePath();
                total += f.size();
            }
            if (files.size() >= count && total > 0 && total == lastTotal && JobsDone())
                return files;
            lastTotal = total;
            if (deadline.hasExpired())
                return files;
            QCoreApplication::processEvents();
            QThread::msleep(250);
        }
    }

    // Runs a program of the poppler tools (pdfinfo, pdftotext) on a file; its output.
    static QString Run(const QString& program, const QStringList& arguments)
    {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(60000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

private:
    // The print library keeps the server it first talked to (and its connection) for the
    // process: tell it about the change, so a test that runs after other printing in the same
    // process reaches this server (none goes back to the environment's).
    static void UseServer(const QString& socket)
    {
        using TSetServer = void (*)(const char*);
        const auto set = reinterpret_cast<TSetServer>(
            QLibrary::resolve(QStringLiteral("cups"), 2, "cupsSetServer"));
        if (!set)
            return;
        const QByteArray name = socket.toLocal8Bit();
        set(socket.isEmpty() ? nullptr : name.constData());
    }
    static QString Script()
    {
        return TestPaths::SourceDir() + QStringLiteral("/tools/private-cups");
    }
    // No job of the queue is pending or printing.
    bool JobsDone() const
    {
        QProcess p;
        p.start(QStringLiteral("lpstat"), { QStringLiteral("-o"), FQueue });
        return p.waitForFinished(20000) && p.readAllStandardOutput().trimmed().isEmpty();
    }

    QString FFolder;
    QString FSocket;
    QString FQueue;
    QString FWhy;
    bool FRunning = false;
};
