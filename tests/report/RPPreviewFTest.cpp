// TRPPreview: its description, the zoom box and page edit rules, the page buttons, the send menu,
// the save dialog's entries and questions, the fax view, and the Chinese standard buttons.
#include "report/RPPreviewF.h"

#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/actnlist/TAction.h"
#include "platform/controls/comctrls/TStatusBar.h"
#include "platform/controls/comctrls/TStatusPanel.h"
#include "platform/controls/comctrls/TStatusPanels.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/dialogs/TOpenDialog.h"
#include "platform/controls/graphics/TFont.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "platform/report/pages/TQRPageFile.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/preview/TQRPrinting.h"
#include "platform/report/printables/TQRImage.h"
#include "platform/report/printer/TQRPrinter.h"
#include "report/RPBaseFmtF.h"
#include "report/RPBaseOptF.h"
#include "report/ReportModule.h"
#include "tests/forms/FakeHost.h"
#include "tests/support/PrivateCups.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPointer>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The smallest option form that can own a report: its Configure only names the plain TRPBaseFmt as
// the report class, so the tests exercise the preview without a report of their own. Q_OBJECT in a
// .cpp file is why RPPreviewFTest.moc is included at the end; without that include the class would
// have no meta-object code to link.
class ToptPreviewTest : public TRPBaseOpt {
    Q_OBJECT
public:
    // Q_INVOKABLE records the constructor in the meta-object, which is what lets Qt construct the
    // class from its QMetaObject.
    Q_INVOKABLE explicit ToptPreviewTest(TComponent* owner = nullptr)
        : TRPBaseOpt(owner)
    {
    }
    void Configure() override { SetReportClass(&TRPBaseFmt::staticMetaObject); }
};

class RPPreviewFTest : public ::testing::Test {
protected:
    // GoogleTest runs this once, before the first test of the suite, so the class registrations
    // are in place before SetUp asks TClassRegistry to create anything.
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
        TClassRegistry::Register<ToptPreviewTest>();
    }
    // Runs before each test and builds the chain Host, Opt, Report, Preview, each created with the
    // one before it as its argument. No pages exist yet; a test that needs them adds them itself.
    void SetUp() override
    {
        Host = new TFakeHost;
        Host->Messages.insert(QStringLiteral("120001007"), QStringLiteral("另存新檔"));
        Host->Messages.insert(
            QStringLiteral("110001032"), QStringLiteral("圖片不會匯出，是否繼續？"));
        // The messages come from the host through the option form that owns the report.
        Opt = TClassRegistry::Create<ToptPreviewTest>(Host);
        Opt->SetMetaphor(
            QStringLiteral("<ZAM><ConnectInfo/><UsrInfo ID=\"A001\"/><CompanyInfo ID=\"01\"/>"
                           "<PathInfo/><AppInfo Caption=\"測試報表\" AppPower=\"TTTTTTTTTT\" "
                           "Name=\"RPTEST\"/><Recive/><CommonInfo/></ZAM>"));
        Report = TClassRegistry::Create<TRPBaseFmt>(Opt);
        Preview = TClassRegistry::Create<TRPPreview>(Report);
    }
    // Undoes the changes to the application object first, as that outlives the test. Then the
    // chain is deleted from the preview back to the host, so no object goes before the one that
    // was created on it.
    void TearDown() override
    {
        // A hook set by a test may hold references to locals of the test body, and those are gone
        // by now, so it must not stay installed for the next test.
        Application()->SetFileDialogHook(nullptr);
        Application()->SetCommandLine(QCoreApplication::arguments());
        // The QPointers read null once their object has been destroyed, and deleting null does
        // nothing, so a form that went away during the test is not deleted twice.
        delete Preview.data();
        delete Report.data();
        delete Opt.data();
        delete Host;
    }
    // count A4 pages in the report's engine printer, attached to the preview.
    void GivePages(int count)
    {
        // The pages go straight into the store of the report's own printer, so no report has to be
        // run to have something to preview.
        TQRPageStore* store = Report->QuickRep1()->QRPrinter()->Pages();
        for (int i = 0; i < count; ++i) {
            // Sizes are in tenths of a millimetre: 2100 x 2970 is 210 x 297 mm, an A4 sheet.
            const int p = store->NewPage(QSizeF(2100, 2970));
            // The text carries the page number counted from 1, so GivePages(3) writes 第1頁, 第2頁 and
            // 第3頁. The printing test looks for these strings in the PDF.
            store->AddText(p, QRectF(200, 200, 1700, 100), QStringLiteral("第%1頁").arg(i + 1),
                TPageFont { QStringLiteral("新細明體"), 12 });
            store->EndPage();
        }
        Preview->SetReport(Report->QuickRep1());
        Preview->SetPrinter(Report->QuickRep1()->QRPrinter());
    }
    // The button is dereferenced unchecked, so the name has to be one the preview knows.
    bool Enabled(const char* button) const { return Preview->Button(button)->Enabled(); }

    TFakeHost* Host = nullptr;
    // These three are QPointers because forms can be destroyed by their owner or by closing; Host
    // is a plain pointer that only TearDown deletes.
    QPointer<ToptPreviewTest> Opt;
    QPointer<TRPBaseFmt> Report;
    QPointer<TRPPreview> Preview;
    // Collects the message boxes in Shown and replies to them with Answer. GoogleTest makes a new
    // fixture object for each test, so the messages of one test do not reach the next.
    TMessageRecorder Messages;
};

}

