// The layout file store on a report form of the engine: layout files, addition files, the order
// of loading, and how files are written.
#include "report/SaveLoadForm.h"

#include "LayoutTestForm.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/db/DbModule.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/TMemIniFile.h"
#include "tests/report/OptionFormFixture.h"
#include "tests/support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SaveLoadForm;

namespace {

// Runs the layout store against real report forms in a temporary folder. Most tests follow one
// path: NewForm makes a form, the test changes it, SaveFormLayout or SaveAdditionInfo writes a
// file, the form is deleted, and a fresh form loads the file back. Lines, Bytes and BlockOf look
// at the file in between. SetUp has to register the classes and redirect the environment before
// any form is made, and the static AdditionFile is reset around each test because it outlives the
// fixture.
class SaveLoadFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterControlsModule();
        RegisterDbModule();
        RegisterReportModule();
        RegisterClass<TLayoutTestForm>();
        // A fatal failure here keeps the test body from running, so no test works with a folder
        // that was not created.
        ASSERT_TRUE(Dir.isValid());
        // The per-user copies and the temporary folder stay inside the test's folder.
        Env.Set("XDG_DATA_HOME", QFile::encodeName(Dir.filePath(QStringLiteral("store"))));
        Env.Set("TMPDIR", QFile::encodeName(Dir.filePath(QStringLiteral("tmp"))));
        // The environment variables above only name these folders; they still have to be created.
        QDir(Dir.path()).mkpath(QStringLiteral("store/VirtualStore"));
        QDir(Dir.path()).mkpath(QStringLiteral("tmp"));
        TLayoutTestForm::AdditionFile.clear();
    }
    void TearDown() override { TLayoutTestForm::AdditionFile.clear(); }

    // The form belongs to Owner, but tests delete it themselves. The name is set by hand because
    // the first line of a layout file carries it and a file for another name is refused.
    TLayoutTestForm* NewForm()
    {
        auto* form = TClassRegistry::Create<TLayoutTestForm>(&Owner);
        form->SetName(QStringLiteral("frmLayoutTest"));
        return form;
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }
    // A file that cannot be opened gives an empty array, so a missing file looks the same as an
    // empty one.
    static QByteArray Bytes(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList Lines(const QString& fileName)
    {
        // Text ending in CR LF splits into one extra empty piece, which is dropped: "a\r\nend\r\n"
        // gives "a" and "end". An empty or missing file gives an empty list.
        QStringList lines = Big5::Decode(Bytes(fileName)).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    // Line breaks are written exactly as given, so the caller chooses between CR LF and a bare LF.
    // The assertion only leaves this helper; the calling test goes on.
    static void Write(const QString& fileName, const QString& text)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Big5::Encode(text));
    }
    // Every line ends with CR LF and nothing else breaks a line.
    static bool IsCrLfText(const QByteArray& bytes)
    {
        // Empty content fails here too, so a file that was never written cannot pass as well
        // formed.
        if (!bytes.endsWith("\r\n"))
            return false;
        // Each half of the pair is checked against its neighbour: "a\nb\r\n" fails at the LF
        // without a CR before it, and "a\rb\r\n" fails at the CR without an LF after it.
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes.at(i) == '\n' && (i == 0 || bytes.at(i - 1) != '\r'))
                return false;
            if (bytes.at(i) == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n'))
                return false;
        }
        return true;
    }

    // Members are destroyed in reverse order: Owner with any form left on it, then Env, and the
    // folder last, when nothing uses its files any more.
    QTemporaryDir Dir;
    ScopedEnv Env;
    TComponent Owner;
};

const QString Root = QStringLiteral("inherited frmLayoutTest: TLayoutTestForm");

// The lines of the block that starts with the header, up to its own "end".
QStringList BlockOf(const QStringList& lines, const QString& header)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed() != header)
            continue;
        // The first "i" is the start of "inherited", so its column is the block's indent. This
        // holds only for headers that begin with that word.
        const qsizetype indent = lines.at(i).indexOf(u'i');
        // Only an "end" at exactly the same indent closes the block. For a header indented by six
        // spaces, a child's "end" at eight is passed over.
        for (qsizetype j = i + 1; j < lines.size(); ++j)
            if (lines.at(j) == QString(indent, u' ') + QStringLiteral("end"))
                return lines.mid(i, j - i + 1);
    }
    // An empty list means that no closed block with this header exists; tests use that to check
    // that a block is absent.
    return {};
}

}

