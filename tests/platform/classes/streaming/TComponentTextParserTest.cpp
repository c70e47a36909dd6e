// The component text parser: form texts of several writers and code pages, every value form, code pages, and broken texts.
#include "platform/classes/streaming/TComponentTextParser.h"

#include "platform/classes/streaming/TComponentTextWriter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The check is an EXPECT because a function that returns a value can't use gtest's ASSERT macros.
// A file that doesn't open is reported with its path, and the empty bytes that follow then make
// the parser raise, as its error test shows for the text "".
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

using TestPaths::TFixtures;

// The code page a fixture was written in: GBK for the mainland files, else Big5.
const char* CodePageOf(const QString& fileName)
{
    // The choice rests on the file name alone and is case-sensitive: "dialog_gbk.dfm" gives "GBK",
    // while "dialog_big5.dfm" gives nullptr, the parser's default page. A new fixture holding raw
    // GBK bytes therefore needs "gbk" in its name to be read correctly by ParseFixture.
    return fileName.contains(QLatin1String("gbk")) ? "GBK" : nullptr;
}

// Lists the folder itself without its subfolders, sorted by name so that runs go through the files
// in the same order. A missing folder gives an empty list, which the callers catch by comparing
// the size with an exact count.
QStringList FixtureNames(TFixtures from)
{
    return QDir(TestPaths::FixtureIn(from, QStringLiteral("dfm")))
        .entryList({ QStringLiteral("*.dfm") }, QDir::Files, QDir::Name);
}

QByteArray FixtureBytes(TFixtures from, const QString& name)
{
    return ReadFile(TestPaths::FixtureIn(from, QStringLiteral("dfm/") + name));
}

// Joins the two helpers, so a test gives a name and gets the block tree. Errors of the parser pass
// through to the caller, and the folder test relies on that to report the file at fault.
TTextBlock ParseFixture(TFixtures from, const QString& name)
{
    return TComponentTextParser::ParseBytes(FixtureBytes(from, name), CodePageOf(name));
}

// A block counts itself before its children, so a leaf gives 1. A form with one label and a panel
// that holds one button gives 1 + 1 + 2 = 4.
int CountBlocks(const TTextBlock& block)
{
    int n = 1;
    for (const TTextBlock& child : block.Children)
        n += CountBlocks(child);
    return n;
}

// An empty component name stands for the root block, which is how the cases below ask for a form's
// own Caption. A missing block or property comes back as a marker text instead of a null pointer,
// so a failed comparison prints which of the two was not found. Value.Text also holds the name of
// an identifier value, so Font.Charset can be compared in the same way as a quoted string.
QString Text(const TTextBlock& block, const QString& component, const QString& path)
{
    const TTextBlock* b = component.isEmpty() ? &block : block.FindBlock(component);
    if (!b)
        return QStringLiteral("<no block %1>").arg(component);
    const TTextProperty* p = b->FindProperty(path);
    return p ? p->Value.Text : QStringLiteral("<no property %1>").arg(path);
}

}

// Every form text of a folder: how many there are.
struct TFormFolderCase {
    TFixtures From;
    // The two folder tests don't read this themselves: they get their list from FixtureNames,
    // which has the folder name built in.
    const char* File;
    // An exact number, to be changed together with the folder's content. A fixture that is added
    // or lost fails the test until this agrees again.
    int Count;
};

class ComponentTextFolder : public testing::TestWithParam<TFormFolderCase> { };

TEST_P(ComponentTextFolder, EveryFormTextParses)
{
    REQUIRE_FIXTURES(GetParam().From);
    const QStringList names = FixtureNames(GetParam().From);
    // Without this check an empty list would skip the loop below and the test would pass without
    // having parsed anything.
    ASSERT_EQ(names.size(), GetParam().Count);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // Declared outside the macro because ASSERT_NO_THROW puts its statement in a block of its
        // own, and a variable declared there would be gone before the checks that follow.
        TTextBlock root;
        ASSERT_NO_THROW(root = ParseFixture(GetParam().From, name));
        EXPECT_FALSE(root.Name.isEmpty());
        EXPECT_TRUE(root.ClassName.startsWith(u'T'));
        // At least the root and three more blocks. A parser that gave up after the header or lost
        // the nested blocks would return a tree that is well formed but too small.
        EXPECT_GT(CountBlocks(root), 3);
    }
}