TEST_F(RPPreviewFTest, TheDescriptionGivesTheWindowItsControlsAndCaptions)
{
    EXPECT_EQ(Preview->Caption(), QStringLiteral("預覽"));
    EXPECT_EQ(Preview->WindowState(), wsMaximized);
    ASSERT_NE(Preview->QRPreview(), nullptr);
    EXPECT_EQ(Preview->QRPreview()->Align(), alClient);
    // The order matters beyond this check: the zoom test picks an entry by its index in this list.
    EXPECT_EQ(Preview->cboZoom()->Items()->Text(),
        QStringLiteral("200\r\n150\r\n100\r\n75\r\n50\r\n20\r\n"));
    const struct {
        const char* button;
        const char* caption;
    } buttons[] = { { "btnZoomToPage", "整頁" }, { "btnZoomToWidth", "頁寬" },
        { "btnFirstPage", "首頁" }, { "btnPreviousPage", "上頁" }, { "btnNextPage", "下頁" },
        { "btnLastPage", "末頁" }, { "btnSend", "傳送" }, { "btnPrint", "列印" },
        { "btnSave", "儲存" }, { "btnExit", "離開" } };
    for (const auto& b : buttons) {
        // ASSERT rather than EXPECT, because the next line dereferences the button.
        ASSERT_NE(Preview->Button(b.button), nullptr) << b.button;
        EXPECT_EQ(Preview->Button(b.button)->Caption(), QString::fromUtf8(b.caption)) << b.button;
    }
    EXPECT_EQ(Preview->Button("btnZoomToPage")->Hint(), QStringLiteral("自動縮放至整頁"));
    EXPECT_EQ(Preview->Button("btnSend")->DropdownMenu()->Items()->Count(), 2);
    // Opened at zoom 100 with no pages yet; the paper panel waits for the report.
    EXPECT_EQ(Preview->cboZoom()->Text(), QStringLiteral("100"));
    EXPECT_EQ(Preview->edtPageNo()->Text(), QStringLiteral("0"));
    EXPECT_EQ(Preview->StatusBar()->Panels()->Items(1)->Text(), QStringLiteral(" 紙張格式 : "));
    GivePages(2);
    // The paper's height is written first, 297 x 210, and the blanks at both ends are part of the
    // expected text.
    EXPECT_EQ(Preview->StatusBar()->Panels()->Items(1)->Text(),
        QStringLiteral(" 紙張格式 : A4 ( 297 x 210 / MM ) "));
}

