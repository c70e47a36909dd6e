// TurCheckBox: toggling, its glyphs and the parts it paints.
#include "forms/urChkBox.h"

#include "forms/urPage.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/comctrls/TTabSheet.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TClickCounter : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    Q_INVOKABLE void BoxClick(TObject*) { ++Clicks; }
    int Clicks = 0;
};

// A 38 x 19 glyph of two images: red on the left, blue on the right; the lower-left pixel is
// white, the colour drawn transparent.
TBitmap* TwoImageGlyph(QObject* parent)
{
    QImage image(38, 19, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 19, 19, Qt::red);
    p.fillRect(19, 0, 19, 19, Qt::blue);
    p.end();
    image.setPixel(0, 18, qRgb(255, 255, 255));
    auto* bitmap = new TBitmap(parent);
    bitmap->SetImage(image);
    return bitmap;
}

QColor PixelAt(TurCheckBox& box, int x, int y)
{
    return QColor(box.Handle()->grab().toImage().pixel(x, y));
}

}

TEST(TurCheckBox, ClicksCycleWithAndWithoutGrayed)
{
    const struct {
        bool AllowGrayed;
        QList<TCheckBoxState> States;
    } cases[] = {
        { true, { cbGrayed, cbChecked, cbUnchecked } },
        { false, { cbChecked, cbUnchecked, cbChecked } },
    };
    for (const auto& c : cases) {
        TClickCounter counter;
        TurCheckBox box;
        box.SetAllowGrayed(c.AllowGrayed);
        box.FOnClick = TMethod(&counter, "BoxClick");
        QList<TCheckBoxState> seen;
        for (int i = 0; i < 3; ++i) {
            box.Click();
            seen << box.State();
        }
        EXPECT_EQ(seen, c.States) << c.AllowGrayed;
        EXPECT_EQ(counter.Clicks, 3);
        EXPECT_EQ(box.Checked(), box.State() == cbChecked);
    }
}

TEST(TurCheckBox, CreatedUncheckedRightAlignedWithDefaultGlyphs)
{
    TurCheckBox box;
    EXPECT_EQ(box.Width(), 97);
    EXPECT_EQ(box.Height(), 17);
    EXPECT_EQ(box.State(), cbUnchecked);
    EXPECT_EQ(box.Alignment(), taRightJustify);
    EXPECT_TRUE(box.TabStop());
    for (TBitmap* glyph : { box.CheckedGlyph(), box.GrayedGlyph(), box.UncheckedGlyph() }) {
        EXPECT_EQ(glyph->Width(), 19);
        EXPECT_EQ(glyph->Height(), 14);
    }
    EXPECT_EQ(box.CheckedNumGlyphs(), 1);
    // The default pictures differ: a tick, a gray tick, an empty box.
    EXPECT_NE(box.CheckedGlyph()->Image(), box.UncheckedGlyph()->Image());
    EXPECT_NE(box.CheckedGlyph()->Image(), box.GrayedGlyph()->Image());
}

TEST(TurCheckBox, TwoImageGlyphPaintsItsSecondHalfWhenDisabled)
{
    TurCheckBox box;
    box.SetColor(clWhite);
    box.SetChecked(true);
    std::unique_ptr<TBitmap> glyph(TwoImageGlyph(nullptr));
    box.SetCheckedGlyph(glyph.get());
    EXPECT_EQ(box.CheckedNumGlyphs(), 2);
    EXPECT_EQ(box.GlyphRect().width(), 19);

    EXPECT_EQ(PixelAt(box, 8, 8), QColor(Qt::red));
    box.SetEnabled(false);
    EXPECT_EQ(PixelAt(box, 8, 8), QColor(Qt::blue));

    // Numbers of glyphs are held to 1 or 2; no bitmap brings the default back.
    box.SetCheckedNumGlyphs(5);
    EXPECT_EQ(box.CheckedNumGlyphs(), 2);
    box.SetCheckedNumGlyphs(0);
    EXPECT_EQ(box.CheckedNumGlyphs(), 1);
    box.SetCheckedGlyph(nullptr);
    EXPECT_EQ(box.CheckedGlyph()->Width(), 19);
}

