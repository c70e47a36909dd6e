// Fax jobs: one TIFF Class F document per recipient holding exactly that recipient's pages,
// the manifest, the log line, and the spool command started without a shell.
#include "peers/sendwire/core/TFaxSendOut.h"

#include "platform/report/pages/TQRPageRenderer.h"
#include "tests/peers/sendwire/core/SendWireTestPages.h"
#include "tests/peers/sendwire/fax/FaxFileReader.h"
#include "tests/support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

// Reads back the manifest a run left in its job folder. The folder is joined to the file name
// without a separator, so it must end in a slash. A file that cannot be opened or does not hold a
// JSON object gives an empty object, whose missing "recipients" reads as an empty array; callers
// then fail on the list size.
QJsonObject Manifest(const QString& jobFolder)
{
    QFile file(jobFolder + QStringLiteral("manifest.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The fax renderer's bits of one store page, as many lines as fit the paper: what the
// document's page must hold.
QByteArray RenderedBits(const TQRPageStore& store, int page, int lines)
{
    // The renderer lives only for this call. The byte array built below is a deep copy, so the
    // result stays valid after the renderer is gone.
    TQRFaxRenderer renderer;
    // Recipient lines and the tests count pages from 1, the renderer from 0, hence the
    // subtraction: page 3 is index 2.
    const uchar* bits = renderer.RenderBits(store, page - 1);
    // The length is whole lines: the smaller of the requested count and the rendered height, times
    // the bytes of a line. The cut lets a page be compared with a document shorter than the
    // raster.
    return QByteArray(reinterpret_cast<const char*>(bits),
        qsizetype(qMin(lines, renderer.Height())) * TQRFaxRenderer::BytesPerLine());
}

// A spool program standing in for sendfax: writes its arguments, one a line, beside itself and
// answers as HylaFAX does.
QString WriteSpoolScript(const QString& folder, int exitCode)
{
    // The folder comes without a trailing slash here, unlike the job folder given to Manifest.
    const QString script = folder + QStringLiteral("/spool.sh");
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // "$@" in quotes keeps an argument with spaces on one line of args.txt, and ">>" appends, so a
    // second start of the script would add lines rather than replace the first ones. The echoed
    // line carries the request id 17 that the spool test looks for in the manifest, and it is
    // printed whatever the exit code.
    file.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"$(dirname "
               "\"$0\")/args.txt\"\n"
               "echo 'request id is 17 (group id 17) for host localhost (1 file)'\nexit "
        + QByteArray::number(exitCode) + "\n");
    // Closing writes the buffered text out and releases the file; Linux refuses to execute a file
    // that is still open for writing.
    file.close();
    // The script is started directly as a program, so its owner needs the execute right.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return script;
}

}

// Two of the four recipients can be faxed. C003 has only a mail address, and the ";" in C004's
// number leaves nothing diallable, so both land in Skipped. The page total is 2 for C001 plus 1
// for C002, which makes 3, although the store holds four pages.
TEST(TFaxSendOut, WritesOneFaxDocumentPerRecipientWithOnlyItsPages)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 4);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox")) + QLatin1Char('/');
    const QList<TSendWireRecipient> recipients = ParseRecipients({
        QStringLiteral("C001=|02-2345-6789|1,3"),
        QStringLiteral("C002=|(02) 8765-4321|2"),
        QStringLiteral("C003=lin@example.com||4"),
        QStringLiteral("C004=|0223;reboot|4"),
    });
    // Both runs write below the same outbox. The thread count doubles as the seconds of the job
    // time, so the runs carry 09:30:01 and 09:30:04.
    for (int threads : { 1, 4 }) {
        settings.Threads = threads;
        const TFaxJobResult result
            = TFaxSendOut(settings).Run(store, recipients, QStringLiteral("活動通知"),
                QStringLiteral("BFAX07"), QDateTime(QDate(2026, 12, 18), QTime(9, 30, threads)));
        // A failed run has no job folder to read, so the test stops here instead of going on to
        // the file checks.
        ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
        EXPECT_TRUE(result.JobFolder.startsWith(settings.Outbox));
        EXPECT_EQ(result.DocumentsWritten, 2);
        EXPECT_EQ(result.PagesWritten, 3);
        EXPECT_EQ(result.Skipped, (QStringList { QStringLiteral("C003"), QStringLiteral("C004") }));

        const struct {
            const char* file;
            QList<int> pages;
        } expected[] = { { "fax0001.tif", { 1, 3 } }, { "fax0002.tif", { 2 } } };
        for (const auto& e : expected) {
            QString error;
            const QList<TFaxFilePage> pages
                = FaxFileReader::Read(result.JobFolder + QLatin1String(e.file), &error);
            // Stops on a wrong page count, because the loop below indexes both lists with the same
            // i.
            ASSERT_EQ(pages.size(), e.pages.size()) << e.file << " " << error.toStdString();
            for (int i = 0; i < pages.size(); ++i) {
                EXPECT_EQ(pages[i].Width, 1728);
                EXPECT_EQ(pages[i].Compression, COMPRESSION_CCITTFAX3);
                EXPECT_FLOAT_EQ(pages[i].XResolution, 204.0f);
                EXPECT_FLOAT_EQ(pages[i].YResolution, 196.0f);
                EXPECT_EQ(pages[i].PageTotal, e.pages.size());
                // An A4 page is never longer than 297 mm on the fax (a fax server would convert
                // it).
                EXPECT_LE(pages[i].Height * 25.4 / 196.0, 297.0);
                // With the upper bound this leaves one possible height. At 196 lines an inch,
                // 297.0 mm is 2291.8 lines and 296.8 mm is 2290.3, so the page must have 2291
                // lines, or 296.9 mm.
                EXPECT_GT(pages[i].Height * 25.4 / 196.0, 296.8);
                // Compared as a plain truth value, so a mismatch reports the file and page instead
                // of printing two whole bitmaps. The expected bits are cut to the height read from
                // the file.
                EXPECT_TRUE(pages[i].Bits == RenderedBits(store, e.pages[i], pages[i].Height))
                    << e.file << " page " << i;
            }
        }
        const QJsonObject manifest = Manifest(result.JobFolder);
        EXPECT_EQ(manifest.value(QStringLiteral("title")).toString(), QStringLiteral("活動通知"));
        EXPECT_EQ(manifest.value(QStringLiteral("program")).toString(), QStringLiteral("BFAX07"));
        const QJsonArray list = manifest.value(QStringLiteral("recipients")).toArray();
        ASSERT_EQ(list.size(), 2);
        EXPECT_EQ(
            list[1].toObject().value(QStringLiteral("key")).toString(), QStringLiteral("C002"));
        // The manifest holds the number in its diallable form: the space of "(02) 8765-4321" is
        // gone, the brackets and the hyphen stay.
        EXPECT_EQ(list[1].toObject().value(QStringLiteral("fax")).toString(),
            QStringLiteral("(02)8765-4321"));
        EXPECT_EQ(
            list[0].toObject().value(QStringLiteral("pages")).toArray(), (QJsonArray { 1, 3 }));
        EXPECT_EQ(list[0].toObject().value(QStringLiteral("file")).toString(),
            QStringLiteral("fax0001.tif"));

        // The log is one line even with several skipped recipients; their keys are joined with
        // "、".
        const QString log = result.LogText();
        EXPECT_TRUE(log.contains(QStringLiteral("傳真 2 位收件人共 3 頁"))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral("C003、C004"))) << log.toStdString();
        EXPECT_FALSE(log.contains(QLatin1Char('\n')));
    }
}

