// Status bars, spin edits, colour boxes, track bars, images, shapes, splitters, scroll boxes and
// timers as a user and a reading program see them.
#include "platform/controls/comctrls/TStatusBar.h"

#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TApplication.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/comctrls/TTrackBar.h"
#include "platform/controls/dialogs/TColorDialog.h"
#include "platform/controls/extctrls/TColorBox.h"
#include "platform/controls/extctrls/TImage.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TShape.h"
#include "platform/controls/extctrls/TSplitter.h"
#include "platform/controls/extctrls/TTimer.h"
#include "platform/controls/forms/TScrollBox.h"
#include "platform/controls/graphics/TBitmap.h"
#include "platform/controls/graphics/TCanvas.h"
#include "platform/controls/graphics/TPicture.h"
#include "platform/controls/samples/TSpinEdit.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Receiver for the timer's event. TMethod is handed the handler's name as a string, so Tick has to
// be known to Qt's meta-object system; Q_OBJECT in a .cpp file in turn needs the .moc include at
// the end.
class TTicks : public QObject {
    Q_OBJECT
public:
    int Ticks = 0;
    Q_INVOKABLE void Tick(TObject*) { ++Ticks; }
};

}

TEST(TStatusBar, PanelsFromAFormDescriptionSitSideBySide)
{
    // The description names TStatusBar only as text, so the control classes are registered before
    // anything is read.
    RegisterControlsModule();
    TForm form;
    form.SetClientWidth(400);
    ReadComponentText(
        QStringLiteral(
            "object F: TForm\n  ClientWidth = 400\n"
            "  object StatusBar: TStatusBar\n"
            "    Panels = <\n"
            "      item\n        Alignment = taRightJustify\n        Width = 40\n      end\n"
            "      item\n        Text = ' 紙張格式 : '\n        Width = 50\n      end>\n"
            "  end\n"
            "end\n"),
        &form);
    // qobject_cast gives null both for a missing component and for one of another class, and the
    // assertion after it stops the test before the pointer is used.
    auto* bar = qobject_cast<TStatusBar*>(form.FindComponent(QStringLiteral("StatusBar")));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Panels()->Count(), 2);
    EXPECT_EQ(bar->Panels()->Items(0)->Alignment(), taRightJustify);
    EXPECT_EQ(bar->Panels()->Items(1)->Text(), QStringLiteral(" 紙張格式 : "));
    EXPECT_EQ(bar->Align(), alBottom);
    EXPECT_EQ(bar->PanelRect(0).width(), 40);
    // The last panel takes the rest of the bar.
    EXPECT_EQ(bar->PanelRect(1).left(), 42);
    // Panel 0 takes 0 to 39 and a gap of 2 follows, so panel 1 starts at 42. It is 358 wide
    // although its own Width says 50.
    EXPECT_EQ(bar->PanelRect(1).width(), 400 - 42);
    // The way back: the panels must be written as a collection in angle brackets, the form they
    // were read from.
    const QString text = ComponentToText(&form);
    EXPECT_TRUE(text.contains(QStringLiteral("Panels = <"))) << text.toStdString();
}

TEST(TSpinEdit, ValuesStayWithinTheLimits)
{
    TForm form;
    auto* spin = new TSpinEdit(&form);
    spin->SetParent(&form);
    spin->SetMinValue(0);
    spin->SetMaxValue(30);
    spin->SetValue(10);
    EXPECT_EQ(spin->Text(), QStringLiteral("10"));
    // 50 lies above the maximum of 30 and is cut to it, not refused: the old value 10 does not
    // stay.
    spin->SetValue(50);
    EXPECT_EQ(spin->Value(), 30);
    // Text that is no number does not throw. The 0 read back is also the lower limit here.
    spin->SetText(QStringLiteral("abc"));
    EXPECT_EQ(spin->Value(), 0);
    form.Show();
    auto* box = static_cast<QSpinBox*>(spin->Widget());
    EXPECT_EQ(box->maximum(), 30);
    // The value goes both ways: 12 is written through the control, the Qt spin box steps to 13,
    // and the control has to report the step.
    spin->SetValue(12);
    box->stepUp();
    EXPECT_EQ(spin->Value(), 13);
    form.Close();
}

