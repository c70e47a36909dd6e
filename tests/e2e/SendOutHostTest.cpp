// Send-out end to end: the sample report pair in the reference host, headless, on a demo
// installation whose BIN folder holds the send-out library. A fax send-out writes one fax
// document per recipient that tiffinfo reads as 1728-dot, 204 x 196 dpi Group 3 fax with the
// recipient's pages; an e-mail send-out writes one message per recipient that Python's email
// package reads with its HTML body; each send-out leaves one line in Sendout.Log.
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the reference host as a separate process and judges it by what it leaves on disk. The
// fixture makes a demo installation in a temporary folder, a report button is clicked through the
// host's command line, and the job folder, its documents and the log are then read back from that
// same folder. The documents are checked by outside readers, tiffinfo and Python, rather than by
// the program's own code. The outbox has to hold one job and the log one line, so each test makes
// a single send-out in an installation of its own.
QString Built(const QString& relative)
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(relative);
}

struct TOutcome {
    // Stays -1 when the program does not finish in time and is set to -1 after a crash, so a
    // comparison with 0 fails in both cases.
    int ExitCode = -1;
    QString Output;
};

TOutcome RunProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the host create its windows on a machine without a display; the rest of the environment
    // is inherited.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    // Error output goes into the same text, which the failing assertions print.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TOutcome outcome;
    // The limit is 120000 ms, two minutes. After the kill the second wait lets the process end
    // before its QProcess object is destroyed.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        outcome.Output = QStringLiteral("timed out");
        return outcome;
    }
    // An exit code means something only after a normal exit.
    outcome.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    outcome.Output = QString::fromUtf8(process.readAll());
    return outcome;
}

class SendOutHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const TOutcome init = RunProgram(Built(QStringLiteral("bin/zamhost")),
            { QStringLiteral("--install"), Install.path(), QStringLiteral("--init-demo") });
        ASSERT_EQ(init.ExitCode, 0) << init.Output.toStdString();
        // A fatal failure here keeps the test body from running, so a missing library shows up as
        // such and not as an empty outbox later.
        ASSERT_TRUE(QFile::exists(Install.filePath(QStringLiteral("BIN/libSendWire.so"))));
    }
    // Starts a new host process for one click; "btnSendFax" becomes the action
    // "click:tobReport.btnSendFax".
    TOutcome SendOut(const QString& button)
    {
        return RunProgram(Built(QStringLiteral("bin/zamhost")),
            { QStringLiteral("--install"), Install.path(), QStringLiteral("--plugin"),
                Built(QStringLiteral("lib/libdemoord.so")), QStringLiteral("--app"),
                QStringLiteral("DEMOORD"), QStringLiteral("--headless"), QStringLiteral("--do"),
                QStringLiteral("click:tobReport.") + button });
    }
    // A log that cannot be opened gives an empty list, which the callers' size assertions report.
    // The text is Big5, and skipping empty parts drops the piece after the last line end, so
    // "a\r\n" counts as one line.
    QStringList LogLines() const
    {
        QFile log(Install.filePath(QStringLiteral("LOG/Sendout.Log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringDecoder big5("Big5");
        return QString(big5.decode(log.readAll()))
            .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Gives the folder with a trailing slash, ready for a file name to be appended, and an empty
    // string unless there is exactly one job.
    QString JobFolder() const
    {
        QDir outbox(Install.filePath(QStringLiteral("FAX/outbox")));
        const QStringList jobs = outbox.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        return jobs.size() == 1 ? outbox.filePath(jobs[0]) + u'/' : QString();
    }

    QTemporaryDir Install;
};

}

TEST_F(SendOutHostTest, AFaxSendOutWritesOneGroup3DocumentPerRecipientAndOneLogLine)
{
    const TOutcome run = SendOut(QStringLiteral("btnSendFax"));
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    const QString job = JobFolder();
    ASSERT_FALSE(job.isEmpty()) << run.Output.toStdString();
    QFile manifestFile(job + QStringLiteral("manifest.json"));
    ASSERT_TRUE(manifestFile.open(QIODevice::ReadOnly));
    const QJsonObject manifest = QJsonDocument::fromJson(manifestFile.readAll()).object();
    EXPECT_EQ(manifest.value(QStringLiteral("program")).toString(), QStringLiteral("DEMOORD"));
    const QJsonArray recipients = manifest.value(QStringLiteral("recipients")).toArray();
    // With a single recipient, one document per recipient could not be told from one document for
    // all.
    ASSERT_GE(recipients.size(), 2) << run.Output.toStdString();
    EXPECT_EQ(
        QDir(job).entryList({ QStringLiteral("*.tif") }, QDir::Files).size(), recipients.size());

    // An optional tool: without it the path is empty and the loop still checks keys and fax
    // numbers, leaving the TIFF content unread.
    const QString tiffinfo = QStandardPaths::findExecutable(QStringLiteral("tiffinfo"));
    QStringList keys;
    for (const QJsonValue& value : recipients) {
        const QJsonObject r = value.toObject();
        keys.append(r.value(QStringLiteral("key")).toString());
        EXPECT_FALSE(r.value(QStringLiteral("fax")).toString().isEmpty());
        // The manifest's page list gives the number that tiffinfo's report has to match.
        const int pages = int(r.value(QStringLiteral("pages")).toArray().size());
        if (tiffinfo.isEmpty())
            continue;
        const TOutcome info
            = RunProgram(tiffinfo, { job + r.value(QStringLiteral("file")).toString() });
        ASSERT_EQ(info.ExitCode, 0) << info.Output.toStdString();
        // One directory per page of that recipient, each a fax page.
        EXPECT_EQ(info.Output.count(QStringLiteral("TIFF Directory")), pages)
            << info.Output.toStdString();
        // Each property must occur once per page: a recipient with two pages needs two directories
        // and two of each of these lines.
        EXPECT_EQ(info.Output.count(QStringLiteral("Image Width: 1728")), pages);
        EXPECT_EQ(info.Output.count(QStringLiteral("Resolution: 204, 196 pixels/inch")), pages);
        EXPECT_EQ(info.Output.count(QStringLiteral("Compression Scheme: CCITT Group 3")), pages);
    }
    // Removing duplicates must not shorten the list, which proves that no two recipients share a
    // key.
    keys.removeDuplicates();
    EXPECT_EQ(keys.size(), recipients.size());

    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 1) << run.Output.toStdString();
    const QStringList columns = log[0].split(u'\t');
    // Asserted before columns 3 and 4 are indexed.
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns[3], QStringLiteral("DEMOORD"));
    // Compares the start of the column; two recipients give "傳真 2 位收件人", and the text after it is
    // left open.
    EXPECT_TRUE(columns[4].startsWith(QStringLiteral("傳真 %1 位收件人").arg(recipients.size())))
        << columns[4].toStdString();
}

