// TRPBaseOpt's format files: the style and custom-format lists, the files of a run with the
// custom folder's copy overriding, the design controls, and creating a custom format by copying.
#include "forms/edit/TurEdit.h"
#include "forms/urPage.h"
#include "platform/controls/stdctrls/TButton.h"
#include "tests/report/OptionFormFixture.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Writes small layout files below Root, builds a ToptReportTest form over them, and checks what
// the form lists, which file names it resolves and what pressing btnNew leaves on disk. RPTFORMAT
// holds the standard layouts and modify the custom ones; in both, the part of the name after
// "TfmtReportTest_" is the style or format. The files are put in place before MakeForm, because
// the tests then read the lists with no refresh call in between. Copy tests go through Create,
// then compare the messages shown and the file contents.
class RPBaseOptFormatsTest : public OptionFormTest {
protected:
    static QSet<QString> Items(TComboBox* combo)
    {
        const QStringList list = combo->Items()->ToStringList();
        // Comparing as sets makes the checks independent of list order, but an entry listed twice
        // goes unnoticed.
        return QSet<QString>(list.begin(), list.end());
    }
    // Picks the format to copy and the new name, then presses "建立新格式".
    void Create(ToptReportTest* form, const QString& source, const QString& name)
    {
        const int index = form->cboFile()->Items()->IndexOf(source);
        // A fatal assertion leaves only this helper, not the calling test, so after a missing
        // source the caller's own expectations still run and fail as well. An empty source is a
        // real entry: it stands for the plain layout without a style.
        ASSERT_GE(index, 0) << source.toStdString();
        form->cboFile()->SetItemIndex(index);
        form->edDesign()->SetText(name);
        form->btnNew()->Click();
    }
};

// The style is what remains of the file name: TfmtReportTest.dat gives the empty style and
// TfmtReportTest_A.dat gives "A". The .txt file, the layout of another class and the file in
// modify must all stay out of the standard list.
TEST_F(RPBaseOptFormatsTest, StandardStylesAreTheLayoutFilesOfTheReportClass)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest.dat"));
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat"));
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.txt"));
    WriteFile(QStringLiteral("RPTFORMAT/TfmtOther_C.dat"));
    WriteFile(QStringLiteral("modify/TfmtReportTest_K.dat"));
    ToptReportTest* form = MakeForm(Packet());

    TStringList styles;
    form->ListStandardStyles(&styles);
    const QStringList listed = styles.ToStringList();
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()),
        (QSet<QString> { QString(), QStringLiteral("A") }));
    EXPECT_EQ(Items(form->cboStyleName()), (QSet<QString> { QString(), QStringLiteral("A") }));
    EXPECT_EQ(Items(form->cboDesign()), QSet<QString> { QStringLiteral("K") });
    // Custom formats can be copied too.
    EXPECT_EQ(Items(form->cboFile()),
        (QSet<QString> { QString(), QStringLiteral("A"), QStringLiteral("K") }));

    // Adding to a list keeps what it held unless asked to clear it.
    TStringList custom;
    custom.Add(QStringLiteral("kept"));
    // With false, "K" is appended after "kept"; with true, the list is emptied first and only "K"
    // remains.
    form->ListCustomFormats(&custom, false);
    EXPECT_EQ(custom.ToStringList(), (QStringList { QStringLiteral("kept"), QStringLiteral("K") }));
    form->ListCustomFormats(&custom, true);
    EXPECT_EQ(custom.ToStringList(), QStringList { QStringLiteral("K") });
}

TEST_F(RPBaseOptFormatsTest, WithoutStandardFilesTheBuiltInFormatIsOffered)
{
    ToptReportTest* form = MakeForm(Packet());
    EXPECT_EQ(form->cboFile()->Items()->ToStringList(), QStringList { QStringLiteral("標準格式") });
    EXPECT_EQ(form->cboFile()->Text(), QStringLiteral("標準格式"));
    EXPECT_EQ(form->cboDesign()->Items()->Count(), 0);
}

