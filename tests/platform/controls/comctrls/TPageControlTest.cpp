// Page controls and tool bars as a user switches pages and a form description lays them out.
#include "platform/controls/comctrls/TPageControl.h"

#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/controls/comctrls/TTabSheet.h"
#include "platform/controls/comctrls/TToolBar.h"
#include "platform/controls/comctrls/TToolButton.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QFontMetrics>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Logs the two page events in one list to show their order, and can refuse a change through Allow.
class TPageLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    bool Allow = true;
    // The answer goes back through the reference; false keeps the current page.
    Q_INVOKABLE void Changing(TObject*, bool& allow)
    {
        Log.append(QStringLiteral("changing"));
        allow = Allow;
    }
    // Reads the active page during the event, so the logged name proves that the new page is
    // already in place when OnChange fires.
    Q_INVOKABLE void Changed(TObject* sender)
    {
        Log.append(
            QStringLiteral("change:") + static_cast<TPageControl*>(sender)->ActivePage()->Name());
    }
};

// A form with a page control and three sheets, the first one active. The form is the owner passed
// to all of them, so the pointers here are for access and the fixture deletes nothing.
struct TPages {
    TForm Form;
    TPageControl* Pages;
    TTabSheet* First;
    TTabSheet* Second;
    TTabSheet* Third;
    TPages()
    {
        Pages = new TPageControl(&Form);
        Pages->SetParent(&Form);
        Pages->SetBounds(8, 8, 297, 273);
        First = Sheet("tsNormal", "常規設置");
        Second = Sheet("tsAdvanced", "高級設置");
        Third = Sheet("tsHidden", "隱藏");
        Pages->SetActivePage(First);
    }
    // Joining the page control appends the sheet, so the order of calls gives the page indexes 0,
    // 1 and 2. The names are plain ASCII, but the captions are not and need the UTF-8 conversion.
    TTabSheet* Sheet(const char* name, const char* caption)
    {
        auto* s = new TTabSheet(&Form);
        s->SetName(QString::fromLatin1(name));
        s->SetCaption(QString::fromUtf8(caption));
        s->SetPageControl(Pages);
        return s;
    }
    // Finds the Qt tab bar inside the control's widget, so that clicks and pixels are tested on
    // what the user really sees.
    QTabBar* Bar() const { return Pages->Widget()->findChild<QTabBar*>(); }
};

}

TEST(TPageControl, AClickOnATabAsksOnChangingShowsThePageAndFiresOnChange)
{
    TPages p;
    TPageLog log;
    p.Pages->FOnChanging = TMethod(&log, "Changing");
    p.Pages->FOnChange = TMethod(&log, "Changed");
    p.Form.Show();
    ASSERT_NE(p.Bar(), nullptr);
    EXPECT_TRUE(p.First->Widget()->isVisible());
    EXPECT_FALSE(p.Second->Widget()->isVisible());
    EXPECT_EQ(p.First->BoundsRect(), p.Pages->DisplayRect());

    QTest::mouseClick(p.Bar(), Qt::LeftButton, {}, p.Bar()->tabRect(1).center());
    // The page, its visibility and the bar's current index are checked separately, because the bar
    // and the page control each keep a selection of their own and they must agree.
    EXPECT_EQ(p.Pages->ActivePage(), p.Second);
    EXPECT_TRUE(p.Second->Widget()->isVisible());
    EXPECT_FALSE(p.First->Widget()->isVisible());
    EXPECT_EQ(p.Bar()->currentIndex(), 1);
    EXPECT_EQ(
        log.Log, QStringList({ QStringLiteral("changing"), QStringLiteral("change:tsAdvanced") }));

    // OnChanging can keep the page.
    log.Allow = false;
    QTest::mouseClick(p.Bar(), Qt::LeftButton, {}, p.Bar()->tabRect(0).center());
    EXPECT_EQ(p.Pages->ActivePage(), p.Second);
    // The bar must not stay on the clicked tab after a refusal, or it would show a tab whose page
    // is not open.
    EXPECT_EQ(p.Bar()->currentIndex(), 1);

    // The program's choice of page fires neither event.
    log.Log.clear();
    p.Pages->SetActivePageIndex(0);
    EXPECT_TRUE(p.First->Widget()->isVisible());
    EXPECT_TRUE(log.Log.isEmpty());
    p.Form.Close();
}