TEST_F(RPPreviewFTest, TheZoomBoxKeepsItsTextWithinTheListsRange)
{
    GivePages(1);
    // Numbers outside 20 to 200 go to the nearer end: 500 gives 200, 5 and -30 give 20. Text that
    // is no number gives 100, not the zoom before it: "abc" follows a row that ended at 20, and
    // the empty text follows 150. Blanks around a number do not count.
    const struct {
        const char* typed;
        int zoom;
    } cases[] = { { "500", 200 }, { "5", 20 }, { "abc", 100 }, { "75", 75 }, { " 150 ", 150 },
        { "", 100 }, { "-30", 20 } };
    for (const auto& c : cases) {
        Preview->cboZoom()->SetText(QString::fromUtf8(c.typed));
        // The exit handler is called directly, so the rule is tested without a shown window or
        // real focus changes.
        Preview->cboZoomExit(Preview->cboZoom());
        EXPECT_EQ(Preview->QRPreview()->Zoom(), c.zoom) << c.typed;
        EXPECT_EQ(Preview->cboZoom()->Text(), QString::number(c.zoom)) << c.typed;
    }
    // Picking an item zooms to it.
    Preview->cboZoom()->SetItemIndex(4);
    Preview->cboZoomClick(Preview->cboZoom());
    EXPECT_EQ(Preview->QRPreview()->Zoom(), 50);
}

TEST_F(RPPreviewFTest, PageNumbersAreLimitedAndThePageButtonsFollowThePage)
{
    GivePages(3);
    // The rows run on one preview, in order. With three pages, 0 and -4 go to page 1 and 9 goes to
    // page 3; "x" then leaves the preview on page 3, where the row before it ended. Backward
    // covers the first and previous buttons, forward the next and last ones.
    const struct {
        const char* typed;
        int shown;
        bool backward, forward;
    } cases[] = { { "2", 2, true, true }, { "0", 1, false, true }, { "-4", 1, false, true },
        { "9", 3, true, false }, { "x", 3, true, false } };
    for (const auto& c : cases) {
        Preview->edtPageNo()->SetText(QString::fromUtf8(c.typed));
        Preview->edtPageNoExit(Preview->edtPageNo());
        EXPECT_EQ(Preview->QRPreview()->PageNumber(), c.shown) << c.typed;
        EXPECT_EQ(Preview->edtPageNo()->Text(), QString::number(c.shown)) << c.typed;
        EXPECT_EQ(Preview->StatusBar()->Panels()->Items(0)->Text(),
            QStringLiteral("%1 / 3").arg(c.shown));
        EXPECT_EQ(Enabled("btnFirstPage"), c.backward) << c.typed;
        EXPECT_EQ(Enabled("btnPreviousPage"), c.backward) << c.typed;
        EXPECT_EQ(Enabled("btnNextPage"), c.forward) << c.typed;
        EXPECT_EQ(Enabled("btnLastPage"), c.forward) << c.typed;
    }
    // First and next lead from 1 to 2; last and previous lead from 3 back to 2. Both pairs end on
    // a middle page, so a handler that did nothing would show up as a different number.
    Preview->actFirstPageExecute(nullptr);
    Preview->actNextPageExecute(nullptr);
    EXPECT_EQ(Preview->QRPreview()->PageNumber(), 2);
    Preview->actLastPageExecute(nullptr);
    Preview->actPreviousPageExecute(nullptr);
    EXPECT_EQ(Preview->QRPreview()->PageNumber(), 2);
}

TEST_F(RPPreviewFTest, WithoutPagesThePageButtonsAreOff)
{
    // GivePages is not called here, so page 5 cannot exist. The edit must then show 0 and the
    // position panel stay empty, rather than show "0 / 0".
    Preview->GoToPage(5);
    EXPECT_EQ(Preview->edtPageNo()->Text(), QStringLiteral("0"));
    for (const char* b : { "btnFirstPage", "btnPreviousPage", "btnNextPage", "btnLastPage" })
        EXPECT_FALSE(Enabled(b)) << b;
    EXPECT_EQ(Preview->StatusBar()->Panels()->Items(0)->Text(), QString());
}

