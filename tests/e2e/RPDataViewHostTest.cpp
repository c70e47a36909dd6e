// The data view end to end: the sample report pair (examples/demoord) run by the reference host
// without a display, with the option form's data-view switch on: the preview command shows the
// rows in the data view instead of the pages, and asks nothing on closing.
#include "tests/e2e/HostRun.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString SamplePlugin()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("lib/libdemoord.so"));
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
    THostRun RunSample(const QStringList& arguments) const
    {
        return RunHost(QStringList { QStringLiteral("--install"), Install,
                           QStringLiteral("--plugin"), SamplePlugin(), QStringLiteral("--app"),
                           QStringLiteral("DEMOORD"), QStringLiteral("--headless") }
            + arguments);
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
