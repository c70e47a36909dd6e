// The data view opened by a report form in data-view mode: its rows, the report's style file
// in the report-format folder, the page preview and printing reached from its toolbar, and an
// unreadable style file that keeps it from showing.
#include "data/urADODataSet.h"
#include "forms/urDBGrid.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/preview/TQRPreview.h"
#include "platform/report/preview/TQRPrinting.h"
#include "report/RPDataViewF.h"
#include "report/RPPreviewF.h"
#include "tests/report/OptionFormFixture.h"
#include "tests/report/WhenShown.h"
#include "tests/support/PrivateCups.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>

#include <memory>

namespace {

// Adds nothing to OptionFormTest: the empty subclass only gives these tests a suite name of their
// own, while set-up, Host, Root and the helper calls come from the base.
class RPDataViewFReportTest : public OptionFormTest { };

}

TEST_F(RPDataViewFReportTest, TheDataViewShowsTheRowsAndReachesThePagePreview)
{
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    MakeForm(Packet());
    ASSERT_TRUE(Opt()->PrepareReport());
    TRPBaseFmt* report = Opt()->Report();
    ASSERT_TRUE(report);
    report->DataViewMode = true;
    report->SendOutKinds = 2;
    // The starting values are ones the checks reject, so a view that never appears fails the test.
    // In rows, -1 means the handler did not run and -2 that the grid had no data set; faxEnabled
    // and mailEnabled start as the opposite of what is expected.
    int rows = -1;
    bool previewShown = false;
    bool faxEnabled = false;
    bool mailEnabled = true;
    QString styleFile;
    qsizetype generationsAfterPreview = 0;
    qsizetype generationsAfterFax = 0;
    int rowAfterwards = 0;
    bool controlsEnabled = false;
    // Registered before ShowPreview because the handler does all the work on the view and then
    // closes it. It fills the locals by reference, and they are checked once ShowPreview has
    // returned.
    WhenShown<TRPDataView>([&](TRPDataView* view) {
        rows = view->grdData()->DataSet() ? view->grdData()->DataSet()->RecordCount() : -2;
        styleFile = view->StyleFileName(QString());
        faxEnabled = view->MenuItem("mnuFax")->Enabled();
        mailEnabled = view->MenuItem("mnuEMail")->Enabled();
        // Has to be in place before btnPreviewClick opens the page preview; it closes that preview
        // again so the steps below can go on with the data view.
        WhenShown<TRPPreview>([&](TRPPreview* preview) {
            previewShown = preview->QRPreview()->PageCount() > 0;
            preview->Close();
        });
        TDataSet* data = view->DataSet();
        // Row 2 rather than the first, so that a cursor left at the start or the end of the data
        // after generating would show up in rowAfterwards.
        data->SetRecNo(2);
        view->btnPreviewClick(nullptr);
        // PrintModes is read as a running count of page generations: 1 after the preview and 2
        // after the fax means one generation for each action.
        generationsAfterPreview = TfmtReportTest::PrintModes.size();
        // Faxing generates the pages again for the send-out (this report records no recipients).
        view->mnuFaxClick(nullptr);
        generationsAfterFax = TfmtReportTest::PrintModes.size();
        rowAfterwards = data->RecNo();
        controlsEnabled = !data->ControlsDisabled();
        view->Close();
    });
    report->ShowPreview();
    EXPECT_GT(rows, 0);
    EXPECT_EQ(rows, report->urADODataSet1()->RecordCount());
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(generationsAfterPreview, 1);
    EXPECT_EQ(generationsAfterFax, 2);
    // The grid is back on its row, painting again.
    EXPECT_EQ(rowAfterwards, 2);
    EXPECT_TRUE(controlsEnabled);
    EXPECT_TRUE(faxEnabled);
    EXPECT_FALSE(mailEnabled);
    EXPECT_EQ(styleFile, Root + QStringLiteral("RPTFORMAT/TfmtReportTest.xml"));
    // Nothing changed: closing asked nothing and wrote no style.
    EXPECT_TRUE(ShownTexts().isEmpty()) << ShownTexts().join(u'\n').toStdString();
    EXPECT_FALSE(QFile::exists(styleFile));
}

