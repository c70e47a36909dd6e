// The preview control: page number limits, zoom to page and width, pages arriving, the control
// in a form description with its published zoom and page, child controls over the page, the
// engine printer's pages.
#include "platform/report/preview/TQRPreview.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/preview/TQRPrinting.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/support/report/SamplePages.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TQRPreview, ShowsOnePageWithinTheRangeAndFollowsArrivingPages)
{
    // The store is declared before the preview that gets its address, so it is destroyed after it.
    // Keep this order.
    TQRPageStore store;
    TQRPreview preview;
    preview.SetBounds(0, 0, 800, 600);
    preview.SetPages(&store);
    // Page numbers start at 1 in the preview, unlike the store's indexes; 0 means there is no page
    // to show.
    EXPECT_EQ(preview.PageNumber(), 0);
    QSignalSpy available(&preview, &TQRPreview::PageAvailable);

    SamplePages::Fill(store); // two pages, each announced
    EXPECT_EQ(available.count(), 2);
    // The first page to arrive is shown, and the second doesn't move the view on.
    EXPECT_EQ(preview.PageNumber(), 1);
    // Numbers outside the range are brought to its nearest end and not refused: with two pages, -3
    // and 0 show page 1, and 9 shows page 2.
    for (const auto& [asked, shown] : { std::pair { 0, 1 }, { -3, 1 }, { 2, 2 }, { 9, 2 } }) {
        preview.SetPageNumber(asked);
        EXPECT_EQ(preview.PageNumber(), shown) << asked;
    }
    store.Clear();
    EXPECT_EQ(preview.PageNumber(), 0);
}

TEST(TQRPreview, ZoomsToTheWholePageAndToTheWidth)
{
    TQRPageStore store;
    store.NewPage(QSizeF(2100, 2970)); // A4: 794 x 1123 pixels at zoom 100
    TQRPreview preview;
    preview.SetBounds(0, 0, 820, 600);
    // Qt holds back resize events for hidden widgets, and the fits below are measured against the
    // page area's real size, so the control is shown first.
    preview.Handle()->show();
    preview.SetPages(&store);
    preview.SetZoom(200);
    // Zoom 200 equals 192 dpi: 2100 * 192 / 254 = 1587.4 and 2970 * 192 / 254 = 2245.04.
    EXPECT_EQ(preview.PageRect().size(), QSize(1587, 2245));

    preview.ZoomToFit();
    const QRect fit = preview.PageRect();
    EXPECT_LE(fit.height(), preview.PageArea()->height());
    // The fit must be close as well as inside. Zoom is a whole number and one step changes the
    // height of an A4 page by about 11 pixels, so an exact fill can't be expected; up to 30 pixels
    // may stay free.
    EXPECT_GT(fit.height(), preview.PageArea()->height() - 30);
    EXPECT_EQ(preview.ZoomMode(), TQRPreview::zmToPage);

    preview.ZoomToWidth();
    EXPECT_LE(preview.PageRect().width(), preview.PageArea()->width());
    // A zoom step is about 8 pixels of width here. The wider allowance of 50 also leaves room for
    // anything beside the page.
    EXPECT_GT(preview.PageRect().width(), preview.PageArea()->width() - 50);
    // Kept on resize.
    const int zoom = preview.Zoom();
    // The fit is a lasting mode and not a single calculation: a wider control must raise the zoom
    // without another call.
    preview.SetWidth(1200);
    EXPECT_GT(preview.Zoom(), zoom);
    // Setting a number ends the fit mode, so later resizes no longer have a mode to follow.
    preview.SetZoom(75);
    EXPECT_EQ(preview.ZoomMode(), TQRPreview::zmFixed);
}

namespace {

// Counts the OnPageAvailable calls the control makes through its published event.
class TPageAvailableCounter : public QObject {
    Q_OBJECT
public:
    // The event finds this method by the name given as a string in TMethod, so it must stay
    // invokable. Renaming it without changing that string would still compile.
    Q_INVOKABLE void PageAvailable(TObject* sender, int count)
    {
        Senders.append(sender);
        Counts.append(count);
    }
    QList<TObject*> Senders;
    QList<int> Counts;
};

}

