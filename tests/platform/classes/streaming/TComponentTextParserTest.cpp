// The component text parser: the real form texts, every value form, code pages, and broken texts.
#include "platform/classes/streaming/TComponentTextParser.h"

#include "platform/classes/streaming/TComponentTextWriter.h"
#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The code page a fixture was written in: GBK for the mainland files, else Big5.
const char* CodePageOf(const QString& fileName)
{
    return fileName.contains(QLatin1String("gbk")) ? "GBK" : nullptr;
}

QStringList FixtureNames()
{
    return QDir(TestPaths::SharedFixture(QStringLiteral("dfm")))
        .entryList({ QStringLiteral("*.dfm") }, QDir::Files, QDir::Name);
}

TTextBlock ParseFixture(const QString& name)
{
    return TComponentTextParser::ParseBytes(
        ReadFile(TestPaths::SharedFixture(QStringLiteral("dfm/") + name)), CodePageOf(name));
}

int CountBlocks(const TTextBlock& block)
{
    int n = 1;
    for (const TTextBlock& child : block.Children)
        n += CountBlocks(child);
    return n;
}

QString Text(const TTextBlock& block, const QString& component, const QString& path)
{
    const TTextBlock* b = component.isEmpty() ? &block : block.FindBlock(component);
    if (!b)
        return QStringLiteral("<no block %1>").arg(component);
    const TTextProperty* p = b->FindProperty(path);
    return p ? p->Value.Text : QStringLiteral("<no property %1>").arg(path);
}

}

TEST(ComponentTextParser, EveryRealFormTextParses)
{
    const QStringList names = FixtureNames();
    ASSERT_EQ(names.size(), 12);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        TTextBlock root;
        ASSERT_NO_THROW(root = ParseFixture(name));
        EXPECT_FALSE(root.Name.isEmpty());
        EXPECT_TRUE(root.ClassName.startsWith(u'T'));
        EXPECT_GT(CountBlocks(root), 3);
    }
}

TEST(ComponentTextParser, RealFormTextsRoundTripThroughTheWriter)
{
    for (const QString& name : FixtureNames()) {
        SCOPED_TRACE(name.toStdString());
        const TTextBlock first = ParseFixture(name);
        const QByteArray written = TComponentTextWriter::WriteBytes(first);
        const TTextBlock second = TComponentTextParser::ParseBytes(written);
        EXPECT_TRUE(first == second);
        // Written again, the text is the same bytes.
        EXPECT_EQ(TComponentTextWriter::WriteBytes(second), written);
    }
}

TEST(ComponentTextParser, RawBig5BytesInsideQuotesDecodeToTheirCharacters)
{
    const TTextBlock font = ParseFixture(QStringLiteral("cnvcl_1028_CnAAFontDialog_raw-big5.dfm"));
    EXPECT_EQ(Text(font, QString(), QStringLiteral("Caption")), QStringLiteral("平滑特效字體"));
    EXPECT_EQ(Text(font, QString(), QStringLiteral("Font.Name")), QStringLiteral("細明體"));
    EXPECT_EQ(Text(font, QString(), QStringLiteral("Font.Charset")),
        QStringLiteral("CHINESEBIG5_CHARSET"));
    EXPECT_EQ(Text(font, QStringLiteral("gbShadow"), QStringLiteral("Caption")),
        QStringLiteral("陰影(&S)"));
    EXPECT_EQ(Text(font, QStringLiteral("Label2"), QStringLiteral("Caption")),
        QStringLiteral("不透明度:"));

    const TTextBlock serial = ParseFixture(QStringLiteral("cnvcl_1028_CnRS232Dialog_raw-big5.dfm"));
    EXPECT_EQ(Text(serial, QString(), QStringLiteral("Caption")), QStringLiteral("串口設置"));
    EXPECT_EQ(Text(serial, QStringLiteral("tsNormal"), QStringLiteral("Caption")),
        QStringLiteral("常規設置"));
}

