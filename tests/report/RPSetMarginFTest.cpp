// Margin settings: the per-user file made on a user's first run, reading a section for a run,
// the dialog's OK (its section written into the file as it is on disk, or removed), and the
// settings applied to a report's pages.
#include "report/RPSetMarginF.h"

#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/samples/TSpinEdit.h"
#include "platform/controls/stdctrls/TButton.h"
#include "platform/controls/stdctrls/TCheckBox.h"
#include "platform/controls/stdctrls/TLabel.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printer/TQRPrinter.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/TMemIniFile.h"
#include "report/ReportModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty file, so a test that cares
// about the difference must check that the file exists.
QByteArray ReadBytes(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the missing folders, then replaces the whole file. No text mode is set, so the "\r\n" in
// the tests' strings reaches the disk unchanged.
void WriteText(const QString& fileName, const QString& text)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    // A failed assertion leaves only this helper; the calling test is marked as failed but runs
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The settings files are written in Big5, so byte comparisons in the tests must encode their
    // expected text the same way.
    file.write(Big5::Encode(text));
}

// Gives each test its own temporary installation folder, collects message texts instead of showing
// them, and opens the dialog on a chosen folder. Nothing on disk carries over from one test to the
// next.
class RPSetMarginFTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite; OpenDialog creates its dialog through the
    // class registry.
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        ASSERT_TRUE(Install.isValid());
        // The code under test and the path helpers append to this folder directly, so it has to
        // end with a slash.
        Folder = Install.path() + QStringLiteral("/");
        // The hook keeps the text and answers with the message's default result, so the tests can
        // check both the number of messages and their wording.
        Application()->SetMessageHook(
            [this](const QString&, const QString& text, int, int defaultResult) {
                Messages << text;
                return defaultResult;
            });
    }
    // The hook captures this fixture by pointer, so it must be taken out before the fixture is
    // destroyed.
    void TearDown() override { Application()->SetMessageHook(nullptr); }

    QString Shared() const { return Folder + QStringLiteral("RPTFORMAT/MarginSettings.ini"); }
    QString User() const { return Folder + QStringLiteral("RPTFORMAT/U01/MarginSettings.ini"); }

    // Returns an open dialog that has already tried to load section [optBfax07]. It has no owner,
    // so the caller must Free it.
    TSetMarginDlg* OpenDialog(const QString& folder)
    {
        auto* dialog = TClassRegistry::Create<TSetMarginDlg>(nullptr);
        // Folder and section have to be set before Show, because showing the dialog is what reads
        // the file.
        dialog->SetFolder(folder);
        dialog->SetSection(QStringLiteral("optBfax07"));
        dialog->Show(); // OnShow opens the file
        return dialog;
    }

    // Deletes the folder and everything in it when the fixture goes away.
    QTemporaryDir Install;
    QString Folder;
    QStringList Messages;
};

}

TEST_F(RPSetMarginFTest, FirstRunCopiesTheSharedFileIntoTheUsersFolder)
{
    // The Chinese comment and the second section are there to show that the first run copies the
    // file as a whole and not just the section asked for.
    const QString text = QStringLiteral(
        "; 邊界設定\r\n[optBfax07]\r\nLeft Margin=15\r\nTop Margin=5\r\nZoomToA4=T\r\n"
        "PrintTotalCount=F\r\nPrintBlack=T\r\n\r\n[optOther]\r\nLeft Margin=3\r\n");
    WriteText(Shared(), text);
    ASSERT_FALSE(QFile::exists(User()));

    TMarginSettings settings;
    // One call does both jobs: it makes the user's copy and then reads the section from it.
    ASSERT_TRUE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings));
    EXPECT_EQ(ReadBytes(User()), ReadBytes(Shared()));
    EXPECT_EQ(settings.Left, 15);
    EXPECT_EQ(settings.Top, 5);
    EXPECT_TRUE(settings.ZoomToA4);
    EXPECT_FALSE(settings.PrintTotalCount);
    EXPECT_TRUE(settings.PrintBlack);
    EXPECT_TRUE(Messages.isEmpty());
    // The write test leaves nothing behind.
    EXPECT_EQ(QDir(Folder + QStringLiteral("RPTFORMAT/U01")).entryList(QDir::Files),
        QStringList({ QStringLiteral("MarginSettings.ini") }));

    // From now on the user's copy counts, not the shared file.
    WriteText(User(), QStringLiteral("[optBfax07]\r\nLeft Margin=20\r\n"));
    // Reading again must give 20 from the user's file. A second copy from the shared file would
    // bring back 15.
    ASSERT_TRUE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings));
    EXPECT_EQ(settings.Left, 20);
}