TEST_F(SendOutHostTest, AnEmailSendOutWritesOneMessagePerRecipientThatAMimeParserReads)
{
    // Looked up before the send-out, since every check of a message goes through Python.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const TOutcome run = SendOut(QStringLiteral("btnSendMail"));
    ASSERT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    const QString job = JobFolder();
    ASSERT_FALSE(job.isEmpty()) << run.Output.toStdString();
    const QStringList messages
        = QDir(job).entryList({ QStringLiteral("*.eml") }, QDir::Files, QDir::Name);
    ASSERT_GE(messages.size(), 2);
    QStringList addresses;
    for (const QString& message : messages) {
        // The message path reaches the script as sys.argv[1]. The payload is decoded from its
        // transfer encoding and then from its charset; a multipart message has no such payload, so
        // the script would end with an error and a non-zero exit code.
        const TOutcome parsed = RunProgram(python,
            { QStringLiteral("-c"),
                QStringLiteral("import email, sys\n"
                               "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
                               "body = m.get_payload(decode=True).decode(m.get_content_charset())\n"
                               "print(m['To']); print(m.get_content_type()); print('<html' in "
                               "body.lower())\n"),
                job + message });
        ASSERT_EQ(parsed.ExitCode, 0) << parsed.Output.toStdString();
        // Trimming removes the last newline, so the three prints give exactly three parts.
        const QStringList lines = parsed.Output.trimmed().split(u'\n');
        ASSERT_EQ(lines.size(), 3) << parsed.Output.toStdString();
        EXPECT_TRUE(lines[0].contains(u'@')) << lines[0].toStdString();
        addresses.append(lines[0]);
        EXPECT_EQ(lines[1], QStringLiteral("text/html"));
        EXPECT_EQ(lines[2], QStringLiteral("True"));
    }
    addresses.removeDuplicates();
    EXPECT_EQ(addresses.size(), messages.size());
    const QStringList log = LogLines();
    ASSERT_EQ(log.size(), 1);
    // Uses value(4), which gives an empty string for a line with too few columns, so the check
    // fails without an index error.
    EXPECT_TRUE(log[0].split(u'\t').value(4).startsWith(
        QStringLiteral("電子郵件 %1 位收件人").arg(messages.size())))
        << log[0].toStdString();
}