TEST(TColorBox, ListsTheColoursAndPicksCustomOnesThroughTheDialog)
{
    TForm form;
    auto* box = new TColorBox(&form);
    box->SetParent(&form);
    box->SetColorStyle(
        TColorBoxStyle(cbStandardColors | cbExtendedColors | cbSystemColors | cbCustomColor));
    EXPECT_EQ(box->ColorNames(0), QStringLiteral("Custom..."));
    EXPECT_EQ(box->ColorNames(1), QStringLiteral("clBlack"));
    // One entry for "Custom..." plus 16, 4 and 25 for the other three styles, 46 in all. The
    // custom entry comes first, which is why clBlack is at index 1.
    EXPECT_EQ(box->ColorCount(), 1 + 16 + 4 + 25);
    box->SetSelected(clRed);
    EXPECT_EQ(box->Text(), QStringLiteral("clRed"));
    EXPECT_EQ(box->Selected(), clRed);
    // A colour that is not listed gets an entry of its own.
    box->SetSelected(TColor(0x00DFD8D2));
    EXPECT_EQ(box->Selected(), TColor(0x00DFD8D2));
    EXPECT_EQ(box->Text(), QStringLiteral("$00DFD8D2"));
    // The hook stands in for the user: it sets the colour and returns true, as if the dialog had
    // been accepted. The unchecked cast holds because the colour dialog is the one dialog this
    // test opens.
    Application()->SetDialogHook([](TCommonDialog* d) {
        static_cast<TColorDialog*>(d)->SetColor(clTeal);
        return true;
    });
    form.Show();
    // Qt emits activated only for a choice made by the user, so the test emits it itself; index 0
    // is "Custom...". The dialog is answered during this call, so the hook can go right after it.
    static_cast<QComboBox*>(box->Widget())->activated(0);
    Application()->SetDialogHook(nullptr);
    EXPECT_EQ(box->Selected(), clTeal);
    form.Close();
}

TEST(TTrackBar, PositionStaysBetweenMinAndMax)
{
    TTrackBar bar;
    bar.SetMax(20);
    bar.SetPosition(25);
    EXPECT_EQ(bar.Position(), 20);
    // The position of 20 is still inside 5 to 20 after this. The 1 written next is below the new
    // minimum and becomes 5.
    bar.SetMin(5);
    bar.SetPosition(1);
    EXPECT_EQ(bar.Position(), 5);
}

TEST(TImage, PaintsItsPictureStretchedOrCentred)
{
    TForm form;
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 40, 20);
    image->Picture()->Bitmap()->SetSize(10, 10);
    image->Picture()->Bitmap()->Canvas()->Brush()->SetColor(clRed);
    image->Picture()->Bitmap()->Canvas()->FillRect(Rect(0, 0, 10, 10));
    // Without Center or Stretch the picture keeps its own size in the top left corner.
    EXPECT_EQ(image->DestRect(), QRect(0, 0, 10, 10));
    image->SetCenter(true);
    // Centred: (40 - 10) / 2 = 15 across and (20 - 10) / 2 = 5 down.
    EXPECT_EQ(image->DestRect(), QRect(15, 5, 10, 10));
    image->SetStretch(true);
    image->SetProportional(true);
    // Proportional takes the smaller of the factors 40 / 10 and 20 / 10, so the picture grows to
    // 20 x 20. Center still applies and leaves (40 - 20) / 2 = 10 on the left.
    EXPECT_EQ(image->DestRect(), QRect(10, 0, 20, 20));
    form.Show();
    const QImage shot = image->Widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 10), ToQColor(clRed));
    image->SetAutoSize(true);
    EXPECT_EQ(image->Width(), 10);

    auto* shape = new TShape(&form);
    shape->SetParent(&form);
    shape->SetBounds(0, 30, 20, 10);
    shape->Brush()->SetColor(clBlue);
    const QImage s = shape->Widget()->grab().toImage();
    // The corner belongs to the outline, drawn with the pen the shape starts with; the brush shows
    // only inside it.
    EXPECT_EQ(s.pixelColor(0, 0), ToQColor(clBlack));
    EXPECT_EQ(s.pixelColor(10, 5), ToQColor(clBlue));
    form.Close();
}