TEST(ComponentTextParser, TheCodePageCanBeChosen)
{
    const TTextBlock gbk = ParseFixture(QStringLiteral("cnvcl_2052_CnRS232Dialog_raw-gbk.dfm"));
    EXPECT_EQ(Text(gbk, QString(), QStringLiteral("Caption")), QStringLiteral("串口设置"));
    EXPECT_EQ(Text(gbk, QStringLiteral("tsNormal"), QStringLiteral("Caption")),
        QStringLiteral("常规设置"));
    const TTextBlock market
        = ParseFixture(QStringLiteral("zh-supermarket_RPPOS3P_raw-gbk-subdetail.dfm"));
    const QString whole = TComponentTextWriter::Write(market);
    EXPECT_TRUE(whole.contains(TComponentTextWriter::QuoteString(QStringLiteral("会员姓名"))));
    // The same bytes read as Big5 are other characters: the code page matters.
    const TTextBlock asBig5 = TComponentTextParser::ParseBytes(ReadFile(
        TestPaths::SharedFixture(QStringLiteral("dfm/cnvcl_2052_CnRS232Dialog_raw-gbk.dfm"))));
    EXPECT_NE(Text(asBig5, QString(), QStringLiteral("Caption")), QStringLiteral("串口设置"));
}

TEST(ComponentTextParser, CharacterCodesFromAndAbove256)
{
    const TTextBlock ru
        = ParseFixture(QStringLiteral("ru-department_dep_examrepform_cyrillic-crlf.dfm"));
    EXPECT_EQ(Text(ru, QString(), QStringLiteral("Caption")),
        QStringLiteral("Экзаменационная ведомость"));
    const TTextBlock training
        = ParseFixture(QStringLiteral("zh-training_UnitPrintPersonInfo_qrimage-picture-memo.dfm"));
    EXPECT_EQ(Text(training, QString(), QStringLiteral("Font.Name")), QStringLiteral("宋体"));
    const TTextBlock* memo = training.FindBlock(u"qrmAttention");
    ASSERT_TRUE(memo);
    const TTextProperty* lines = memo->FindProperty(u"Lines.Strings");
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->Value.Kind, TTextValueKind::List);
    ASSERT_EQ(lines->Value.Items.size(), 2);
    EXPECT_EQ(lines->Value.Items.at(0).Text, QStringLiteral("注意："));
    EXPECT_EQ(lines->Value.Items.at(1).Text, QStringLiteral("    一、服务条款"));
    const TTextBlock* image = training.FindBlock(u"QRImage1");
    ASSERT_TRUE(image);
    const TTextProperty* picture = image->FindProperty(u"Picture.Data");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Value.Kind, TTextValueKind::Binary);
    EXPECT_TRUE(picture->Value.Binary.startsWith("\x07TBitmap"));
}

