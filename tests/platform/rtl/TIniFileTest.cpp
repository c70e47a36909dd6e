// TMemIniFile and TIniFile on Big5 ini files: sections, keys, comments, the written bytes.
#include "platform/rtl/TIniFile.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TMemIniFile.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads and writes ini files in Big5 and checks both the parsed values and the raw bytes on disk.
// TMemIniFile keeps its changes in memory until UpdateFile, while TIniFile writes each one at
// once. The tests therefore look at the result from outside, through a second object on the same
// path or through this helper. The helper returns an empty array for a file it cannot open, so
// comparisons with expected content then fail.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}

// A Big5 ini file of one section of numbered keys.
struct TSectionFileCase {
    TestPaths::TFixtures From;
    const char* File;
    // The exact number of keys, which is also the number of lines ReadSectionValues must return.
    int Keys;
    const char* LastKey;
    const char* FirstValueStart;
    // Start of a whole "key=value" line, so it includes the key name, unlike FirstValueStart.
    const char* SecondLineStart;
};

class IniFileSection : public testing::TestWithParam<TSectionFileCase> { };

TEST_P(IniFileSection, ReadsABig5File)
{
    const TSectionFileCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    const TMemIniFile ini(TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File)));
    EXPECT_EQ(ini.ReadSections(), QStringList { QStringLiteral("TipItems") });
    // Asked for in lower case although the file has "TipItems". Lookups ignore case, while
    // ReadSections returns the spelling in the file.
    const QStringList keys = ini.ReadSection(QStringLiteral("tipitems"));
    // Fatal because first() and last() need a list that is not empty.
    ASSERT_EQ(keys.size(), c.Keys);
    EXPECT_EQ(keys.first(), QStringLiteral("Tip1"));
    // Shows that file order is kept. Sorted as text, 32 such keys would end with Tip9, not Tip32.
    EXPECT_EQ(keys.last(), QString::fromUtf8(c.LastKey));
    EXPECT_TRUE(ini.ReadString(QStringLiteral("TIPITEMS"), QStringLiteral("tip1"), QString())
                    .startsWith(QString::fromUtf8(c.FirstValueStart)));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("TipItems")).size(), c.Keys);
    EXPECT_TRUE(ini.ReadSectionValues(QStringLiteral("TipItems"))
                    .at(1)
                    .startsWith(QString::fromUtf8(c.SecondLineStart)));
}

// The first value contains 許 and 功, whose second byte is a backslash, so it comes out whole only
// if the bytes are decoded as Big5.
INSTANTIATE_TEST_SUITE_P(Own, IniFileSection,
    testing::Values(TSectionFileCase { TestPaths::TFixtures::Own, "big5/tips.ini", 5, "Tip5",
        "整批傳真一次送出多位客戶的傳真，許功蓋", "Tip2=按下「預覽」" }),
    TestPaths::CaseName<TSectionFileCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, IniFileSection,
    testing::Values(TSectionFileCase { TestPaths::TFixtures::ThirdParty,
        "big5/cnwizards-2009_1028_TipOfDay.ini", 32, "Tip32", "CnPack IDE 專家包是一個免費的",
        "Tip2=CnPack" }),
    TestPaths::CaseName<TSectionFileCase>);

// A Big5 ini file with a banner of comments, an [Option] section whose keys have comments above
// them, and a [Comment] section of many keys.
struct TCommentedFileCase {
    TestPaths::TFixtures From;
    const char* File;
    // The comment line directly above "Return=" in the file. It is also tried as a key name, which
    // must not be found.
    const char* CommentAboveReturn;
    // Start of the comment that follows the last key of [Option]. A new key has to land in front
    // of it.
    const char* CommentAfterIndent;
    // A lower limit. The exact number is taken from the first read and compared after the write.
    int MinComments;
    const char* CommentKey;
};

class IniFileComments : public testing::TestWithParam<TCommentedFileCase> { };