TEST_F(SaveLoadFormTest, LayoutFileHoldsOnlyKeptChangesInTheirBlocks)
{
    struct Case {
        const char* What;
        std::function<void(TLayoutTestForm*)> Change;
        QStringList Expected;
    };
    // The ancestors of the label. They have no change of their own, but they are written so that
    // the label's block has its place in the tree.
    const QStringList untouchedPath { QStringLiteral("  inherited QuickRep1: TQuickRep"),
        QStringLiteral("    inherited PageHeaderBand1: TQRBand") };
    const Case cases[] = {
        { "nothing changed", [](TLayoutTestForm*) {}, { Root, QStringLiteral("end") } },
        { "the form's own position, size and caption",
            [](TLayoutTestForm* f) {
                // The root's own changes are dropped, so the file is the same as for an untouched
                // form.
                f->SetBounds(99, 98, 500, 400);
                f->SetCaption(QStringLiteral("別的標題"));
            },
            { Root, QStringLiteral("end") } },
        { "unkept Tag of a label and of a data source",
            [](TLayoutTestForm* f) {
                // Tag is not a kept property, so its lines are dropped, yet the blocks of the two
                // changed components stay, empty. A block therefore shows that a component
                // differs, not that a kept value does.
                f->QRLabel1->SetTag(7);
                f->DataSource1->SetTag(3);
            },
            { Root, untouchedPath.at(0), untouchedPath.at(1),
                QStringLiteral("      inherited QRLabel1: TQRLabel"), QStringLiteral("      end"),
                QStringLiteral("    end"), QStringLiteral("  end"),
                QStringLiteral("  inherited DataSource1: TDataSource"), QStringLiteral("  end"),
                QStringLiteral("end") } },
        { "a kept and an unkept change of one label",
            [](TLayoutTestForm* f) {
                // The same Tag change as in the case above now sits beside a kept one, so only the
                // Frame.DrawTop line may appear in the block.
                f->QRLabel1->SetTag(7);
                f->QRLabel1->Frame()->SetDrawTop(true);
            },
            { Root, untouchedPath.at(0), untouchedPath.at(1),
                QStringLiteral("      inherited QRLabel1: TQRLabel"),
                QStringLiteral("        Frame.DrawTop = True"), QStringLiteral("      end"),
                QStringLiteral("    end"), QStringLiteral("  end"), QStringLiteral("end") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TLayoutTestForm* form = NewForm();
        c.Change(form);
        const QString file = Path(QStringLiteral("layout.txt"));
        // SaveFormLayout gets an owner for the second instance it compares the form with. That is
        // why the owner's component count is checked once the form is deleted.
        SaveFormLayout(form, file, &Owner);
        delete form;
        EXPECT_EQ(Lines(file), c.Expected);
        // Nothing of the owner's is left behind by the reference instance.
        EXPECT_EQ(Owner.ComponentCount(), 0);
    }
}

TEST_F(SaveLoadFormTest, MultiLineValuesAreKeptWhole)
{
    TLayoutTestForm* form = NewForm();
    // The lines are picked to confuse a search for the end of the value: one holds a quote and
    // parentheses, and the last is nothing but the closing character.
    form->QRMemo1->Lines()->SetText(QStringLiteral("甲\r\nit's (x)\r\n)"));
    QImage image = TLayoutTestForm::Picture(Qt::green);
    form->QRImage1->Picture()->Bitmap()->SetImage(image);
    const QString file = Path(QStringLiteral("multi.txt"));
    SaveFormLayout(form, file, &Owner);
    const QStringList lines = Lines(file);

    // The value line, then every line up to the first that ends the value.
    auto valueLines = [](const QStringList& block, const QString& valueLine, QChar close) {
        QStringList value;
        for (qsizetype i = 0; i < block.size(); ++i) {
            if (block.at(i).trimmed() != valueLine)
                continue;
            for (qsizetype j = i + 1; j < block.size(); ++j) {
                value << block.at(j).trimmed();
                // A quoted line ends with its quote, so a parenthesis inside the text does not
                // stop the loop. The last memo line is written as ')' followed by the closing
                // parenthesis, and only there does the value end, after three lines.
                if (block.at(j).endsWith(close))
                    break;
            }
        }
        return value;
    };
    const QStringList memo
        = valueLines(BlockOf(lines, QStringLiteral("inherited QRMemo1: TQRMemo")),
            QStringLiteral("Lines.Strings = ("), u')');
    EXPECT_EQ(memo.size(), 3) << lines.join(u'\n').toStdString();
    const QStringList picture
        = valueLines(BlockOf(lines, QStringLiteral("inherited QRImage1: TQRImage")),
            QStringLiteral("Picture.Data = {"), u'}');
    ASSERT_FALSE(picture.isEmpty()) << lines.join(u'\n').toStdString();
    for (const QString& line : picture) {
        // The closing brace shares a line with the last digits, so it is removed before the digits
        // are checked. A line that held only the brace would fail as empty.
        const QString hex = QString(line).remove(u'}');
        EXPECT_FALSE(hex.isEmpty());
        for (QChar c : hex)
            EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c)) << hex.toStdString();
    }
    EXPECT_TRUE(picture.last().endsWith(u'}'));

    // Read back onto a fresh form, the values are those written.
    delete form;
    TLayoutTestForm* fresh = NewForm();
    LoadFormLayout(fresh, file);
    // Reading the text of a string list puts a line break after every line, so the result has one
    // more CR LF than the text that was set.
    EXPECT_EQ(fresh->QRMemo1->Lines()->Text(), QStringLiteral("甲\r\nit's (x)\r\n)\r\n"));
    // QImage equality also compares the pixel format, so the loaded picture is converted to a
    // fixed one first.
    EXPECT_EQ(
        fresh->QRImage1->Picture()->Bitmap()->Image().convertToFormat(QImage::Format_RGB32), image);

    // An emptied memo is a one-line value.
    fresh->QRMemo1->Lines()->Clear();
    SaveFormLayout(fresh, file, &Owner);
    bool oneLine = false;
    // An empty block would leave oneLine false, so this also fails if the memo is missing from the
    // file.
    for (const QString& line : BlockOf(Lines(file), QStringLiteral("inherited QRMemo1: TQRMemo")))
        oneLine = oneLine || line.trimmed() == QStringLiteral("Lines.Strings = ()");
    EXPECT_TRUE(oneLine);
    delete fresh;
}