TEST(TFaxSendOut, DocumentsOfEveryLengthKeepTheirRecipientsNamesOnAnyNumberOfThreads)
{
    // The threads take the longest documents first; each file still holds its own recipient's
    // pages under its recipient's number, and the manifest lists them in recipient order.
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 5);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    // Lengths are 1, 2, 1, 5, 3 and 1, so an order by length differs from recipient order. Pages 1
    // and 2 are shared by several documents, and { 4, 2, 1 } shows that pages keep the order the
    // recipient line gives, not that of the store.
    const QList<QList<int>> pages { { 5 }, { 1, 2 }, { 3 }, { 1, 2, 3, 4, 5 }, { 4, 2, 1 }, { 2 } };
    QStringList lines;
    for (int i = 0; i < pages.size(); ++i) {
        QStringList numbers;
        for (int p : pages[i])
            numbers.append(QString::number(p));
        // Builds lines such as "K4=|0223456789|4,2,1": an empty mail field, the same number for
        // all, and the key's index to match against the manifest.
        lines.append(
            QStringLiteral("K%1=|0223456789|%2").arg(i).arg(numbers.join(QLatin1Char(','))));
    }
    // One thread, fewer threads than the six documents, and more threads than documents.
    for (int threads : { 1, 3, 16 }) {
        settings.Threads = threads;
        const TFaxJobResult result
            = TFaxSendOut(settings).Run(store, ParseRecipients(lines), QStringLiteral("t"),
                QStringLiteral("p"), QDateTime(QDate(2026, 12, 18), QTime(10, 0, threads)));
        ASSERT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
        EXPECT_EQ(result.DocumentsWritten, pages.size()) << threads << " threads";
        const QJsonArray list
            = Manifest(result.JobFolder).value(QStringLiteral("recipients")).toArray();
        ASSERT_EQ(list.size(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            // File numbers start at 1 and are padded to four digits, so recipient K0 owns
            // fax0001.tif and K5 owns fax0006.tif.
            const QString file = QStringLiteral("fax%1.tif").arg(i + 1, 4, 10, QLatin1Char('0'));
            const QJsonObject entry = list[i].toObject();
            EXPECT_EQ(entry.value(QStringLiteral("key")).toString(), QStringLiteral("K%1").arg(i));
            EXPECT_EQ(entry.value(QStringLiteral("file")).toString(), file);
            QString error;
            const QList<TFaxFilePage> read = FaxFileReader::Read(result.JobFolder + file, &error);
            ASSERT_EQ(read.size(), pages[i].size())
                << file.toStdString() << " " << error.toStdString();
            // pages[i][n] is the n-th page in the recipient's own order, so swapped pages fail
            // here even when the count is right.
            for (int n = 0; n < read.size(); ++n)
                EXPECT_TRUE(read[n].Bits == RenderedBits(store, pages[i][n], read[n].Height))
                    << threads << " threads, " << file.toStdString() << " page " << n;
        }
    }
}