TEST_F(RPDataViewFReportTest, AnUnreadableStyleFileIsToldAndTheViewNotShown)
{
    // The XML breaks off inside METADATA. Its two line breaks put the end of the text on the third
    // line, which is the line number the message is expected to name.
    WriteFile(QStringLiteral("RPTFORMAT/TfmtReportTest.xml"),
        "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DATAPACKET Version=\"2.0\">\r\n<METADATA>");
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    MakeForm(Packet());
    ASSERT_TRUE(Opt()->PrepareReport());
    TRPBaseFmt* report = Opt()->Report();
    report->DataViewMode = true;
    // The watch outlives the test when nothing shows: it must not touch a later test's view.
    auto watching = std::make_shared<bool>(true);
    // Both flags are shared pointers captured by value, so a handler that is still waiting after
    // this test has returned reads live memory instead of dead locals.
    auto shown = std::make_shared<bool>(false);
    WhenShown<TRPDataView>([watching, shown](TRPDataView* view) {
        if (!*watching)
            return;
        *shown = true;
        // Closes a view that appeared against expectation, so the test goes on to the failing
        // check on shown.
        view->Close();
    });
    report->ShowPreview();
    *watching = false;
    EXPECT_FALSE(*shown);
    // An assertion that stops the test, since the lines below index the first text and need it to
    // exist.
    ASSERT_EQ(ShownTexts().size(), 1);
    EXPECT_TRUE(ShownTexts().at(0).contains(Root + QStringLiteral("RPTFORMAT/TfmtReportTest.xml")))
        << ShownTexts().at(0).toStdString();
    EXPECT_TRUE(ShownTexts().at(0).contains(QStringLiteral("第 3 行")))
        << ShownTexts().at(0).toStdString();
}

TEST_F(RPDataViewFReportTest, PrintingAsksForThePrinterPrintsThereAndKeepsTheRow)
{
    TPrivateCups cups(QStringLiteral("RPDataViewFReport"));
    // Without a print server the test is skipped, not failed, and before any form is made.
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();
    Host->SqlAnswers << qMakePair(QStringLiteral("from DEMO"), kDemoRows);
    MakeForm(Packet());
    ASSERT_TRUE(Opt()->PrepareReport());
    TRPBaseFmt* report = Opt()->Report();
    report->DataViewMode = true;
    // The printer set-up dialog: the first time cancelled, then the queue chosen and confirmed.
    int dialogs = 0;
    QTimer answer;
    // The click handler does not return while the printer dialog is up, so a timer running in the
    // dialog's event loop has to answer it. Ticks that find no modal QPrintDialog are ignored.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->inherits("QPrintDialog"))
            return;
        // Counts dialogs, not ticks: the first makes it 1 and is rejected, the second makes it 2
        // and is accepted. A further one would also be accepted but would break the check for
        // exactly 2.
        if (++dialogs == 1) {
            dialog->reject();
            return;
        }
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        if (printers)
            printers->setCurrentIndex(printers->findText(cups.Queue()));
        dialog->accept();
    });
    answer.start(50);
    qsizetype generationsCancelled = -1;
    qsizetype generationsPrinted = -1;
    int rowAfterwards = 0;
    bool controlsEnabled = false;
    WhenShown<TRPDataView>([&](TRPDataView* view) {
        TDataSet* data = view->DataSet();
        data->SetRecNo(2);
        // Cleared so that the counts below belong to the two print clicks alone: 0 after the
        // cancelled one, 1 after the confirmed one.
        TfmtReportTest::PrintModes.clear();
        view->btnPrintClick(nullptr);
        generationsCancelled = TfmtReportTest::PrintModes.size();
        view->btnPrintClick(nullptr);
        generationsPrinted = TfmtReportTest::PrintModes.size();
        rowAfterwards = data->RecNo();
        controlsEnabled = !data->ControlsDisabled();
        view->Close();
    });
    report->ShowPreview();
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(generationsCancelled, 0);
    EXPECT_EQ(generationsPrinted, 1);
    // value(0) gives a default value on an empty list, so this check fails cleanly even when
    // nothing was generated.
    EXPECT_EQ(TfmtReportTest::PrintModes.value(0), 3);
    // The expected index is looked up from the queue's name, as its position depends on the
    // printers installed on the machine.
    EXPECT_EQ(report->QuickRep1()->PrinterSettings()->PrinterIndex(),
        TQRPrinting::PrinterIndex(cups.Queue()));
    EXPECT_EQ(rowAfterwards, 2);
    EXPECT_TRUE(controlsEnabled);
    // One PDF for two clicks: the confirmed job reached the chosen queue, and the cancelled one
    // sent nothing.
    EXPECT_EQ(cups.WaitForPdfs(1).size(), 1) << "in " << cups.PdfFolder().toStdString();
}