TEST(TPageControl, HiddenTabsKeepTheirPagesAndShiftTabIndexes)
{
    TPages p;
    p.Second->SetTabVisible(false);
    p.Form.Show();
    // PageCount counts all sheets, TabCount only those with a visible tab.
    EXPECT_EQ(p.Pages->PageCount(), 3);
    EXPECT_EQ(p.Pages->TabCount(), 2);
    EXPECT_EQ(p.Bar()->count(), 2);
    // With the second tab hidden the third page keeps page index 2 but moves up to tab index 1; a
    // page without a tab answers -1.
    EXPECT_EQ(p.Third->TabIndex(), 1);
    EXPECT_EQ(p.Second->TabIndex(), -1);
    EXPECT_EQ(p.Pages->PageOfTab(1), p.Third);
    // Takes a tab index, not a page index: 1 opens the third page here, not the hidden second one.
    p.Pages->SetTabIndex(1);
    EXPECT_EQ(p.Pages->ActivePage(), p.Third);
    EXPECT_EQ(p.Pages->ActivePageIndex(), 2);
    // Next page skips the hidden tab and wraps around.
    p.Pages->SelectNextPage(true);
    EXPECT_EQ(p.Pages->ActivePage(), p.First);
    p.Pages->SelectNextPage(false);
    // Going back from the first page wraps to the last one with a visible tab.
    EXPECT_EQ(p.Pages->ActivePage(), p.Third);
    p.Form.Close();
}