TEST_F(RPBaseOptFormatsTest, ACustomFolderCopyOverridesTheStandardFileOfTheSameName)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest.dat"));
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat"));
    WriteFile(QStringLiteral("modify/TfmtReportTest_A.dat"));
    WriteFile(QStringLiteral("modify/TfmtReportTest_AAddtionInfo.xml"));
    ToptReportTest* form = MakeForm(Packet());
    // The box must be off here, since once it is checked AdditionFileName follows the
    // custom-format list instead of the style.
    ASSERT_FALSE(form->chkDesign()->Checked());

    // Style "A" has copies in both folders and resolves to modify. The empty style has none in
    // modify, so it stays in RPTFORMAT. Its addition file is never written by this test, which
    // shows that the name is returned whether or not the file exists.
    const struct {
        const char* Style;
        QString Layout;
        QString Addition;
    } cases[] = {
        { "A", Root + QStringLiteral("modify/TfmtReportTest_A.dat"),
            Root + QStringLiteral("modify/TfmtReportTest_AAddtionInfo.xml") },
        { "", Root + QStringLiteral("RPTFORMAT/TfmtReportTest.dat"),
            Root + QStringLiteral("RPTFORMAT/TfmtReportTest_AddtionInfo.xml") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Style);
        form->SetStyleName(QString::fromLatin1(c.Style));
        // Fatal, because the file names below mean nothing if the form did not take the style.
        ASSERT_EQ(form->GetStyleName(), QString::fromLatin1(c.Style));
        EXPECT_EQ(form->StandardLayoutFileName(), c.Layout);
        EXPECT_EQ(form->AdditionFileName(), c.Addition);
    }

    // Printing with a custom format takes its name from the custom-format list.
    form->chkDesign()->SetChecked(true);
    form->cboDesign()->SetItemIndex(form->cboDesign()->Items()->IndexOf(QStringLiteral("A")));
    EXPECT_TRUE(form->CustomLayoutExists());
    EXPECT_EQ(form->CustomLayoutFileName(), Root + QStringLiteral("modify/TfmtReportTest_A.dat"));
    // The loop ended on the empty style, whose addition file lies in RPTFORMAT, so this result can
    // only come from the "A" chosen in cboDesign.
    EXPECT_EQ(
        form->AdditionFileName(), Root + QStringLiteral("modify/TfmtReportTest_AAddtionInfo.xml"));
    form->cboDesign()->SetText(QString());
    EXPECT_FALSE(form->CustomLayoutExists());
}

TEST_F(RPBaseOptFormatsTest, DesignControlsFollowTheDesignRights)
{
    ToptReportTest* without = MakeForm(Packet(QString(), QStringLiteral("F")));
    // Taken before the form is freed, as the baseline for the height of the form that has the
    // design rights.
    const int height = without->Height();
    EXPECT_FALSE(without->tbsDesign()->TabVisible());
    EXPECT_FALSE(without->pnlNew()->Visible());
    EXPECT_FALSE(without->btnNew()->Visible());
    EXPECT_EQ(without->pgPageCtrl()->ActivePage(), without->tbsBase());
    EXPECT_GE(without->Width(), 469);
    without->Free();

    ToptReportTest* with = MakeForm(Packet());
    EXPECT_TRUE(with->tbsDesign()->TabVisible());
    EXPECT_TRUE(with->pnlNew()->Visible());
    EXPECT_TRUE(with->btnNew()->Visible());
    EXPECT_EQ(with->Height(), height + 70) << "the form grows by the custom-format panel";

    // The check box enables the custom-format choice; typing into the lists is ignored.
    EXPECT_FALSE(with->cboDesign()->Enabled());
    EXPECT_FALSE(with->btnDesign()->Enabled());
    with->chkDesign()->SetChecked(true);
    with->chkDesignClick(with->chkDesign());
    EXPECT_TRUE(with->cboDesign()->Enabled());
    EXPECT_TRUE(with->btnDesign()->Enabled());
    QChar key(u'x');
    // The key is passed by reference and the handler sets it to null, which is how the typed
    // character is dropped.
    with->cboKeyPress(with->cboFile(), key);
    EXPECT_TRUE(key.isNull());
}