TEST_F(RPSetMarginFTest, FirstRunWithoutASharedFileCreatesAnEmptyOne)
{
    TMarginSettings settings;
    // The new file has no section, so the read reports false even though creating the file worked.
    EXPECT_FALSE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings));
    // Existence comes first because ReadBytes also returns an empty array for a missing file.
    ASSERT_TRUE(QFile::exists(User()));
    EXPECT_TRUE(ReadBytes(User()).isEmpty());
}

TEST_F(RPSetMarginFTest, UserFolderThatCannotBeMadeIsReportedAndTheReportKeepsItsOwnSettings)
{
    // A file where the settings folder should be.
    WriteText(Folder + QStringLiteral("RPTFORMAT"), QStringLiteral("x"));
    TMarginSettings settings;
    // A value that neither the file nor the defaults would give, so any write to the settings
    // shows.
    settings.Left = 99;
    EXPECT_FALSE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings));
    EXPECT_EQ(settings.Left, 99);
    // Stops the test before Messages[0] is used on an empty list.
    ASSERT_EQ(Messages.size(), 1);
    // Only the start and end of the message are compared, since the path between them depends on
    // the temporary folder.
    EXPECT_TRUE(Messages[0].startsWith(QStringLiteral("為了儲存設定條件須建立目錄\r目錄路徑：")));
    EXPECT_TRUE(Messages[0].endsWith(QStringLiteral("\r建立目錄失敗,可能原因為沒有寫入權限 ")));
}

TEST_F(RPSetMarginFTest, SectionsAsARunReadsThem)
{
    struct TCase {
        const char* Name;
        // A null string leaves the section out, while an empty one writes the bare heading. The
        // two must stay distinct: a bare heading counts as found and gives the defaults, a missing
        // section counts as not found.
        QString Section; // the lines of section [optBfax07]; none means no section
        bool Found;
        // The order of the values is left, top, zoom to A4, print total count, print black. Absent
        // keys read as 10 for both margins and false for the three switches. Rows that are not
        // found leave this empty, as it is not compared.
        TMarginSettings Expected;
    };
    const QList<TCase> cases = {
        { "only Left Margin", QStringLiteral("Left Margin=7"), true,
            { 7, 10, false, false, false } },
        { "an empty section", QStringLiteral(""), true, { 10, 10, false, false, false } },
        { "all keys",
            QStringLiteral("Left Margin=0\r\nTop "
                           "Margin=30\r\nZoomToA4=T\r\nPrintTotalCount=T\r\nPrintBlack=T"),
            true, { 0, 30, true, true, true } },
        { "only an upper-case T is on",
            QStringLiteral("ZoomToA4=t\r\nPrintTotalCount=TRUE\r\nPrintBlack=1"), true,
            { 10, 10, false, false, false } },
        { "a margin that is not a number", QStringLiteral("Left Margin=5mm"), false, {} },
        { "no section", QString(), false, {} },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The neighbouring section holds values of its own, so reading the wrong section would
        // show up as a left margin of 1, a top margin of 2 or zoom switched on.
        QString text
            = QStringLiteral("[optOther]\r\nLeft Margin=1\r\nTop Margin=2\r\nZoomToA4=T\r\n");
        if (!c.Section.isNull())
            text += QStringLiteral("[optBfax07]\r\n") + c.Section + QStringLiteral("\r\n");
        WriteText(User(), text);
        TMarginSettings settings;
        // Differs from the default 10 and from the margins in the table, which makes a partly
        // filled result after a failed read visible.
        settings.Left = -1;
        const bool found = ReadMarginSettings(
            Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings);
        EXPECT_EQ(found, c.Found);
        if (!c.Found) {
            EXPECT_EQ(settings.Left, -1) << "a failed read leaves the settings alone";
            // The expected settings of such a row are placeholders and must not be compared.
            continue;
        }
        EXPECT_EQ(settings.Left, c.Expected.Left);
        EXPECT_EQ(settings.Top, c.Expected.Top);
        EXPECT_EQ(settings.ZoomToA4, c.Expected.ZoomToA4);
        EXPECT_EQ(settings.PrintTotalCount, c.Expected.PrintTotalCount);
        EXPECT_EQ(settings.PrintBlack, c.Expected.PrintBlack);
    }
}

