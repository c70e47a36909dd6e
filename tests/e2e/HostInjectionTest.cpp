// A user name written to break out of its SQL text, through the base form's usage log and
// window record, run by the reference host without a display: every statement keeps it as a
// value, and the tables and their rows are all still there.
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

// How many rows the host answers to a query (its z:row elements).
int Rows(const QString& install, const QString& sql)
{
    const THostRun answer
        = RunHost({ QStringLiteral("--install"), install, QStringLiteral("--sql"), sql });
    return answer.ExitCode == 0 ? int(answer.Output.count(QLatin1String("<z:row "))) : -1;
}

}

TEST(HostInjection, UserNameThatClosesItsTextChangesNoStatement)
{
    ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
    ASSERT_TRUE(QFile::exists(ProbePlugin())) << ProbePlugin().toStdString();
    QTemporaryDir install;
    ASSERT_EQ(
        RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--init-demo") })
            .ExitCode,
        0);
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
        const THostRun run
            = RunHost({ QStringLiteral("--install"), install.path(), QStringLiteral("--plugin"),
                ProbePlugin(), QStringLiteral("--headless"), QStringLiteral("--user"), user,
                QStringLiteral("--app"), QStringLiteral("FORMSPROBE") });
        EXPECT_EQ(run.ExitCode, 0);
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