TEST_F(RPBaseOptFormatsTest, CopyingAStyleNamesTheFormatAfterTheStyleAndTheTypedName)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest.dat"), "plain");
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_AddtionInfo.xml"), "<plain/>");
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat"), "style A");
    ToptReportTest* form = MakeForm(Packet());

    // The format name is the style followed by the trimmed typed name: "" and "B  " give "B", "A"
    // and "B" give "AB". Each source layout has its own content, so the copy shows which file it
    // was made from.
    const struct {
        const char* Source;
        const char* Name;
        QString Format;
        QByteArray Layout;
    } cases[] = {
        { "", "B  ", QStringLiteral("B"), "plain" },
        { "A", "B", QStringLiteral("AB"), "style A" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Source);
        // Messages pile up across cases, so they are cleared to let the exact comparison see only
        // this copy.
        Messages.Shown.clear();
        Create(form, QString::fromLatin1(c.Source), QString::fromLatin1(c.Name));
        EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("自訂格式檔建立完成。") });
        EXPECT_EQ(ReadFile(QStringLiteral("modify/TfmtReportTest_%1.dat").arg(c.Format)), c.Layout);
        EXPECT_TRUE(FileExists(
            Root + QStringLiteral("modify/TfmtReportTest_%1AddtionInfo.xml").arg(c.Format)));
        EXPECT_TRUE(Items(form->cboDesign()).contains(c.Format));
        EXPECT_EQ(form->cboDesign()->Text(), c.Format) << "the new format is chosen";
        EXPECT_TRUE(form->edDesign()->Text().isEmpty());
        EXPECT_EQ(form->Report(), nullptr);
    }
    // The format without style takes the addition file of the plain layout.
    EXPECT_EQ(
        ReadFile(QStringLiteral("modify/TfmtReportTest_BAddtionInfo.xml")), QByteArray("<plain/>"));
    // Style A has no addition file: the new format gets an empty one from the report form.
    EXPECT_NE(ReadFile(QStringLiteral("modify/TfmtReportTest_ABAddtionInfo.xml")),
        QByteArray("<plain/>"));
}

TEST_F(RPBaseOptFormatsTest, CopyingTheBuiltInFormatSavesTheBuiltLayoutSilently)
{
    ToptReportTest* form = MakeForm(Packet());
    Create(form, QStringLiteral("標準格式"), QStringLiteral("N"));
    // Unlike copying a layout file, this path shows no completion message, so success is judged by
    // the files alone.
    EXPECT_TRUE(Messages.Shown.isEmpty());
    const QByteArray layout = ReadFile(QStringLiteral("modify/TfmtReportTest_N.dat"));
    EXPECT_FALSE(layout.isEmpty());
    EXPECT_TRUE(FileExists(Root + QStringLiteral("modify/TfmtReportTest_NAddtionInfo.xml")));
    EXPECT_TRUE(Items(form->cboDesign()).contains(QStringLiteral("N")));
    EXPECT_FALSE(FileExists(Root + QStringLiteral("modify/TfmtReportTest_N.dat.new")));
}

