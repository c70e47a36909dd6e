// Image lists: pictures cut from a strip, drawn and copied out by index, and kept in component
// texts as their "Bitmap".
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/imglist/TImageList.h"

#include <gtest/gtest.h>

namespace {

// Two 16 x 16 pictures side by side: red and blue, each with a white corner pixel.
void PaintStrip(TBitmap& strip)
{
    strip.SetSize(32, 16);
    strip.Canvas()->Brush()->SetColor(clRed);
    strip.Canvas()->FillRect(Rect(0, 0, 16, 16));
    strip.Canvas()->Brush()->SetColor(clBlue);
    strip.Canvas()->FillRect(Rect(16, 0, 32, 16));
    strip.Canvas()->SetPixel(0, 0, clWhite);
    strip.Canvas()->SetPixel(16, 0, clWhite);
}

}

TEST(TCustomImageList, AStripBecomesImagesThatDrawByIndex)
{
    TImageList list;
    TBitmap strip;
    PaintStrip(strip);
    EXPECT_EQ(list.AddMasked(&strip, clWhite), 0);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(qAlpha(list.Image(1).pixel(0, 0)), 0);
    EXPECT_EQ(list.Image(1).pixel(5, 5) & 0xFFFFFF, 0x0000FFu);

    TBitmap target(20, 20);
    list.Draw(target.Canvas(), 2, 2, 0);
    EXPECT_EQ(target.Image().pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu); // transparent: the white below
    EXPECT_EQ(target.Image().pixel(10, 10) & 0xFFFFFF, 0xFF0000u);
    TBitmap copy;
    list.GetBitmap(1, &copy);
    EXPECT_EQ(copy.Width(), 16);
    EXPECT_EQ(copy.Image().pixel(3, 3) & 0xFFFFFF, 0x0000FFu);
    // A new size empties the list.
    list.SetWidth(24);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TCustomImageList, ComponentTextsKeepTheImages)
{
    RegisterControlsModule();
    TForm form;
    form.SetName(QStringLiteral("F"));
    auto* list = new TImageList(&form);
    list->SetName(QStringLiteral("ImageList1"));
    TBitmap strip;
    PaintStrip(strip);
    list->AddMasked(&strip, clWhite);
    const QString text = ComponentToText(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("Bitmap = {"))) << text.toStdString();

    TForm copy;
    ReadComponentText(text, &copy);
    auto* read = qobject_cast<TImageList*>(copy.FindComponent(QStringLiteral("ImageList1")));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), 2);
    for (int i = 0; i < 2; ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(read->Image(i).pixel(x, y), list->Image(i).pixel(x, y))
                    << i << " " << x << "," << y;
}
