// The data view end to end: the sample report pair (examples/demoord) run by the reference host
// without a display, with the option form's data-view switch on: the preview command shows the
// rows in the data view instead of the pages, and asks nothing on closing; printing, the page
// preview and the fax from inside the view give what the same commands of the option form give,
// and the view is back on its row afterwards.
#include "tests/e2e/HostRun.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <tiffio.h>

namespace {

QString SamplePlugin()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("lib/libdemoord.so"));
}

// The grid's own colours (Windows colour values are blue, green, red from the high byte down).
const QRgb kGridColor = qRgb(0xE7, 0xEE, 0xF1);
const QRgb kAlternatingRowColor = qRgb(0xDC, 0xE6, 0xF1);
const QRgb kActiveRowColor = qRgb(0xFA, 0xFA, 0xFA);

// The data rows of a data view's picture, top down, by their fill colours: found in a column of
// pixels through the grid where the first row is the active one, each row a run of one of the
// three row colours taller than a text line's strokes and shorter than the empty area under the
// last row.
QList<QRgb> RowColours(const QImage& picture)
{
    for (int x = 0; x < picture.width() / 4; ++x) {
        QList<QRgb> rows;
        int y = 0;
        while (y < picture.height()) {
            const QRgb colour = picture.pixel(x, y) & 0xFFFFFF;
            int end = y;
            while (end < picture.height() && (picture.pixel(x, end) & 0xFFFFFF) == colour)
                ++end;
            const int height = end - y;
            const bool rowColour = colour == (kActiveRowColor & 0xFFFFFF)
                || colour == (kAlternatingRowColor & 0xFFFFFF) || colour == (kGridColor & 0xFFFFFF);
            if (rowColour && height >= 12 && height <= 60)
                rows.append(colour | 0xFF000000);
            y = end;
        }
        if (!rows.isEmpty() && rows.first() == kActiveRowColor)
            return rows;
    }
    return {};
}

// The files of the installation's outbox matching the pattern, in name order.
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

// A fax run's outputs: each recipient as key:pages:document's page count, the number of
// documents, and the send log's lines.
struct TFaxOutput {
    QStringList Recipients;
    int Documents = 0;
    int LogLines = 0;
};

TFaxOutput FaxOutput(const QString& install)
{
    TFaxOutput out;
    const QStringList manifests = OutboxFiles(install, QStringLiteral("manifest.json"));
    for (const QString& name : manifests) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& r : manifest.value(QStringLiteral("recipients")).toArray()) {
            const QJsonObject recipient = r.toObject();
            QStringList pages;
            for (const QJsonValue& p : recipient.value(QStringLiteral("pages")).toArray())
                pages << QString::number(p.toInt());
            int documentPages = 0;
            // The documents are named relative to their manifest.
            const QString document = QFileInfo(name).dir().absoluteFilePath(
                recipient.value(QStringLiteral("file")).toString());
            if (TIFF* t = TIFFOpen(QFile::encodeName(document).constData(), "r")) {
                documentPages = TIFFNumberOfDirectories(t);
                TIFFClose(t);
            }
            out.Recipients << QStringLiteral("%1:%2:%3")
                                  .arg(recipient.value(QStringLiteral("key")).toString(),
                                      pages.join(u','))
                                  .arg(documentPages);
        }
    }
    out.Documents = int(OutboxFiles(install, QStringLiteral("*.tif")).size());
    QFile log(install + QStringLiteral("/LOG/Sendout.Log"));
    if (log.open(QIODevice::ReadOnly))
        out.LogLines = int(log.readAll().count("\r\n"));
    return out;
}

class RPDataViewHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
        ASSERT_TRUE(QFile::exists(SamplePlugin())) << SamplePlugin().toStdString();
        Install = Dir.path() + QStringLiteral("/inst");
        const THostRun demo
            = RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--init-demo") });
        ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();
    }
    THostRun RunSample(const QStringList& arguments, const QProcessEnvironment& extra = {},
        const QString& install = QString()) const
    {
        return RunHost(
            QStringList { QStringLiteral("--install"), install.isEmpty() ? Install : install,
                QStringLiteral("--plugin"), SamplePlugin(), QStringLiteral("--app"),
                QStringLiteral("DEMOORD"), QStringLiteral("--headless") }
                + arguments,
            extra, 90000);
    }
    // The sample's data view opened by the preview command, then the actions inside it.
    THostRun RunInDataView(const QStringList& viewActions, const QStringList& more = {},
        const QProcessEnvironment& extra = {}, const QString& install = QString()) const
    {
        QStringList arguments { QStringLiteral("--do"), QStringLiteral("check:chkDataView=1"),
            QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPreview") };
        for (const QString& action : viewActions)
            arguments << QStringLiteral("--do") << QStringLiteral("click:TRPDataView.") + action;
        return RunSample(arguments + more, extra, install);
    }
    // The snapped picture of the window of that class; null when none was snapped.
    static QImage Snapped(const THostRun& run, const QString& windowClass)
    {
        for (const QString& screen : run.Lines(QStringLiteral("SCREEN ")))
            if (screen.endsWith(u'-' + windowClass + QStringLiteral(".png")))
                return QImage(screen);
        return QImage();
    }
    // The number of rows the report's statement gives.
    int ReportRows() const
    {
        const THostRun sql
            = RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--sql"),
                QStringLiteral("select ORD001 from DEMORD left join ZAMDFA on DFA001 = ORD003") });
        return int(sql.Output.count(QLatin1String("<z:row")));
    }
    QString SnapFolder(const char* name) const
    {
        return Dir.path() + QStringLiteral("/snaps-") + QLatin1String(name);
    }
    QTemporaryDir Dir;
    QString Install;
};

}

