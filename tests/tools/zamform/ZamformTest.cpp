// zamform run as a program: texts written back whole, layout files checked against the plug-in's
// report form class, nothing changed.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/rtl/Big5.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Code stays -1 when the program did not finish, which no expected exit code here equals.
struct TRun {
    int Code = -1;
    QByteArray Out;
    QString Err;
};

TRun Zamform(const QStringList& args)
{
    QProcess process;
    process.start(TestPaths::BinaryDir() + QStringLiteral("/bin/zamform"), args);
    TRun run;
    // False after 60 seconds or when the program could not start; the empty run then fails the
    // caller's check of the code.
    if (!process.waitForFinished(60000))
        return run;
    run.Code = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Library() { return TestPaths::BinaryDir() + QStringLiteral("/lib/libbfax07.so"); }

// ASSERT_TRUE needs a void function and leaves just this helper, so the calling test runs on after
// a failed open. The file is closed on return, which puts the bytes on disk before zamform starts.
void Write(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, the same as an empty file.
QByteArray Read(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

TEST(Zamform, TextIsWrittenBackWholeWithEachSkipNamed)
{
    const TRun run
        = Zamform({ QStringLiteral("text"), QStringLiteral("--codepage"), QStringLiteral("936"),
            TestPaths::Fixture(QStringLiteral("streaming/TOwnDialog_raw-gbk.dfm")) });
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    // The output must be plain ASCII, with other characters written as escapes. The cast matters
    // where char is signed: a high byte would be negative and pass the comparison.
    for (char b : run.Out)
        ASSERT_LT(uchar(b), 0x80);
    // Parsing the output again shows that the caption was decoded from code page 936 and survives
    // the round trip.
    const TTextBlock block = TComponentTextParser::ParseBytes(run.Out);
    EXPECT_EQ(block.FindProperty(u"Caption")->Value.Text, QStringLiteral("串口设置"));
    // Stops the test here when the block is missing, as the next line dereferences it.
    ASSERT_NE(block.FindBlock(u"chkParity"), nullptr);
    EXPECT_EQ(block.FindBlock(u"chkParity")->FindProperty(u"TabOrder")->Value.Integer, 2);
    EXPECT_EQ(block.FindBlock(u"CnSpinEdit1"), nullptr);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Line 78: CnSpinEdit1: TCnSpinEdit skipped")))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Line 76: btnOK.OnClick = btnOKClick skipped")));

    // A fault names its line.
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.dfm"));
    Write(broken, "object a: TForm\r\n  Left = 1\r\n  Top = = 2\r\nend\r\n");
    const TRun bad = Zamform({ QStringLiteral("text"), broken });
    EXPECT_EQ(bad.Code, 2);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("on line 3"))) << bad.Err.toStdString();
}

TEST(Zamform, CheckSaysWhetherALayoutAppliesAndChangesNothing)
{
    ASSERT_TRUE(QFile::exists(Library()));
    QTemporaryDir dir;
    // The base name counts: check derives the addition file's name from it by appending
    // AddtionInfo.xml.
    const QString layout = dir.filePath(QStringLiteral("Tfmtbfax07_A.dat"));
    const QByteArray vanished = "inherited fmtbfax07: Tfmtbfax07\r\n"
                                "  inherited QuickRep1: TQuickRep\r\n"
                                "    inherited PageHeaderBand1: TQRBand\r\n"
                                "      inherited QRAdded1: TQRLabel\r\n"
                                "        Left = 3\r\n"
                                "      end\r\n"
                                "    end\r\n"
                                "  end\r\n"
                                "end\r\n";
    struct Case {
        const char* What;
        QByteArray Layout;
        QByteArray Additions;
        int Code;
        bool Removes;
    };
    // The element names, spelling included, are those zamform looks up. Parent names the band that
    // the new label is put on.
    const QByteArray additions
        = "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo><AdddtionComp>"
          "<QRAdded1 Parent=\"PageHeaderBand1\">object QRAdded1: TQRLabel\r\n"
          "  Caption = 'x'\r\nend</QRAdded1></AdddtionComp><AddtionSQL/>"
          "</AddtionInfo>\r\n";
    // A missing component still gives code 0, since the layout applies and the block is merely
    // reported. Another form's root name gives 1 before any block is looked at. The replacement
    // includes the colon, so the class name Tfmtbfax07 on the same line stays.
    const Case cases[] = {
        { "a block of a component the form lacks", vanished, QByteArray(), 0, true },
        { "the same block of an added component", vanished, additions, 0, false },
        { "a layout of another form", QByteArray(vanished).replace("fmtbfax07:", "fmtOther:"),
            QByteArray(), 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write(layout, c.Layout);
        const QString additionFile = dir.filePath(QStringLiteral("Tfmtbfax07_AAddtionInfo.xml"));
        // The cases share one folder, so the addition file of the case before has to go, or its
        // component would count as present.
        QFile::remove(additionFile);
        if (!c.Additions.isEmpty())
            Write(additionFile, c.Additions);
        // No additions argument is passed, so the file is found through the naming rule.
        const TRun run
            = Zamform({ QStringLiteral("check"), Library(), QStringLiteral("Tfmtbfax07"), layout });
        EXPECT_EQ(run.Code, c.Code) << run.Err.toStdString() << run.Out.toStdString();
        EXPECT_EQ(run.Out.contains("removes the block at line 4: inherited QRAdded1"), c.Removes)
            << run.Out.toStdString();
        // Compares the layout byte for byte, since check must leave it as it was even when it
        // reports a removal.
        EXPECT_EQ(Read(layout), c.Layout);
    }
}