TEST_F(SaveLoadFormTest, EveryKeptPropertyRoundTripsAsBig5WithCrLf)
{
    // A change of every kept property of every class on the form.
    const QString changes = QStringLiteral(R"(inherited frmLayoutTest: TLayoutTestForm
  inherited QuickRep1: TQuickRep
    Left = 3
    Top = 4
    Width = 780
    Height = 1100
    Frame.Color = clRed
    Frame.DrawTop = True
    Frame.DrawBottom = True
    Frame.DrawLeft = True
    Frame.DrawRight = True
    Frame.Style = psDash
    Frame.Width = 2
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clNavy
    Font.Height = -16
    Font.Name = '細明體'
    Font.Style = [fsBold]
    Page.Orientation = poLandscape
    Page.PaperSize = Letter
    Page.PaperFormName = '信紙'
    Page.Values = (100 2159 120 2794 130 140 5)
    Zoom = 80
    PrintPicture = True
    PageStyle = pstHalfPage
    inherited PageHeaderBand1: TQRBand
      Left = 40
      Top = 41
      Width = 700
      Height = 130
      Size.Values = (343.958333333333 1852.08333333333)
      Frame.Color = clGreen
      Frame.DrawTop = True
      Frame.DrawBottom = True
      Frame.DrawLeft = True
      Frame.DrawRight = True
      Frame.Style = psDot
      Frame.Width = 3
      AlignToBottom = True
      Color = clYellow
      Font.Charset = ANSI_CHARSET
      Font.Color = clMaroon
      Font.Height = -12
      Font.Name = 'Arial'
      Font.Style = [fsItalic]
      ParentFont = False
      Transparent = True
      inherited QRLabel1: TQRLabel
        Left = 11
        Top = 12
        Width = 90
        Height = 20
        Enabled = False
        Size.Values = (52.9166666666667 29.1041666666667 31.75 238.125)
        Frame.Color = clBlue
        Frame.DrawTop = True
        Frame.DrawBottom = True
        Frame.DrawLeft = True
        Frame.DrawRight = True
        Frame.Style = psDashDot
        Frame.Width = 2
        Alignment = taCenter
        AlignToBand = True
        AutoSize = False
        AutoStretch = True
        Caption = '溫度 25°C × 3 ± 1 é ''引號'''
        Color = clAqua
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Color = clRed
        Font.Height = -21
        Font.Name = '標楷體'
        Font.Style = [fsBold, fsUnderline]
        FontSize = 16
        ParentFont = False
        Transparent = True
        WordWrap = False
      end
      inherited QRDBText1: TQRDBText
        Left = 70
        Top = 13
        Width = 80
        Height = 19
        Enabled = False
        Frame.Color = clBlue
        Frame.DrawTop = True
        Frame.DrawBottom = True
        Frame.DrawLeft = True
        Frame.DrawRight = True
        Frame.Style = psDash
        Frame.Width = 2
        Size.Values = (50.2708333333333 185.208333333333 34.3958333333333 211.666666666667)
        Alignment = taRightJustify
        AlignToBand = True
        AutoSize = False
        AutoStretch = True
        Color = clSilver
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Color = clGreen
        Font.Height = -15
        Font.Name = '新細明體'
        Font.Style = [fsStrikeOut]
        FontSize = 11
        Mask = '#,##0.00'
        ParentFont = False
        Transparent = True
        WordWrap = False
        DataField = 'DFA003'
      end
      inherited QRMemo1: TQRMemo
        Left = 130
        Top = 14
        Width = 120
        Height = 40
        Enabled = False
        Frame.Color = clPurple
        Frame.DrawTop = True
        Frame.DrawBottom = True
        Frame.DrawLeft = True
        Frame.DrawRight = True
        Frame.Style = psDot
        Frame.Width = 4
        Size.Values = (105.833333333333 343.958333333333 37.0416666666667 317.5)
        Alignment = taCenter
        AlignToBand = True
        AutoSize = True
        AutoStretch = True
        Color = clLime
        Font.Charset = CHINESEBIG5_CHARSET
        Font.Color = clTeal
        Font.Height = -13
        Font.Name = '細明體'
        Font.Style = [fsItalic]
        FontSize = 10
        ParentFont = False
        Transparent = True
        WordWrap = False
        Lines.Strings = (
          '收件人'
          'line 2')
      end
      inherited QRShape1: TQRShape
        Left = 260
        Top = 15
        Width = 30
        Height = 30
        Enabled = False
        Size.Values = (79.375 687.916666666667 39.6875 79.375)
      end
      inherited QRImage1: TQRImage
        Left = 300
        Top = 16
        Width = 40
        Height = 30
        Enabled = False
        Size.Values = (79.375 793.75 42.3333333333333 105.833333333333)
      end
    end
  end
end
)");
    TLayoutTestForm* form = NewForm();
    // The text sets pixels and Size.Values in step, and an edit has to change both. For QRLabel1
    // the four values are Height 20, Left 11, Top 12 and Width 90, each times 254/96: 52.92,
    // 29.10, 31.75 and 238.125. FontSize follows Font.Height in the same way: 21 * 72 / 96 =
    // 15.75, rounded to 16.
    ReadComponentText(changes, form);
    // The pictures are not in the text above, so they are set here; otherwise no picture data
    // would take part in the round trip.
    form->QRImage1->Picture()->Bitmap()->SetImage(TLayoutTestForm::Picture(Qt::red));
    form->QuickRep1->Picture()->Bitmap()->SetImage(TLayoutTestForm::Picture(Qt::cyan));

    // The text above changes every kept property of each of its classes.
    const TTextBlock tree = TComponentTextParser::Parse(changes);
    // A std::function rather than a plain lambda, because the body has to call itself for nested
    // blocks.
    std::function<void(const TTextBlock&)> covers = [&](const TTextBlock& block) {
        // Only children are visited, so the root's own class is not looked up. Each child's class
        // names the section that lists its kept properties.
        for (const TTextBlock& child : block.Children) {
            const QStringList kept = KeptProperties()->ReadSection(child.ClassName);
            // The pictures are changed by code below.
            for (const QString& path : kept) {
                if (path == u"Picture.Data")
                    continue;
                // This guards the test itself: when a property is added to the kept list, the
                // check fails until the text above changes it too.
                EXPECT_NE(child.FindProperty(path), nullptr)
                    << child.ClassName.toStdString() << "." << path.toStdString();
            }
            covers(child);
        }
    };
    covers(tree);

    const QString first = Path(QStringLiteral("first.txt"));
    SaveFormLayout(form, first, &Owner);
    delete form;
    const QByteArray bytes = Bytes(first);
    // This has to hold on the raw bytes, since Lines would hide a stray line break by treating it
    // as part of a line.
    EXPECT_TRUE(IsCrLfText(bytes));
    // Kept non-ASCII text is written as character codes: the file is ASCII, so Big5 too.
    for (char b : bytes)
        EXPECT_LT(uchar(b), 0x80);

    TLayoutTestForm* fresh = NewForm();
    LoadFormLayout(fresh, first);
    // The caption mixes characters inside and outside Big5 with a doubled quote, which reads back
    // as a single one.
    EXPECT_EQ(fresh->QRLabel1->Caption(), QStringLiteral("溫度 25°C × 3 ± 1 é '引號'"));
    EXPECT_EQ(fresh->QRLabel1->Font()->Name(), QStringLiteral("標楷體"));
    EXPECT_EQ(fresh->QRMemo1->Lines()->Strings(0), QStringLiteral("收件人"));
    EXPECT_EQ(fresh->QuickRep1->Page()->PaperFormName(), QStringLiteral("信紙"));
    const QString second = Path(QStringLiteral("second.txt"));
    // The second file is made from loaded values only, so a property lost or rounded on the way in
    // or out would make it differ from the first.
    SaveFormLayout(fresh, second, &Owner);
    delete fresh;
    // The same kept values give the same file.
    EXPECT_EQ(Bytes(second), bytes);
}