TEST_F(RPDataViewHostTest, TheSwitchShowsTheRowsInTheDataViewInsteadOfThePages)
{
    const struct {
        const char* Switch;
        const char* Window;
    } cases[] = {
        { "check:chkDataView=1", "-TRPDataView.png" },
        { "check:chkDataView=0", "-TRPPreview.png" },
    };
    for (const auto& c : cases) {
        const QString snaps
            = Dir.path() + QStringLiteral("/snaps-") + QLatin1String(c.Switch).right(1);
        const THostRun run = RunSample(
            { QStringLiteral("--snap"), snaps, QStringLiteral("--do"), QLatin1String(c.Switch),
                QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPreview") });
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        const QStringList screens = run.Lines(QStringLiteral("SCREEN "));
        ASSERT_EQ(screens.size(), 2) << run.Output.toStdString();
        EXPECT_TRUE(screens[0].endsWith(QLatin1String(c.Window))) << screens[0].toStdString();
        EXPECT_TRUE(screens[1].endsWith(QStringLiteral("-ToptDemoOrd.png")))
            << screens[1].toStdString();
        // Closing the data view with its untouched style asks nothing and writes no style file.
        EXPECT_TRUE(run.Lines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
        EXPECT_FALSE(QFile::exists(Install + QStringLiteral("/RPTFORMAT/TfmtDemoOrd.xml")));
        const QImage picture(screens[0]);
        EXPECT_FALSE(picture.isNull()) << screens[0].toStdString();
    }
}

TEST_F(RPDataViewHostTest, TheViewShowsEveryRowOfTheReportInItsColours)
{
    const THostRun run = RunInDataView({}, { QStringLiteral("--snap"), SnapFolder("rows") });
    ASSERT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QImage view = Snapped(run, QStringLiteral("TRPDataView"));
    ASSERT_FALSE(view.isNull()) << run.Output.toStdString();
    const QList<QRgb> rows = RowColours(view);
    const int expected = ReportRows();
    ASSERT_GT(expected, 1);
    ASSERT_EQ(rows.size(), expected) << run.Output.toStdString();
    // The first row is the current one; the others alternate, starting with the alternating
    // colour.
    for (int i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows.at(i), i % 2 == 1 ? kAlternatingRowColor : kGridColor) << "row " << i + 1;
    }
    // Under the rows, the grid's own background.
    EXPECT_EQ(view.pixel(view.width() / 2, view.height() * 3 / 4), kGridColor);
}

TEST_F(RPDataViewHostTest, ThePreviewFromTheViewShowsThePagesOfTheOptionFormsPreview)
{
    const THostRun fromForm = RunSample({ QStringLiteral("--snap"), SnapFolder("form-preview"),
        QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPreview") });
    ASSERT_EQ(fromForm.ExitCode, 0) << fromForm.Errors.toStdString();
    const THostRun fromView = RunInDataView(
        { QStringLiteral("btnPreview") }, { QStringLiteral("--snap"), SnapFolder("view-preview") });
    ASSERT_EQ(fromView.ExitCode, 0) << fromView.Errors.toStdString();
    const QStringList screens = fromView.Lines(QStringLiteral("SCREEN "));
    ASSERT_EQ(screens.size(), 3) << fromView.Output.toStdString();
    // The preview closes first, then the view it was opened from, then the option form.
    EXPECT_TRUE(screens[0].endsWith(QLatin1String("-TRPPreview.png"))) << screens[0].toStdString();
    EXPECT_TRUE(screens[1].endsWith(QLatin1String("-TRPDataView.png"))) << screens[1].toStdString();
    const QImage formPreview = Snapped(fromForm, QStringLiteral("TRPPreview"));
    const QImage viewPreview = Snapped(fromView, QStringLiteral("TRPPreview"));
    ASSERT_FALSE(formPreview.isNull());
    // The same window on the same first page of the same number of pages.
    EXPECT_EQ(viewPreview, formPreview);
    EXPECT_TRUE(fromView.Lines(QStringLiteral("MESSAGE ")).isEmpty())
        << fromView.Output.toStdString();
    // The view is back on its first row, painting.
    const QList<QRgb> rows = RowColours(Snapped(fromView, QStringLiteral("TRPDataView")));
    EXPECT_EQ(rows.size(), ReportRows());
}

TEST_F(RPDataViewHostTest, AFaxFromTheViewSendsWhatTheOptionFormsFaxSends)
{
    const QString formInstall = Dir.path() + QStringLiteral("/form");
    ASSERT_EQ(RunHost({ QStringLiteral("--install"), formInstall, QStringLiteral("--init-demo") })
                  .ExitCode,
        0);
    const THostRun fromForm = RunSample(
        { QStringLiteral("--do"), QStringLiteral("click:tobReport.btnSendFax") }, {}, formInstall);
    ASSERT_EQ(fromForm.ExitCode, 0) << fromForm.Errors.toStdString();
    const THostRun fromView = RunInDataView(
        { QStringLiteral("mnuFax") }, { QStringLiteral("--snap"), SnapFolder("fax") });
    ASSERT_EQ(fromView.ExitCode, 0) << fromView.Errors.toStdString();

    const TFaxOutput form = FaxOutput(formInstall);
    const TFaxOutput view = FaxOutput(Install);
    // One document per customer, each with its own pages.
    ASSERT_EQ(form.Recipients.size(), 3) << form.Recipients.join(u' ').toStdString();
    for (const QString& recipient : form.Recipients) {
        EXPECT_EQ(
            recipient.section(u':', 1, 1).split(u',').size(), recipient.section(u':', 2).toInt())
            << recipient.toStdString();
    }
    EXPECT_EQ(form.Documents, 3);
    EXPECT_EQ(form.LogLines, 1);
    EXPECT_EQ(view.Recipients, form.Recipients);
    EXPECT_EQ(view.Documents, form.Documents);
    EXPECT_EQ(view.LogLines, 1);
    EXPECT_TRUE(fromView.Lines(QStringLiteral("MESSAGE ")).isEmpty())
        << fromView.Output.toStdString();
    const QList<QRgb> rows = RowColours(Snapped(fromView, QStringLiteral("TRPDataView")));
    EXPECT_EQ(rows.size(), ReportRows());
}

TEST_F(RPDataViewHostTest, PrintingFromTheViewPrintsTheOptionFormsPages)
{
    TPrivateCups cups(QStringLiteral("RPDataViewHost"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    const QProcessEnvironment env = cups.HostEnvironment();
    const THostRun fromForm
        = RunSample({ QStringLiteral("--do"), QStringLiteral("click:tobReport.btnPrint") }, env);
    ASSERT_EQ(fromForm.ExitCode, 0) << fromForm.Errors.toStdString();
    const QStringList formPdfs = cups.WaitForPdfs(1);
    ASSERT_EQ(formPdfs.size(), 1);
    // The queue names its files after the job's title, the same for both runs: the first goes
    // aside.
    const QString formPdf = Dir.path() + QStringLiteral("/form.pdf");
    ASSERT_TRUE(QFile::rename(formPdfs.first(), formPdf));

    // The view asks for the printer first; without --printer the dialog is cancelled and nothing
    // is printed.
    const THostRun cancelled = RunInDataView({ QStringLiteral("btnPrint") }, {}, env);
    ASSERT_EQ(cancelled.ExitCode, 0) << cancelled.Errors.toStdString();
    EXPECT_TRUE(cancelled.Lines(QStringLiteral("PRINTDIALOG ")).isEmpty());
    EXPECT_TRUE(cups.WaitForPdfs(1, 3000).isEmpty());

    const THostRun fromView = RunInDataView({ QStringLiteral("btnPrint") },
        { QStringLiteral("--printer"), cups.Queue(), QStringLiteral("--snap"),
            SnapFolder("print") },
        env);
    ASSERT_EQ(fromView.ExitCode, 0) << fromView.Errors.toStdString();
    EXPECT_EQ(fromView.Lines(QStringLiteral("PRINTDIALOG ")), QStringList { cups.Queue() });
    const QStringList pdfs = cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    const QString viewPdf = pdfs.first();
    const auto pages = [](const QString& pdf) {
        const QString info = TPrivateCups::Run(QStringLiteral("pdfinfo"), { pdf });
        return info.section(QStringLiteral("Pages:"), 1).section(u'\n', 0, 0).trimmed();
    };
    const auto text = [](const QString& pdf) {
        return TPrivateCups::Run(
            QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    };
    EXPECT_EQ(pages(formPdf), QStringLiteral("3"));
    EXPECT_EQ(pages(viewPdf), pages(formPdf));
    EXPECT_EQ(text(viewPdf), text(formPdf));
    EXPECT_TRUE(fromView.Lines(QStringLiteral("MESSAGE ")).isEmpty())
        << fromView.Output.toStdString();
    const QList<QRgb> rows = RowColours(Snapped(fromView, QStringLiteral("TRPDataView")));
    EXPECT_EQ(rows.size(), ReportRows());
}
