// Printing through the system's print service: a report printed on the queue of a private print
// server (tools/private-cups) comes out as a PDF with its pages and texts.
#include "platform/report/preview/TQRPrinting.h"

#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRDBText.h"
#include "platform/report/printables/TQRLabel.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/report/ReportTestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace QuickRpt;

namespace {

// A report of one page per row: a page header and the row's text.
struct TRowReport {
    // The form is the owner passed to the report, the data set and the labels, and nothing here
    // deletes them. Report is a plain pointer to use while this struct lives.
    TForm Form;
    TQuickRep* Report;

    explicit TRowReport(const QList<QStringList>& rows)
    {
        TADODataSet* data = ReportTest::MakeDataSet(
            &Form, QStringLiteral("Rows"), { QStringLiteral("TEXT") }, rows);
        Report = new TQuickRep(&Form);
        Report->SetParent(&Form);
        Report->SetShowProgress(false);
        Report->Font()->SetName(QStringLiteral("Arial"));
        Report->Font()->SetHeight(-16);
        Report->SetDataSet(data);
        TQRBand* header = Report->CreateBand(rbPageHeader);
        header->Size()->SetHeightValue(100);
        auto* title = new TQRLabel(&Form);
        title->SetParent(header);
        // The values are height, left, top and width in tenths of a millimetre. This label covers
        // 0 to 1200 across, and the Chinese one starts at 1300, so their texts can't run into each
        // other.
        title->Size()->SetValues({ 60, 0, 10, 1200 });
        title->SetCaption(QStringLiteral("Batch fax listing"));
        auto* caption = new TQRLabel(&Form);
        caption->SetParent(header);
        caption->Size()->SetValues({ 60, 1300, 10, 500 });
        // The report's font is Arial, so the Chinese caption names a Chinese face of its own.
        caption->Font()->SetName(QStringLiteral("新細明體"));
        caption->SetCaption(QStringLiteral("整批傳真"));
        TQRBand* detail = Report->CreateBand(rbDetail);
        detail->Size()->SetHeightValue(100);
        // This gives the report one page per row. The bands are just 10 mm high, so without it the
        // three rows would share a page and the page checks would fail.
        detail->SetForceNewPage(true);
        auto* text = new TQRDBText(&Form);
        text->SetParent(detail);
        text->Size()->SetValues({ 60, 0, 10, 1200 });
        // The data set is the one the report steps through, so the control prints the TEXT field
        // of the row the report has reached.
        text->SetDataSet(data);
        text->SetDataField(QStringLiteral("TEXT"));
    }
};

}

TEST(TQRPrinting, ReportPrintedOnAPrintQueueComesOutWithItsPagesAndTexts)
{
    TPrivateCups cups(QStringLiteral("TQRPrinting"));
    if (!cups.Running())
        GTEST_SKIP() << "no private print server here: " << cups.Why().toStdString();

    // The queue must be listed before its index is used below, since a name that isn't found gives
    // -1. The message shows what was listed instead.
    ASSERT_TRUE(TQRPrinting::PrinterNames().contains(cups.Queue()))
        << "the printers Qt lists through the print service: "
        << TQRPrinting::PrinterNames().join(QStringLiteral(", ")).toStdString();
    TRowReport r({ { QStringLiteral("Customer ALPHA 1001") },
        { QStringLiteral("Customer BETA 2002") }, { QStringLiteral("Customer GAMMA 3003") } });
    r.Report->PrinterSettings()->SetPrinterIndex(TQRPrinting::PrinterIndex(cups.Queue()));
    ASSERT_TRUE(r.Report->Print());

    // Print returning true means the job was handed over, while the print server writes its PDF in
    // its own time, so the test has to wait for the file.
    const QStringList pdfs = cups.WaitForPdfs(1);
    // This must stop the test on failure, because pdfs[0] is read next.
    ASSERT_EQ(pdfs.size(), 1) << "in " << cups.PdfFolder().toStdString();
    const QString info = TPrivateCups::Run(QStringLiteral("pdfinfo"), { pdfs[0] });
    // The \b after the 3 keeps a count such as 30 from matching, and \s+ allows for the padding
    // pdfinfo puts after its labels.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))))
        << info.toStdString();
    // Each page holds its header and its own row, in order.
    const QStringList rows = { QStringLiteral("Customer ALPHA 1001"),
        QStringLiteral("Customer BETA 2002"), QStringLiteral("Customer GAMMA 3003") };
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The same number for -f and -l limits the output to one page, and the final "-" sends it
        // to standard output, where Run can collect it.
        const QString text = TPrivateCups::Run(QStringLiteral("pdftotext"),
            { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), pdfs[0], QStringLiteral("-") });
        EXPECT_TRUE(text.contains(QStringLiteral("Batch fax listing"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("整批傳真"))) << text.toStdString();
        // Both presence and absence are checked: page 2 must hold rows[1] and neither of the
        // others. A row on the wrong page fails, and so does one printed twice on different pages.
        for (int row = 0; row < rows.size(); ++row)
            EXPECT_EQ(text.contains(rows[row]), row == page - 1) << text.toStdString();
    }
}