// Parses, writes, and parses again, then compares both the trees and the bytes. Equal trees show
// that no value was lost, and equal bytes show that the writer's output is stable, so saving a
// form twice gives no differences.
TEST_P(ComponentTextFolder, FormTextsRoundTripThroughTheWriter)
{
    REQUIRE_FIXTURES(GetParam().From);
    const QStringList names = FixtureNames(GetParam().From);
    ASSERT_EQ(names.size(), GetParam().Count);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const TTextBlock first = ParseFixture(GetParam().From, name);
        const QByteArray written = TComponentTextWriter::WriteBytes(first);
        // No code page is passed here, even when the fixture was read as GBK. The written bytes
        // must thus give the same characters under the default page, whatever page the source was
        // in.
        const TTextBlock second = TComponentTextParser::ParseBytes(written);
        EXPECT_TRUE(first == second);
        // Written again, the text is the same bytes.
        EXPECT_EQ(TComponentTextWriter::WriteBytes(second), written);
    }
}

// Both folder tests run for this instance and again for the third-party one, each with its own
// fixture root and count.
INSTANTIATE_TEST_SUITE_P(Own, ComponentTextFolder,
    testing::Values(TFormFolderCase { TFixtures::Own, "dfm", 10 }),
    TestPaths::CaseName<TFormFolderCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ComponentTextFolder,
    testing::Values(TFormFolderCase { TFixtures::ThirdParty, "dfm", 12 }),
    TestPaths::CaseName<TFormFolderCase>);

// One property's text in a form text read in a code page (nullptr: Big5): raw Big5 or GBK bytes
// inside the quotes, #nnnn codes from and above 256. Read in the wrong code page, the same
// bytes are other characters (Same false).
struct TPropertyTextCase {
    TFixtures From;
    const char* File;
    // Given by the case rather than worked out by CodePageOf, so that the same file can be read
    // under its own page and under a wrong one.
    const char* CodePage;
    // The empty string means the form itself, as in Text.
    const char* Component;
    // A dotted path such as Font.Name is looked up whole, as one property name of the block, and
    // not by walking through nested blocks.
    const char* Path;
    const char* Text;
    // The default lets the ordinary rows leave it out. A row that sets it to false gives the right
    // characters as Text and expects the parser to return something else.
    bool Same = true;
};

class ComponentTextProperty : public testing::TestWithParam<TPropertyTextCase> { };

TEST_P(ComponentTextProperty, DecodesToItsCharacters)
{
    const TPropertyTextCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    // Calls ParseBytes directly instead of ParseFixture, which would pick the page from the file
    // name and make the wrong-page rows impossible.
    const TTextBlock root = TComponentTextParser::ParseBytes(
        FixtureBytes(c.From, QString::fromUtf8(c.File)), c.CodePage);
    const QString text = Text(root, QString::fromUtf8(c.Component), QString::fromUtf8(c.Path));
    if (c.Same)
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
    else
        EXPECT_NE(text, QString::fromUtf8(c.Text));
}

// gtest needs a distinct name for each case of a suite, so the name is built from the file up to
// its first dot, the component and the path. The suffix separates the two reads of one property:
// the Caption of dialog_gbk.dfm gives "dialog_gbk__Caption" under GBK and
// "dialog_gbk__Caption_wrong_code_page" under the default. The double underscore comes from the
// empty component name of the root. The joined text goes through NameOf because paths hold dots,
// which gtest doesn't accept in names.
std::string PropertyCaseName(const testing::TestParamInfo<TPropertyTextCase>& info)
{
    const TPropertyTextCase& c = info.param;
    std::string file = c.File;
    file = file.substr(0, file.find('.'));
    return TestPaths::NameOf(
        (file + "_" + c.Component + "_" + c.Path + (c.Same ? "" : "_wrong_code_page")).c_str());
}

