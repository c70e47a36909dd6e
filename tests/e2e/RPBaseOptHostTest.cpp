// The report option form end to end: the sample report pair (examples/demoord) run by the
// reference host without a display: exports of every kind, a report without rows, an export
// target that exists, saved conditions restored on the next start, and a parent program's
// settings that print at once.
#include "tests/e2e/HostRun.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The path is made absolute because the host runs as a process of its own, so the plugin is found
// whatever folder that process works in.
QString SamplePlugin()
{
    return QDir(TestPaths::BinaryDir()).absoluteFilePath(QStringLiteral("lib/libdemoord.so"));
}

// A missing or unreadable file and an empty one both give an empty array. A check that some text
// is absent therefore has to assert first that the bytes are not empty, or it would pass without
// any file.
QByteArray ReadAll(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// gtest builds a new fixture object for each test, so each one gets its own temporary folder and
// demo installation. Saved conditions, custom formats and inserted rows pass between the runs of
// one test but never reach another test.
class RPBaseOptHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(HostProgram())) << HostProgram().toStdString();
        ASSERT_TRUE(QFile::exists(SamplePlugin())) << SamplePlugin().toStdString();
        // The installation sits in a subfolder, which leaves the rest of the temporary folder to
        // the targets that Out() names.
        Install = Dir.path() + QStringLiteral("/inst");
        const THostRun demo
            = RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--init-demo") });
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // half-made installation.
        ASSERT_EQ(demo.ExitCode, 0) << demo.Errors.toStdString();
    }
    // The sample option form, headless, with the extra arguments.
    THostRun RunSample(const QStringList& arguments, const QProcessEnvironment& extra = {}) const
    {
        // The extra arguments come after the fixed ones, in the caller's order. No timeout is
        // passed, so RunHost's default of 60000 ms applies to each run.
        return RunHost(QStringList { QStringLiteral("--install"), Install,
                           QStringLiteral("--plugin"), SamplePlugin(), QStringLiteral("--app"),
                           QStringLiteral("DEMOORD"), QStringLiteral("--headless") }
                + arguments,
            extra);
    }
    // The statement runs in a separate host process on the same installation, so a later RunSample
    // sees its effect only through what the installation has stored.
    QString Sql(const QString& statement) const
    {
        return RunHost({ QStringLiteral("--install"), Install, QStringLiteral("--sql"), statement })
            .Output;
    }
    QString ConditionFile() const
    {
        return Install + QStringLiteral("/LASTCND/01/ToptDemoOrd.xml");
    }
    QString Out(const QString& name) const { return Dir.path() + u'/' + name; }

    QTemporaryDir Dir;
    QString Install;
};