TEST_P(IniFileComments, CommentsAreNotKeysAndSurviveAWriteBack)
{
    const TCommentedFileCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    const QString source = TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File));
    const QString above = QString::fromUtf8(c.CommentAboveReturn);
    TMemIniFile ini(source);
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("Option"), QStringLiteral("Comment") }));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Option")),
        QStringList({ QStringLiteral("Return"), QStringLiteral("Indent") }));
    // The value is two characters, a backslash and an n. Escapes are not interpreted.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Option"), QStringLiteral("Return"), QString()),
        QStringLiteral("\\n"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Option"), QStringLiteral("Indent"), 0), 4);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Option"), above));
    const int comments = ini.ReadSection(QStringLiteral("Comment")).size();
    EXPECT_GE(comments, c.MinComments);

    QTemporaryDir tmp;
    const QString copy = tmp.filePath(QStringLiteral("Comments.ini"));
    // With false the lines already loaded stay in memory under the new name. UpdateFile then
    // writes all of them to the copy, and the fixture file is left alone.
    ini.Rename(copy, false);
    // The section name differs in case from [Option], so this must add to that section and not
    // start a second one.
    ini.WriteString(QStringLiteral("option"), QStringLiteral("Width"), QStringLiteral("80"));
    ini.UpdateFile();
    const QByteArray bytes = ReadBytes(copy);
    // Compared as encoded bytes: the comment must still stand right above its key, with the value
    // unchanged and the lines ended by CR LF.
    EXPECT_TRUE(bytes.contains(Big5::Encode(above + QStringLiteral("\r\nReturn=\\n\r\n"))));
    // The new key follows the last key of its section directly, ahead of the comment that
    // introduces what comes next.
    EXPECT_TRUE(bytes.contains(Big5::Encode(
        QStringLiteral("Indent=4\r\nWidth=80\r\n") + QString::fromUtf8(c.CommentAfterIndent))));
    EXPECT_TRUE(bytes.startsWith(Big5::Encode(QStringLiteral(";******"))));
    EXPECT_FALSE(bytes.contains("\n\n"));
    // Equal counts mean that each line feed has a carriage return before it.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    // A second object on the copy, so what it returns comes from disk and not from the memory of
    // the first.
    const TMemIniFile again(copy);
    const QString key = QString::fromUtf8(c.CommentKey);
    EXPECT_EQ(again.ReadSection(QStringLiteral("Comment")).size(), comments);
    EXPECT_FALSE(again.ReadString(QStringLiteral("Comment"), key, QString()).isEmpty());
    EXPECT_EQ(again.ReadString(QStringLiteral("Comment"), key, QString()),
        ini.ReadString(QStringLiteral("Comment"), key, QString()));
    EXPECT_EQ(again.ReadInteger(QStringLiteral("Option"), QStringLiteral("Width"), 0), 80);
}

INSTANTIATE_TEST_SUITE_P(Own, IniFileComments,
    testing::Values(TCommentedFileCase { TestPaths::TFixtures::Own, "big5/comments.ini",
        "; 換行字元", "; 各項目的說明", 8, "Margins" }),
    TestPaths::CaseName<TCommentedFileCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, IniFileComments,
    testing::Values(TCommentedFileCase { TestPaths::TFixtures::ThirdParty,
        "big5/cnwizards-2009_1028_Comments.ini", "; 文本換行符", "; 文本資訊節", 21,
        "CnEditorCollector" }),
    TestPaths::CaseName<TCommentedFileCase>);

