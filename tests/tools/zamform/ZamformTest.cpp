// zamform run as a program: texts written back whole, layout files read over and checked against
// the plug-in's report form class, nothing changed.
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/rtl/Big5.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Code stays -1 when the program did not start or did not end in time, a value no test expects.
// Out is kept as raw bytes because the tests compare line ends and character codes exactly; Err is
// decoded, since it is only searched for messages.
struct TRun {
    int Code = -1;
    QByteArray Out;
    QString Err;
};

// Starts the built zamform with the given arguments and waits for it. Standard output and standard
// error are collected apart, so a test can demand an exact text on one and a message, or silence,
// on the other.
TRun Zamform(const QStringList& args)
{
    QProcess process;
    process.start(TestPaths::BinaryDir() + QStringLiteral("/bin/zamform"), args);
    TRun run;
    // False both when the program cannot be started and when 60 seconds pass, so the caller then
    // gets the untouched defaults: code -1 and two empty texts.
    if (!process.waitForFinished(60000))
        return run;
    run.Code = process.exitCode();
    run.Out = process.readAllStandardOutput();
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The report form library handed to zamform. The tests that use it first assert that the file
// exists, so that a library that was not built is reported as such and not as a wrong answer of
// zamform.
QString Library() { return TestPaths::BinaryDir() + QStringLiteral("/lib/libbfax07.so"); }

// Replaces the file's whole content. It returns void because ASSERT_TRUE needs that; a failed open
// ends only this helper, is recorded as a failure, and the calling test goes on.
void Write(const QString& fileName, const QByteArray& bytes)
{
    // Opened without the Text flag, so the \r\n and \n in the test data reach the disk unaltered.
    // The file is closed when the helper returns, before zamform is started on it.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gives an empty array when the file cannot be opened. The layouts compared with it are never
// empty, so a layout that has disappeared fails the comparison too.
QByteArray Read(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

TEST(Zamform, TextIsWrittenBackWholeWithEachSkipNamed)
{
    // The fixture holds raw text in code page 936, which the option names; the Caption check below
    // holds only if the bytes were decoded with it.
    const TRun run
        = Zamform({ QStringLiteral("text"), QStringLiteral("--codepage"), QStringLiteral("936"),
            TestPaths::Fixture(QStringLiteral("streaming/TOwnDialog_raw-gbk.dfm")) });
    ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
    // The output must be pure ASCII. The cast matters: where char is signed, a byte such as 0xB4
    // is negative and would pass the comparison.
    for (char b : run.Out)
        ASSERT_LT(uchar(b), 0x80);
    // Parsing the output again shows that it is valid component text, and lets the checks look at
    // values instead of at spelling.
    const TTextBlock block = TComponentTextParser::ParseBytes(run.Out);
    EXPECT_EQ(block.FindProperty(u"Caption")->Value.Text, QStringLiteral("串口设置"));
    ASSERT_NE(block.FindBlock(u"chkParity"), nullptr);
    EXPECT_EQ(block.FindBlock(u"chkParity")->FindProperty(u"TabOrder")->Value.Integer, 2);
    // A skipped component is left out of the output but named on standard error with its line,
    // while the exit code stays 0.
    EXPECT_EQ(block.FindBlock(u"CnSpinEdit1"), nullptr);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Line 78: CnSpinEdit1: TCnSpinEdit skipped")))
        << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Line 76: btnOK.OnClick = btnOKClick skipped")));

    // A fault names its line.
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.dfm"));
    // The second equals sign stands on the third line of this text, which is where the message
    // must place the fault.
    Write(broken, "object a: TForm\r\n  Left = 1\r\n  Top = = 2\r\nend\r\n");
    const TRun bad = Zamform({ QStringLiteral("text"), broken });
    EXPECT_EQ(bad.Code, 2);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("on line 3"))) << bad.Err.toStdString();
}

// The verdict is in the exit code: 0 when the layout applies, even if a block would be removed,
// and 1 when it belongs to another form. The removal itself is told only in the output.
TEST(Zamform, CheckSaysWhetherALayoutAppliesAndChangesNothing)
{
    ASSERT_TRUE(QFile::exists(Library()));
    QTemporaryDir dir;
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
    // One row per run. Empty Additions means that no addition file lies beside the layout; Removes
    // says whether the output must report the removed block.
    struct Case {
        const char* What;
        QByteArray Layout;
        QByteArray Additions;
        int Code;
        bool Removes;
    };
    // Declares QRAdded1 under the same parent band in which the layout's block stands, so that
    // block is no longer one of an unknown component.
    const QByteArray additions
        = "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo><AdddtionComp>"
          "<QRAdded1 Parent=\"PageHeaderBand1\">object QRAdded1: TQRLabel\r\n"
          "  Caption = 'x'\r\nend</QRAdded1></AdddtionComp><AddtionSQL/>"
          "</AddtionInfo>\r\n";
    // The replaced text ends in a colon, so only the object's name changes: the first line becomes
    // "inherited fmtOther: Tfmtbfax07", with the class still the one asked for.
    const Case cases[] = {
        { "a block of a component the form lacks", vanished, QByteArray(), 0, true },
        { "the same block of an added component", vanished, additions, 0, false },
        { "a layout of another form", QByteArray(vanished).replace("fmtbfax07:", "fmtOther:"),
            QByteArray(), 1, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write(layout, c.Layout);
        // This path is never passed to zamform. It is the layout's name without .dat, followed by
        // AddtionInfo.xml.
        const QString additionFile = dir.filePath(QStringLiteral("Tfmtbfax07_AAddtionInfo.xml"));
        // The folder is shared by all rows; without this the third would still find the file
        // written for the second.
        QFile::remove(additionFile);
        if (!c.Additions.isEmpty())
            Write(additionFile, c.Additions);
        const TRun run
            = Zamform({ QStringLiteral("check"), Library(), QStringLiteral("Tfmtbfax07"), layout });
        EXPECT_EQ(run.Code, c.Code) << run.Err.toStdString() << run.Out.toStdString();
        EXPECT_EQ(run.Out.contains("removes the block at line 4: inherited QRAdded1"), c.Removes)
            << run.Out.toStdString();
        EXPECT_EQ(Read(layout), c.Layout);
    }
}

// A layout as design stores it: a label moved, one added (its addition file beside the layout).
const QByteArray kDesignedLayout = "inherited fmtbfax07: Tfmtbfax07\r\n"
                                   "  inherited QuickRep1: TQuickRep\r\n"
                                   "    inherited DetailBand1: TQRBand\r\n"
                                   "      inherited QRLabel1: TQRLabel\r\n"
                                   "        Left = 68\r\n"
                                   "        Size.Values = (\r\n"
                                   "          64.0\r\n"
                                   "          179.91666666666666\r\n"
                                   "          66.0\r\n"
                                   "          125.0)\r\n"
                                   "      end\r\n"
                                   "      inherited addtion_QRLabe1: TQRLabel\r\n"
                                   "        Left = 400\r\n"
                                   "        Top = 16\r\n"
                                   "        Width = 94\r\n"
                                   "        Color = clWhite\r\n"
                                   "        Font.Charset = CHINESEBIG5_CHARSET\r\n"
                                   "        Font.Color = clWindowText\r\n"
                                   "        Font.Height = -21\r\n"
                                   "        Font.Name = #26032#32048#26126#39636\r\n"
                                   "        Font.Style = []\r\n"
                                   "        ParentFont = False\r\n"
                                   "        Size.Values = (\r\n"
                                   "          44.979166666666664\r\n"
                                   "          1058.3333333333333\r\n"
                                   "          42.333333333333336\r\n"
                                   "          250.0)\r\n"
                                   "        FontSize = 16\r\n"
                                   "        Caption = #26032#22686#27161#31844\r\n"
                                   "      end\r\n"
                                   "    end\r\n"
                                   "  end\r\n"
                                   "end\r\n";

// Its addition file: the added label whole, as design stores it.
const QByteArray kAddedLabel
    = "<?xml version=\"1.0\" encoding=\"Big5\"?><AddtionInfo><AdddtionComp>"
      "<addtion_QRLabe1 Parent=\"DetailBand1\">object addtion_QRLabe1: TQRLabel\n"
      "  Left = 400\n  Top = 16\n  Width = 94\n  Color = clWhite\n"
      "  Font.Charset = CHINESEBIG5_CHARSET\n  Font.Color = clWindowText\n"
      "  Font.Height = -21\n  Font.Name = #26032#32048#26126#39636\n  Font.Pitch = fpDefault\n"
      "  Font.Style = []\n  ParentFont = False\n  Size.Values = (\n    44.979166666666664\n"
      "    1058.3333333333333\n    42.333333333333336\n    250.0)\n  FontSize = 16\n"
      "  Caption = #26032#22686#27161#31844\nend\n"
      "</addtion_QRLabe1></AdddtionComp><AddtionSQL/></AddtionInfo>";

// Reads each layout over the form class from the library and compares the printed text byte for
// byte, line ends included. Size.Values follows from the pixel values: Left = 68 gives 68 * 254 /
// 96 = 179.91666666666666, in tenths of a millimetre at 96 dots per inch. The second row has no
// Size.Values in its input, yet must get them in its output.
TEST(Zamform, ALayoutIsReadOverItsReportFormAndWrittenBackAsTheFormStoresIt)
{
    ASSERT_TRUE(QFile::exists(Library()));
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("Tfmtbfax07_A.dat"));
    const QString additions = dir.filePath(QStringLiteral("Tfmtbfax07_AAddtionInfo.xml"));
    struct Case {
        const char* What;
        QByteArray Layout;
        QByteArray Additions;
        QByteArray Expected;
    };
    const Case cases[] = {
        { "a designed layout comes back byte for byte", kDesignedLayout, kAddedLabel,
            kDesignedLayout },
        // LF line ends, a value the store does not keep (Tag), values as the form is built
        // (Transparent, an unchanged memo and band): the store's form, with only what differs.
        { "an edited layout comes back in the store's form",
            "inherited fmtbfax07: Tfmtbfax07\n"
            "  inherited QuickRep1: TQuickRep\n"
            "    inherited PageHeaderBand1: TQRBand\n"
            "    end\n"
            "    inherited DetailBand1: TQRBand\n"
            "      inherited QRLabel1: TQRLabel\n"
            "        Left = 68\n"
            "        Tag = 7\n"
            "        Transparent = True\n"
            "      end\n"
            "      inherited QRMemo: TQRMemo\n"
            "        WordWrap = True\n"
            "      end\n"
            "    end\n"
            "  end\n"
            "end\n",
            QByteArray(),
            "inherited fmtbfax07: Tfmtbfax07\r\n"
            "  inherited QuickRep1: TQuickRep\r\n"
            "    inherited DetailBand1: TQRBand\r\n"
            "      inherited QRLabel1: TQRLabel\r\n"
            "        Left = 68\r\n"
            "        Size.Values = (\r\n"
            "          64.0\r\n"
            "          179.91666666666666\r\n"
            "          66.0\r\n"
            "          125.0)\r\n"
            "      end\r\n"
            "    end\r\n"
            "  end\r\n"
            "end\r\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write(layout, c.Layout);
        // The first row leaves its addition file behind, and the second must run without one.
        QFile::remove(additions);
        if (!c.Additions.isEmpty())
            Write(additions, c.Additions);
        const TRun run
            = Zamform({ QStringLiteral("text"), QStringLiteral("--install"), Library(), layout });
        EXPECT_EQ(run.Code, 0) << run.Err.toStdString();
        // Dropping the Tag line of the second row is therefore silent, unlike the skips in the
        // first test, which are named.
        EXPECT_TRUE(run.Err.isEmpty()) << run.Err.toStdString();
        EXPECT_EQ(run.Out, c.Expected);
        EXPECT_EQ(Read(layout), c.Layout) << "reading changes nothing";
    }
}

// Each of these faults gives code 2 and an empty output, so no partial text is printed. A layout
// of another form is among them, though check answers 1 for it.
TEST(Zamform, ALayoutThatCannotBeReadIsNamedAndNothingIsWritten)
{
    ASSERT_TRUE(QFile::exists(Library()));
    QTemporaryDir dir;
    const QString layout = dir.filePath(QStringLiteral("Tfmtbfax07_A.dat"));
    // Install decides whether --install and the library are passed; Message is a part of the error
    // text that must appear.
    struct Case {
        const char* What;
        QByteArray Layout;
        bool Install;
        const char* Message;
    };
    // No row writes an addition file, so the rows made from kDesignedLayout all lack the one for
    // addtion_QRLabe1. The class and form name rows must still report their own fault. The pattern
    // with \r\n hits only the class at the end of the first line, the one with a colon only the
    // object's name.
    const Case cases[] = {
        { "no installation named", kDesignedLayout, false, "--install INSTALL" },
        { "an added component without its addition file", kDesignedLayout, true,
            "addtion_QRLabe1" },
        { "a class the library lacks",
            QByteArray(kDesignedLayout).replace("Tfmtbfax07\r\n", "TfmtNone\r\n"), true,
            "has no class TfmtNone" },
        { "a class that is no report form",
            "inherited QuickRep1: TQuickRep\r\n  Zoom = 80\r\nend\r\n", true,
            "TQuickRep is not a report form class" },
        { "the layout of another form",
            QByteArray(kDesignedLayout).replace("fmtbfax07:", "fmtOther:"), true,
            "belongs to fmtOther, not to fmtbfax07" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Write(layout, c.Layout);
        // Built anew for each row, because the layout is appended to this same list in the call
        // below.
        QStringList args { QStringLiteral("text") };
        if (c.Install)
            args << QStringLiteral("--install") << Library();
        const TRun run = Zamform(args << layout);
        EXPECT_EQ(run.Code, 2);
        EXPECT_TRUE(run.Out.isEmpty()) << run.Out.toStdString();
        EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.Message))) << run.Err.toStdString();
        EXPECT_EQ(Read(layout), c.Layout);
    }
}