TEST(TFaxSendOut, AnOutboxThatCannotBeMadeStopsTheThreadsAndWritesNothing)
{
    // A file stands where the outbox folder must be: the threads, started before the job
    // folder is made, end without writing anything.
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        // The inner scope closes the file, which stays on disk as an ordinary file for both runs.
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TQRPageStore store;
    SendWireTestPages::Fill(store, 3);
    TSendWireSettings settings;
    // A folder cannot be created below an ordinary file, so making this path fails whatever rights
    // the test runs with.
    settings.Outbox = blocker + QStringLiteral("/outbox/");
    for (int threads : { 1, 4 }) {
        settings.Threads = threads;
        const TFaxJobResult result = TFaxSendOut(settings).Run(store,
            ParseRecipients({ QStringLiteral("A=|0223456789|1"),
                QStringLiteral("B=|0223456789|2,3"), QStringLiteral("C=|0223456789|3") }),
            QStringLiteral("t"), QStringLiteral("p"));
        EXPECT_EQ(result.Error, QStringLiteral("無法建立傳真工作資料夾 ") + settings.Outbox);
        EXPECT_TRUE(result.JobFolder.isEmpty());
        EXPECT_EQ(result.DocumentsWritten, 0);
        // For a job that failed as a whole, the log text is the error itself, with no counts
        // added.
        EXPECT_EQ(result.LogText(), result.Error);
        // Lists the whole temporary folder: the blocking file must be the only entry, with no
        // partial document or folder beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("blocker") });
    }
}

