// Text controls on generated pages: a wrapped text that does not stretch stays inside its
// control on every picture of the page; a stretching one grows its band and pushes the next down.
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/pages/TQRPageRenderer.h"
#include "platform/report/printables/TQRLabel.h"
#include "platform/report/printer/TQRPrinter.h"
#include "tests/support/report/ReportTestSupport.h"

#include <gtest/gtest.h>

using namespace QuickRpt;

namespace {

constexpr double kDpi = 254; // one pixel per page unit

// The box of the non-white pixels of a picture (empty when it is blank).
QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 200)
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// A page with a title band holding one label of a long text (5 mm high, 40 mm wide, far too
// small for the text's lines) and an empty summary band below it.
struct TLabelReport {
    TForm Form;
    TQuickRep* Report;
    TQRBand* Title;
    TQRBand* Summary;
    TQRLabel* Label;

    TLabelReport(bool wordWrap, bool autoStretch, bool autoSize)
    {
        Report = new TQuickRep(&Form);
        Report->SetParent(&Form);
        Report->Font()->SetName(QStringLiteral("新細明體"));
        Report->Font()->SetHeight(-16);
        Report->Page()->SetPaperSize(Custom);
        Report->Page()->SetValues({ 100, 1500, 100, 1000, 100, 100, 0 });
        Title = Report->CreateBand(rbTitle);
        Title->Size()->SetHeightValue(80);
        Summary = Report->CreateBand(rbSummary);
        Summary->Size()->SetHeightValue(300);
        Label = new TQRLabel(&Form);
        Label->SetParent(Title);
        Label->SetWordWrap(wordWrap);
        Label->SetAutoStretch(autoStretch);
        Label->SetAutoSize(autoSize);
        Label->Size()->SetValues({ 50, 100, 10, 400 });
        Label->SetCaption(QStringLiteral("客戶名稱很長很長，需要分成好幾行才印得完的一段文字，"
                                         "再加上一些內容讓它至少四行"));
        Report->ArrangeBands();
        Report->Prepare();
    }

    const TQRPageStore& Store() { return *Report->QRPrinter()->Pages(); }
    // The label's control on the page: its place in the title band.
    QRectF ControlRect() const { return QRectF(100 + 100, 100 + 10, 400, 50); }
};

}

TEST(TQRCustomLabel, WrappedTextThatDoesNotStretchStaysInsideItsControl)
{
    struct TCase {
        const char* Name;
        bool AutoSize;
    };
    for (const TCase& c : { TCase { "auto-sized", true }, TCase { "fixed size", false } }) {
        SCOPED_TRACE(c.Name);
        TLabelReport r(true, false, c.AutoSize);
        ASSERT_EQ(r.Store().PageCount(), 1);
        // The band keeps its height: the summary follows right below its design height.
        EXPECT_DOUBLE_EQ(r.Summary->PrintedRect().top(), 100 + 80);
        const QRect ink = InkBox(RenderPageImage(r.Store(), 0, kDpi, kDpi));
        ASSERT_FALSE(ink.isEmpty());
        const QRectF control = r.ControlRect();
        EXPECT_GE(ink.top(), control.top() - 1);
        EXPECT_LE(ink.bottom(), control.bottom() + 1) << "the text runs over the band below";
        EXPECT_LE(ink.right(), control.right() + 1);
        // The fax picture of the page is clipped alike.
        TQRFaxRenderer fax;
        const QImage mono = fax.RenderMono(r.Store(), 0).convertToFormat(QImage::Format_RGB32);
        const QRect faxInk = InkBox(mono);
        ASSERT_FALSE(faxInk.isEmpty());
        EXPECT_LE(faxInk.bottom(), (control.bottom() / 254.0) * FaxPage::DpiY + 2);
    }
}

TEST(TQRCustomLabel, StretchingTextGrowsItsBandAndPushesTheNextBandDown)
{
    TLabelReport r(true, true, false);
    const double textHeight = r.Label->TextHeightValue(r.Label->PrintedText());
    ASSERT_GT(textHeight, 3 * 50.0) << "the sample text needs several lines";
    // The band grew by what the text needs beyond the control's own height.
    EXPECT_NEAR(r.Title->PrintedRect().height(), 10 + textHeight, 0.01);
    EXPECT_DOUBLE_EQ(r.Summary->PrintedRect().top(), r.Title->PrintedRect().bottom());
    const QRect ink = InkBox(RenderPageImage(r.Store(), 0, kDpi, kDpi));
    EXPECT_GT(ink.bottom(), r.ControlRect().bottom() + 50) << "the further lines print";
    EXPECT_LE(ink.bottom(), r.Summary->PrintedRect().top() + 1);
}