// The subject with 許功蓋 is a hard case for Big5: the second byte of each of these three characters
// is 5C, the ASCII backslash, so the bytes must be decoded in pairs and not looked at singly. The
// Cyrillic caption is read under the default page too, since #nnnn codes name characters without
// regard to any page. The exprCustomer row has quotes inside its value: they belong to the
// expression and must survive when the outer quotes are taken off.
INSTANTIATE_TEST_SUITE_P(Own, ComponentTextProperty,
    testing::Values(TPropertyTextCase { TFixtures::Own, "dialog_big5.dfm", nullptr, "", "Caption",
                        "傳真線路設定" },
        TPropertyTextCase { TFixtures::Own, "dialog_big5.dfm", nullptr, "", "Font.Name", "細明體" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_big5.dfm", nullptr, "", "Font.Charset", "CHINESEBIG5_CHARSET" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_big5.dfm", nullptr, "tsNormal", "Caption", "一般設定" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_big5.dfm", nullptr, "lblPort", "Caption", "連接埠：" },
        TPropertyTextCase { TFixtures::Own, "report_childband_memo_picture_big5.dfm", nullptr,
            "qrlSubject", "Caption", "主旨：許功蓋的傳真通知" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_gbk.dfm", "GBK", "", "Caption", "传真线路设置" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_gbk.dfm", "GBK", "tsNormal", "Caption", "常规设置" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_gbk.dfm", nullptr, "", "Caption", "传真线路设置", false },
        TPropertyTextCase {
            TFixtures::Own, "report_subdetail_gbk.dfm", "GBK", "lblMember", "Caption", "会员姓名" },
        TPropertyTextCase {
            TFixtures::Own, "dialog_english.dfm", nullptr, "btnCancel", "Caption", "Cancel" },
        TPropertyTextCase { TFixtures::Own, "report_cyrillic_codes_crlf.dfm", nullptr, "",
            "Caption", "Экзаменационная ведомость" },
        TPropertyTextCase { TFixtures::Own, "report_group_subdetail_codes.dfm", nullptr, "",
            "Font.Name", "新細明體" },
        TPropertyTextCase { TFixtures::Own, "report_group_subdetail_codes.dfm", nullptr, "qrSales",
            "ReportTitle", "銷售報表 2" },
        TPropertyTextCase { TFixtures::Own, "report_group_subdetail_codes.dfm", nullptr,
            "exprCustomer", "Expression", "'客戶：' + qrySales.CustomerName" }),
    PropertyCaseName);
// The CnRS232Dialog rows read the same dialog from two files. The Big5 one must give 常規設置 for
// tsNormal and the GBK one 常规设置, so a mix-up of the pages shows in either direction.
INSTANTIATE_TEST_SUITE_P(ThirdParty, ComponentTextProperty,
    testing::Values(
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnAAFontDialog_raw-big5.dfm",
            nullptr, "", "Caption", "平滑特效字體" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnAAFontDialog_raw-big5.dfm",
            nullptr, "", "Font.Name", "細明體" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnAAFontDialog_raw-big5.dfm",
            nullptr, "", "Font.Charset", "CHINESEBIG5_CHARSET" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnAAFontDialog_raw-big5.dfm",
            nullptr, "gbShadow", "Caption", "陰影(&S)" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnAAFontDialog_raw-big5.dfm",
            nullptr, "Label2", "Caption", "不透明度:" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnRS232Dialog_raw-big5.dfm", nullptr,
            "", "Caption", "串口設置" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_1028_CnRS232Dialog_raw-big5.dfm", nullptr,
            "tsNormal", "Caption", "常規設置" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_2052_CnRS232Dialog_raw-gbk.dfm", "GBK",
            "", "Caption", "串口设置" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_2052_CnRS232Dialog_raw-gbk.dfm", "GBK",
            "tsNormal", "Caption", "常规设置" },
        TPropertyTextCase { TFixtures::ThirdParty, "cnvcl_2052_CnRS232Dialog_raw-gbk.dfm", nullptr,
            "", "Caption", "串口设置", false },
        TPropertyTextCase { TFixtures::ThirdParty,
            "ru-department_dep_examrepform_cyrillic-crlf.dfm", nullptr, "", "Caption",
            "Экзаменационная ведомость" },
        TPropertyTextCase { TFixtures::ThirdParty,
            "zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm", nullptr, "", "Font.Name",
            "宋体" }),
    PropertyCaseName);

// The file name holds "gbk", so ParseFixture decodes it as GBK. The search text is made with the
// writer's own QuoteString, which keeps the test independent of how the writer spells characters
// outside ASCII. Had the bytes been decoded as Big5, the tree would hold other characters and the
// search would find nothing.
TEST(ThirdPartyComponentText, RawGbkTextsOfAReportWriteBackAsTheirCharacters)
{
    REQUIRE_SHARED_FIXTURES();
    const TTextBlock market = ParseFixture(
        TFixtures::ThirdParty, QStringLiteral("zh-supermarket_RPPOS3P_raw-gbk-subdetail.dfm"));
    const QString whole = TComponentTextWriter::Write(market);
    EXPECT_TRUE(whole.contains(TComponentTextWriter::QuoteString(QStringLiteral("会员姓名"))));
}

// A memo of Chinese lines and a picture's binary data in a report form.
struct TMemoPictureCase {
    TFixtures From;
    const char* File;
    const char* Memo;
    const char* FirstLine;
    const char* SecondLine;
    const char* Image;
};

class ComponentTextMemoPicture : public testing::TestWithParam<TMemoPictureCase> { };

// FindBlock and FindProperty return pointers that are null when nothing matches, so each result is
// asserted before it is used. The kind and the size are asserted as well before items are taken by
// position, because at() needs an index within the list.
TEST_P(ComponentTextMemoPicture, MemoLinesAndPictureDataKeepTheirForms)
{
    const TMemoPictureCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    const TTextBlock form = ParseFixture(c.From, QString::fromUtf8(c.File));
    const TTextBlock* memo = form.FindBlock(QString::fromUtf8(c.Memo));
    ASSERT_TRUE(memo);
    const TTextProperty* lines = memo->FindProperty(u"Lines.Strings");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->Value.Kind, TTextValueKind::List);
    ASSERT_EQ(lines->Value.Items.size(), 2);
    EXPECT_EQ(lines->Value.Items.at(0).Text, QString::fromUtf8(c.FirstLine));
    // The second line starts with four spaces in both instances, so this also checks that blanks
    // inside a quoted list item are kept.
    EXPECT_EQ(lines->Value.Items.at(1).Text, QString::fromUtf8(c.SecondLine));
    const TTextBlock* image = form.FindBlock(QString::fromUtf8(c.Image));
    ASSERT_TRUE(image);
    const TTextProperty* picture = image->FindProperty(u"Picture.Data");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Value.Kind, TTextValueKind::Binary);
    // The data starts with a class name stored as a length byte and its letters: 07, then the
    // seven letters of TBitmap. The escape ends before the T, which is not a hexadecimal digit, so
    // the literal does start with the single byte 07.
    EXPECT_TRUE(picture->Value.Binary.startsWith("\x07TBitmap"));
}

