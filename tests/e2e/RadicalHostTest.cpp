// The base form end to end: a window derived from it, in a plug-in library, run by the reference
// host without a display. It is shown modally, shows messages by ID (printed by the host as
// MESSAGE lines), takes the script's set, check and click actions, logs its opening and closing
// through SaveToZAMBUE and removes its in-use row.
#include "host/LibWTS.h"
#include "tests/e2e/HostRun.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ProbePlugin()
{
    return QDir(TestPaths::BinaryDir())
        .absoluteFilePath(QStringLiteral("lib/libzam_forms_probe.so"));
}

// The values of one column in the host's answer (an ADO XML rowset) to a statement.
QStringList Column(const QString& install, const QString& sql, const QString& column)
{
    const THostRun run
        = RunHost({ QStringLiteral("--install"), install, QStringLiteral("--sql"), sql });
    QStringList values;
    const QString marker = column + QStringLiteral("='");
    for (int at = int(run.Output.indexOf(marker)); at >= 0;
         at = int(run.Output.indexOf(marker, at + 1))) {
        const int start = at + int(marker.size());
        values << run.Output.mid(start, run.Output.indexOf(u'\'', start) - start);
    }
    return values;
}

}

TEST(RadicalHost, ProbeWindowRunsThroughTheReferenceHost)
{
    ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
    ASSERT_TRUE(QFile::exists(ProbePlugin())) << ProbePlugin().toStdString();
    QTemporaryDir install;
    const THostRun demo
        = RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--init-demo") });
    ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();

    // The window is in use on this workstation: the row its closing removes.
    const QString station = WorkstationName(QStringLiteral("LV"));
    RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--sql"),
        QStringLiteral(
            "insert into ZAMBWA (BWA001, BWA002, BWA003) values ('%1', 'A001', 'FORMSPROBE')")
            .arg(station) });
    ASSERT_EQ(Column(install.path(),
                  QStringLiteral("select BWA003 from ZAMBWA where BWA003 = 'FORMSPROBE'"),
                  QStringLiteral("BWA003"))
                  .size(),
        1);

    const THostRun run = RunHost(
        { QStringLiteral("--install"), install.path(), QStringLiteral("--plugin"), ProbePlugin(),
            QStringLiteral("--headless"), QStringLiteral("--user"), QStringLiteral("A001"),
            QStringLiteral("--app"), QStringLiteral("FORMSPROBE"), QStringLiteral("--show-style"),
            QStringLiteral("1"), QStringLiteral("--do"), QStringLiteral("set:edtCode=S01"),
            QStringLiteral("--do"), QStringLiteral("check:chkCode=1"), QStringLiteral("--do"),
            QStringLiteral("click:btnMessage") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList messages = run.Output.split(u'\n').filter(QStringLiteral("MESSAGE "));
    ASSERT_EQ(messages.size(), 3) << run.Output.toStdString() << run.Errors.toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(" | 查無符合條件的資料！")))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[1].endsWith(QStringLiteral(" | 簽核代號[S01]不存在！")))
        << messages[1].toStdString();
    EXPECT_TRUE(messages[2].endsWith(QStringLiteral(" | Message ID[999999999] not define")))
        << messages[2].toStdString();

    // Without the tick the message with the code is not shown.
    const THostRun unticked = RunHost({ QStringLiteral("--install"), install.path(),
        QStringLiteral("--plugin"), ProbePlugin(), QStringLiteral("--headless"),
        QStringLiteral("--user"), QStringLiteral("A001"), QStringLiteral("--app"),
        QStringLiteral("FORMSPROBE"), QStringLiteral("--do"), QStringLiteral("click:btnMessage") });
    EXPECT_EQ(unticked.Output.split(u'\n').filter(QStringLiteral("MESSAGE ")).size(), 2)
        << unticked.Output.toStdString();

    const QStringList events = Column(install.path(),
        QStringLiteral("select BUE006 from ZAMBUE where BUE002 = 'FORMSPROBE' order by rowid"),
        QStringLiteral("BUE006"));
    EXPECT_EQ(events,
        QStringList({ QStringLiteral("2A"), QStringLiteral("2C"), QStringLiteral("2A"),
            QStringLiteral("2C") }));
    const QStringList users = Column(install.path(),
        QStringLiteral("select BUE901 from ZAMBUE where BUE002 = 'FORMSPROBE'"),
        QStringLiteral("BUE901"));
    EXPECT_EQ(users, QStringList(4, QStringLiteral("A001")));
    EXPECT_TRUE(Column(install.path(),
        QStringLiteral("select BWA003 from ZAMBWA where BWA003 = 'FORMSPROBE'"),
        QStringLiteral("BWA003"))
                    .isEmpty());
}

TEST(RadicalHost, ModalWindowHandsItsReturnTextToTheHost)
{
    QTemporaryDir install;
    ASSERT_EQ(
        RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--init-demo") })
            .ExitCode,
        0);
    const THostRun run
        = RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--plugin"),
            ProbePlugin(), QStringLiteral("--headless"), QStringLiteral("--app"),
            QStringLiteral("FORMSPROBE"), QStringLiteral("--do"), QStringLiteral("click:btnOk") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("RETURN PROBE-OK"))) << run.Output.toStdString();
}
