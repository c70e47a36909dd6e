// Measurements: page units, the report's Units, pixels at the zoom, paper sizes.
#include "platform/report/engine/QRUnits.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/bands/TQRBand.h"
#include "platform/report/bands/TQRChildBand.h"
#include "platform/report/engine/TQuickRep.h"
#include "platform/report/printables/TQRLabel.h"

#include <gtest/gtest.h>

using namespace QuickRpt;

TEST(QRUnits, UnitsOfTenthsOfAMillimetre)
{
    struct Case {
        TQRUnit Unit;
        double Zoom;
        bool Vertical;
        double Tenths;
        double Value;
    };
    const Case cases[] = {
        { MM, 100, false, 2100, 210 },
        { MM, 140, true, 15.9, 1.59 },
        { Inches, 100, false, 254, 1 },
        { Inches, 100, true, 2794, 11 },
        { Pixels, 100, false, 254, 96 },
        { Pixels, 150, false, 254, 144 },
        { Pixels, 140, true, 56.6964285714286, 30 },
        { Characters, 100, false, 254, 10 },
        { Characters, 100, true, 254, 6 },
        { Native, 100, false, 123.25, 123.25 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << int(c.Unit) << " zoom " << c.Zoom << " tenths " << c.Tenths);
        EXPECT_NEAR(QRUnits::ToUnits(c.Tenths, c.Unit, c.Zoom, c.Vertical), c.Value, 1e-9);
        EXPECT_NEAR(QRUnits::FromUnits(c.Value, c.Unit, c.Zoom, c.Vertical), c.Tenths, 1e-9);
    }
}

TEST(QRUnits, PrintableBoundsFollowTheirValuesAtTheZoom)
{
    TForm form;
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    auto* band = report->CreateBand(rbTitle);
    auto* label = new TQRLabel(&form);
    label->SetParent(band);
    label->SetAutoSize(false);
    // A label of the department report: its values and the pixels the file shows with them.
    const QList<double> values { 60.8541666666667, 550.333333333333, 145.520833333333,
        799.041666666667 };
    label->Size()->SetValues(values);
    EXPECT_EQ(label->BoundsRect(), QRect(208, 55, 302, 23));

    // Moving it by a pixel changes only the left value, to that pixel exactly.
    label->SetLeft(209);
    EXPECT_DOUBLE_EQ(label->Size()->LeftValue(), 209 * 254.0 / 96);
    EXPECT_EQ(label->Size()->HeightValue(), values[0]);
    EXPECT_EQ(label->Size()->WidthValue(), values[3]);

    // A zoom changes the pixels, never the values.
    report->SetZoom(200);
    EXPECT_EQ(label->BoundsRect(), QRect(418, 110, 604, 46));
    EXPECT_EQ(label->Size()->WidthValue(), values[3]);
    EXPECT_EQ(report->Width(), qRound(2100 * 96 / 254.0 * 2));

    // Size.Left and friends speak the report's Units.
    report->SetZoom(100);
    report->SetUnits(Inches);
    EXPECT_NEAR(label->Size()->Width(), values[3] / 254, 1e-12);
    label->Size()->SetTop(1);
    EXPECT_DOUBLE_EQ(label->Size()->TopValue(), 254);
    EXPECT_EQ(label->Top(), 96);
}

TEST(QRUnits, PaperSizesOrientationAndCustomLengths)
{
    TQuickRep report;
    TQRPageSetup* page = report.Page();
    EXPECT_EQ(page->PaperSize(), A4);
    EXPECT_EQ(page->PageSizeValue(), QSizeF(2100, 2970));
    page->SetPaperSize(Letter);
    EXPECT_EQ(page->PageSizeValue(), QSizeF(2159, 2794));
    page->SetOrientation(poLandscape);
    EXPECT_EQ(page->PageSizeValue(), QSizeF(2794, 2159));
    page->SetPaperSize(A5);
    EXPECT_EQ(page->PageSizeValue(), QSizeF(2100, 1480)) << "a new paper keeps the orientation";
    page->SetOrientation(poPortrait);
    page->SetLength(123.4);
    EXPECT_EQ(page->PaperSize(), Custom);
    EXPECT_DOUBLE_EQ(page->LengthValue(), 1234);
    // The report's size follows its page at the zoom (A4 at 100 is 794 x 1123 pixels).
    page->SetPaperSize(A4);
    EXPECT_EQ(report.Width(), 794);
    EXPECT_EQ(report.Height(), 1123);
    EXPECT_THROW(page->SetValues({ 1, 2, 3 }), EReadError);
}

TEST(QRUnits, TextIsMeasuredInTheReportsUnits)
{
    TQuickRep report;
    TFont font;
    font.SetName(QStringLiteral("新細明體"));
    font.SetSize(16);
    const double tenths = QRUnits::TextWidth(&font, QStringLiteral("W"));
    ASSERT_GT(tenths, 10) << "a 16-point W is over a millimetre wide";
    EXPECT_LT(tenths, 60);
    EXPECT_NEAR(report.TextWidth(&font, QStringLiteral("W")), tenths / 10, 1e-9);
    report.SetUnits(Pixels);
    EXPECT_NEAR(report.TextWidth(&font, QStringLiteral("W")), tenths * 96 / 254, 1e-9);
    EXPECT_NEAR(report.TextWidth(&font, QStringLiteral("WW")),
        2 * report.TextWidth(&font, QStringLiteral("W")), 1e-6);
    // Two lines are twice as high as one.
    EXPECT_NEAR(
        QRUnits::TextHeight(&font, QStringLiteral("W\nW")), 2 * QRUnits::LineHeight(&font), 1e-6);
}

TEST(QRUnits, BandsStackInPrintOrderAndFollowTheirHeights)
{
    TForm form;
    auto* report = new TQuickRep(&form);
    report->SetParent(&form);
    TQRBand* footer = report->CreateBand(rbPageFooter);
    TQRBand* detail = report->CreateBand(rbDetail);
    TQRBand* header = report->CreateBand(rbPageHeader);
    // A4 with 10 mm margins: the bands start 38 pixels in and down, 718 pixels wide.
    EXPECT_EQ(header->BoundsRect(), QRect(38, 38, 718, 40));
    EXPECT_EQ(detail->Top(), 78);
    EXPECT_EQ(footer->Top(), 118);
    EXPECT_NEAR(header->Size()->WidthValue(), 1900, 1e-9);
    // Making the header taller while designing pushes the others down.
    header->SetHeight(100);
    EXPECT_DOUBLE_EQ(header->Size()->HeightValue(), 100 * 254.0 / 96);
    EXPECT_EQ(detail->Top(), 138);
    EXPECT_EQ(footer->Top(), 178);
    // A child band stands right below its parent.
    detail->SetHasChild(true);
    EXPECT_EQ(detail->ChildBand()->Top(), 178);
    EXPECT_EQ(footer->Top(), 218);
    detail->SetHasChild(false);
    EXPECT_FALSE(detail->HasChild());
}