TEST(TSplitter, DraggingResizesTheControlOnItsSide)
{
    TForm form;
    form.SetClientWidth(400);
    form.SetClientHeight(200);
    auto* left = new TPanel(&form);
    left->SetParent(&form);
    left->SetWidth(100);
    left->SetAlign(alLeft);
    auto* splitter = new TSplitter(&form);
    // 150 is beyond the panel's right edge at 100, so the splitter lines up behind the panel.
    // Alignment then pulls it back to 100.
    splitter->SetLeft(150);
    splitter->SetParent(&form);
    auto* client = new TPanel(&form);
    client->SetParent(&form);
    client->SetAlign(alClient);
    EXPECT_EQ(splitter->Left(), 100);
    EXPECT_EQ(splitter->ResizeControl(), left);
    // MoveBy returns the new size of the resized control: 100 + 50 = 150. The client panel follows
    // the splitter, which is 3 wide, and so starts at 153.
    EXPECT_EQ(splitter->MoveBy(50), 150);
    EXPECT_EQ(left->Width(), 150);
    EXPECT_EQ(splitter->Left(), 150);
    EXPECT_EQ(client->Left(), 153);
    // Never below the minimum, and the minimum is left for the rest.
    EXPECT_EQ(splitter->MoveBy(-500), 30);
    // The panel is at 30 now, and 1030 would leave nothing for the client panel. The limit is 400
    // less the splitter's 3 and the minimum of 30, so 367.
    EXPECT_EQ(splitter->MoveBy(1000), 400 - 3 - 30);
}

TEST(TScrollBox, ControlsBeyondItScroll)
{
    TForm form;
    auto* box = new TScrollBox(&form);
    box->SetParent(&form);
    box->SetBounds(0, 0, 100, 80);
    auto* edit = new TEdit(&form);
    edit->SetParent(box);
    // The edit ends at 300 + 20 = 320, far below the box's height of 80.
    edit->SetBounds(10, 300, 50, 20);
    form.Show();
    auto* area = static_cast<QScrollArea*>(box->Widget());
    box->UpdateExtent();
    // The edit must sit on the scroll area's inner widget, since that is the widget the scroll
    // bars move.
    EXPECT_EQ(edit->Widget()->parentWidget(), area->widget());
    EXPECT_GE(area->widget()->height(), 320);
    box->ScrollInView(edit);
    // Lets the event loop run once, so that posted events are handled before the scroll bar is
    // read.
    QTest::qWait(1);
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    form.Close();
}

TEST(TTimer, FiresWhileEnabled)
{
    TTimer timer;
    TTicks ticks;
    timer.SetInterval(5);
    timer.SetOnTimer(TMethod(&ticks, "Tick"));
    // 40 ms has room for about eight ticks of 5 ms. More than one is enough, so a slow machine
    // does not fail the test.
    QTest::qWait(40);
    EXPECT_GT(ticks.Ticks, 1);
    timer.SetEnabled(false);
    // The count is taken after the timer is switched off; the 20 ms that follow would hold about
    // four more ticks if it still ran.
    const int seen = ticks.Ticks;
    QTest::qWait(20);
    EXPECT_EQ(ticks.Ticks, seen);
}

#include "TStatusBarTest.moc"