TEST_F(RPBaseOptFormatsTest, AnEmptyOrPathLikeNameCreatesNothing)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest.dat"));
    ToptReportTest* form = MakeForm(Packet());
    // The name goes into file names in the custom folder: nothing may lead out of it.
    for (const char* name : { "   ", "../../escape", "a/b", "a\\b", "x:y", "..", "a\tb" }) {
        SCOPED_TRACE(name);
        Messages.Shown.clear();
        Create(form, QString(), QString::fromLatin1(name));
        EXPECT_EQ(ShownTexts(),
            QStringList { QStringLiteral("無法建立自訂格式名稱!\r\n請輸入格式名稱。") });
    }
    // The test itself writes only to RPTFORMAT, so a modify folder could only come from a copy
    // that went ahead.
    EXPECT_FALSE(QDir(Root + QStringLiteral("modify")).exists());
    EXPECT_TRUE(QDir(Root).entryList({ QStringLiteral("*escape*") }, QDir::AllEntries).isEmpty());
}

TEST_F(RPBaseOptFormatsTest, AnExistingFormatIsReplacedOnlyWhenTheUserSaysYes)
{
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest_A.dat"), "new");
    WriteFile(QStringLiteral("modify/TfmtReportTest_AB.dat"), "old");
    WriteFile(QStringLiteral("modify/TfmtReportTest_ABAddtionInfo.xml"), "<old/>");
    ToptReportTest* form = MakeForm(Packet());

    Messages.Answer = IDNO;
    Create(form, QStringLiteral("A"), QStringLiteral("B"));
    // After "no" the question is the only message: neither success nor failure is reported.
    EXPECT_EQ(ShownTexts(), QStringList { QStringLiteral("此自訂格式檔已存在,是否覆蓋之?") });
    EXPECT_EQ(ReadFile(QStringLiteral("modify/TfmtReportTest_AB.dat")), QByteArray("old"));

    Messages.Shown.clear();
    Messages.Answer = IDYES;
    Create(form, QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(ShownTexts(),
        (QStringList { QStringLiteral("此自訂格式檔已存在,是否覆蓋之?"),
            QStringLiteral("自訂格式檔建立完成。") }));
    EXPECT_EQ(ReadFile(QStringLiteral("modify/TfmtReportTest_AB.dat")), QByteArray("new"));
    // The addition file is replaced together with the layout, even though style A has none of its
    // own to copy; the old one must not stay paired with the new layout.
    EXPECT_NE(
        ReadFile(QStringLiteral("modify/TfmtReportTest_ABAddtionInfo.xml")), QByteArray("<old/>"));
}

TEST_F(RPBaseOptFormatsTest, AFailedCopyKeepsTheFormatItWouldHaveReplaced)
{
    // Style Z is listed, but its entry is a folder and there is no plain layout to fall back on.
    QDir().mkpath(Root + QStringLiteral("RPTFORMAT/TfmtReportTest_Z.dat"));
    WriteFile(QStringLiteral("modify/TfmtReportTest_ZB.dat"), "old");
    WriteFile(QStringLiteral("modify/TfmtReportTest_ZBAddtionInfo.xml"), "<old/>");
    ToptReportTest* form = MakeForm(Packet());

    // Yes is needed to get past the overwrite question, so that the copy itself is what fails.
    Messages.Answer = IDYES;
    Create(form, QStringLiteral("Z"), QStringLiteral("B"));
    EXPECT_EQ(ShownTexts(),
        (QStringList { QStringLiteral("此自訂格式檔已存在,是否覆蓋之?"),
            QStringLiteral("自訂格式檔建立失敗。") }));
    // Consent to overwrite does not cost the user the old format: both of its files keep their
    // content when the copy fails.
    EXPECT_EQ(ReadFile(QStringLiteral("modify/TfmtReportTest_ZB.dat")), QByteArray("old"));
    EXPECT_EQ(
        ReadFile(QStringLiteral("modify/TfmtReportTest_ZBAddtionInfo.xml")), QByteArray("<old/>"));
    // A failed attempt must not leave partial files behind under the .new names either.
    EXPECT_FALSE(FileExists(Root + QStringLiteral("modify/TfmtReportTest_ZB.dat.new")));
    EXPECT_FALSE(FileExists(Root + QStringLiteral("modify/TfmtReportTest_ZBAddtionInfo.xml.new")));
}

}