TEST(TQRPreview, IsAControlThatAFormDescriptionHolds)
{
    // The form description names its classes as text, so they are registered before it is read.
    // The FindClass check stops the test early if that failed.
    RegisterControlsModule();
    RegisterReportModule();
    ASSERT_EQ(FindClass(QStringLiteral("TQRPreview")), &TQRPreview::staticMetaObject);
    TForm form;
    ReadComponentText(
        QStringLiteral("object F: TForm\n  ClientWidth = 640\n  ClientHeight = 480\n"
                       "  object QRPreview: TQRPreview\n    Left = 0\n    Top = 0\n"
                       "    Width = 640\n    Height = 480\n    Align = alClient\n    Zoom = 75\n"
                       "    object cover: TPanel\n      Left = 12\n      Top = 34\n"
                       "      Width = 50\n      Height = 20\n    end\n  end\nend\n"),
        &form);
    auto* preview = qobject_cast<TQRPreview*>(form.FindComponent(QStringLiteral("QRPreview")));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Zoom(), 75);
    EXPECT_EQ(preview->Parent(), &form);
    // A control placed on the preview (a drill-down cover) stands on the page area, so it
    // scrolls and is painted with the page.
    auto* cover = qobject_cast<TPanel*>(form.FindComponent(QStringLiteral("cover")));
    ASSERT_NE(cover, nullptr);
    // The cover's widget is looked at after the form is shown. Its geometry must equal the Left,
    // Top, Width and Height of the description, with no offset from the preview.
    form.Show();
    ASSERT_NE(cover->Widget(), nullptr);
    EXPECT_EQ(cover->Widget()->parentWidget(), preview->PageArea());
    EXPECT_EQ(cover->Widget()->geometry(), QRect(12, 34, 50, 20));
    form.Close();
}

TEST(TQRPreview, ShowsTheEnginePrintersPagesAndTellsItsEventOfEachNewOne)
{
    TQRPrinter printer;
    TQRPreview preview;
    TPageAvailableCounter counter;
    // The event is set by property name, as a published property, and before the pages are filled
    // in, so that neither page is missed.
    preview.setProperty("OnPageAvailable", QVariant::fromValue(TMethod(&counter, "PageAvailable")));
    preview.SetQRPrinter(&printer);
    EXPECT_EQ(preview.QRPrinter(), &printer);
    EXPECT_EQ(preview.Pages(), printer.Pages());
    SamplePages::Fill(*printer.Pages());
    // The count passed is the number of pages so far, 1 and then 2. The sender is the preview and
    // not the printer that holds the pages.
    EXPECT_EQ(counter.Counts, (QList<int> { 1, 2 }));
    EXPECT_EQ(counter.Senders.value(0), &preview);
    preview.setProperty("PageNumber", 2);
    EXPECT_EQ(preview.PageNumber(), 2);
    // Taking the printer away must leave the preview without pages, although the printer itself
    // still exists.
    preview.SetQRPrinter(nullptr);
    EXPECT_EQ(preview.PageCount(), 0);
}

TEST(TQRPrinting, PrintsEveryPageAtItsSizeIntoAPrinterFile)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SamplePages::Fill(store);
    // An unknown name gives -1 and not the index of some other printer.
    EXPECT_EQ(TQRPrinting::PrinterIndex(QStringLiteral("no such printer")), -1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(TQRPrinting::Print(store, printer, 2, 0, 2));
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The file is searched as raw bytes. A page object is counted by "/Type /Page" and the
    // character after it, because the bare words would also match the "/Type /Pages" of the page
    // tree.
    const QByteArray bytes = pdf.readAll();
    // Page 2 twice, each 210 x 120 mm (595 x 340 points).
    EXPECT_EQ(
        bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "),
        2);
    EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << bytes.left(2000).constData();
    TQRPageStore empty;
    // A store without pages is reported as not printed.
    EXPECT_FALSE(TQRPrinting::Print(empty, printer));
}

#include "TQRPreviewTest.moc"