TEST(IniFile, WritesAndTypedValues)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("MarginSettings.ini"));
    // The file does not exist yet. That is no error and gives an object without sections.
    TMemIniFile ini(path);
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.WriteString(
        QStringLiteral("optBfax07"), QStringLiteral("Left Margin"), QStringLiteral("10"));
    // Three spellings of the section name and two of the key reach the same entries. The first
    // spelling is kept, and the later 12 replaces the 10.
    ini.WriteString(QStringLiteral("OPTBFAX07"), QStringLiteral("ZoomToA4"), QStringLiteral("T"));
    ini.WriteInteger(QStringLiteral("optBfax07"), QStringLiteral("left margin"), 12);
    ini.WriteBool(QStringLiteral("Other"), QStringLiteral("Flag"), true);
    ini.WriteFloat(QStringLiteral("Other"), QStringLiteral("Ratio"), 0.1);
    ini.WriteString(QStringLiteral("Other"), QStringLiteral("Name"), QStringLiteral("傳真"));
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("optBfax07"), QStringLiteral("Other") }));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("optbfax07")),
        QStringList({ QStringLiteral("Left Margin=12"), QStringLiteral("ZoomToA4=T") }));
    // The defaults passed below are -1, true and -1. An expected -1 therefore means the text was
    // refused, as "2.5" is for an integer or "$10" for a float. For Booleans the default is true,
    // so the empty text and "x" come back as true.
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
        // Every round overwrites the same key, so the section never holds more than one.
        ini.WriteString(QStringLiteral("T"), QStringLiteral("v"), QString::fromLatin1(c.Text));
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("T"), QStringLiteral("v"), -1), c.Integer)
            << c.Text;
        EXPECT_EQ(ini.ReadBool(QStringLiteral("T"), QStringLiteral("v"), true), c.Bool) << c.Text;
        EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("T"), QStringLiteral("v"), -1), c.Float)
            << c.Text;
    }
    // Takes the trial section out again, under another spelling, so that it is not in the bytes
    // compared at the end.
    ini.EraseSection(QStringLiteral("t"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("T")));
    ini.DeleteKey(QStringLiteral("other"), QStringLiteral("RATIO"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("Ratio")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Other"), QStringLiteral("flag")));
    EXPECT_FALSE(QFile::exists(path)); // nothing written before UpdateFile
    ini.UpdateFile();
    // The complete layout: sections and keys in the order of their creation, true stored as 1, a
    // blank line after every section including the last, and no trace of the deleted key.
    EXPECT_EQ(ReadBytes(path),
        Big5::Encode(QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\nZoomToA4=T\r\n\r\n"
                                    "[Other]\r\nFlag=1\r\nName=傳真\r\n\r\n")));
}

TEST(IniFile, ParsesLooseLinesAndBuiltInText)
{
    TMemIniFile ini { QString() };
    // Line ends are mixed on purpose of the check: LF and CR LF both count. A line before the
    // first header belongs to no section, blanks around names and values are cut, and a second
    // header that differs only in case continues the first section, so "Top" joins "Left".
    ini.SetText(QStringLiteral(
        "top=ignored?\n[TQRLabel]\nLeft\n  Font.Name = 細明體  \r\n[tqrlabel]\nTop=\n[Empty]\n"));
    EXPECT_EQ(
        ini.ReadSections(), QStringList({ QStringLiteral("TQRLabel"), QStringLiteral("Empty") }));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("TQRLABEL")),
        QStringList(
            { QStringLiteral("Left"), QStringLiteral("Font.Name"), QStringLiteral("Top") }));
    // A line without '=' is still a key.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("TQRLabel"), QStringLiteral("left")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TQRLabel"), QStringLiteral("font.name"), QString()),
        QStringLiteral("細明體"));
    EXPECT_EQ(
        ini.ReadString(QStringLiteral("TQRLabel"), QStringLiteral("Missing"), QStringLiteral("d")),
        QStringLiteral("d"));
    // A header with nothing below it makes a section that exists and has no keys.
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("empty")));
    EXPECT_TRUE(ini.ReadSection(QStringLiteral("Empty")).isEmpty());
}

TEST(IniFile, TIniFileWritesEachChange)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("Match.ini"));
    TIniFile ini(path);
    ini.WriteString(QStringLiteral("Sec"), QStringLiteral("Key"), QStringLiteral("值"));
    // The writing object is still alive and UpdateFile was not called, so a fresh reader finds the
    // value only if WriteString itself wrote the file. The two removals below are checked the same
    // way.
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
    // The folders in this path do not exist, and UpdateFile does not create them. Opening and
    // WriteString work in memory only, so the error appears at UpdateFile.
    TMemIniFile ini(tmp.filePath(QStringLiteral("no/such/folder/x.ini")));
    ini.WriteString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
}