TEST_F(RPSetMarginFTest, DialogShowsTheSectionAndOkKeepsWhatOthersSavedMeanwhile)
{
    WriteText(User(), QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\nPrintBlack=T\r\n"));
    // The user's file is there already, so the folder lookup picks the user's folder and not the
    // shared one.
    TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
    EXPECT_EQ(dialog->FileName(), User());
    EXPECT_EQ(dialog->EdLeft()->Value(), 12);
    // The section has no top margin, so the dialog shows the default of 10.
    EXPECT_EQ(dialog->EdTop()->Value(), 10);
    EXPECT_TRUE(dialog->chkPrintBlack()->Checked());
    EXPECT_FALSE(dialog->chkZoomToA4()->Checked());

    // Another option form's dialog saves its section while this one is open.
    {
        // Writes through a separate object after the dialog has loaded the file. If OK saved the
        // contents as loaded, this section would be lost.
        TMemIniFile other(User());
        other.WriteString(
            QStringLiteral("optOther"), QStringLiteral("Left Margin"), QStringLiteral("4"));
        other.UpdateFile();
    }
    dialog->EdTop()->SetValue(25);
    dialog->chkZoomToA4()->SetChecked(true);
    dialog->btnOK()->Click();
    dialog->Free();

    // Opened after OK, so it shows what is on disk and not what the dialog holds.
    const TMemIniFile ini(User());
    EXPECT_EQ(ini.ReadString(QStringLiteral("optOther"), QStringLiteral("Left Margin"), QString()),
        QStringLiteral("4"));
    // OK writes all five keys, not just the changed ones: 12 and the print black switch come from
    // the loaded section, 25 and the zoom from the edits, and the untouched switch is stored as F.
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("optBfax07")),
        QStringList({ QStringLiteral("Left Margin=12"), QStringLiteral("Top Margin=25"),
            QStringLiteral("ZoomToA4=T"), QStringLiteral("PrintTotalCount=F"),
            QStringLiteral("PrintBlack=T") }));
    EXPECT_TRUE(ReadBytes(User()).contains("\r\n"));
}

TEST_F(RPSetMarginFTest, RestoringTheDefaultsRemovesTheSection)
{
    // The second section shows that restoring the defaults takes out one section and leaves the
    // rest of the file.
    WriteText(
        User(), QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\n[optOther]\r\nTop Margin=3\r\n"));
    TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
    dialog->CBDefault()->SetChecked(true);
    // The click handler is called directly after the box is checked; the disabled margin fields
    // are its visible effect.
    dialog->CBDefaultClick(dialog->CBDefault());
    EXPECT_FALSE(dialog->EdLeft()->Enabled());
    EXPECT_FALSE(dialog->EdTop()->Enabled());
    EXPECT_FALSE(dialog->pnlMargin()->Enabled());
    dialog->btnOK()->Click();
    dialog->Free();

    const TMemIniFile ini(User());
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("optBfax07")));
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("optOther")));
    TMarginSettings settings;
    // With the section gone the read fails, and since the user's file still exists it is not
    // filled again from the shared file.
    EXPECT_FALSE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings))
        << "the next run uses the report's own margins";
}