TEST_F(RPPreviewFTest, TheSendMenuFollowsTheReportsSendOutKinds)
{
    // The kinds add up as bits: 1 allows mail, 2 allows fax, 3 both. The send button is on as soon
    // as one of them is. Going from 1 to 2 also shows that mail is switched off again.
    const struct {
        int kinds;
        bool mail, fax, send;
    } cases[] = { { 0, false, false, false }, { 1, true, false, true }, { 2, false, true, true },
        { 3, true, true, true } };
    for (const auto& c : cases) {
        Preview->SetSendOutKinds(c.kinds);
        EXPECT_EQ(Preview->MenuItem("mnuEMail")->Enabled(), c.mail) << c.kinds;
        EXPECT_EQ(Preview->MenuItem("mnuFax")->Enabled(), c.fax) << c.kinds;
        EXPECT_EQ(Enabled("btnSend"), c.send) << c.kinds;
    }
}

TEST_F(RPPreviewFTest, TheSaveFilterOffersThePageFileOnlyWithTheQuietSwitch)
{
    const QString plain = TRPPreview::SaveFilter(false);
    EXPECT_FALSE(plain.contains(QStringLiteral("*.QRP"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Word RTF"))) << plain.toStdString();
    // A dialog filter is a row of description and pattern pairs joined by "|", so splitting it
    // gives two pieces per filter: three filters would give six.
    EXPECT_EQ(plain.split(u'|').size(), 2 * TQRExportFilterLibrary::Count());
    const QString quiet = TRPPreview::SaveFilter(true);
    // The page-file entry is appended, which keeps the filter indexes of the library's formats the
    // same with and without the switch.
    EXPECT_TRUE(quiet.startsWith(plain));
    EXPECT_TRUE(quiet.endsWith(QStringLiteral("|*.QRP"))) << quiet.toStdString();

    // The first argument is the program's name. The switch must match as a whole, so "/quiet" does
    // not count as "/Q".
    const struct {
        QStringList arguments;
        bool quiet;
    } cases[] = { { { QStringLiteral("zamhost") }, false },
        { { QStringLiteral("zamhost"), QStringLiteral("/Q") }, true },
        { { QStringLiteral("zamhost"), QStringLiteral("/quiet") }, false } };
    for (const auto& c : cases) {
        Application()->SetCommandLine(c.arguments);
        EXPECT_EQ(TRPPreview::QuietSwitch(), c.quiet) << c.arguments.join(u' ').toStdString();
    }
}

TEST_F(RPPreviewFTest, SavingAsksAboutPicturesAndWritesTheChosenFormat)
{
    QTemporaryDir dir;
    GivePages(2);
    // The page-file entry used below exists only with this switch; the lower-case form is accepted
    // as well.
    Application()->SetCommandLine({ QStringLiteral("zamhost"), QStringLiteral("/q") });
    QString title, filter;
    int entry = 0;
    // Takes the place of the user in the save dialog. It captures by reference, so the value entry
    // has when the dialog opens decides both the filter and the file name. Returning true stands
    // for OK.
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        title = dialog->Title();
        filter = dialog->Filter();
        dialog->SetFilterIndex(entry);
        dialog->SetFileName(dir.filePath(QStringLiteral("saved%1.out").arg(entry)));
        return true;
    });
    // The page-file entry comes last, after the library's filters.
    entry = TQRExportFilterLibrary::Count() + 1;
    Preview->actSaveExecute(nullptr);
    EXPECT_EQ(title, QStringLiteral("另存新檔"));
    TQRPageStore reread;
    // Reading the file back as a page file proves that the filter index chose the format, since
    // the name ends in .out whatever the entry.
    TQRPageFile::Load(reread, dir.filePath(QStringLiteral("saved%1.out").arg(entry)));
    EXPECT_EQ(reread.PageCount(), 2);
    // One message means that only the result was reported: the report has no picture yet, so there
    // was no question.
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Messages.Shown[0].Text,
        QStringLiteral("匯出檔案") + dir.filePath(QStringLiteral("saved%1.out").arg(entry))
            + QStringLiteral("成功"));

    // A picture on the report asks first; No ends the save.
    auto* image = new TQRImage(Report);
    image->SetName(QStringLiteral("qriLogo"));
    Messages.Shown.clear();
    Messages.Answer = IDNO;
    // Emptied so that the check below can tell whether the dialog hook ran again; it would fill in
    // the title.
    title.clear();
    entry = 1;
    Preview->actSaveExecute(nullptr);
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("圖片不會匯出，是否繼續？"));
    EXPECT_EQ(Messages.Shown[0].Caption, QStringLiteral("預覽"));
    EXPECT_TRUE(title.isEmpty());

    // Yes goes on to the dialog; the first entry is the library's first filter.
    Messages.Shown.clear();
    Messages.Answer = IDYES;
    Preview->actSaveExecute(nullptr);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("saved1.out")))) << filter.toStdString();
    // The picture question and then the result of the export.
    EXPECT_EQ(Messages.Shown.size(), 2);
}

