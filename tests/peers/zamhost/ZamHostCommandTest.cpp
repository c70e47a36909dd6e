// The zamhost program: demo installations, statements from the command line, and headless
// runs of a plug-in window driven by a script.
#include "tests/peers/zamhost/PlugTestSupport.h"

#include <QTemporaryDir>

namespace {

class ZamHostCommand : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Dir = std::make_unique<QTemporaryDir>();
        const PlugTest::TRun init = PlugTest::RunZamHost(
            { QStringLiteral("--install"), Dir->path(), QStringLiteral("--init-demo") });
        // The assertion needs a function that returns void, which is why the setup is checked here
        // and not in a helper with a result. The error text is added so that a failed installation
        // explains itself.
        ASSERT_EQ(init.ExitCode, 0) << init.Err.toStdString();
    }
    // Deleting the QTemporaryDir also removes the folder and everything in it, so this has to wait
    // until the last test has run.
    static void TearDownTestSuite() { Dir.reset(); }
    // Puts --install and the shared folder before the caller's arguments. A test that must run
    // without an installation has to call PlugTest::RunZamHost itself.
    static PlugTest::TRun Run(QStringList arguments)
    {
        return PlugTest::RunZamHost(
            QStringList { QStringLiteral("--install"), Dir->path() } + arguments);
    }
    // The full command line becomes --install DIR --plugin FILE --headless, followed by the
    // caller's own arguments.
    static PlugTest::TRun RunStandIn(QStringList arguments)
    {
        return Run(QStringList { QStringLiteral("--plugin"), PlugTest::StandInPlugin(),
                       QStringLiteral("--headless") }
            + arguments);
    }
    static std::unique_ptr<QTemporaryDir> Dir;
};

std::unique_ptr<QTemporaryDir> ZamHostCommand::Dir;

}

TEST_F(ZamHostCommand, InitDemoThenSqlPrintsTheDemoContacts)
{
    const PlugTest::TRun run
        = Run({ QStringLiteral("--sql"), QStringLiteral("select * from CRMIQB") });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    const PlugTest::TAdoAnswer ado(run.Out);
    // The rows mean something only if the output could be parsed, so the test stops here
    // otherwise.
    ASSERT_TRUE(ado.Parsed);
    EXPECT_EQ(ado.Rows.size(), 8);
    QStringList names;
    // The names are gathered first because the statement has no order by, so no row position may
    // be relied on.
    for (int i = 0; i < ado.Rows.size(); ++i)
        names.append(ado.Text(i, "IQB005"));
    EXPECT_TRUE(names.contains(QStringLiteral("王大同")));
    EXPECT_TRUE(names.contains(QStringLiteral("張淑芬")));
    // A refreshed installation keeps working and holds the same rows.
    ASSERT_EQ(PlugTest::RunZamHost(
                  { QStringLiteral("--install"), Dir->path(), QStringLiteral("--init-demo") })
                  .ExitCode,
        0);
    // Still 8 and not 16: a second --init-demo into the same folder must not add the demo rows
    // again.
    EXPECT_EQ(PlugTest::TAdoAnswer(
                  Run({ QStringLiteral("--sql"), QStringLiteral("select * from CRMIQB") }).Out)
                  .Rows.size(),
        8);
}

TEST_F(ZamHostCommand, FailingStatementPrintsFalseAndTheReason)
{
    const PlugTest::TRun run
        = Run({ QStringLiteral("--sql"), QStringLiteral("select * from NOSUCH") });
    EXPECT_EQ(run.ExitCode, 1);
    // Standard output carries just the word FALSE, while the reason goes to the error stream. A
    // caller can therefore test the output without parsing a message.
    EXPECT_EQ(run.Out.trimmed(), QStringLiteral("FALSE"));
    EXPECT_TRUE(run.Err.contains(QLatin1String("no such table: NOSUCH"))) << run.Err.toStdString();
}

TEST_F(ZamHostCommand, ScriptActsOnTheWindowAndAnswersItsMessages)
{
    // The --do actions run in the order given: fill in the subject, clear the check box, ask
    // twice, then confirm. There is one --answer for two message boxes, so the second has to fall
    // back to its default.
    const PlugTest::TRun run = RunStandIn({ QStringLiteral("--param"), QStringLiteral("A113090001"),
        QStringLiteral("--do"), QStringLiteral("set:edSubject=秋季說明會"), QStringLiteral("--do"),
        QStringLiteral("check:chkCover=0"), QStringLiteral("--do"), QStringLiteral("click:btnAsk"),
        QStringLiteral("--do"), QStringLiteral("click:btnAsk"), QStringLiteral("--answer"),
        QStringLiteral("No"), QStringLiteral("--do"), QStringLiteral("click:btnOk") });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The whole list is compared, so an extra, missing or reordered line fails too. In the RETURN
    // line, 0 is the cleared check box and NY are the two answers in order.
    EXPECT_EQ(run.Lines(),
        (QStringList { QStringLiteral("WINDOW 整批傳真"),
            QStringLiteral("MESSAGE 整批傳真 | 主旨不可空白！[測試]"),
            QStringLiteral("MESSAGE 整批傳真 | 主旨不可空白！[測試]"),
            // The first box takes --answer, the second its default (Yes).
            QStringLiteral("RETURN 秋季說明會|0|NY") }));
}