TEST_F(SaveLoadFormTest, LayoutOfAnotherFormIsNeitherAppliedNorChanged)
{
    const QString file = Path(QStringLiteral("other.txt"));
    // Only the form's name differs; the class is the same. The block of QRGone would be removed
    // from a matching file, and Left = 99 would be applied, so both effects can be told apart from
    // doing nothing.
    const QString text = QStringLiteral("inherited frmOther: TLayoutTestForm\r\n"
                                        "  inherited QuickRep1: TQuickRep\r\n"
                                        "    inherited PageHeaderBand1: TQRBand\r\n"
                                        "      inherited QRGone: TQRLabel\r\n"
                                        "      end\r\n"
                                        "      inherited QRLabel1: TQRLabel\r\n"
                                        "        Left = 99\r\n"
                                        "      end\r\n"
                                        "    end\r\n"
                                        "  end\r\n"
                                        "end\r\n");
    Write(file, text);
    TLayoutTestForm* form = NewForm();
    const int left = form->QRLabel1->Left();
    // The last argument asks for repair. Even so the file must stay as it is, because its blocks
    // belong to a form that is not at hand.
    EXPECT_FALSE(CheckLayoutFile(form, file, true));
    LoadFormLayout(form, file);
    EXPECT_EQ(form->QRLabel1->Left(), left);
    // Checked after both calls, so neither the check nor the load may have rewritten the file.
    EXPECT_EQ(Bytes(file), Big5::Encode(text));
    delete form;
}