// Reads the document through the tiffinfo text instead of the page reader used above. The one
// recipient has two pages, so each property must appear exactly twice, once a page.
TEST(TFaxSendOut, TiffinfoReadsTheDocumentsAsGroup3Fax)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 2);
    TSendWireSettings settings;
    settings.Outbox = dir.path() + QLatin1Char('/');
    const TFaxJobResult result
        = TFaxSendOut(settings).Run(store, ParseRecipients({ QStringLiteral("K=|0223456789|1,2") }),
            QStringLiteral("t"), QStringLiteral("p"));
    QString error;
    const QString info
        = FaxFileReader::TiffInfo(result.JobFolder + QStringLiteral("fax0001.tif"), &error);
    // An empty answer skips the test with the reader's error as the reason, so it is not counted
    // as a failure of the fax code.
    if (info.isEmpty())
        GTEST_SKIP() << error.toStdString();
    EXPECT_EQ(info.count(QStringLiteral("Image Width: 1728")), 2) << info.toStdString();
    EXPECT_EQ(info.count(QStringLiteral("Resolution: 204, 196 pixels/inch")), 2)
        << info.toStdString();
    EXPECT_EQ(info.count(QStringLiteral("CCITT Group 3")), 2) << info.toStdString();
}

TEST(TFaxSendOut, HandsEachDocumentToTheSpoolCommandAsSeparateArguments)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 2);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    // {number} and {file} are filled in for each document. The quotes around {file} belong to the
    // template and must not reach the program: the path is expected without them below.
    settings.SpoolCommand
        = WriteSpoolScript(dir.path(), 0) + QStringLiteral(" -n -d {number} \"{file}\"");
    const TFaxJobResult result = TFaxSendOut(settings).Run(store,
        ParseRecipients({ QStringLiteral("A=|02 2345 6789|1"), QStringLiteral("B=|$(touch x)|2") }),
        QStringLiteral("t"), QStringLiteral("p"));
    // B's number contains characters that cannot be dialled, so B is skipped before any command is
    // started and only A's document is handed over.
    EXPECT_EQ(result.Spooled, 1);
    EXPECT_EQ(result.Skipped, QStringList { QStringLiteral("B") });
    QFile args(dir.filePath(QStringLiteral("args.txt")));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // Exactly four lines show that the script ran once and that each word arrived as its own
    // argument. A's number "02 2345 6789" arrives without its spaces, as a single argument.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("-n"), QStringLiteral("-d"), QStringLiteral("0223456789"),
            result.JobFolder + QStringLiteral("fax0001.tif") }));
    const QJsonArray list
        = Manifest(result.JobFolder).value(QStringLiteral("recipients")).toArray();
    // The job number is taken from the program's output, "request id is 17 (group id 17) ...".
    EXPECT_EQ(
        list[0].toObject().value(QStringLiteral("spoolJob")).toString(), QStringLiteral("17"));
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("已送交傳真佇列 1 份")));
}

TEST(TFaxSendOut, ASpoolCommandThatFailsIsNamedInTheLog)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 1);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    // Two ways to fail: a program that runs and exits with 3, and one that cannot be started
    // because it does not exist.
    const QStringList commands { WriteSpoolScript(dir.path(), 3)
            + QStringLiteral(" {number} {file}"),
        dir.filePath(QStringLiteral("no-such-program")) + QStringLiteral(" {file}") };
    for (const QString& command : commands) {
        settings.SpoolCommand = command;
        const TFaxJobResult result = TFaxSendOut(settings).Run(store,
            ParseRecipients({ QStringLiteral("A=|0223456789|1") }), QStringLiteral("t"),
            QStringLiteral("p"));
        // The first script prints a request id before it exits with 3, so the exit code decides,
        // not the output.
        EXPECT_EQ(result.Spooled, 0) << command.toStdString();
        EXPECT_TRUE(result.LogText().contains(QStringLiteral("失敗：A")))
            << result.LogText().toStdString();
        // The job folder and manifest are still written when spooling fails; the recipient's entry
        // then carries a non-empty error text.
        EXPECT_FALSE(Manifest(result.JobFolder)
                         .value(QStringLiteral("recipients"))
                         .toArray()[0]
                         .toObject()
                         .value(QStringLiteral("error"))
                         .toString()
                         .isEmpty());
    }
}