TEST_F(RPSetMarginFTest, MarginsAreHeldToZeroToThirtyMillimetres)
{
    // Both limits are tried on the limit itself and beyond it: 30 stays 30 and 45 becomes 30, 0
    // stays 0 and -5 becomes 0.
    const struct {
        int Entered;
        const char* Stored;
    } cases[] = { { -5, "0" }, { 0, "0" }, { 17, "17" }, { 30, "30" }, { 45, "30" } };
    // Makes the user's folder with an empty file in it, so that the dialog saves there and the
    // check below reads the same file.
    WriteText(User(), QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Entered);
        TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
        dialog->EdLeft()->SetValue(c.Entered);
        dialog->btnOK()->Click();
        dialog->Free();
        // The stored text is compared, so the test holds whether the limit is applied on entry or
        // on saving. A fresh object reads the file in each round.
        EXPECT_EQ(TMemIniFile(User()).ReadString(
                      QStringLiteral("optBfax07"), QStringLiteral("Left Margin"), QString()),
            QLatin1String(c.Stored));
    }
}

TEST_F(RPSetMarginFTest, CancelWritesNothing)
{
    const QString text = QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\n");
    WriteText(User(), text);
    TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
    dialog->EdLeft()->SetValue(3);
    dialog->btnCancel()->Click();
    dialog->Free();
    // Comparing bytes also rules out a rewrite that keeps the values but adds keys or changes the
    // layout.
    EXPECT_EQ(ReadBytes(User()), Big5::Encode(text));
}

TEST_F(RPSetMarginFTest, DialogWithoutAUserFolderEditsTheSharedFile)
{
    WriteText(Shared(), QStringLiteral("[optBfax07]\r\nTop Margin=8\r\n"));
    // No user folder has been made here, so the lookup falls back to the shared folder. The dialog
    // does not make a user's copy the way a run's read does.
    TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
    EXPECT_EQ(dialog->FileName(), Shared());
    EXPECT_EQ(dialog->EdTop()->Value(), 8);
    dialog->Free();
}

TEST_F(RPSetMarginFTest, FolderWithoutWriteAccessUsesTheUsersRedirectedCopy)
{
    // The write test's file cannot be made where a folder of its name stands.
    WriteText(User(), QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\n"));
    ASSERT_TRUE(QDir().mkpath(Folder + QStringLiteral("RPTFORMAT/U01/Test_##_.Tes")));
    const QString store = Folder + QStringLiteral("store");
    ASSERT_TRUE(QDir().mkpath(store + QStringLiteral("/VirtualStore")));
    // The variable belongs to the whole process, so its value is kept for putting back before the
    // test ends.
    const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", store.toLocal8Bit());
    // The user's path is absolute and is appended in full, which repeats its folders below
    // VirtualStore.
    const QString redirected = store + QStringLiteral("/VirtualStore") + User();

    TSetMarginDlg* dialog = OpenDialog(MarginSettingsFolder(Folder, QStringLiteral("U01")));
    EXPECT_EQ(dialog->FileName(), redirected);
    // The folder's own file says 12, so 10 shows that the dialog did not fall back to it.
    EXPECT_EQ(dialog->EdLeft()->Value(), 10) << "the redirected copy does not exist yet";
    dialog->EdLeft()->SetValue(22);
    dialog->btnOK()->Click();
    dialog->Free();
    TMarginSettings settings;
    // The read has to happen while the variable still points at the store. The result is only kept
    // here and asserted after the variable is restored, because a failed ASSERT returns at once
    // and would leave it changed for later tests.
    const bool found
        = ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings);
    qputenv("XDG_DATA_HOME", oldDataHome);

    EXPECT_EQ(
        TMemIniFile(redirected)
            .ReadString(QStringLiteral("optBfax07"), QStringLiteral("Left Margin"), QString()),
        QStringLiteral("22"));
    EXPECT_EQ(ReadBytes(User()), Big5::Encode(QStringLiteral("[optBfax07]\r\nLeft Margin=12\r\n")))
        << "the folder's own file is left alone";
    ASSERT_TRUE(found) << "a run reads the redirected copy";
    EXPECT_EQ(settings.Left, 22);
}

