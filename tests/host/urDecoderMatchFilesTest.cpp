// The match file and the product-type settings file, found through the packet's folders.
#include "host/urDecoder.h"
#include "tests/host/DecoderTestHost.h"

#include "platform/controls/TApplication.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/TMemIniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes INI files in Big5 into a custom and a system folder under a temporary directory and
// checks which copy a TurDecoder picks. Load first gives the decoder a packet with both folders
// and the product type CRM, because LoadMatchIni and LoadProductTypeIni take their search places
// from the current packet. Match and ProductTypeIni then show the outcome: for both kinds of file
// the custom copy wins over the system one.
void WriteBig5(const QString& fileName, const QString& text)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    // A failed ASSERT returns from this helper only; the calling test goes on, already marked as
    // failed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Big5::Encode(text));
}

class MatchFiles : public testing::Test {
protected:
    void SetUp() override
    {
        Application()->SetMainForm(nullptr);
        // Custom ends in a slash and System does not, so both spellings of a folder are covered.
        // File names are joined to suit: Custom + "Match.ini" but System + "/Match.ini".
        Custom = Dir.filePath(QStringLiteral("modify/"));
        System = Dir.filePath(QStringLiteral("system"));
        QDir().mkpath(Custom);
        QDir().mkpath(System);
    }
    void Load(TurDecoder& decoder)
    {
        decoder.LoadPacket(QStringLiteral(
            "<ZAM><CompanyInfo ProductType=\"CRM\"/><PathInfo Custom=\"%1\" System=\"%2\"/></ZAM>")
                               .arg(Custom, System));
        decoder.LoadMatchIni();
        decoder.LoadProductTypeIni();
    }
    QTemporaryDir Dir;
    QString Custom, System;
    TForm Window;
};

}

TEST_F(MatchFiles, SystemCopyIsLoadedWhenCustomHasNone)
{
    WriteBig5(System + QStringLiteral("/Match.ini"),
        QStringLiteral("[客戶]\r\nDFA002=簡稱\r\nDFA003=全名\r\n"));
    TurDecoder decoder(&Window);
    // The matcher is there from construction on, before a match file has been loaded.
    EXPECT_TRUE(decoder.HasMatcher());
    Load(decoder);
    // The file says DFA002 and the lookup dfa002: keys are matched without regard to case. A key
    // that is not in the section gives an empty string.
    EXPECT_EQ(
        decoder.Match(QStringLiteral("客戶"), QStringLiteral("dfa002")), QStringLiteral("簡稱"));
    EXPECT_EQ(decoder.Match(QStringLiteral("客戶"), QStringLiteral("DFA009")), QString());
    TStringList pairs;
    // The entry put in beforehand must be gone afterwards: the count is 2, not 3, so
    // GetSectionPairs clears the list before filling it. An entry is the value, a tab and the key
    // as the file spells it.
    pairs.Add(QStringLiteral("old"));
    decoder.Matcher()->GetSectionPairs(QStringLiteral("客戶"), &pairs);
    ASSERT_EQ(pairs.Count(), 2);
    EXPECT_EQ(pairs.Strings(0), QStringLiteral("簡稱\tDFA002"));
}

TEST_F(MatchFiles, CustomCopyComesFirstAndAMissingPairKeepsWhatWasLoaded)
{
    WriteBig5(System + QStringLiteral("/Match.ini"), QStringLiteral("[A]\r\nK=system\r\n"));
    WriteBig5(Custom + QStringLiteral("Match.ini"), QStringLiteral("[A]\r\nK=custom\r\n"));
    TurDecoder decoder(&Window);
    Load(decoder);
    EXPECT_EQ(decoder.Match(QStringLiteral("a"), QStringLiteral("k")), QStringLiteral("custom"));
    // A packet whose folders hold no match file leaves the matcher as it was.
    decoder.LoadPacket(QStringLiteral("<ZAM><PathInfo Custom=\"%1\"/></ZAM>")
                           .arg(Dir.filePath(QStringLiteral("none"))));
    decoder.LoadMatchIni();
    EXPECT_EQ(decoder.Match(QStringLiteral("A"), QStringLiteral("K")), QStringLiteral("custom"));
    // Opening another match file drops what the first one held.
    WriteBig5(Dir.filePath(QStringLiteral("other.ini")), QStringLiteral("[B]\r\nK=other\r\n"));
    decoder.LoadMatcher(Dir.filePath(QStringLiteral("other.ini")));
    EXPECT_EQ(decoder.Match(QStringLiteral("A"), QStringLiteral("K")), QString());
    EXPECT_EQ(decoder.Match(QStringLiteral("B"), QStringLiteral("K")), QStringLiteral("other"));
}

TEST_F(MatchFiles, ProductTypeFileByCompanyProductType)
{
    TurDecoder decoder(&Window);
    Load(decoder);
    // Neither folder holds a CRM.ini yet, and a search that finds nothing leaves a null pointer,
    // so callers have to check before reading.
    EXPECT_EQ(decoder.ProductTypeIni(), nullptr);
    WriteBig5(
        System + QStringLiteral("/CRM.ini"), QStringLiteral("[FIELD]\r\nIQB005CAP=聯絡人\r\n"));
    // The file was written after the first search, so the search has to run again to find it.
    Load(decoder);
    ASSERT_NE(decoder.ProductTypeIni(), nullptr);
    EXPECT_EQ(decoder.ProductTypeIni()->ReadString(
                  QStringLiteral("FIELD"), QStringLiteral("IQB005CAP"), QString()),
        QStringLiteral("聯絡人"));
    WriteBig5(
        Custom + QStringLiteral("CRM.ini"), QStringLiteral("[FIELD]\r\nIQB005CAP=收件人\r\n"));
    // The system copy is open at this point; the new search puts the custom copy in its place.
    Load(decoder);
    EXPECT_EQ(decoder.ProductTypeIni()->ReadString(
                  QStringLiteral("FIELD"), QStringLiteral("IQB005CAP"), QString()),
        QStringLiteral("收件人"));
    // A later packet whose folders hold no such file leaves none open.
    decoder.LoadPacket(QStringLiteral(
        "<ZAM><CompanyInfo ProductType=\"ERP\"/><PathInfo Custom=\"%1\" System=\"%2\"/></ZAM>")
                           .arg(Custom, System));
    // This differs from LoadMatchIni, which keeps the old content when it finds nothing: here
    // CRM.ini is still in both folders, but the product type is now ERP and its file is in
    // neither.
    decoder.LoadProductTypeIni();
    EXPECT_EQ(decoder.ProductTypeIni(), nullptr);
}