TEST_F(RPBaseOptHostTest, EachExportKindWritesItsFile)
{
    // Each kind has its own target name, so no export meets the file of an earlier one and the
    // overwrite question does not come up.
    const struct {
        const char* Button;
        const char* File;
        const char* Filter;
        QByteArray Start; // the file's first bytes; empty: not checked
    } cases[] = {
        { "btnConvText", "a.txt", "Text File(*.txt)|*.txt", QByteArray() },
        { "btnConvWord", "a.rtf", "Word File(*.rtf)|*.rtf", QByteArray("{\\rtf") },
        { "btnConvExcel", "a.xls", "Excel File(*.xls)|*.xls", QByteArray("\xD0\xCF\x11\xE0", 4) },
        { "btnConvHTML", "a.htm", "HTML File(*.htm)|*.htm", QByteArray("<?xml") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        const QString target = Out(QString::fromLatin1(c.File));
        // The --save path takes the place of the user's choice in the file dialog. The host still
        // reports the dialog's filter on a FILEDIALOG line.
        const THostRun run = RunSample({ QStringLiteral("--save"), target, QStringLiteral("--do"),
            QStringLiteral("click:tobReport.") + QLatin1String(c.Button) });
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        // Comparing the whole list checks two things at once: the filter text is exact, and one
        // dialog was asked for, not two. The message check below works the same way.
        EXPECT_EQ(run.RawLines(QStringLiteral("FILEDIALOG ")),
            QStringList { QString::fromLatin1(c.Filter) });
        EXPECT_EQ(run.RawLines(QStringLiteral("MESSAGE ")),
            QStringList {
                QStringLiteral("fmtDemoOrd | 匯出檔案") + target + QStringLiteral("成功!") })
            << run.Output.toStdString();
        const QByteArray bytes = ReadAll(target);
        // This also catches a file that was never written, since ReadAll gives an empty array for
        // it. Being fatal, it ends the test, and the remaining kinds are not run.
        ASSERT_FALSE(bytes.isEmpty());
        if (!c.Start.isEmpty()) {
            EXPECT_TRUE(bytes.startsWith(c.Start)) << bytes.left(16).toHex().constData();
        }
    }
    // The text file holds the orders' numbers.
    EXPECT_TRUE(ReadAll(Out(QStringLiteral("a.txt"))).contains("S113090001"));
}

TEST_F(RPBaseOptHostTest, PreviewShowsThePagesBeforeTheFormComesBack)
{
    const QString snaps = Out(QStringLiteral("preview"));
    const THostRun run = RunSample({ QStringLiteral("--snap"), snaps, QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnPreview") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList screens = run.RawLines(QStringLiteral("SCREEN "));
    // The size must be asserted fatally, because the two lines below index into the list.
    ASSERT_EQ(screens.size(), 2) << run.Output.toStdString();
    // The preview is pictured before the option form, so its screen comes first although it was
    // opened from that form.
    EXPECT_TRUE(screens[0].endsWith(QStringLiteral("-TRPPreview.png"))) << screens[0].toStdString();
    EXPECT_TRUE(screens[1].endsWith(QStringLiteral("-ToptDemoOrd.png")))
        << screens[1].toStdString();
    EXPECT_TRUE(run.RawLines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
}

TEST_F(RPBaseOptHostTest, PicturesAreNamedAfterTheChosenFileWithoutItsExtension)
{
    // The pictures get a folder of their own, so the listing below holds nothing but what this
    // export wrote.
    const QString folder = Out(QStringLiteral("pictures"));
    QDir().mkpath(folder);
    const THostRun run
        = RunSample({ QStringLiteral("--save"), folder + QStringLiteral("/page.v1.bmp"),
            QStringLiteral("--do"), QStringLiteral("click:tobReport.btnConvPic") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_EQ(run.RawLines(QStringLiteral("FILEDIALOG ")),
        QStringList {
            QStringLiteral("BMP File(*.bmp)|*.bmp|JPEG File(*.jpg)|*.jpg|GIF File(*.gif)|*.gif") });
    // Only the last dot starts the extension: the base name keeps "page.v1".
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << run.Output.toStdString();
    // The last condition refuses names that kept the extension, such as "page.v1.bmp1.bmp". A cut
    // at the first dot would give "page1.bmp", which fails the first condition.
    for (const QString& file : files)
        EXPECT_TRUE(file.startsWith(QStringLiteral("page.v1"))
            && file.endsWith(QStringLiteral(".bmp"))
            && !file.startsWith(QStringLiteral("page.v1.bmp")))
            << file.toStdString();
    // The page number follows the base name directly: "page.v1" + "1" + ".bmp" gives
    // "page.v11.bmp" for the first page.
    EXPECT_TRUE(files.contains(QStringLiteral("page.v11.bmp"))) << files.join(u' ').toStdString();
}

TEST_F(RPBaseOptHostTest, AReportWithoutRowsIsToldAndWritesNoFile)
{
    const QString target = Out(QStringLiteral("none.txt"));
    // The customer has to be set before the click, since the export uses the condition as it
    // stands at that moment. Finding no rows is a normal outcome for the host, so the exit code
    // stays 0.
    const THostRun run = RunSample({ QStringLiteral("--save"), target, QStringLiteral("--do"),
        QStringLiteral("set:edtCustomer=NOBODY"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnConvText") });
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    const QStringList messages = run.RawLines(QStringLiteral("MESSAGE "));
    ASSERT_EQ(messages.size(), 1) << run.Output.toStdString();
    EXPECT_TRUE(messages.first().endsWith(QStringLiteral(" | 查無符合條件的資料！")))
        << messages.first().toStdString();
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(RPBaseOptHostTest, AnExistingExportTargetIsReplacedOnlyAfterYes)
{
    const QString target = Out(QStringLiteral("old.rtf"));
    {
        // The inner block closes the file, so "old" is on disk before the host process looks at
        // it.
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    // The trailing underscore is needed because "export" is a C++ keyword.
    const QStringList export_ { QStringLiteral("--save"), target, QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnConvWord") };
    const THostRun no
        = RunSample(QStringList { QStringLiteral("--answer"), QStringLiteral("No") } + export_);
    const QStringList asked = no.RawLines(QStringLiteral("MESSAGE "));
    // One message means the question alone: after No there is no success message.
    ASSERT_EQ(asked.size(), 1) << no.Output.toStdString();
    EXPECT_TRUE(asked.first().endsWith(QStringLiteral(" | 檔案[%1]已存在，是否覆蓋？").arg(target)))
        << asked.first().toStdString();
    EXPECT_EQ(ReadAll(target), QByteArray("old"));

    const THostRun yes
        = RunSample(QStringList { QStringLiteral("--answer"), QStringLiteral("Yes") } + export_);
    // Two messages are expected here: the question, then the success message that a finished
    // export gives.
    EXPECT_EQ(yes.RawLines(QStringLiteral("MESSAGE ")).size(), 2) << yes.Output.toStdString();
    EXPECT_TRUE(ReadAll(target).startsWith("{\\rtf"));
}

TEST_F(RPBaseOptHostTest, ACustomFormatIsCreatedAndItsLayoutPrintsWhenChosen)
{
    // Without standard layouts the built-in format is copied, silently.
    const THostRun created
        = RunSample({ QStringLiteral("--do"), QStringLiteral("set:edDesign=寬版"),
            QStringLiteral("--do"), QStringLiteral("click:btnNew") });
    EXPECT_EQ(created.ExitCode, 0) << created.Errors.toStdString();
    EXPECT_TRUE(created.RawLines(QStringLiteral("MESSAGE ")).isEmpty())
        << created.Output.toStdString();
    // The file name joins the format's class name, an underscore and the name typed into edDesign.
    const QString layout = Install + QStringLiteral("/modify/TfmtDemoOrd_寬版.dat");
    ASSERT_TRUE(QFile::exists(layout));
    EXPECT_TRUE(QFile::exists(Install + QStringLiteral("/modify/TfmtDemoOrd_寬版AddtionInfo.xml")));

    // The user's change to the format: another title.
    {
        // WriteOnly empties the copied layout, so the text below replaces it whole. The block
        // closes the file before the next run reads it.
        QFile f(layout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The text names only the components on the way down to qrlTitle and changes one property.
        // "inherited" refers to components the built-in format already has, so the names and
        // nesting must match that format, which supplies everything not mentioned here.
        f.write("inherited fmtDemoOrd: TfmtDemoOrd\r\n"
                "  inherited QuickRep1: TQuickRep\r\n"
                "    inherited PageHeaderBand1: TQRBand\r\n"
                "      inherited qrlTitle: TQRLabel\r\n"
                "        Caption = 'WIDE ORDERS'\r\n"
                "      end\r\n"
                "    end\r\n"
                "  end\r\n"
                "end\r\n");
    }
    const QString custom = Out(QStringLiteral("custom.txt"));
    const THostRun chosen = RunSample({ QStringLiteral("--save"), custom, QStringLiteral("--do"),
        QStringLiteral("check:chkDesign=1"), QStringLiteral("--do"),
        QStringLiteral("set:cboDesign=寬版"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnConvText") });
    EXPECT_EQ(chosen.ExitCode, 0) << chosen.Errors.toStdString();
    EXPECT_TRUE(ReadAll(custom).contains("WIDE ORDERS")) << chosen.Output.toStdString();

    // The standard format is used without the tick.
    const QString standard = Out(QStringLiteral("standard.txt"));
    // The tick is cleared explicitly, so the result does not depend on any conditions the previous
    // run left in this installation.
    RunSample({ QStringLiteral("--save"), standard, QStringLiteral("--do"),
        QStringLiteral("check:chkDesign=0"), QStringLiteral("--do"),
        QStringLiteral("click:tobReport.btnConvText") });
    const QByteArray plain = ReadAll(standard);
    // Without this, an export that wrote nothing would pass the check below.
    ASSERT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.contains("WIDE ORDERS"));
}

TEST_F(RPBaseOptHostTest, SavedConditionsAreRestoredUnlessAPositiveFirstParameterCame)
{
    // The counter gives every run a new target (c1.rtf, c2.rtf and so on), so the overwrite
    // question never interferes. The extra arguments go first, so a condition is set before the
    // click that exports with it.
    const auto exportWith = [&](const QStringList& extra) {
        static int n = 0;
        return RunSample(extra
            + QStringList { QStringLiteral("--save"), Out(QStringLiteral("c%1.rtf").arg(++n)),
                QStringLiteral("--do"), QStringLiteral("click:tobReport.btnConvWord") });
    };
    // The whole element is matched, value included, so a file that holds the field with another
    // value does not count as restored.
    const QByteArray kept = "<edtSigninID Property=\"Text\" Value=\"S02\"/>";
    exportWith({ QStringLiteral("--do"), QStringLiteral("set:edtSigninID=S02") });
    ASSERT_TRUE(ReadAll(ConditionFile()).contains(kept)) << ReadAll(ConditionFile()).constData();

    // Each run saves its conditions again: what it restored comes back out.
    const struct {
        // The order of the cases matters. Each run rewrites the condition file, and the last case
        // leaves it without S02, so a case placed after it would have nothing to restore. The
        // second case also shows that only the first parameter decides: 0 followed by 9 still
        // restores.
        const char* Name;
        QStringList Arguments;
        bool Restored;
    } cases[] = {
        { "no parameters", {}, true },
        { "first parameter 0",
            { QStringLiteral("--param"), QStringLiteral("0"), QStringLiteral("--param"),
                QStringLiteral("9") },
            true },
        { "first parameter 1", { QStringLiteral("--param"), QStringLiteral("1") }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const THostRun run = exportWith(c.Arguments);
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        // The form itself is not inspected. A restored S02 is saved again by the export, so
        // finding it in the file afterwards shows that the run had loaded it.
        EXPECT_EQ(ReadAll(ConditionFile()).contains(kept), c.Restored)
            << ReadAll(ConditionFile()).constData();
    }
}

TEST_F(RPBaseOptHostTest, AParentProgramsSettingsPrintAtOnceWithoutShowingTheForm)
{
    TPrivateCups cups(QStringLiteral("option-form"));
    // A machine without a usable print server skips the test instead of failing it.
    if (!cups.Running())
        GTEST_SKIP() << "no private print server: " << cups.Why().toStdString();
    // The stored settings of the sample program: print at once, note N01, sign-off S01.
    Sql(QStringLiteral("insert into ZAMCCA values ('01', 'DEMOORD', 'T', 'N01', 'S01', '')"));
    const QString snaps = Out(QStringLiteral("snaps"));
    // The queue is the default printer of the host process only.
    const QProcessEnvironment printer = cups.HostEnvironment();
    // There is no --do action here: the parent program and the stored row alone must start the
    // printing.
    const THostRun run = RunSample(
        { QStringLiteral("--parent"), QStringLiteral("CALLER"), QStringLiteral("--snap"), snaps },
        printer);
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.RawLines(QStringLiteral("SCREEN ")).isEmpty())
        << "the form is never shown: " << run.Output.toStdString();
    EXPECT_TRUE(run.RawLines(QStringLiteral("MESSAGE ")).isEmpty()) << run.Output.toStdString();
    // This has to be checked before the second run, which shows the form. The installation is new,
    // so a file found here could only come from the run above.
    EXPECT_FALSE(QFile::exists(ConditionFile())) << "printing at once keeps the saved conditions";
    const QStringList pdfs = cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1);
    // The final "-" makes pdftotext write to its standard output, which is the text searched here.
    EXPECT_TRUE(
        TPrivateCups::Run(QStringLiteral("pdftotext"), { pdfs.first(), QStringLiteral("-") })
            .contains(QStringLiteral("示範訂單明細表")));

    // A first parameter of 0 overrides the stored "T": the form is shown and nothing printed.
    const THostRun shown = RunSample(
        { QStringLiteral("--parent"), QStringLiteral("CALLER"), QStringLiteral("--param"),
            QStringLiteral("0"), QStringLiteral("--snap"), snaps },
        printer);
    EXPECT_EQ(shown.RawLines(QStringLiteral("SCREEN ")).size(), 1) << shown.Output.toStdString();
    // The PDF of the first run is still counted, so one is the expected total. Waiting for two
    // gives an unwanted second print job time to appear; waiting for one would be satisfied at
    // once.
    EXPECT_EQ(cups.WaitForPdfs(2, 3000).size(), 1);
}

}
