// Fax writers that are killed while they write: their temporary files carry their process id,
// and the next writer in that folder removes those of processes that are gone, never one that a
// running writer still writes.
#include "peers/sendwire/fax/TFaxTiffWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

const char* const TargetVariable = "ZAM_FAX_WRITER_TARGET";

QImage Page()
{
    QImage page(FaxPage::Width, 200, QImage::Format_Mono);
    page.fill(0);
    return page;
}

// Another process that is writing the target's document, stopped at its first page.
std::unique_ptr<QProcess> StartWriter(const QString& target)
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(TargetVariable), target);
    process->setProcessEnvironment(env);
    process->start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_also_run_disabled_tests"),
            QStringLiteral("--gtest_filter=FaxWriterKilled.DISABLED_WriterThatIsKilled") });
    while (process->state() != QProcess::NotRunning
        && !process->readAllStandardOutput().contains("writing"))
        process->waitForReadyRead(10000);
    return process;
}

QStringList TemporaryFiles(const QString& folder)
{
    return QDir(folder).entryList({ QStringLiteral("*.part") }, QDir::Files, QDir::Name);
}

}

// Run by the test below as a process of its own: writes one page of two and waits to be killed.
TEST(FaxWriterKilled, DISABLED_WriterThatIsKilled)
{
    const QString target = qEnvironmentVariable(TargetVariable);
    ASSERT_FALSE(target.isEmpty());
    TFaxTiffWriter writer(target, 2);
    writer.AddImage(Page());
    std::printf("writing\n");
    std::fflush(stdout);
    QThread::sleep(60);
}

TEST(FaxWriterKilled, StaleTemporaryFilesOfGoneWritersAreRemoved)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("fax0001.tif"));
    // Three writers at work side by side, killed half way, leave their documents in progress.
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 3; ++i) {
        writers.push_back(StartWriter(target));
        ASSERT_EQ(writers.back()->state(), QProcess::Running);
    }
    ASSERT_EQ(TemporaryFiles(dir.path()).size(), 3);
    for (const auto& writer : writers) {
        const QString pidMark = QStringLiteral(".%1.").arg(writer->processId());
        EXPECT_EQ(TemporaryFiles(dir.path()).filter(pidMark).size(), 1);
        writer->kill();
        writer->waitForFinished();
    }
    ASSERT_EQ(TemporaryFiles(dir.path()).size(), 3);
    {
        // A writer told not to look leaves them; the next one that looks removes them.
        TFaxTiffOptions keep;
        keep.RemoveStaleFiles = false;
        TFaxTiffWriter writer(target, 1, keep);
        EXPECT_EQ(TemporaryFiles(dir.path()).size(), 4);
    }
    ASSERT_EQ(TemporaryFiles(dir.path()).size(), 3);
    // A writer that still runs, one of this process, and a file that is no writer's.
    const auto running = StartWriter(target);
    ASSERT_EQ(running->state(), QProcess::Running);
    const QString runningMark = QStringLiteral(".%1.").arg(running->processId());
    QFile other(dir.filePath(QStringLiteral("notes.part")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    auto ours = std::make_unique<TFaxTiffWriter>(target, 1);

    TFaxTiffWriter next(target, 1);
    const QStringList kept = TemporaryFiles(dir.path());
    EXPECT_EQ(kept.size(), 4) << kept.join(u' ').toStdString(); // running, ours, next, notes
    EXPECT_EQ(kept.filter(runningMark).size(), 1);
    EXPECT_EQ(
        kept.filter(QStringLiteral(".%1.").arg(QCoreApplication::applicationPid())).size(), 2);
    EXPECT_TRUE(kept.contains(QStringLiteral("notes.part")));

    next.AddImage(Page());
    next.Commit();
    ours.reset();
    running->kill();
    running->waitForFinished();
    TFaxTiffWriter::RemoveStaleTemporaryFiles(target);
    EXPECT_EQ(TemporaryFiles(dir.path()), QStringList { QStringLiteral("notes.part") });
    EXPECT_TRUE(QFileInfo::exists(target));
}