TEST_F(RPPreviewFTest, AnExportThatFailsSaysSo)
{
    GivePages(1);
    Application()->SetFileDialogHook([&](TOpenDialog* dialog) {
        dialog->SetFilterIndex(1);
        // The folder does not exist, so the file cannot be created. The failure has to reach the
        // user as a message that names the path, and it is the only message.
        dialog->SetFileName(QStringLiteral("/no/such/folder/out.txt"));
        return true;
    });
    Preview->actSaveExecute(nullptr);
    ASSERT_EQ(Messages.Shown.size(), 1);
    EXPECT_EQ(Messages.Shown[0].Text, QStringLiteral("匯出檔案/no/such/folder/out.txt失敗"));
}

TEST_F(RPPreviewFTest, TheFaxViewMarksTextTooSmallForAFax)
{
    // The page is built by hand because the test needs two sizes of text on it, 12 and 6 points,
    // and GivePages writes only 12.
    TQRPageStore* store = Report->QuickRep1()->QRPrinter()->Pages();
    const int p = store->NewPage(QSizeF(2100, 2970));
    store->AddText(p, QRectF(200, 200, 1700, 100), QStringLiteral("一般大小的文字"),
        TPageFont { QStringLiteral("新細明體"), 12 });
    store->AddText(p, QRectF(200, 400, 1700, 40), QStringLiteral("六點字的附註"),
        TPageFont { QStringLiteral("新細明體"), 6 });
    store->EndPage();
    Preview->SetPrinter(Report->QuickRep1()->QRPrinter());
    Preview->GoToPage(1);
    EXPECT_TRUE(Preview->QRPreview()->SmallTextRects().isEmpty());
    // The action toggles: this call turns the fax view on, and the same call at the end of the
    // test turns it off and must clear the marks.
    Preview->actFaxViewExecute(nullptr);
    ASSERT_TRUE(Preview->FaxView());
    EXPECT_TRUE(Preview->Button("btnFaxView")->Down());
    const QList<QRect> marked = Preview->QRPreview()->SmallTextRects();
    ASSERT_EQ(marked.size(), 1);
    // The mark covers the 6-point line: 40 tenths of a millimetre at 96 dpi is about 15 pixels.
    const QRect page = Preview->QRPreview()->PageRect();
    // The mark is in the preview's own coordinates, so the page's top is taken off first. The line
    // starts at 400 tenths, or 40 mm: 40 / 25.4 x 96 is about 151 pixels. Two pixels are left for
    // rounding.
    EXPECT_NEAR(marked[0].top() - page.top(), 151, 2);
    EXPECT_NEAR(marked[0].height(), 15, 2);
    Preview->actFaxViewExecute(nullptr);
    EXPECT_TRUE(Preview->QRPreview()->SmallTextRects().isEmpty());
}