TEST_F(SaveLoadFormTest, BlocksOfVanishedComponentsAreRemovedAndTheRestApplied)
{
    const QString file = Path(QStringLiteral("vanished.txt"));
    // The vanished band has a child whose values contain the words "end" and "inherited". A
    // removal that took those for block lines would cut the file in the wrong place.
    Write(file,
        QStringLiteral("inherited frmLayoutTest: TLayoutTestForm\r\n"
                       "  inherited QuickRep1: TQuickRep\r\n"
                       "    inherited QRGoneBand: TQRBand\r\n"
                       "      Height = 40\r\n"
                       "      inherited QRGoneLabel: TQRLabel\r\n"
                       "        Caption = 'end'\r\n"
                       "        Lines.Strings = (\r\n"
                       "          'inherited'\r\n"
                       "          'end')\r\n"
                       "      end\r\n"
                       "    end\r\n"
                       "    inherited PageHeaderBand1: TQRBand\r\n"
                       "      inherited QRLabel1: TQRLabel\r\n"
                       "        Left = 77\r\n"
                       "      end\r\n"
                       "    end\r\n"
                       "  end\r\n"
                       "end\r\n"));
    TLayoutTestForm* form = NewForm();
    QStringList removed;
    EXPECT_TRUE(CheckLayoutFile(form, file, false, &removed));
    // Only the outermost vanished block is reported; QRGoneLabel goes with the band that holds it.
    EXPECT_EQ(removed, QStringList { QStringLiteral("inherited QRGoneBand: TQRBand") });
    EXPECT_EQ(Lines(file).size(), 18); // without repair the file stays

    LoadFormLayout(form, file);
    EXPECT_EQ(form->QRLabel1->Left(), 77);
    EXPECT_EQ(Lines(file),
        (QStringList { Root, QStringLiteral("  inherited QuickRep1: TQuickRep"),
            QStringLiteral("    inherited PageHeaderBand1: TQRBand"),
            QStringLiteral("      inherited QRLabel1: TQRLabel"),
            QStringLiteral("        Left = 77"), QStringLiteral("      end"),
            QStringLiteral("    end"), QStringLiteral("  end"), QStringLiteral("end") }));
    delete form;
}

TEST_F(SaveLoadFormTest, ATextThatDoesNotParseAppliesNothing)
{
    const QString file = Path(QStringLiteral("broken.txt"));
    // The valid Zoom = 50 stands before the broken Height line. Applying the text while reading it
    // would already have changed the zoom when the error came up.
    Write(file,
        QStringLiteral("inherited frmLayoutTest: TLayoutTestForm\r\n"
                       "  inherited QuickRep1: TQuickRep\r\n"
                       "    Zoom = 50\r\n"
                       "    inherited PageHeaderBand1: TQRBand\r\n"
                       "      Height = = 3\r\n"
                       "    end\r\n"
                       "  end\r\n"
                       "end\r\n"));
    TLayoutTestForm* form = NewForm();
    const int zoom = form->QuickRep1->Zoom();
    EXPECT_THROW(LoadFormLayout(form, file), Exception);
    EXPECT_EQ(form->QuickRep1->Zoom(), zoom);
    delete form;
}

TEST_F(SaveLoadFormTest, FilterSkipsADroppedMultiLineValueWhole)
{
    // Both dropped values contain lines that look like structure. In Fields, the first "end>"
    // closes only the nested Sub list and "<>" opens and closes on one line, so the value ends at
    // the second "end>". Stopping earlier would leak "item" and "end" lines into the result.
    const QStringList source { QStringLiteral("object frmX: TfrmX"), QStringLiteral("  Left = 3"),
        QStringLiteral("  object QuickRep1: TQuickRep"),
        QStringLiteral("    Functions.Strings = ("), QStringLiteral("      'end'"),
        QStringLiteral("      'object')"), QStringLiteral("    Fields = <"),
        QStringLiteral("      item"), QStringLiteral("        Sub = <"),
        QStringLiteral("          item"), QStringLiteral("            Name = 'a'"),
        QStringLiteral("          end>"), QStringLiteral("      end"), QStringLiteral("      item"),
        QStringLiteral("        Empty = <>"), QStringLiteral("      end>"),
        QStringLiteral("    Zoom = 90"), QStringLiteral("  end"), QStringLiteral("end") };
    QStringList target;
    FilterLayoutText(source, target, QStringLiteral("TForm"));
    // Besides dropping values, the filter turns "object" into "inherited", and the root's own Left
    // is gone.
    EXPECT_EQ(target,
        (QStringList { QStringLiteral("inherited frmX: TfrmX"),
            QStringLiteral("  inherited QuickRep1: TQuickRep"), QStringLiteral("    Zoom = 90"),
            QStringLiteral("  end"), QStringLiteral("end") }));
}