TEST(TurCheckBox, OnATabSheetOfAColouredFormPaintsThePagesColour)
{
    // The option forms' check boxes stand on a page of their page control on a coloured form.
    const TColor formColor = TColor(0x00D6DFCC);
    TForm form;
    form.SetColor(formColor);
    form.SetBounds(0, 0, 300, 200);
    auto* pages = new TurPageControl(&form);
    pages->SetParent(&form);
    pages->SetBounds(0, 0, 280, 180);
    auto* sheet = new TTabSheet(&form);
    sheet->SetCaption(QStringLiteral("選項條件"));
    sheet->SetPageControl(pages);
    pages->SetActivePage(sheet);
    auto* box = new TurCheckBox(&form);
    box->SetParent(sheet);
    box->SetBounds(57, 8, 97, 17);
    box->SetCaption(QStringLiteral("包括封面頁"));
    form.Show();
    const QImage image = form.Widget()->grab().toImage();
    auto at = [&](TControl* control, int x, int y) {
        return QColor(image.pixel(control->Widget()->mapTo(form.Widget(), QPoint(x, y))));
    };
    const QColor expected = ToQColor(formColor);
    // Past the caption's end, at the box's top row, and on the page beside the box.
    EXPECT_EQ(at(box, 95, 8), expected);
    EXPECT_EQ(at(box, 40, 0), expected);
    EXPECT_EQ(at(sheet, 200, 16), expected);
    form.Close();
}

TEST(TurCheckBox, CaptionIsMeasuredWithoutTheAmpersand)
{
    TurCheckBox box;
    box.SetWidth(200);
    box.SetCaption(QStringLiteral("Abc"));
    const QRect plain = box.CaptionRect();
    box.SetCaption(QStringLiteral("&Abc"));
    const QRect marked = box.CaptionRect();
    // Widths of the face's glyphs are fractional, so the two measures may differ by a pixel;
    // counting the "&" would add its whole width.
    EXPECT_NEAR(marked.width(), plain.width(), 1);
    EXPECT_EQ(marked.top(), plain.top());
    // Right alignment puts the caption after the 19-pixel image and 4 pixels of space.
    EXPECT_EQ(plain.left(), 23);
    box.SetAlignment(taLeftJustify);
    EXPECT_EQ(box.CaptionRect().left(), 1);
    EXPECT_EQ(box.GlyphRect().left(), 200 - 19);
}

TEST(TurCheckBox, SpaceActsAsAClick)
{
    TClickCounter counter;
    TForm form;
    auto* box = new TurCheckBox(&form);
    box->SetParent(&form);
    box->FOnClick = TMethod(&counter, "BoxClick");
    form.Show();
    QTest::keyClick(box->Handle(), Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(counter.Clicks, 1);
}

TEST(TurCheckBox, AcceleratorToggleDoesNotRaiseOnClick)
{
    TClickCounter counter;
    TForm form;
    auto* box = new TurCheckBox(&form);
    box->SetParent(&form);
    box->SetCaption(QStringLiteral("&Cover"));
    box->FOnClick = TMethod(&counter, "BoxClick");
    form.Show();
    form.Handle()->activateWindow();
    EXPECT_FALSE(box->DialogKey(Word('C'), TShiftState()));
    EXPECT_FALSE(box->DialogKey(Word('X'), TShiftState(ssAlt)));
    EXPECT_TRUE(box->DialogKey(Word('C'), TShiftState(ssAlt)));
    EXPECT_EQ(counter.Clicks, 0);
    EXPECT_EQ(box->Checked(), box->Focused());
}

#include "urChkBoxTest.moc"