TEST(ComponentTextParser, InheritedChainsAndCollections)
{
    const TTextBlock report
        = ParseFixture(QStringLiteral("hris_AttendanceReport_inherited-adds-qrgroup.dfm"));
    EXPECT_EQ(report.Kind, TTextBlockKind::Inherited);
    EXPECT_EQ(report.Name, QStringLiteral("fAttendanceReport"));
    const TTextBlock* expr = report.FindBlock(u"QRExpr1");
    ASSERT_TRUE(expr);
    EXPECT_EQ(expr->Kind, TTextBlockKind::Inherited);
    // An empty value on the property line, the string on the next lines joined with '+'.
    EXPECT_EQ(Text(report, QStringLiteral("QRExpr1"), QStringLiteral("Expression")),
        QStringLiteral("'Print date: ' + REFORMATDATE(DATE + TIME,'mmm dd, yyyy hh:mm am/pm')"));
    const TTextBlock* data = report.FindBlock(u"dstReport");
    ASSERT_TRUE(data);
    const TTextProperty* params = data->FindProperty(u"Parameters");
    ASSERT_TRUE(params);
    ASSERT_EQ(params->Value.Kind, TTextValueKind::Collection);
    ASSERT_EQ(params->Value.CollectionItems.size(), 2);
    const TTextCollectionItem& second = params->Value.CollectionItems.at(1);
    ASSERT_TRUE(second.Properties.size() >= 2);
    EXPECT_EQ(second.Properties.at(0).Value.Text, QStringLiteral("@payroll_code"));
    EXPECT_EQ(second.Properties.at(1).Value.Members, QStringList { QStringLiteral("paNullable") });
    const TTextBlock base
        = ParseFixture(QStringLiteral("hris_BaseReportForm_base-of-inherited.dfm"));
    const TTextProperty* empty = base.FindBlock(u"dstReport")->FindProperty(u"Parameters");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Value.Kind, TTextValueKind::Collection);
    EXPECT_TRUE(empty->Value.CollectionItems.isEmpty());
}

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
                                        "  Big5Pair = #164#164'x'\r\n"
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
    auto value = [&](const char* path) { return b.FindProperty(QString::fromLatin1(path))->Value; };
    EXPECT_EQ(value("Int").Integer, -21);
    EXPECT_EQ(value("Hex").Integer, 255);
    EXPECT_EQ(value("Big").Integer, Q_INT64_C(9223372036854775807));
    EXPECT_EQ(value("Float").Kind, TTextValueKind::Float);
    EXPECT_DOUBLE_EQ(value("Float").Float, 105.833333333333);
    EXPECT_DOUBLE_EQ(value("Exp").Float, -0.0015);
    EXPECT_EQ(value("Single").FloatSuffix, QChar(u's'));
    EXPECT_EQ(value("Quote").Text, QStringLiteral("it's"));
    EXPECT_EQ(value("Codes").Text, QStringLiteral("文字2\r\n"));
    EXPECT_EQ(value("Big5Pair").Text, QStringLiteral("中x"));
    EXPECT_EQ(value("Joined").Text, QStringLiteral("abcdef'"));
    EXPECT_EQ(value("Empty").Kind, TTextValueKind::String);
    EXPECT_TRUE(value("Empty").Text.isEmpty());
    EXPECT_TRUE(value("Ident").IsIdentifier(u"dm.q_person"));
    EXPECT_TRUE(value("Yes").IsIdentifier(u"True"));
    EXPECT_EQ(value("NoSet").Kind, TTextValueKind::Set);
    EXPECT_TRUE(value("NoSet").Members.isEmpty());
    EXPECT_EQ(value("Style").Members,
        (QStringList { QStringLiteral("fsBold"), QStringLiteral("fsItalic") }));
    EXPECT_EQ(value("Numbers").Members, (QStringList { QStringLiteral("0"), QStringLiteral("3") }));
    const TTextValue list = value("List");
    ASSERT_EQ(list.Items.size(), 4);
    EXPECT_EQ(list.Items.at(0).Kind, TTextValueKind::Integer);
    EXPECT_EQ(list.Items.at(1).Kind, TTextValueKind::Float);
    EXPECT_EQ(list.Items.at(2).Text, QStringLiteral("three"));
    EXPECT_EQ(list.Items.at(3).Kind, TTextValueKind::Identifier);
    EXPECT_TRUE(value("EmptyList").Items.isEmpty());
    EXPECT_EQ(value("Blob").Binary, QByteArray("\x0A\x1B\xFF", 3));
    EXPECT_EQ(value("NoBlob").Kind, TTextValueKind::Binary);
    const TTextValue items = value("Items");
    ASSERT_EQ(items.CollectionItems.size(), 2);
    EXPECT_EQ(items.CollectionItems.at(0).Properties.at(0).Value.Text, QStringLiteral("a"));
    EXPECT_EQ(items.CollectionItems.at(1).Index, 5);
    ASSERT_EQ(b.Children.size(), 2);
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
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Line(), c.Line);
            EXPECT_TRUE(e.Message().startsWith(QString::fromLatin1(c.Says)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().endsWith(QStringLiteral(" on line %1").arg(c.Line)))
                << e.Message().toStdString();
        }
    }
}

TEST(ComponentTextParser, DeepNestingIsRefusedNotACrash)
{
    QString lists = QStringLiteral("object A: TA\r\n  V = ");
    lists += QString(5000, u'(') + QString(5000, u')') + QStringLiteral("\r\nend");
    EXPECT_THROW(TComponentTextParser::Parse(lists), EParserError);
    QString blocks;
    for (int i = 0; i < 5000; ++i)
        blocks += QStringLiteral("object A%1: TA\r\n").arg(i);
    for (int i = 0; i < 5000; ++i)
        blocks += QStringLiteral("end\r\n");
    EXPECT_THROW(TComponentTextParser::Parse(blocks), EParserError);
}