TEST_F(SaveLoadFormTest, AdditionFileRoundTripsItsComponentsAndQuery)
{
    TLayoutTestForm* form = NewForm();
    auto* label = new TQRLabel(form);
    label->SetName(QStringLiteral("QRAdded1"));
    label->SetParent(form->PageHeaderBand1);
    label->SetBounds(400, 5, 80, 18);
    label->SetCaption(QStringLiteral("溫度 25°C × 3 ± 1 é"));
    label->Font()->SetHeight(-11);
    // Set after the height, so that the label carries a font of its own into the file.
    label->SetParentFont(false);
    auto* shape = new TQRShape(form);
    shape->SetName(QStringLiteral("QRAdded2"));
    shape->SetParent(form->PageHeaderBand1);
    TStringList added;
    // The list pairs each name with its component but the form owns the components; after the form
    // is deleted the list is not used again.
    added.AddObject(label->Name(), label);
    added.AddObject(shape->Name(), shape);
    // The query holds markup characters and a character outside Big5, so it survives only if both
    // are escaped in the file.
    const QString query = QStringLiteral("select * from ZAMDFA where DFA003 = '台北 <&> 𠀀'");
    const QString file = Path(QStringLiteral("frmLayoutTest_A AddtionInfo.xml"));
    SaveAdditionInfo(&added, file, query);
    delete form;

    const QByteArray bytes = Bytes(file);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Big5\""));
    EXPECT_TRUE(IsCrLfText(bytes));

    TLayoutTestForm* fresh = NewForm();
    TStringList loaded;
    QString loadedQuery;
    // Taken before the load, because the load registers classes for its own use and has to undo
    // exactly that.
    const int registrations = TClassRegistry::RegistrationCount(&TQRMemo::staticMetaObject);
    LoadAdditionInfo(fresh, &loaded, file, loadedQuery);
    // The addable classes were registered for the load only.
    EXPECT_EQ(TClassRegistry::RegistrationCount(&TQRMemo::staticMetaObject), registrations);
    EXPECT_EQ(loadedQuery, query);
    ASSERT_EQ(loaded.Count(), 2);
    auto* back = qobject_cast<TQRLabel*>(fresh->FindComponent(QStringLiteral("QRAdded1")));
    ASSERT_NE(back, nullptr);
    // The list holds the very component that was put on the form, in the order of the file.
    EXPECT_EQ(loaded.Objects(0), back);
    EXPECT_EQ(back->Owner(), fresh);
    EXPECT_EQ(back->Parent(), fresh->PageHeaderBand1);
    EXPECT_EQ(back->Caption(), QStringLiteral("溫度 25°C × 3 ± 1 é"));
    EXPECT_EQ(back->BoundsRect(), QRect(400, 5, 80, 18));
    // Its own font, not the band's, although it equals a new label's.
    EXPECT_FALSE(back->ParentFont());
    EXPECT_EQ(back->Font()->Height(), -11);
    EXPECT_NE(fresh->FindComponent(QStringLiteral("QRAdded2")), nullptr);
    // The permanent registration of the report classes outlives the load.
    EXPECT_NE(FindClass(QStringLiteral("TQRLabel")), nullptr);

    // Loading the same file again would give the names twice.
    TStringList again;
    // The names from the first load still exist on this form, so the load has to throw rather than
    // create duplicates.
    EXPECT_THROW(LoadAdditionInfo(fresh, &again, file, loadedQuery), Exception);
    delete fresh;
}