// A has no fax number and B asks for page 7 of a one-page store, so no document is left to write.
// This is not an error: the outbox is not even created, both keys are reported as skipped, and the
// log states zero recipients and zero pages.
TEST(TFaxSendOut, NothingToFaxWritesNoJob)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 1);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    const TFaxJobResult result = TFaxSendOut(settings).Run(store,
        ParseRecipients({ QStringLiteral("A=a@b.c||1"), QStringLiteral("B=|0223456789|7") }),
        QStringLiteral("t"), QStringLiteral("p"));
    EXPECT_TRUE(result.JobFolder.isEmpty());
    EXPECT_FALSE(QDir(settings.Outbox).exists());
    EXPECT_EQ(result.Skipped, (QStringList { QStringLiteral("A"), QStringLiteral("B") }));
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("傳真 0 位收件人共 0 頁")));
}

namespace {

// tools/hylafax-queue for the life of a test.
class TPrivateFaxQueue {
public:
    // Starts the queue and waits up to 30 seconds for the script to finish. The outcome is kept in
    // the flags and the answer text for the test to judge, since a constructor cannot skip or fail
    // it by returning.
    explicit TPrivateFaxQueue(const QString& folder)
        : FFolder(folder)
        , FScript(TestPaths::SourceDir() + QStringLiteral("/tools/hylafax-queue"))
    {
        // A port of this process's own, so that two test runs do not meet.
        FPort = 20000 + int(QCoreApplication::applicationPid() % 20000);
        QProcess p;
        p.setProcessChannelMode(QProcess::SeparateChannels);
        p.start(FScript, { QStringLiteral("start"), FFolder, QString::number(FPort) });
        p.waitForFinished(30000);
        // The exit code has a meaning only after a normal exit, so a crashed script does not count
        // as started.
        FStarted = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        FAnswer = QString::fromUtf8(p.readAllStandardOutput())
            + QString::fromUtf8(p.readAllStandardError());
        // Exit code 2 is read as "cannot run on this machine" and leads to a skip; another
        // non-zero code fails the test.
        FCannotRun = p.exitCode() == 2;
    }
    // Asks for a stop whether or not the start succeeded, so it also runs when the test is skipped
    // or ends early on a failed assertion.
    ~TPrivateFaxQueue()
    {
        QProcess p;
        p.start(FScript, { QStringLiteral("stop"), FFolder });
        p.waitForFinished(30000);
    }
    bool Started() const { return FStarted; }
    bool CannotRun() const { return FCannotRun; }
    const QString& Answer() const { return FAnswer; }
    // The host:port form that both sendfax and faxstat take after -h, so both talk to this queue
    // and not to the machine's own.
    QString Server() const { return QStringLiteral("localhost:%1").arg(FPort); }

private:
    QString FFolder, FScript, FAnswer;
    // Lies between 20000 and 39999 once the constructor has run: process 45123 gives 20000 + 5123
    // = 25123.
    int FPort = 0;
    bool FStarted = false, FCannotRun = false;
};

// Runs a program for up to 30 seconds and answers its normal and error output together. A program
// that cannot be started gives an empty text, which the callers' checks then reject.
QString Output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAll());
}

}

