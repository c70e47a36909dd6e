// TurPageControl: the tabs it draws in its colour styles.
#include "forms/urPage.h"

#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/graphics/TCanvas.h"

#include <gtest/gtest.h>

namespace {

// Draws one tab on an image through the control's canvas and answers the colour at a point.
QColor TabPixel(TurPageControl& control, int tabIndex, bool active, const QPoint& at)
{
    QImage image(80, 24, QImage::Format_RGB32);
    image.fill(Qt::black);
    control.Canvas()->SetImage(&image);
    control.DrawTab(tabIndex, QRect(0, 0, 80, 24), active);
    control.Canvas()->Flush();
    control.Canvas()->SetImage(nullptr);
    return QColor(image.pixel(at));
}

}

TEST(TurPageControl, MultiColourTabsCycleThroughFiveColours)
{
    TurPageControl control;
    for (int i = 0; i < 6; ++i) {
        auto* page = new TTabSheet(&control);
        page->SetPageControl(&control);
        page->SetCaption(QStringLiteral("P%1").arg(i));
    }
    EXPECT_EQ(control.ColorStyle(), TurPageControl::csMultiColor);
    EXPECT_TRUE(control.OwnerDraw());
    EXPECT_EQ(TabPixel(control, 0, false, QPoint(2, 4)), QColor(150, 255, 150));
    EXPECT_EQ(TabPixel(control, 5, false, QPoint(2, 4)), QColor(150, 255, 150));
    EXPECT_EQ(TabPixel(control, 4, false, QPoint(2, 4)), QColor(255, 150, 150));
    // The active tab is 2 pixels smaller on every side.
    EXPECT_EQ(TabPixel(control, 1, true, QPoint(1, 1)), QColor(Qt::black));
    EXPECT_EQ(TabPixel(control, 1, true, QPoint(3, 3)), QColor(100, 200, 200));

    control.SetColorStyle(TurPageControl::csNone);
    EXPECT_EQ(TabPixel(control, 3, false, QPoint(2, 4)), ToQColor(clBtnFace));
    control.SetColorStyle(TurPageControl::csBlackWhite);
    EXPECT_EQ(TabPixel(control, 3, false, QPoint(2, 4)), ToQColor(clInactiveCaption));
    EXPECT_EQ(TabPixel(control, 3, true, QPoint(3, 3)), ToQColor(clActiveCaption));
    EXPECT_EQ(TurPageControl::TabCaptionColor(TurPageControl::csBlackWhite), clWhite);
}