TEST_F(SaveLoadFormTest, AdditionFileEdgeCases)
{
    struct Case {
        const char* What;
        const char* Text;
        int Components;
        const char* Query;
    };
    // In the first case SQL is present but is not the first child, and the query stays empty. In
    // the second, one entry has broken syntax and one an unknown class; both are skipped without
    // losing the good entry after them. In the third, the named parent exists but is no control,
    // so the label is created without a parent.
    const Case cases[] = {
        { "another first child of AddtionSQL",
            "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo><AdddtionComp/><AddtionSQL>"
            "<Other>x</Other><SQL>select 1</SQL></AddtionSQL></AddtionInfo>",
            0, "" },
        { "entries that do not read are skipped",
            "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo><AdddtionComp>"
            "<QRBad1>object QRBad1: TQRLabel\n  Left = = 1\nend</QRBad1>"
            "<QRBad2>object QRBad2: TUnknownThing\nend</QRBad2>"
            "<QRGood>object QRGood: TQRLabel\n  Caption = 'ok'\nend</QRGood>"
            "</AdddtionComp><AddtionSQL><SQL>select 2</SQL></AddtionSQL></AddtionInfo>",
            1, "select 2" },
        { "a parent that is no control",
            "<?xml version=\"1.0\" encoding=\"Big5\" ?><AddtionInfo><AdddtionComp>"
            "<QRGood Parent=\"DataSource1\">object QRGood: TQRLabel\nend</QRGood>"
            "</AdddtionComp><AddtionSQL/></AddtionInfo>",
            1, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const QString file = Path(QStringLiteral("edge.xml"));
        Write(file, QString::fromUtf8(c.Text));
        TLayoutTestForm* form = NewForm();
        TStringList loaded;
        // Starting from a non-empty text shows that the load resets the query even when it finds
        // none.
        QString query = QStringLiteral("stale");
        LoadAdditionInfo(form, &loaded, file, query);
        EXPECT_EQ(loaded.Count(), c.Components);
        EXPECT_EQ(query, QString::fromUtf8(c.Query));
        // No entry names a usable parent, so each loaded control has to be left without one.
        for (int i = 0; i < loaded.Count(); ++i)
            EXPECT_EQ(qobject_cast<TControl*>(loaded.Objects(i))->Parent(), nullptr);
        delete form;
    }
    TLayoutTestForm* form = NewForm();
    TStringList loaded;
    QString query = QStringLiteral("stale");
    // A missing file counts as having no additions: nothing is thrown, and the query is cleared as
    // well.
    LoadAdditionInfo(form, &loaded, Path(QStringLiteral("missing.xml")), query);
    EXPECT_TRUE(query.isEmpty());
    EXPECT_EQ(loaded.Count(), 0);
    delete form;
}

TEST_F(SaveLoadFormTest, AddedComponentsExistBeforeTheLayoutIsApplied)
{
    const QString additions = Path(QStringLiteral("additions.xml"));
    const QString layout = Path(QStringLiteral("layout.txt"));
    TLayoutTestForm* form = NewForm();
    auto* label = new TQRLabel(form);
    label->SetName(QStringLiteral("QRAdded1"));
    label->SetParent(form->PageHeaderBand1);
    form->Added->AddObject(label->Name(), label);
    // Saved before the label is moved, so the addition file holds the old position and 321 can
    // come only from the layout. Moving it first would give the reference instance the same
    // position and leave no difference to write.
    SaveAdditionInfo(form->Added, additions, QString());
    // From now on every new instance, the reference instance included, loads the additions.
    TLayoutTestForm::AdditionFile = additions;
    label->SetLeft(321);
    SaveFormLayout(form, layout, &Owner);
    delete form;
    EXPECT_FALSE(BlockOf(Lines(layout), QStringLiteral("inherited QRAdded1: TQRLabel")).isEmpty());

    TLayoutTestForm* fresh = NewForm();
    LoadFormLayout(fresh, layout);
    auto* back = qobject_cast<TQRLabel*>(fresh->FindComponent(QStringLiteral("QRAdded1")));
    ASSERT_NE(back, nullptr);
    // The addition file creates the label and the layout then moves it; the value shows that the
    // second step found it.
    EXPECT_EQ(back->Left(), 321);
    // The load must not have taken the block for a vanished component and removed it.
    EXPECT_FALSE(BlockOf(Lines(layout), QStringLiteral("inherited QRAdded1: TQRLabel")).isEmpty());
    delete fresh;

    // Without its addition file the block is taken for a vanished component.
    TLayoutTestForm::AdditionFile.clear();
    TLayoutTestForm* bare = NewForm();
    LoadFormLayout(bare, layout);
    // The layout file is really rewritten here, so the label's position is lost for later loads
    // too.
    EXPECT_TRUE(BlockOf(Lines(layout), QStringLiteral("inherited QRAdded1: TQRLabel")).isEmpty());
    delete bare;
}

TEST_F(SaveLoadFormTest, AFailedSaveGoesToThePerUserName)
{
    // A file where a folder must be, and a read-only file: both fail, for root too.
    Write(Path(QStringLiteral("notafolder")), QStringLiteral("x"));
    const QString blocked = Path(QStringLiteral("notafolder/layout.txt"));
    const QString readOnly = Path(QStringLiteral("readonly.txt"));
    Write(readOnly, QStringLiteral("old\r\n"));
    ASSERT_TRUE(SetReadOnly(readOnly, true));
    // The two targets fail differently: the first cannot be created, while the second exists with
    // old content that must not win over the copy.
    for (const QString& target : { blocked, readOnly }) {
        SCOPED_TRACE(target.toStdString());
        TLayoutTestForm* form = NewForm();
        form->QRLabel1->SetLeft(55);
        SaveFormLayout(form, target, &Owner);
        // The target is an absolute path and starts with a slash, so it is appended whole: a
        // target /a/b.txt ends up as store/VirtualStore/a/b.txt inside the test's folder.
        const QString fallback = Dir.filePath(QStringLiteral("store/VirtualStore")) + target;
        EXPECT_TRUE(FileExists(fallback));
        EXPECT_EQ(Lines(fallback).first(), Root);
        delete form;

        // Loading takes the per-user copy.
        TLayoutTestForm* fresh = NewForm();
        // The original name is passed, not the fallback. For the read-only target both files
        // exist, so Left = 55 shows that the per-user copy comes first.
        LoadFormLayout(fresh, target);
        EXPECT_EQ(fresh->QRLabel1->Left(), 55);
        delete fresh;
    }
    // The failed save must not have touched the protected original.
    EXPECT_EQ(Bytes(readOnly), QByteArray("old\r\n"));
}

TEST_F(SaveLoadFormTest, AKilledSaveLeavesTheOldFileOrTheNew)
{
    const QString file = Path(QStringLiteral("killed.txt"));
    QStringList oldLines;
    QStringList newLines;
    // 20000 long lines make each write take a while, so that a kill has a good chance of landing
    // in the middle of one.
    for (int i = 0; i < 20000; ++i) {
        oldLines << QStringLiteral("  Old line %1 with some text to make it long").arg(i);
        newLines << QStringLiteral("  New line %1 of the other version, longer still").arg(i);
    }
    // Each version is saved once to learn its exact bytes, then the old one is put back, so the
    // file is complete even if the first child dies before writing.
    SaveLinesToFile(oldLines, file);
    const QByteArray oldBytes = Bytes(file);
    SaveLinesToFile(newLines, file);
    const QByteArray newBytes = Bytes(file);
    SaveLinesToFile(oldLines, file);
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The loop has no exit, so the child never returns into the test runner. Even passes
            // write the new lines and odd passes the old ones.
            for (int i = 0;; ++i)
                SaveLinesToFile(i % 2 ? oldLines : newLines, file);
        }
        // The delay grows from 20 ms to 55 ms over the six rounds, so the kills fall at different
        // points of the writing.
        usleep(20000 + 7000 * round);
        kill(child, SIGKILL);
        int status = 0;
        // Waiting removes the dead child and makes sure it no longer writes when the file is read.
        waitpid(child, &status, 0);
        const QByteArray now = Bytes(file);
        // Any mixture or shortened file matches neither version; its size in the message helps to
        // tell which happened.
        EXPECT_TRUE(now == oldBytes || now == newBytes) << "size " << now.size();
    }
}

