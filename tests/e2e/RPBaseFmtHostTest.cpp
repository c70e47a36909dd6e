// The report form end to end: the sample report pair (examples/demoord) run by the reference
// host without a display: printing on a private print queue, the page preview of the generated
// pages, and the send-out to the recipients its pages record through the recipient lookup.
#include "tests/e2e/HostRun.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// How long one run of the report form may take.
constexpr int SampleTimeout = 90000;

QString SamplePlugin()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("lib/libdemoord.so"));
}

class RPBaseFmtHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
        ASSERT_TRUE(QFile::exists(SamplePlugin())) << SamplePlugin().toStdString();
        Install = Dir.path() + QStringLiteral("/inst");
        const THostRun demo
            = RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--init-demo") }, {},
                SampleTimeout);
        ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();
    }
    THostRun RunSample(const QStringList& arguments, const QProcessEnvironment& extra = {}) const
    {
        return RunHost(QStringList { QStringLiteral("--install"), Install,
                           QStringLiteral("--plugin=") + SamplePlugin(), QStringLiteral("--app"),
                           QStringLiteral("DEMOORD"), QStringLiteral("--headless") }
                + arguments,
            extra, SampleTimeout);
    }

    QTemporaryDir Dir;
    QString Install;
};

TEST_F(RPBaseFmtHostTest, PrintingSendsEveryPageToThePrinter)
{
    TPrivateCups cups(QStringLiteral("RPBaseFmtHost"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    // The queue is the default printer of the host process only.
    const QProcessEnvironment env = cups.HostEnvironment();
    const THostRun run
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
    const THostRun run = RunSample({ QStringLiteral("--snap"), snaps, QStringLiteral("--do"),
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
    const THostRun run = RunSample({ QStringLiteral("--snap"), snaps, QStringLiteral("--do"),
        QStringLiteral("set:edtCustomer=X9999"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnPreview") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList messages = run.Lines(QStringLiteral("MESSAGE "));
    ASSERT_EQ(messages.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(messages.first().endsWith(QStringLiteral("查無符合條件的資料！")));
    for (const QString& screen : run.Lines(QStringLiteral("SCREEN ")))
        EXPECT_FALSE(screen.endsWith(QStringLiteral("-TRPPreview.png")));
}

// The files the send-out library wrote into the installation's outbox, by name pattern.
QStringList OutboxFiles(const QString& install, const QString& pattern)
{
    QStringList files;
    QDirIterator it(install + QStringLiteral("/FAX/outbox"), { pattern }, QDir::Files,
        QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

TEST_F(RPBaseFmtHostTest, AFaxSendOutMakesOneDocumentPerCustomerWithItsPages)
{
    const THostRun run
        = RunSample({ QStringLiteral("--do"), QStringLiteral("click:tobReport.btnSendFax") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList manifests = OutboxFiles(Install, QStringLiteral("manifest.json"));
    ASSERT_EQ(manifests.size(), 1);
    QFile file(manifests.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(manifest.value(QStringLiteral("title")).toString(), QStringLiteral("示範訂單明細表"));
    QStringList recipients;
    for (const QJsonValue& r : manifest.value(QStringLiteral("recipients")).toArray()) {
        QStringList pages;
        for (const QJsonValue& p : r.toObject().value(QStringLiteral("pages")).toArray())
            pages << QString::number(p.toInt());
        recipients << r.toObject().value(QStringLiteral("key")).toString() + u':'
                + pages.join(u',');
    }
    EXPECT_EQ(recipients.join(u' ').toStdString(), "C0001:1 C0002:2 P0001:3");
    EXPECT_EQ(OutboxFiles(Install, QStringLiteral("*.tif")).size(), 3);
}

TEST_F(RPBaseFmtHostTest, AnEMailSendOutAddressesEachCustomersContactAndIsLogged)
{
    const THostRun run
        = RunSample({ QStringLiteral("--do"), QStringLiteral("click:tobReport.btnSendMail") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    QStringList addressees;
    for (const QString& name : OutboxFiles(Install, QStringLiteral("*.eml"))) {
        QFile mail(name);
        ASSERT_TRUE(mail.open(QIODevice::ReadOnly));
        for (const QByteArray& line : mail.readAll().split('\n'))
            if (line.startsWith("To: "))
                addressees << QString::fromLatin1(line.mid(4).trimmed());
    }
    EXPECT_EQ(addressees.join(u' ').toStdString(),
        "wang@example.com.tw lee@example.com.tw chang@example.com.tw");
    QFile log(Install + QStringLiteral("/LOG/Sendout.Log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // One line ended by CR LF: date and time, user, company, program, the library's text.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.first().endsWith('\r'));
    const QList<QByteArray> columns = lines.first().split('\t');
    ASSERT_EQ(columns.size(), 5);
    EXPECT_EQ(columns.at(1), "A001");
    EXPECT_EQ(columns.at(3), "DEMOORD");
}

}
