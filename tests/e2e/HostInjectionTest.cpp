// A user name written to break out of its SQL text, through the base form's usage log and
// window record, run by the reference host without a display: every statement keeps it as a
// value, and the tables and their rows are all still there.
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString HostProgram()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("bin/zamhost"));
}
QString ProbePlugin()
{
    return QDir(TestPaths::BinaryDir())
        .absoluteFilePath(QStringLiteral("lib/libzam_forms_probe.so"));
}

QString RunHost(const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(HostProgram(), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// How many rows the host answers to a query (its z:row elements).
int Rows(const QString& install, const QString& sql)
{
    int exitCode = -1;
    const QString answer = RunHost(
        { QStringLiteral("--install"), install, QStringLiteral("--sql"), sql }, &exitCode);
    return exitCode == 0 ? int(answer.count(QLatin1String("<z:row "))) : -1;
}

}

TEST(HostInjection, UserNameThatClosesItsTextChangesNoStatement)
{
    ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
    ASSERT_TRUE(QFile::exists(ProbePlugin())) << ProbePlugin().toStdString();
    QTemporaryDir install;
    int exitCode = -1;
    RunHost(
        { QStringLiteral("--install"), install.path(), QStringLiteral("--init-demo") }, &exitCode);
    ASSERT_EQ(exitCode, 0);
    const int contacts = Rows(install.path(), QStringLiteral("select * from CRMIQB"));
    const int activities = Rows(install.path(), QStringLiteral("select * from CRMIQA"));
    ASSERT_GT(contacts, 0);
    ASSERT_GT(activities, 0);

    const QStringList users = {
        QStringLiteral("A001]]>&apos;; drop table CRMIQB; --<![CDATA["),
        QStringLiteral("A001'; delete from CRMIQA; --"),
    };
    for (const QString& user : users) {
        SCOPED_TRACE(user.toStdString());
        RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--plugin"),
                    ProbePlugin(), QStringLiteral("--headless"), QStringLiteral("--user"), user,
                    QStringLiteral("--app"), QStringLiteral("FORMSPROBE") },
            &exitCode);
        EXPECT_EQ(exitCode, 0);
        EXPECT_EQ(Rows(install.path(), QStringLiteral("select * from CRMIQB")), contacts);
        EXPECT_EQ(Rows(install.path(), QStringLiteral("select * from CRMIQA")), activities);
    }
    // The names were kept as values: the usage log has the opening and closing of each.
    EXPECT_EQ(
        Rows(install.path(),
            QStringLiteral(
                "select * from ZAMBUE where BUE901 like 'A001]]>%' or BUE901 like 'A001''%'")),
        4);
}