TEST(TPageControl, CtrlTabMovesToTheNextPageWhenTheFocusIsInside)
{
    TPages p;
    auto* edit = new TEdit(&p.Form);
    edit->SetParent(p.First);
    auto* other = new TEdit(&p.Form);
    other->SetParent(p.Second);
    p.Form.Show();
    p.Form.Widget()->activateWindow();
    // Keyboard focus depends on the window being active, and activation may come later than the
    // request, so the test waits for it before setting the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.Form.Widget()));
    edit->SetFocus();
    QTest::keyClick(edit->Widget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(p.Pages->ActivePage(), p.Second);
    // The focus left the hidden page for the new one.
    EXPECT_EQ(p.Form.ActiveControl(), other);
    p.Form.Close();
}

TEST(TPageControl, OwnerDrawnTabsPaintThroughDrawTab)
{
    // Overrides the drawing of a tab to see which tabs are painted and in what state, and still
    // calls the base so that the normal drawing is exercised.
    struct TDrawingPages : TPageControl {
        QList<int> Drawn;
        using TPageControl::TPageControl;
        void DrawTab(int tabIndex, const QRect& rect, bool active) override
        {
            // Packs index and state into one number: tab 0 unselected is 0, tab 1 selected is 1 *
            // 10 + 1 = 11.
            Drawn.append(tabIndex * 10 + (active ? 1 : 0));
            TPageControl::DrawTab(tabIndex, rect, active);
        }
    };
    TForm form;
    auto* pages = new TDrawingPages(&form);
    pages->SetParent(&form);
    pages->SetOwnerDraw(true);
    for (int i = 0; i < 2; ++i) {
        auto* s = new TTabSheet(&form);
        s->SetCaption(QStringLiteral("Page %1").arg(i));
        s->SetPageControl(pages);
    }
    pages->SetActivePageIndex(1);
    form.Show();
    QTabBar* bar = pages->Widget()->findChild<QTabBar*>();
    // Renders the bar into a pixmap, which forces a paint now instead of waiting for the window
    // system.
    bar->grab();
    // Looks for the entries instead of comparing the list, since a tab may be painted more than
    // once.
    EXPECT_TRUE(pages->Drawn.contains(0));
    EXPECT_TRUE(pages->Drawn.contains(11));
    form.Close();
}

TEST(TPageControl, OnlyTheActivePagesTabIsDrawnSelected)
{
    struct TDrawingPages : TPageControl {
        QList<bool> Active;
        using TPageControl::TPageControl;
        void DrawTab(int tabIndex, const QRect& rect, bool active) override
        {
            // Tab 0 starts a new pass, so after several repaints the list holds the flags of the
            // last pass alone. This needs the tabs to be drawn from index 0 upwards.
            if (tabIndex == 0)
                Active.clear();
            Active.append(active);
            TPageControl::DrawTab(tabIndex, rect, active);
        }
    };
    // Three pages; which tabs are hidden, which page is active, and the flags the shown tabs are
    // drawn with.
    const struct {
        // Indexed by page, as ActivePage is, while Drawn is indexed by shown tab. In the second
        // case page 0 has no tab, so the shown tabs are pages 1 and 2, and active page 2 gives {
        // false, true }.
        QList<bool> TabVisible;
        int ActivePage;
        QList<bool> Drawn;
    } cases[] = {
        { { true, true, true }, 1, { false, true, false } },
        { { false, true, true }, 2, { false, true } },
        // The active page's tab is hidden: no shown tab is the active one.
        { { false, true, true }, 0, { false, false } },
        { { false, true, false }, 0, { false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ActivePage);
        TForm form;
        auto* pages = new TDrawingPages(&form);
        pages->SetParent(&form);
        pages->SetOwnerDraw(true);
        for (int i = 0; i < 3; ++i) {
            auto* s = new TTabSheet(&form);
            s->SetCaption(QStringLiteral("Page %1").arg(i));
            s->SetPageControl(pages);
            s->SetTabVisible(c.TabVisible.at(i));
        }
        // Counts pages with hidden tabs too, so it can open a page that has no tab to select.
        pages->SetActivePageIndex(c.ActivePage);
        form.Show();
        pages->Widget()->findChild<QTabBar*>()->grab();
        EXPECT_EQ(pages->Active, c.Drawn);
        form.Close();
    }
}

TEST(TPageControl, ALoneTabBesideAHiddenActivePageIsDrawnUnselectedAndOpensItsPage)
{
    TPages p;
    // The first page stays the active one after losing its tab; the second is left with the only
    // tab.
    p.First->SetTabVisible(false);
    p.Third->SetTabVisible(false);
    p.Form.Show();
    ASSERT_EQ(p.Bar()->count(), 1);
    const QRect tab = p.Bar()->tabRect(0);
    // The tab's pixels while another page is open, cropped to the tab and kept for comparison
    // after the click.
    const QImage hiddenActive = p.Bar()->grab().toImage().copy(tab);
    // The active page has no tab, so no tab index is selected even though a tab is shown.
    EXPECT_EQ(p.Pages->TabIndex(), -1);
    EXPECT_TRUE(p.First->Widget()->isVisible());

    // A click on the only tab opens its page, though the bar counted it as its current tab.
    QTest::mouseClick(p.Bar(), Qt::LeftButton, {}, tab.center());
    // The bar's current index does not change on this click, so a page control that waited only
    // for the bar's change signal would miss it.
    EXPECT_EQ(p.Pages->ActivePage(), p.Second);
    EXPECT_TRUE(p.Second->Widget()->isVisible());
    EXPECT_FALSE(p.First->Widget()->isVisible());
    const QImage ownActive = p.Bar()->grab().toImage().copy(p.Bar()->tabRect(0));
    // Selected only now: the tab looks different from when another page was showing.
    EXPECT_NE(hiddenActive, ownActive);
    p.Form.Close();
}

TEST(TPageControl, WithEveryTabHiddenThereIsNoTabRow)
{
    TPages p;
    for (TTabSheet* s : { p.First, p.Second, p.Third })
        s->SetTabVisible(false);
    p.Form.Show();
    EXPECT_FALSE(p.Bar()->isVisible());
    // The page takes the tab row's room: only the frame stays around it.
    EXPECT_EQ(p.Pages->DisplayRect(), QRect(4, 4, p.Pages->Width() - 8, p.Pages->Height() - 8));
    EXPECT_EQ(p.First->BoundsRect(), p.Pages->DisplayRect());
    EXPECT_TRUE(p.First->Widget()->isVisible());

    // A tab shown again brings the row back, and the page moves below it.
    p.Second->SetTabVisible(true);
    // Tab visibility changed on a shown form takes effect at once, with no second Show.
    EXPECT_TRUE(p.Bar()->isVisible());
    // The height of the row depends on font and style, so the test asks only that the page starts
    // lower than the bare frame.
    EXPECT_GT(p.Pages->DisplayRect().top(), 4);
    EXPECT_EQ(p.First->BoundsRect(), p.Pages->DisplayRect());
    p.Form.Close();
}

TEST(TPageControl, PagesAndTheControlsTakingTheirColourPaintTheFormsColour)
{
    // A coloured form, as the base form colours every window.
    const TColor formColor = TColor(0x00D6DFCC);
    TPages p;
    p.Form.SetColor(formColor);
    p.Form.SetBounds(0, 0, 320, 300);
    auto* panel = new TPanel(&p.Form);
    panel->SetParent(p.First);
    // Without a bevel the panel paints nothing but its background, so the pixel inside it shows
    // the colour it took over.
    panel->SetBevelOuter(bvNone);
    panel->SetParentColor(true);
    panel->SetBounds(20, 20, 120, 60);
    p.Form.Show();
    const QImage form = p.Form.Widget()->grab().toImage();
    const QColor expected = ToQColor(formColor);
    // Right of and below the panel, which covers (20, 20) to (140, 80) of the sheet, so this
    // samples the page itself. The points are mapped to the form because the picture is taken of
    // the whole form.
    const QPoint sheet = p.First->Widget()->mapTo(p.Form.Widget(), QPoint(200, 150));
    // The middle of the 120 by 60 panel.
    const QPoint underPanel = panel->Widget()->mapTo(p.Form.Widget(), QPoint(60, 30));
    // Right of the last tab, on the tab row.
    const QPoint row = p.Pages->Widget()->mapTo(
        p.Form.Widget(), QPoint(p.Pages->Width() - 10, p.Pages->TabRect(0).center().y()));
    EXPECT_EQ(QColor(form.pixel(sheet)), expected);
    EXPECT_EQ(QColor(form.pixel(underPanel)), expected);
    EXPECT_EQ(QColor(form.pixel(row)), expected);

    // A page with a colour of its own paints that one, and its panel follows it.
    p.First->SetColor(clWhite);
    // A new picture is needed, since the first one keeps the old pixels. The sample points still
    // hold because nothing has moved.
    const QImage white = p.Form.Widget()->grab().toImage();
    EXPECT_EQ(QColor(white.pixel(sheet)), QColor(Qt::white));
    EXPECT_EQ(QColor(white.pixel(underPanel)), QColor(Qt::white));
    p.Form.Close();
}

TEST(TToolBar, ButtonsAreLaidOutLeftToRightInTheirOrder)
{
    TForm form;
    auto* bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetButtonWidth(31);
    bar->SetButtonHeight(35);
    bar->SetWrapable(false);
    QList<TToolButton*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* b = new TToolButton(&form);
        // Left decides the place in the row when a button joins the bar; the layout then replaces
        // it with the packed position, so 100 becomes 31.
        b->SetLeft(i * 100);
        b->SetParent(bar);
        buttons.append(b);
    }
    auto* spacer = new TToolButton(&form);
    spacer->SetLeft(40); // between the second (at 31) and the third (at 62)
    spacer->SetParent(bar);
    spacer->SetStyle(tbsSeparator);
    auto* panel = new TPanel(&form);
    // Far to the right, so that the panel sorts behind the buttons. It keeps its own size of 120
    // by 30 and gets only its position from the bar.
    panel->SetBounds(1000, 0, 120, 30);
    panel->SetParent(bar);
    EXPECT_EQ(buttons.at(0)->BoundsRect(), QRect(0, 0, 31, 35));
    EXPECT_EQ(buttons.at(1)->Left(), 31);
    // The separator follows two buttons of 31, at 62, and is 8 wide. The third button then starts
    // at 70 and the panel at 70 + 31 = 101.
    EXPECT_EQ(spacer->BoundsRect(), QRect(62, 0, 8, 35));
    EXPECT_EQ(buttons.at(2)->Left(), 70);
    EXPECT_EQ(panel->BoundsRect(), QRect(101, 0, 120, 30));
    // A hidden button takes no room.
    buttons.at(1)->SetVisible(false);
    // With the second button gone the separator moves to 31, the third button to 39 and the panel
    // to 39 + 31 = 70.
    EXPECT_EQ(spacer->Left(), 31);
    EXPECT_EQ(panel->Left(), 70);
}

TEST(TToolBar, ShownCaptionsOfNeighbouringButtonsStandApart)
{
    TForm form;
    form.Font()->SetName(QStringLiteral("新細明體"));
    form.Font()->SetHeight(-15);
    auto* bar = new TToolBar(&form);
    bar->SetParent(&form);
    bar->SetBounds(0, 0, 800, 40);
    bar->SetButtonWidth(31);
    bar->SetShowCaptions(true);
    QList<TToolButton*> buttons;
    for (const QString& caption :
        { QStringLiteral("列印"), QStringLiteral("儲存"), QStringLiteral("離開") }) {
        auto* b = new TToolButton(&form);
        // Past the right end of the buttons already packed, so each new one joins behind them and
        // the row keeps the order of the captions.
        b->SetLeft(800);
        b->SetParent(bar);
        b->SetCaption(caption);
        buttons.append(b);
    }
    // Lays the row out with all captions in place, before any position is measured.
    bar->ArrangeButtons();
    // Measured with the bar's own font, on which the width of the shown captions depends.
    const QFontMetrics metrics(bar->Font()->ToQFont());
    for (int i = 1; i < buttons.size(); ++i) {
        const TToolButton* left = buttons.at(i - 1);
        const TToolButton* right = buttons.at(i);
        // The captions are centred on their buttons: the clear room between two of them.
        const int leftEnd
            = left->Left() + (left->Width() + metrics.horizontalAdvance(left->Caption())) / 2;
        const int rightStart
            = right->Left() + (right->Width() - metrics.horizontalAdvance(right->Caption())) / 2;
        EXPECT_GE(rightStart - leftEnd, 10) << i;
    }
}

TEST(TToolBar, GroupedCheckButtonsAreExclusive)
{
    TForm form;
    auto* bar = new TToolBar(&form);
    bar->SetParent(&form);
    auto* page = new TToolButton(&form);
    page->SetParent(bar);
    page->SetStyle(tbsCheck);
    page->SetGrouped(true);
    auto* width = new TToolButton(&form);
    // Puts this button behind the first, so that the two grouped check buttons are neighbours.
    width->SetLeft(50);
    width->SetParent(bar);
    width->SetStyle(tbsCheck);
    width->SetGrouped(true);
    form.Show();
    QTest::mouseClick(page->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(page->Down());
    QTest::mouseClick(width->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(width->Down());
    // Pressing one button of the group releases the other without a click on it.
    EXPECT_FALSE(page->Down());
    // Clicking the down button of a group leaves it down.
    QTest::mouseClick(width->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(width->Down());
    form.Close();
}

TEST(FormDescription, PagesToolBarsAndPanelsReadFromAComponentText)
{
    // Comes before the reading, which has to make objects from the class names in the text.
    RegisterControlsModule();
    const QString text = QStringLiteral(
        "object Dlg: TForm\n"
        "  Caption = '串口設置'\n"
        "  ClientHeight = 316\n"
        "  ClientWidth = 311\n"
        "  object pcCommConfig: TPageControl\n"
        "    Left = 8\n    Top = 8\n    Width = 297\n    Height = 273\n"
        "    ActivePage = tsXon\n"
        "    object tsNormal: TTabSheet\n"
        "      Caption = '常規設置'\n"
        "      object edtRate: TEdit\n        Left = 120\n        Top = 8\n        Text = '9600'\n "
        "     end\n"
        "    end\n"
        "    object tsXon: TTabSheet\n"
        "      Caption = 'Xon'\n"
        "      TabVisible = True\n"
        "    end\n"
        "  end\n"
        "  object pnlTop: TPanel\n"
        "    Align = alTop\n    Height = 41\n    BevelOuter = bvLowered\n    Caption = ''\n"
        "    object ToolBar1: TToolBar\n      ButtonWidth = 31\n"
        "      object btnB: TToolButton\n        Left = 31\n        Caption = 'B'\n      end\n"
        "      object btnA: TToolButton\n        Left = 0\n        Caption = 'A'\n      end\n"
        "    end\n"
        "  end\n"
        "end\n");
    TForm form;
    // The outer object of the text is read into the existing form; the objects nested in it are
    // created.
    ReadComponentText(text, &form);
    // The form finds components at any depth by name, because what is read belongs to it as owner,
    // whichever control is the parent.
    auto* pages = qobject_cast<TPageControl*>(form.FindComponent(QStringLiteral("pcCommConfig")));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    // The text names tsXon as the active page before it describes that sheet, so the reference can
    // be settled only once the sheet has been read.
    EXPECT_EQ(pages->ActivePage()->Name(), QStringLiteral("tsXon"));
    auto* edit = qobject_cast<TEdit*>(form.FindComponent(QStringLiteral("edtRate")));
    ASSERT_NE(edit, nullptr);
    // Nesting in the text gives the parent: the edit stands inside the first sheet.
    EXPECT_EQ(edit->Parent(), pages->Pages(0));
    EXPECT_EQ(edit->Text(), QStringLiteral("9600"));
    auto* panel = qobject_cast<TPanel*>(form.FindComponent(QStringLiteral("pnlTop")));
    // Width 311 comes from the form's ClientWidth and height 41 from the panel's own value; the
    // text gives the panel no position or width.
    EXPECT_EQ(panel->BoundsRect(), QRect(0, 0, 311, 41));
    auto* toolbar = qobject_cast<TToolBar*>(form.FindComponent(QStringLiteral("ToolBar1")));
    ASSERT_EQ(toolbar->ButtonCount(), 2);
    // Buttons are ordered by their positions, whatever order the text has them in; the bar sits
    // inside the panel's bevel.
    EXPECT_EQ(toolbar->Buttons(0)->Name(), QStringLiteral("btnA"));
    // btnB stands first in the text but has the larger Left, so it follows btnA, one button width
    // of 31 further on.
    EXPECT_EQ(toolbar->Buttons(1)->Left(), 31);
    EXPECT_EQ(toolbar->BoundsRect().topLeft(), QPoint(1, 1));
    // The lowered bevel takes 1 on each side: 311 - 2 = 309.
    EXPECT_EQ(toolbar->Width(), 309);
}

TEST(FormDescription, NewerWritersLayoutValuesAreReadAndLeftAside)
{
    RegisterControlsModule();
    TForm form;
    ReadComponentText(QStringLiteral("object F: TForm\n"
                                     "  HorzScrollBar.Position = 3\n"
                                     "  ExplicitWidth = 640\n"
                                     "  object grp: TGroupBox\n"
                                     "    Anchors = [akLeft, akTop, akRight]\n"
                                     "    DesignSize = (\n      297\n      273)\n"
                                     "    ExplicitLeft = 8\n"
                                     "  end\n"
                                     "end\n"),
        &form);
    // The dotted name in the text reaches a property of the form's scroll bar object, not one of
    // the form itself.
    EXPECT_EQ(form.HorzScrollBar()->Position(), 3);
    // The group box is read in full although its description holds values that are put aside; they
    // must not end the reading early.
    ASSERT_NE(form.FindComponent(QStringLiteral("grp")), nullptr);
    const QString text = ComponentToText(&form);
    // Writing the form back must not bring the values back. The shared prefix covers both
    // ExplicitWidth on the form and ExplicitLeft on the group box.
    EXPECT_FALSE(text.contains(QStringLiteral("Explicit")));
    EXPECT_FALSE(text.contains(QStringLiteral("DesignSize")));
}

#include "TPageControlTest.moc"
