// The report form end to end: the sample report pair (examples/demoord) run by the reference
// host without a display: printing on a private print queue, and the page preview of the
// generated pages.
#include "tests/support/PrivateCups.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TSampleRun {
    int ExitCode = -1;
    QString Output;
    QString Errors;
    QStringList Lines(const QString& prefix) const
    {
        QStringList lines;
        for (const QString& line : Output.split(u'\n'))
            if (line.startsWith(prefix))
                lines << line.mid(prefix.size()).trimmed();
        return lines;
    }
};

QString HostProgram()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("bin/zamhost"));
}

QString SamplePlugin()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("lib/libdemoord.so"));
}

TSampleRun RunHost(const QStringList& arguments, const QProcessEnvironment& extra = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(HostProgram(), arguments);
    TSampleRun run;
    if (!process.waitForFinished(90000)) {
        process.kill();
        process.waitForFinished();
        run.Errors = QStringLiteral("timed out");
        return run;
    }
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromUtf8(process.readAllStandardOutput());
    run.Errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

class RPBaseFmtHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
        ASSERT_TRUE(QFile::exists(SamplePlugin())) << SamplePlugin().toStdString();
        Install = Dir.path() + QStringLiteral("/inst");
        const TSampleRun demo
            = RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--init-demo") });
        ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();
    }
    TSampleRun RunSample(const QStringList& arguments, const QProcessEnvironment& extra = {}) const
    {
        return RunHost(QStringList { QStringLiteral("--install"), Install,
                           QStringLiteral("--plugin=") + SamplePlugin(), QStringLiteral("--app"),
                           QStringLiteral("DEMOORD"), QStringLiteral("--headless") }
                + arguments,
            extra);
    }

    QTemporaryDir Dir;
    QString Install;
};

TEST_F(RPBaseFmtHostTest, PrintingSendsEveryPageToThePrinter)
{
    TPrivateCups cups(QStringLiteral("RPBaseFmtHost"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    QProcessEnvironment env;
    env.insert(QStringLiteral("CUPS_SERVER"), qEnvironmentVariable("CUPS_SERVER"));
    // The queue is the default printer of the host process only.
    env.insert(QStringLiteral("PRINTER"), cups.Queue());
    const TSampleRun run
        = RunSample({ QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPrint") }, env);
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString() << run.Output.toStdString();
    EXPECT_TRUE(run.Lines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
    const QStringList pdfs = cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    // One page for each of the three customers of the demo orders.
    const QString info = TPrivateCups::Run(QStringLiteral("pdfinfo"), { pdfs.first() });
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))))
        << info.toStdString();
    const QString text = TPrivateCups::Run(QStringLiteral("pdftotext"),
        { QStringLiteral("-layout"), pdfs.first(), QStringLiteral("-") });
    // The page header on every page, and each customer's group. (Only the texts of the Ming
    // face are compared: the printer driver may turn Latin glyphs into pictures without text.)
    EXPECT_EQ(text.count(QStringLiteral("示範訂單明細表")), 3) << text.toStdString();
    for (const QString& customer : { QStringLiteral("同興企業"), QStringLiteral("文華商行") })
        EXPECT_TRUE(text.contains(customer)) << customer.toStdString() << "\n"
                                             << text.toStdString();
}

TEST_F(RPBaseFmtHostTest, ThePreviewShowsTheFirstGeneratedPage)
{
    const QString snaps = Dir.path() + QStringLiteral("/snaps");
    const TSampleRun run = RunSample({ QStringLiteral("--snap"), snaps, QStringLiteral("--do"),
        QStringLiteral("set:edtCustomer=C0002"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnPreview") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList screens = run.Lines(QStringLiteral("SCREEN "));
    ASSERT_GE(screens.size(), 2) << run.Output.toStdString();
    // The preview closes first (it was opened by the action), then the option form.
    EXPECT_TRUE(screens.first().endsWith(QStringLiteral("-TRPPreview.png")))
        << screens.first().toStdString();
    const QImage picture(screens.first());
    ASSERT_FALSE(picture.isNull());
    // The page is white paper with dark print on it.
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
    EXPECT_GT(dark, 100);
    EXPECT_TRUE(run.Lines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
}

TEST_F(RPBaseFmtHostTest, ACustomerWithoutOrdersPreviewsNothing)
{
    const QString snaps = Dir.path() + QStringLiteral("/snaps");
    const TSampleRun run = RunSample({ QStringLiteral("--snap"), snaps, QStringLiteral("--do"),
        QStringLiteral("set:edtCustomer=X9999"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnPreview") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList messages = run.Lines(QStringLiteral("MESSAGE "));
    ASSERT_EQ(messages.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(messages.first().endsWith(QStringLiteral("查無符合條件的資料！")));
    for (const QString& screen : run.Lines(QStringLiteral("SCREEN ")))
        EXPECT_FALSE(screen.endsWith(QStringLiteral("-TRPPreview.png")));
}

}
