// TStrings files: a Big5 language file read and written back, CR LF, and the errors.
#include "platform/classes/TStrings.h"
#include "platform/rtl/Exceptions.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A Big5 language file of Name=Value lines whose last line has no line break.
struct TLanguageFileCase {
    // Selects the set of fixtures that File is looked up in; the test also requires that set
    // before it reads anything.
    TestPaths::TFixtures From;
    const char* File;
    // Counts the last line too, although no line break follows it.
    int Lines;
    const char* Name;
    const char* Value;
};

class TStringsLanguageFile : public testing::TestWithParam<TLanguageFileCase> { };

TEST_P(TStringsLanguageFile, LoadsABig5FileAndSavesItBackUnchanged)
{
    const TLanguageFileCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    const QString source = TestPaths::FixtureIn(c.From, QString::fromUtf8(c.File));
    TStringList lines;
    lines.LoadFromFile(source);
    EXPECT_EQ(lines.Count(), c.Lines);
    // File, Name and Value are char pointers in UTF-8, so they are converted before being compared
    // with the decoded text.
    EXPECT_EQ(lines.Values(QString::fromUtf8(c.Name)), QString::fromUtf8(c.Value));
    EXPECT_EQ(lines.Values(QStringLiteral("!LanguageName")), QStringLiteral("繁體中文"));

    QTemporaryDir tmp;
    const QString copy = tmp.filePath(QStringLiteral("copy.txt"));
    lines.SaveToFile(copy);
    // Both files are opened as bytes without text conversion, so a changed encoding or line break
    // shows up.
    QFile a(source), b(copy);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    // The file's last line has no line break; written back, every line ends with CR LF.
    EXPECT_EQ(b.readAll(), a.readAll() + "\r\n");
}

// The second Big5 byte of 許, 功 and 蓋 is 0x5C, the ASCII backslash. Code that handles the text byte
// by byte tends to break on exactly these characters.
INSTANTIATE_TEST_SUITE_P(Own, TStringsLanguageFile,
    testing::Values(TLanguageFileCase { TestPaths::TFixtures::Own, "big5/language.txt", 11,
        "TfrmBatchFax.lblTitle.Caption", "許功蓋的傳真" }),
    TestPaths::CaseName<TLanguageFileCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, TStringsLanguageFile,
    testing::Values(TLanguageFileCase { TestPaths::TFixtures::ThirdParty,
        "big5/cnwizards-2009_1028_CnManageWiz.txt", 46, "TCnManageWizardForm.actAdd.Caption",
        "新增專家(&W)..." }),
    TestPaths::CaseName<TLanguageFileCase>);

// Writes one Chinese and one plain line, checks the exact bytes, then makes a load and a save
// fail.
TEST(TStringsFile, WritesCrLfBig5AndReportsFailures)
{
    QTemporaryDir tmp;
    TStringList lines;
    lines.Add(QStringLiteral("客戶"));
    lines.Add(QStringLiteral("b"));
    const QString path = tmp.filePath(QStringLiteral("x.txt"));
    lines.SaveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each of the two Chinese characters takes two bytes in Big5: AB C8 and A4 E1. The last line
    // gets its CR LF as well.
    EXPECT_EQ(f.readAll(), QByteArray("\xAB\xC8\xA4\xE1\r\nb\r\n"));
    EXPECT_THROW(lines.LoadFromFile(tmp.filePath(QStringLiteral("missing.txt"))), EFOpenError);
    // The folder in the path does not exist, and SaveToFile does not create it.
    EXPECT_THROW(lines.SaveToFile(tmp.filePath(QStringLiteral("no/folder/x.txt"))), EFCreateError);
    // The failed load must leave the two lines in place, so the file has to be opened before the
    // list is cleared.
    EXPECT_EQ(lines.Count(), 2);
}