// The report form base and its option form: the additions are loaded while a report form is
// created, before its layout, so the layout's blocks of added components are found.
class SaveLoadFormOrderTest : public OptionFormTest {
protected:
    static QByteArray Bytes(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(SaveLoadFormOrderTest, AdditionsLoadWithTheReportFormBeforeItsLayout)
{
    ToptReportTest* opt = MakeForm(Packet());
    // The names of the format the option form has chosen.
    const QString additions = opt->AdditionFileName();
    const QString layout = opt->StandardLayoutFileName();
    // Both names are used as paths below, so the test stops here if the option form supplies none.
    ASSERT_FALSE(additions.isEmpty());
    ASSERT_FALSE(layout.isEmpty());
    // The option form only supplies the names; their folders are created here before anything is
    // saved.
    QDir().mkpath(QFileInfo(layout).absolutePath());
    QDir().mkpath(QFileInfo(additions).absolutePath());
    // The option form is the owner, as it is for the second report below.
    auto* report = TClassRegistry::Create<TfmtReportTest>(opt);
    auto* label = new TQRLabel(report);
    label->SetName(QStringLiteral("QRAdded1"));
    label->SetParent(report->QuickRep1());
    label->SetCaption(QStringLiteral("新增欄位"));
    // The component has to be entered in the list by hand, next to being placed on the report; the
    // list is what gets counted after reloading.
    report->AddedComponents->AddObject(label->Name(), label);
    report->CustomQuery = QStringLiteral("select NAME from DEMO");
    // Layout first, then additions, as leaving design saves them.
    label->SetLeft(222);
    report->SaveLayout(layout);
    report->SaveAdditions(additions);
    report->Free();
    // Kept as raw bytes to compare with the file after the load at the end.
    const QByteArray saved = Bytes(layout);
    EXPECT_TRUE(saved.contains("inherited QRAdded1: TQRLabel")) << saved.toStdString();

    auto* fresh = TClassRegistry::Create<TfmtReportTest>(opt);
    // No load has been called on this report, so finding the label shows that creating the form
    // read the addition file.
    auto* back = qobject_cast<TQRLabel*>(fresh->FindComponent(QStringLiteral("QRAdded1")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(fresh->AddedComponents->Count(), 1);
    EXPECT_EQ(fresh->CustomQuery, QStringLiteral("select NAME from DEMO"));
    EXPECT_EQ(back->Parent(), fresh->QuickRep1());
    // Unlike the additions, the layout is loaded by an explicit call, when the added label already
    // exists.
    fresh->LoadLayout(layout);
    EXPECT_EQ(back->Left(), 222);
    EXPECT_EQ(back->Caption(), QStringLiteral("新增欄位"));
    // The block was found, so the file was not repaired.
    EXPECT_EQ(Bytes(layout), saved);
    fresh->Free();
}