TEST(TFaxSendOut, APrivateHylaFaxQueueTakesOneJobPerRecipient)
{
    QTemporaryDir dir;
    // The queue's daemons run as the fax user: its spool stands in the build tree, which that
    // user can reach, not in the test's private temporary folder.
    QTemporaryDir spool(TestPaths::BinaryDir() + QStringLiteral("/hylafax-queue-XXXXXX"));
    // QTemporaryDir makes its folder accessible to the owner alone. The read and enter rights for
    // group and others must be added before the queue starts.
    QFile::setPermissions(spool.path(),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup);
    // Declared after the spool folder and therefore destroyed before it: the queue is stopped
    // while its files still exist, and only then is the folder removed.
    TPrivateFaxQueue queue(spool.path());
    // Asked before Started(), which is also false when the script exits with 2; the other order
    // would turn the skip into a failure.
    if (queue.CannotRun())
        GTEST_SKIP() << queue.Answer().toStdString();
    ASSERT_TRUE(queue.Started()) << queue.Answer().toStdString();
    TQRPageStore store;
    SendWireTestPages::Fill(store, 3);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    // arg() fills in only %1, the server. {number} and {file} stay in the text for the run to
    // replace for each document.
    settings.SpoolCommand
        = QStringLiteral("sendfax -n -h %1 -d {number} {file}").arg(queue.Server());
    const TFaxJobResult result = TFaxSendOut(settings).Run(store,
        ParseRecipients(
            { QStringLiteral("C001=|02-2345-6789|1,3"), QStringLiteral("C002=|(04)2220-0101|2") }),
        QStringLiteral("活動通知"), QStringLiteral("BFAX07"));
    EXPECT_EQ(result.Spooled, 2) << result.LogText().toStdString();

    // The manifest follows each recipient's job in the queue.
    const QJsonArray list
        = Manifest(result.JobFolder).value(QStringLiteral("recipients")).toArray();
    // Stops on a short list, because jobs[0] and jobs[1] are read below.
    ASSERT_EQ(list.size(), 2);
    QStringList jobs;
    for (const QJsonValue& v : list)
        jobs.append(v.toObject().value(QStringLiteral("spoolJob")).toString());
    EXPECT_FALSE(jobs[0].isEmpty());
    EXPECT_NE(jobs[0], jobs[1]);

    // faxstat lists one job per recipient, to that recipient's number.
    const QString status = Output(
        QStringLiteral("faxstat"), { QStringLiteral("-s"), QStringLiteral("-h"), queue.Server() });
    const QStringList numbers { QStringLiteral("02-2345-6789"), QStringLiteral("(04)2220-0101") };
    // A line counts when it starts with the job number and a space, so that job 1 is not found in
    // the line of job 12. The number is compared by its first 12 characters: "02-2345-6789" fits
    // whole, while "(04)2220-0101" is looked for as "(04)2220-010".
    for (int i = 0; i < 2; ++i) {
        bool listed = false;
        for (const QString& line : status.split(u'\n'))
            if (line.startsWith(jobs[i] + u' ')
                && line.contains(numbers[i].left(12))) // faxstat's column width
                listed = true;
        EXPECT_TRUE(listed) << jobs[i].toStdString() << "\n" << status.toStdString();
    }

    // HylaFAX's own check takes the documents as they are: fine resolution, 1728 dots, Group 3.
    const QString tiffcheck = QStandardPaths::findExecutable(QStringLiteral("tiffcheck"),
        { QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib/hylafax/bin") });
    // The search covers only the two folders named above, not PATH. Without the program this last
    // check is left out and the rest of the test still counts.
    if (!tiffcheck.isEmpty()) {
        for (const QString& file :
            { QStringLiteral("fax0001.tif"), QStringLiteral("fax0002.tif") }) {
            // Output merges the error channel, so a message printed ahead of "OK" fails the check
            // as well.
            EXPECT_TRUE(Output(tiffcheck,
                { QStringLiteral("-r"), QStringLiteral("196"), QStringLiteral("-w"),
                    QStringLiteral("1728"), QStringLiteral("-1"), result.JobFolder + file })
                            .startsWith(QStringLiteral("OK")))
                << file.toStdString();
        }
    }
}