TEST_F(RPPreviewFTest, AtItsDescribedSizeTheWholeA4WidthShowsAtZoom100)
{
    GivePages(2);
    Preview->GoToPage(1);
    Preview->SetZoom(100);
    Preview->Show();
    // Shown maximised; on a screen of 1024 x 768 (the description's size) it is at least this.
    Preview->SetWindowState(wsNormal);
    Preview->SetBounds(0, 0, 1024, 768);
    Application()->ProcessMessages();
    // Every toolbar caption fits its button, and the buttons do not overlap the panels.
    int right = 0;
    // Walks the toolbar from left to right, with right holding the edge of the last visible
    // control. A control that starts before that edge overlaps its neighbour. This relies on
    // ControlList giving the controls in the order they stand.
    for (TControl* c : Preview->ToolBar1()->ControlList()) {
        if (!c->Visible())
            continue;
        EXPECT_GE(c->Left(), right) << c->Name().toStdString();
        right = c->Left() + c->Width();
        // Separators have no caption to measure. For the other buttons, 4 pixels of the width are
        // kept free beside the text.
        if (auto* b = qobject_cast<TToolButton*>(c); b && !b->IsSeparator()) {
            EXPECT_LE(
                QFontMetrics(b->Font()->ToQFont()).horizontalAdvance(b->Caption()), b->Width() - 4)
                << b->Name().toStdString();
        }
    }
    EXPECT_LE(right, 1016);
    const QRect page = Preview->QRPreview()->PageRect();
    const QWidget* area = Preview->QRPreview()->PageArea();
    // 210 mm at 96 dpi is 210 / 25.4 x 96 = 793.7, rounded to 794 pixels.
    EXPECT_EQ(page.width(), 794);
    EXPECT_GE(page.left(), 0);
    // QRect::right() is the last pixel inside the rectangle, hence width() - 1 on the other side.
    EXPECT_LE(page.right(), area->width() - 1) << "page edge under the scroll bar";
    // For people to look at: the window, and the same page as the fax prints it.
    const QString folder
        = QCoreApplication::applicationDirPath() + QStringLiteral("/../screens/preview/");
    // Creates the missing parent folders too; QPixmap::save does not create folders. The pictures
    // are only written, not compared with anything.
    QDir().mkpath(folder);
    Preview->Widget()->window()->grab().save(folder + QStringLiteral("preview.png"));
    Preview->SetFaxView(true);
    Application()->ProcessMessages();
    Preview->Widget()->window()->grab().save(folder + QStringLiteral("preview-fax.png"));
    Preview->Close();
}

TEST_F(RPPreviewFTest, PrintingTakesTheReportsPageRangeAndCopiesUnlessItsTagForbidsIt)
{
    // Has to come before any printer is looked up, as its constructor points the print library at
    // the private server. Its destructor stops the server and removes CUPS_SERVER when the test
    // ends, also after a failed ASSERT.
    TPrivateCups cups(QStringLiteral("RPPreviewF"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    GivePages(3);
    TQRPrinterSettings* settings = Report->QuickRep1()->PrinterSettings();
    settings->SetPrinterIndex(TQRPrinting::PrinterIndex(cups.Queue()));
    settings->SetFirstPage(2);
    settings->SetLastPage(3);
    settings->SetCopies(2);
    // The printer set-up dialog is answered with OK as it stands.
    int dialogs = 0;
    QTimer accept;
    // actPrintExecute does not return while its modal dialog is open, so the answer has to come
    // from a timer that fires inside the dialog's event loop. An accepted dialog is no longer
    // visible, so it is counted once.
    QObject::connect(&accept, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                ++dialogs;
                dialog->accept();
            }
    });
    accept.start(50);

    // With tag 1 the dialog still appears and is accepted, but PrintMode stays 0. With tag 0 the
    // same steps give PrintMode 3 and hand the range 2 to 3 and the two copies to the engine's
    // printer.
    Report->QuickRep1()->SetTag(1);
    Preview->actPrintExecute(nullptr);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(Report->PrintMode, 0);
    Report->QuickRep1()->SetTag(0);
    Preview->actPrintExecute(nullptr);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(Report->PrintMode, 3);
    const TQRPrinter* printer = Report->QuickRep1()->QRPrinter();
    EXPECT_EQ(printer->FirstPage(), 2);
    EXPECT_EQ(printer->LastPage(), 3);
    EXPECT_EQ(printer->Copies(), 2);
    // Waits until the total file size is the same at two looks in a row and lpstat lists no job
    // for the queue. Exactly one file after two print actions means that only one of them produced
    // output.
    const QStringList pdfs = cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1) << "in " << cups.PdfFolder().toStdString();
    // Pages 2 and 3 only; the queue makes the copies.
    const QString text
        = TPrivateCups::Run(QStringLiteral("pdftotext"), { pdfs[0], QStringLiteral("-") });
    // This check alone would also pass on an empty text, which Run returns when the tool does not
    // finish; the two checks after it rule that out.
    EXPECT_FALSE(text.contains(QStringLiteral("第1頁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第2頁"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("第3頁"))) << text.toStdString();
}