TEST_F(RPSetMarginFTest, DialogThatCannotOpenTheFileSaysSoAndDisablesOk)
{
    // A folder where the file should be cannot be read as one.
    QDir().mkpath(Folder + QStringLiteral("RPTFORMAT/MarginSettings.ini"));
    // The folder is passed in directly, without the lookup that chooses between the user's folder
    // and the shared one.
    TSetMarginDlg* dialog = OpenDialog(Folder + QStringLiteral("RPTFORMAT/"));
    EXPECT_FALSE(dialog->IsOpen());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_EQ(Messages[0],
        Folder + QStringLiteral("RPTFORMAT/MarginSettings.ini\r建立物件失敗，請檢查路徑權限！"));
    EXPECT_TRUE(dialog->lblInitFailed()->Visible());
    // With no file loaded there is nothing to save into, so OK is switched off as well as the
    // message being shown.
    EXPECT_FALSE(dialog->btnOK()->Enabled());
    dialog->Free();
}

TEST_F(RPSetMarginFTest, AppliedLeftMarginMovesThePrintedText)
{
    TForm form;
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    // Report positions are in tenths of a millimetre, as the later check shows: a left margin of
    // 25 mm moves the text to 250 plus the label's own offset of 30.
    report->Page()->SetValues({ 100, 1000, 100, 2100, 50, 50, 0 });
    TQRBand* title = report->CreateBand(QuickRpt::rbTitle);
    auto* label = new TQRLabel(&form);
    label->SetParent(title);
    label->Size()->SetValues({ 50, 30, 0, 500 });
    label->SetCaption(QStringLiteral("邊界"));
    // Returns the left edge of the first text item on the first page. The pages are prepared anew
    // on each call, since a margin change shows only in newly prepared pages. With no text it
    // gives -1, which matches neither expected position.
    const auto textLeft = [&] {
        report->Prepare();
        const TQRPageStore& store = *report->QRPrinter()->Pages();
        for (const TPageItem& item : store.Page(0).Items)
            if (item.Kind == TPageItemKind::Text)
                return item.Rect.left();
        return -1.0;
    };
    const double before = textLeft();
    // Before the settings are applied the report's own margin counts: 50 plus the label's 30, so
    // 80.
    EXPECT_DOUBLE_EQ(before, 50 + 30);

    WriteText(
        User(), QStringLiteral("[optBfax07]\r\nLeft Margin=25\r\nTop Margin=0\r\nZoomToA4=T\r\n"));
    TMarginSettings settings;
    ASSERT_TRUE(
        ReadMarginSettings(Folder, QStringLiteral("U01"), QStringLiteral("optBfax07"), settings));
    ApplyMarginSettings(report, settings);
    // The label's offset of 30 stays and only the margin part changes, from 50 to 250.
    EXPECT_DOUBLE_EQ(textLeft(), 250 + 30);
    // Looks through the pages that the textLeft call just above prepared, so the vertical check
    // sees the applied margins too.
    const TPageItem* first = nullptr;
    for (const TPageItem& item : report->QRPrinter()->Pages()->Page(0).Items)
        if (item.Kind == TPageItemKind::Text && !first)
            first = &item;
    // Ends the test before the pointer is used if the page has no text item.
    ASSERT_TRUE(first);
    // The top margin of 0 from the file is used as given and is not taken as unset, which would
    // have put the text at the default of 10 mm.
    EXPECT_DOUBLE_EQ(first->Rect.top(), 0);
    EXPECT_EQ(report->Page()->PaperSize(), QuickRpt::A4);
}