TEST_F(ZamHostCommand, HeadlessWindowWithoutScriptIsClosedAsAUserWould)
{
    // No --do is given, so the host itself must end the window; otherwise the run would not come
    // to an end.
    const PlugTest::TRun run
        = RunStandIn({ QStringLiteral("--param"), QStringLiteral("A113090001") });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The space after RETURN belongs to the expected line, with an empty result behind it.
    EXPECT_EQ(run.Lines(),
        (QStringList { QStringLiteral("WINDOW 整批傳真"), QStringLiteral("RETURN ") }));
}

TEST_F(ZamHostCommand, ChildWindowLivesUntilTheScriptClosesIt)
{
    const PlugTest::TRun run = RunStandIn({ QStringLiteral("--param"), QStringLiteral("A113090001"),
        QStringLiteral("--show-style"), QStringLiteral("2"), QStringLiteral("--do"),
        QStringLiteral("click:btnAsk"), QStringLiteral("--do"), QStringLiteral("click:btnOk") });
    ASSERT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The click on btnAsk still produces its message, so the window was alive while the script
    // ran. RETURN is empty here although btnOk was clicked, unlike in the run without --show-style
    // 2.
    EXPECT_EQ(run.Lines(),
        (QStringList { QStringLiteral("WINDOW 整批傳真"),
            QStringLiteral("MESSAGE 整批傳真 | 主旨不可空白！[測試]"),
            QStringLiteral("RETURN ") }));
}

TEST_F(ZamHostCommand, WindowThatIsNotShownRunsNoScript)
{
    const PlugTest::TRun run = RunStandIn({ QStringLiteral("--param"), QStringLiteral("NOPE"),
        QStringLiteral("--do"), QStringLiteral("click:btnOk") });
    // The plug-in reports that it found no data and no WINDOW line appears, so the click has
    // nothing to act on. The run must then fail with 3 instead of ending as if the script had been
    // carried out.
    EXPECT_EQ(run.ExitCode, 3);
    EXPECT_EQ(run.Lines(),
        (QStringList { QStringLiteral("MESSAGE 整批傳真 | 查無符合條件的資料！"),
            QStringLiteral("RETURN ") }));
}

TEST_F(ZamHostCommand, ActionOnAMissingControlFails)
{
    const PlugTest::TRun run = RunStandIn({ QStringLiteral("--param"), QStringLiteral("A113090001"),
        QStringLiteral("--do"), QStringLiteral("click:btnNone") });
    EXPECT_EQ(run.ExitCode, 3);
    // The error has to name the control, so that the writer of a longer script can find the wrong
    // step.
    EXPECT_TRUE(run.Err.contains(QLatin1String("btnNone"))) << run.Err.toStdString();
}

TEST_F(ZamHostCommand, RefusesBadCommandLines)
{
    // Calls RunZamHost directly because Run would add the --install whose absence is tested here.
    EXPECT_EQ(
        PlugTest::RunZamHost({ QStringLiteral("--sql"), QStringLiteral("select 1") }).ExitCode, 2);
    // A malformed command line gives 2: press is not an action the host accepts, and x is not a
    // number for --show-style.
    EXPECT_EQ(Run({ QStringLiteral("--do"), QStringLiteral("press:btnOk") }).ExitCode, 2);
    EXPECT_EQ(Run({ QStringLiteral("--show-style"), QStringLiteral("x") }).ExitCode, 2);
    // filePath only builds a path and creates nothing, so the plug-in file does not exist. The
    // command line itself is well formed, hence exit code 1 and not 2.
    const PlugTest::TRun missing = Run({ QStringLiteral("--plugin"),
        Dir->filePath(QStringLiteral("none.so")), QStringLiteral("--headless") });
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.contains(QLatin1String("cannot load the plug-in")));
}

// The host's options are its own: Qt takes none of them, in either spelling a user may write
// (Qt would read --plugin FILE as its -plugin and complain of no such plugin).
TEST_F(ZamHostCommand, QtTakesNoneOfTheHostsOptions)
{
    // The first list passes the option and its value as two arguments, the second as one argument
    // joined by an equals sign.
    for (const QStringList& plugin :
        { QStringList { QStringLiteral("--plugin"), PlugTest::StandInPlugin() },
            QStringList { QStringLiteral("--plugin=") + PlugTest::StandInPlugin() } }) {
        const PlugTest::TRun run = Run(plugin
            + QStringList { QStringLiteral("--headless"), QStringLiteral("--param"),
                QStringLiteral("A113090001") });
        EXPECT_FALSE(run.Err.contains(QLatin1String("No such plugin"))) << run.Err.toStdString();
        EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    }
}