INSTANTIATE_TEST_SUITE_P(Own, ComponentTextMemoPicture,
    testing::Values(TMemoPictureCase { TFixtures::Own, "report_childband_memo_picture_big5.dfm",
        "qrmAttention", "注意事項：", "    一、請於收到後回覆", "qriLogo" }),
    TestPaths::CaseName<TMemoPictureCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ComponentTextMemoPicture,
    testing::Values(TMemoPictureCase { TFixtures::ThirdParty,
        "zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm", "qrmAttention", "注意：",
        "    一、服务条款", "QRImage1" }),
    TestPaths::CaseName<TMemoPictureCase>);

// An inherited form over its ancestor: an inherited expression whose string starts on the line
// after the property and is joined with '+', a parameter collection of two items, and the
// ancestor's empty collection.
struct TInheritedCase {
    TFixtures From;
    const char* File;
    // Read on its own in the last part of the test. The derived form is parsed without it, as the
    // parser keeps an inherited block as written and doesn't merge in the ancestor.
    const char* Base;
    const char* Name;
    const char* Expression;
    const char* SecondParameter;
};

class ComponentTextInherited : public testing::TestWithParam<TInheritedCase> { };

TEST_P(ComponentTextInherited, InheritedChainsAndCollections)
{
    const TInheritedCase& c = GetParam();
    REQUIRE_FIXTURES(c.From);
    const TTextBlock report = ParseFixture(c.From, QString::fromUtf8(c.File));
    EXPECT_EQ(report.Kind, TTextBlockKind::Inherited);
    EXPECT_EQ(report.Name, QString::fromUtf8(c.Name));
    const TTextBlock* expr = report.FindBlock(u"QRExpr1");
    ASSERT_TRUE(expr);
    EXPECT_EQ(expr->Kind, TTextBlockKind::Inherited);
    // Two kinds of '+' meet here. The one between quoted pieces in the form text joins them and
    // disappears; the ones inside the quotes, as in DATE + TIME, are part of the expression and
    // must remain.
    EXPECT_EQ(Text(report, QStringLiteral("QRExpr1"), QStringLiteral("Expression")),
        QString::fromUtf8(c.Expression));
    const TTextBlock* data = report.FindBlock(u"dstReport");
    ASSERT_TRUE(data);
    const TTextProperty* params = data->FindProperty(u"Parameters");
    ASSERT_TRUE(params);
    ASSERT_EQ(params->Value.Kind, TTextValueKind::Collection);
    ASSERT_EQ(params->Value.CollectionItems.size(), 2);
    const TTextCollectionItem& second = params->Value.CollectionItems.at(1);
    ASSERT_TRUE(second.Properties.size() >= 2);
    // The properties are taken by position, which relies on an item keeping them in the order of
    // the text: the parameter's name first, then its set value.
    EXPECT_EQ(second.Properties.at(0).Value.Text, QString::fromUtf8(c.SecondParameter));
    EXPECT_EQ(second.Properties.at(1).Value.Members, QStringList { QStringLiteral("paNullable") });
    const TTextBlock base = ParseFixture(c.From, QString::fromUtf8(c.Base));
    const TTextProperty* empty = base.FindBlock(u"dstReport")->FindProperty(u"Parameters");
    ASSERT_TRUE(empty);
    // An empty collection remains a property of its own kind with no items, so it can be told
    // apart from a property that the text doesn't mention.
    EXPECT_EQ(empty->Value.Kind, TTextValueKind::Collection);
    EXPECT_TRUE(empty->Value.CollectionItems.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Own, ComponentTextInherited,
    testing::Values(TInheritedCase { TFixtures::Own, "report_inherited_derived.dfm",
        "report_inherited_base.dfm", "frmAttendance",
        "'列印日期：' + FORMATDATETIME('yyyy/mm/dd hh:nn', DATE + TIME)", "@dept_code" }),
    TestPaths::CaseName<TInheritedCase>);
INSTANTIATE_TEST_SUITE_P(ThirdParty, ComponentTextInherited,
    testing::Values(TInheritedCase { TFixtures::ThirdParty,
        "hris_AttendanceReport_inherited-adds-qrgroup.dfm",
        "hris_BaseReportForm_base-of-inherited.dfm", "fAttendanceReport",
        "'Print date: ' + REFORMATDATE(DATE + TIME,'mmm dd, yyyy hh:mm am/pm')", "@payroll_code" }),
    TestPaths::CaseName<TInheritedCase>);

// One text with a property for each form, checked value by value and then sent through the writer
// and back. The closing END is in capitals, so keywords must be matched without regard to case.
TEST(ComponentTextParser, EveryValueForm)
{
    const QString text = QStringLiteral("object frm: TForm1 [2]\r\n"
                                        "  Int = -21\r\n"
                                        "  Hex = $FF\r\n"
                                        "  Big = 9223372036854775807\r\n"
                                        "  Float = 105.833333333333\r\n"
                                        "  Exp = -1.5E-3\r\n"
                                        "  Single = 2.5s\r\n"
                                        "  Quote = 'it''s'\r\n"
                                        "  Codes = #25991#23383'2'#13#10\r\n"
                                        "  CodesBelow256 = #176#233'x'\r\n"
                                        "  Joined = 'abc' +\r\n"
                                        "    'def' + #39\r\n"
                                        "  Empty = ''\r\n"
                                        "  Ident = DM.Q_Person\r\n"
                                        "  Yes = True\r\n"
                                        "  NoSet = []\r\n"
                                        "  Style = [fsBold, fsItalic]\r\n"
                                        "  Numbers = [0, 3]\r\n"
                                        "  List = (\r\n"
                                        "    1\r\n"
                                        "    2.5\r\n"
                                        "    'three'\r\n"
                                        "    four)\r\n"
                                        "  EmptyList = ()\r\n"
                                        "  Blob = {\r\n"
                                        "    0A1b\r\n"
                                        "    ff}\r\n"
                                        "  NoBlob = {}\r\n"
                                        "  Items = <\r\n"
                                        "    item\r\n"
                                        "      Name = 'a'\r\n"
                                        "    end\r\n"
                                        "    [5] item\r\n"
                                        "    end>\r\n"
                                        "  object TLabel\r\n"
                                        "  end\r\n"
                                        "  inline fra: TFrame1\r\n"
                                        "  end\r\n"
                                        "END\r\n");
    const TTextBlock b = TComponentTextParser::Parse(text);
    EXPECT_EQ(b.Index, 2);
    // Returns a copy of the value, so the results kept in list and items below don't depend on the
    // tree.
    auto value = [&](const char* path) { return b.FindProperty(QString::fromLatin1(path))->Value; };
    EXPECT_EQ(value("Int").Integer, -21);
    EXPECT_EQ(value("Hex").Integer, 255);
    // The largest signed 64-bit number still fits. The error test below shows that a longer one is
    // refused instead of wrapping round.
    EXPECT_EQ(value("Big").Integer, Q_INT64_C(9223372036854775807));
    EXPECT_EQ(value("Float").Kind, TTextValueKind::Float);
    EXPECT_DOUBLE_EQ(value("Float").Float, 105.833333333333);
    EXPECT_DOUBLE_EQ(value("Exp").Float, -0.0015);
    // The suffix is kept beside the number, so that the writer can put it back.
    EXPECT_EQ(value("Single").FloatSuffix, QChar(u's'));
    EXPECT_EQ(value("Quote").Text, QStringLiteral("it's"));
    // Codes and quoted pieces that touch form one string without a '+': #25991 is 文, #23383 is 字,
    // then comes the quoted 2, and #13#10 is the line break.
    EXPECT_EQ(value("Codes").Text, QStringLiteral("文字2\r\n"));
    // A character code is a UTF-16 code whatever its size: #176 is the degree sign.
    EXPECT_EQ(value("CodesBelow256").Text, QStringLiteral("°éx"));
    EXPECT_EQ(value("Joined").Text, QStringLiteral("abcdef'"));
    EXPECT_EQ(value("Empty").Kind, TTextValueKind::String);
    EXPECT_TRUE(value("Empty").Text.isEmpty());
    // A dotted name is one identifier, and the comparison ignores case: the text has DM.Q_Person.
    EXPECT_TRUE(value("Ident").IsIdentifier(u"dm.q_person"));
    EXPECT_TRUE(value("Yes").IsIdentifier(u"True"));
    EXPECT_EQ(value("NoSet").Kind, TTextValueKind::Set);
    EXPECT_TRUE(value("NoSet").Members.isEmpty());
    EXPECT_EQ(value("Style").Members,
        (QStringList { QStringLiteral("fsBold"), QStringLiteral("fsItalic") }));
    // Numbers in a set are kept as their text, just like names.
    EXPECT_EQ(value("Numbers").Members, (QStringList { QStringLiteral("0"), QStringLiteral("3") }));
    const TTextValue list = value("List");
    ASSERT_EQ(list.Items.size(), 4);
    EXPECT_EQ(list.Items.at(0).Kind, TTextValueKind::Integer);
    EXPECT_EQ(list.Items.at(1).Kind, TTextValueKind::Float);
    EXPECT_EQ(list.Items.at(2).Text, QStringLiteral("three"));
    EXPECT_EQ(list.Items.at(3).Kind, TTextValueKind::Identifier);
    EXPECT_TRUE(value("EmptyList").Items.isEmpty());
    // Digits are read in pairs, in either case, and the line break between 1b and ff doesn't
    // matter: 0A, 1b, ff make three bytes.
    EXPECT_EQ(value("Blob").Binary, QByteArray("\x0A\x1B\xFF", 3));
    EXPECT_EQ(value("NoBlob").Kind, TTextValueKind::Binary);
    const TTextValue items = value("Items");
    ASSERT_EQ(items.CollectionItems.size(), 2);
    EXPECT_EQ(items.CollectionItems.at(0).Properties.at(0).Value.Text, QStringLiteral("a"));
    // The number in brackets before the word item is kept as the item's index. It is not its
    // position, which is 1 here.
    EXPECT_EQ(items.CollectionItems.at(1).Index, 5);
    ASSERT_EQ(b.Children.size(), 2);
    // With a single word after object and no colon, that word is the class and the name stays
    // empty.
    EXPECT_TRUE(b.Children.at(0).Name.isEmpty());
    EXPECT_EQ(b.Children.at(0).ClassName, QStringLiteral("TLabel"));
    EXPECT_EQ(b.Children.at(1).Kind, TTextBlockKind::Inline);
    // Paths keep their dots, and lines are counted from 1.
    EXPECT_EQ(b.FindProperty(u"Joined")->Line, 11);
    // Written and read again, every value is the same.
    EXPECT_TRUE(TComponentTextParser::Parse(TComponentTextWriter::Write(b)) == b);
}

TEST(ComponentTextParser, BrokenTextsRaiseWithTheirLine)
{
    struct Case {
        const char* Text;
        int Line;
        const char* Says;
    } cases[] = {
        { "", 1, "'object' expected" },
        { "object A: TA\r\n  Caption = 'open\r\nend\r\n", 2, "Unterminated string" },
        { "object A: TA\r\n  Left = 1\r\n", 3, "'end' expected" },
        { "object A: TA\r\n  Left 1\r\nend", 2, "'=' expected" },
        { "object A: TA\r\n  Left =\r\nend", 3, "'end' expected" },
        { "object A: TA\r\n  Left = ;\r\nend", 2, "Invalid property value" },
        { "object A: TA\r\n  Data = {\r\n  ABC}\r\nend", 3, "Invalid binary value" },
        { "object A: TA\r\n  Data = {\r\n  AZ}\r\nend", 3, "Invalid binary value" },
        { "object A: TA\r\n  Caption = #70000\r\nend", 2, "Invalid character code" },
        { "object A: TA\r\n  Left = 99999999999999999999\r\nend", 2, "Invalid integer" },
        { "object A: TA\r\n  Left = 12abc\r\nend", 2, "Invalid integer" },
        { "object A: TA\r\n  Caption = 'a' +\r\n  Left = 1\r\nend", 3, "String expected" },
        { "object A: TA\r\n  Style = [fsBold fsItalic]\r\nend", 2, "',' or ']' expected" },
        { "object A: TA\r\n  Items = (\r\n  1\r\n", 4, "')' expected" },
        { "object A: TA\r\n  Items = <\r\n  thing\r\n  end>\r\nend", 3, "'item' expected" },
        { "object A: TA\r\nend\r\nobject B: TB\r\nend", 3, "End of text expected" },
        { "thing A: TA\r\nend", 1, "'object' expected" },
        { "object A: 5\r\nend", 1, "Identifier expected" },
        { "object A: TA\r\n  object B: TB\r\n  end\r\n  Left = 1\r\nend", 4,
            "'end' or a nested block expected" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            TComponentTextParser::Parse(QString::fromLatin1(c.Text));
            // Reached when Parse returns normally. An exception of another type isn't caught below
            // and fails the test through gtest.
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            // Compares just the start, so a message may say more, such as what was found, between
            // this part and the line number checked next.
            EXPECT_TRUE(e.Message().startsWith(QString::fromLatin1(c.Says)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" on line %1").arg(c.Line)))
                << e.Message().toStdString();
        }
    }
}

// Text nested without limit could use up the stack of a parser that recurses, which would end the
// process instead of raising. Both ways of nesting, lists within a value and blocks within blocks,
// must end in an ordinary parser error.
TEST(ComponentTextParser, DeepNestingIsRefusedNotACrash)
{
    QString lists = QStringLiteral("object A: TA\r\n  V = ");
    // The brackets balance, so the error can't come from a missing ')' and must come from the
    // depth. The blocks below get their 5000 end lines for the same reason.
    lists += QString(5000, u'(') + QString(5000, u')') + QStringLiteral("\r\nend");
    EXPECT_THROW(TComponentTextParser::Parse(lists), EParserError);
    QString blocks;
    for (int i = 0; i < 5000; ++i)
        blocks += QStringLiteral("object A%1: TA\r\n").arg(i);
    for (int i = 0; i < 5000; ++i)
        blocks += QStringLiteral("end\r\n");
    EXPECT_THROW(TComponentTextParser::Parse(blocks), EParserError);
}