TEST_F(RPPreviewFTest, ThePagePositionFitsItsStatusPanelUncut)
{
    // Twelve pages, with page 10 shown, give two digits on both sides of the slash.
    GivePages(12);
    Preview->Show();
    Preview->GoToPage(10);
    Application()->ProcessMessages();
    TStatusBar* bar = Preview->StatusBar();
    const TStatusPanel* panel = bar->Panels()->Items(0);
    EXPECT_EQ(panel->Text(), QStringLiteral("10 / 12"));
    // Inside its bevel and the text's margins, three digits a side still fit.
    const int room = panel->Width() - 6;
    // Measured with the status bar's own font, so a change of that font is covered too.
    const QFontMetrics metrics(bar->Font()->ToQFont());
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("999 / 999")), room);
    Preview->Close();
}

TEST_F(RPPreviewFTest, EnterInThePageEditGoesToThePageAndEscCloses)
{
    GivePages(3);
    Preview->GoToPage(1);
    Preview->Show();
    // Lets the window finish showing before the edit is given the focus and receives keys.
    Application()->ProcessMessages();
    QWidget* edit = Preview->edtPageNo()->Widget();
    ASSERT_NE(edit, nullptr);
    Preview->edtPageNo()->SetFocus();
    // The edit holds the 1 of the current page; it is emptied so that the typed 3 is the whole
    // text.
    Preview->edtPageNo()->SetText(QString());
    QTest::keyClicks(edit, QStringLiteral("3"));
    QTest::keyClick(edit, Qt::Key_Return);
    Application()->ProcessMessages();
    EXPECT_EQ(Preview->QRPreview()->PageNumber(), 3);
    EXPECT_EQ(Preview->edtPageNo()->Text(), QStringLiteral("3"));
    // Enter must also take the focus out of the edit, not only change the page.
    EXPECT_FALSE(Preview->edtPageNo()->Focused());
    // Esc closes the window and is not passed on.
    Word key = VK::ESCAPE;
    Preview->FormKeyDown(Preview, key, {});
    EXPECT_EQ(key, 0);
    Application()->ProcessMessages();
    // The preview is still used after closing, so at this point the window may be hidden but not
    // destroyed.
    EXPECT_FALSE(Preview->Widget()->isVisible());
}

// Nothing is called here but the translations, as SetUp has already created the preview.
// QPlatformTheme is the context in which Qt keeps the standard button texts; without a matching
// translator, translate returns the English source text and the comparison fails.
TEST_F(RPPreviewFTest, StandardButtonsSpeakChinese)
{
    // The window installs Qt's own Traditional-Chinese texts for the standard dialogs.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("確定"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
}

#include "RPPreviewFTest.moc"
