// TMemIniFile and TIniFile on real Big5 ini files: sections, keys, comments, the written bytes.
#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TIniFile.h"
#include "platform/rtl/TMemIniFile.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Fixture(const char* name)
{
    return TestPaths::SharedFixture(QStringLiteral("big5/") + QLatin1String(name));
}

}

TEST(IniFile, ReadsARealBig5File)
{
    const TMemIniFile ini(Fixture("cnwizards-2009_1028_TipOfDay.ini"));
    EXPECT_EQ(ini.ReadSections(), QStringList { QStringLiteral("TipItems") });
    const QStringList keys = ini.ReadSection(QStringLiteral("tipitems"));
    ASSERT_EQ(keys.size(), 32);
    EXPECT_EQ(keys.first(), QStringLiteral("Tip1"));
    EXPECT_EQ(keys.last(), QStringLiteral("Tip32"));
    EXPECT_TRUE(ini.ReadString(QStringLiteral("TIPITEMS"), QStringLiteral("tip1"), QString())
                    .startsWith(QStringLiteral("CnPack IDE 專家包是一個免費的")));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("TipItems")).size(), 32);
    EXPECT_TRUE(ini.ReadSectionValues(QStringLiteral("TipItems"))
                    .at(1)
                    .startsWith(QStringLiteral("Tip2=CnPack")));
}

TEST(IniFile, CommentsAreNotKeysAndSurviveAWriteBack)
{
    const QString source = Fixture("cnwizards-2009_1028_Comments.ini");
    TMemIniFile ini(source);
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("Option"), QStringLiteral("Comment") }));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Option")),
        QStringList({ QStringLiteral("Return"), QStringLiteral("Indent") }));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("Return"), QString()),
        QStringLiteral("\\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Option"), QStringLiteral("Indent"), 0), 4);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Option"), QStringLiteral("; 文本換行符")));
    const int comments = ini.ReadSection(QStringLiteral("Comment")).size();
    EXPECT_GT(comments, 20);

    QTemporaryDir tmp;
    const QString copy = tmp.filePath(QStringLiteral("Comments.ini"));
    ini.Rename(copy, false);
    ini.WriteString(QStringLiteral("option"), QStringLiteral("Width"), QStringLiteral("80"));
    ini.UpdateFile();
    const QByteArray bytes = ReadBytes(copy);
    EXPECT_TRUE(bytes.contains(Big5::Encode(QStringLiteral("; 文本換行符\r\nReturn=\\n\r\n"))));
    EXPECT_TRUE(
        bytes.contains(Big5::Encode(QStringLiteral("Indent=4\r\nWidth=80\r\n; 文本資訊節"))));
    EXPECT_TRUE(bytes.startsWith(Big5::Encode(QStringLiteral(";******"))));
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    const TMemIniFile again(copy);
    EXPECT_EQ(again.ReadSection(QStringLiteral("Comment")).size(), comments);
    EXPECT_EQ(
        again.ReadString(QStringLiteral("Comment"), QStringLiteral("CnEditorCollector"), QString()),
        ini.ReadString(QStringLiteral("Comment"), QStringLiteral("CnEditorCollector"), QString()));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Option"), QStringLiteral("Width"), 0), 80);
}

TEST(IniFile, WritesAndTypedValues)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("MarginSettings.ini"));
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteString(
        QStringLiteral("optBfax07"), QStringLiteral("Left Margin"), QStringLiteral("10"));
    ini.WriteString(QStringLiteral("OPTBFAX07"), QStringLiteral("ZoomToA4"), QStringLiteral("T"));
    ini.WriteInteger(QStringLiteral("optBfax07"), QStringLiteral("left margin"), 12);
    ini.WriteBool(QStringLiteral("Other"), QStringLiteral("Flag"), true);
    ini.WriteFloat(QStringLiteral("Other"), QStringLiteral("Ratio"), 0.1);
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("Name"), QStringLiteral("傳真"));
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("optBfax07"), QStringLiteral("Other") }));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("optbfax07")),
        QStringList({ QStringLiteral("Left Margin=12"), QStringLiteral("ZoomToA4=T") }));
    struct Case {
        const char* Text;
        int Integer;
        bool Bool;
        double Float;
    } cases[] = {
        { "1", 1, true, 1 },
        { "0", 0, false, 0 },
        { "True", -1, true, -1 },
        { "f", -1, false, -1 },
        { "$10", 16, true, -1 },
        { "2.5", -1, true, 2.5 },
        { "", -1, true, -1 },
        { "x", -1, true, -1 },
    };
    for (const Case& c : cases) {
        ini.WriteString(QStringLiteral("T"), QStringLiteral("v"), QString::fromLatin1(c.Text));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("v"), -1), c.Integer)
            << c.Text;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("T"), QStringLiteral("v"), true), c.Bool) << c.Text;
        EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("T"), QStringLiteral("v"), -1), c.Float)
            << c.Text;
    }
    ini.EraseSection(QStringLiteral("t"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("T")));
    ini.DeleteKey(QStringLiteral("other"), QStringLiteral("RATIO"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("Ratio")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("flag")));
    EXPECT_FALSE(QFile::exists(path)); // nothing written before UpdateFile
    ini.UpdateFile();
    EXPECT_EQ(ReadBytes(path),
        Big5::Encode(QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\nZoomToA4=T\r\n\r\n"
                                    "[Other]\r\nFlag=1\r\nName=傳真\r\n\r\n")));
}

TEST(IniFile, ParsesLooseLinesAndBuiltInText)
{
    TMemIniFile ini { QString() };
    ini.SetText(QStringLiteral(
        "top=ignored?\n[TQRLabel]\nLeft\n  Font.Name = 細明體  \r\n[tqrlabel]\nTop=\n[Empty]\n"));
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("TQRLabel"), QStringLiteral("Empty") }));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("TQRLABEL")),
        QStringList(
            { QStringLiteral("Left"), QStringLiteral("Font.Name"), QStringLiteral("Top") }));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("TQRLabel"), QStringLiteral("left")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TQRLabel"), QStringLiteral("font.name"), QString()),
        QStringLiteral("細明體"));
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("TQRLabel"), QStringLiteral("Missing"), QStringLiteral("d")),
        QStringLiteral("d"));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("empty")));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Empty")).isEmpty());
}

TEST(IniFile, TIniFileWritesEachChange)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Match.ini"));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Sec"), QStringLiteral("Key"), QStringLiteral("值"));
    EXPECT_EQ(TMemIniFile(path).ReadString(QStringLiteral("sec"), QStringLiteral("key"), QString()),
        QStringLiteral("值"));
    ini.DeleteKey(QStringLiteral("Sec"), QStringLiteral("Key"));
    EXPECT_FALSE(TMemIniFile(path).ValueExists(QStringLiteral("Sec"), QStringLiteral("Key")));
    ini.EraseSection(QStringLiteral("Sec"));
    EXPECT_FALSE(TMemIniFile(path).SectionExists(QStringLiteral("Sec")));
}

TEST(IniFile, UnwritableFileRaises)
{
    QTemporaryDir tmp;
    TMemIniFile ini(tmp.filePath(QStringLiteral("no/such/folder/x.ini")));
    ini.WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
}
