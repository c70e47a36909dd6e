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

#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TPageLog : public QObject {
    Q_OBJECT
public:
    QStringList Log;
    bool Allow = true;
    Q_INVOKABLE void Changing(TObject*, bool& allow)
    {
        Log.append(QStringLiteral("changing"));
        allow = Allow;
    }
    Q_INVOKABLE void Changed(TObject* sender)
    {
        Log.append(
            QStringLiteral("change:") + static_cast<TPageControl*>(sender)->ActivePage()->Name());
    }
};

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
    TTabSheet* Sheet(const char* name, const char* caption)
    {
        auto* s = new TTabSheet(&Form);
        s->SetName(QString::fromLatin1(name));
        s->SetCaption(QString::fromUtf8(caption));
        s->SetPageControl(Pages);
        return s;
    }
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
    EXPECT_EQ(p.Pages->PageCount(), 3);
    EXPECT_EQ(p.Pages->TabCount(), 2);
    EXPECT_EQ(p.Bar()->count(), 2);
    EXPECT_EQ(p.Third->TabIndex(), 1);
    EXPECT_EQ(p.Second->TabIndex(), -1);
    EXPECT_EQ(p.Pages->PageOfTab(1), p.Third);
    p.Pages->SetTabIndex(1);
    EXPECT_EQ(p.Pages->ActivePage(), p.Third);
    EXPECT_EQ(p.Pages->ActivePageIndex(), 2);
    // Next page skips the hidden tab and wraps around.
    p.Pages->SelectNextPage(true);
    EXPECT_EQ(p.Pages->ActivePage(), p.First);
    p.Pages->SelectNextPage(false);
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
    struct TDrawingPages : TPageControl {
        QList<int> Drawn;
        using TPageControl::TPageControl;
        void DrawTab(int tabIndex, const QRect& rect, bool active) override
        {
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
    bar->grab();
    EXPECT_TRUE(pages->Drawn.contains(0));
    EXPECT_TRUE(pages->Drawn.contains(11));
    form.Close();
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
        b->SetLeft(i * 100);
        b->SetParent(bar);
        buttons.append(b);
    }
    auto* spacer = new TToolButton(&form);
    spacer->SetLeft(40); // between the second (at 31) and the third (at 62)
    spacer->SetParent(bar);
    spacer->SetStyle(tbsSeparator);
    auto* panel = new TPanel(&form);
    panel->SetBounds(1000, 0, 120, 30);
    panel->SetParent(bar);
    EXPECT_EQ(buttons.at(0)->BoundsRect(), QRect(0, 0, 31, 35));
    EXPECT_EQ(buttons.at(1)->Left(), 31);
    EXPECT_EQ(spacer->BoundsRect(), QRect(62, 0, 8, 35));
    EXPECT_EQ(buttons.at(2)->Left(), 70);
    EXPECT_EQ(panel->BoundsRect(), QRect(101, 0, 120, 30));
    // A hidden button takes no room.
    buttons.at(1)->SetVisible(false);
    EXPECT_EQ(spacer->Left(), 31);
    EXPECT_EQ(panel->Left(), 70);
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
    width->SetLeft(50);
    width->SetParent(bar);
    width->SetStyle(tbsCheck);
    width->SetGrouped(true);
    form.Show();
    QTest::mouseClick(page->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(page->Down());
    QTest::mouseClick(width->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(width->Down());
    EXPECT_FALSE(page->Down());
    // Clicking the down button of a group leaves it down.
    QTest::mouseClick(width->Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(width->Down());
    form.Close();
}

TEST(FormDescription, PagesToolBarsAndPanelsReadFromAComponentText)
{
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
    ReadComponentText(text, &form);
    auto* pages = qobject_cast<TPageControl*>(form.FindComponent(QStringLiteral("pcCommConfig")));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->PageCount(), 2);
    EXPECT_EQ(pages->ActivePage()->Name(), QStringLiteral("tsXon"));
    auto* edit = qobject_cast<TEdit*>(form.FindComponent(QStringLiteral("edtRate")));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Parent(), pages->Pages(0));
    EXPECT_EQ(edit->Text(), QStringLiteral("9600"));
    auto* panel = qobject_cast<TPanel*>(form.FindComponent(QStringLiteral("pnlTop")));
    EXPECT_EQ(panel->BoundsRect(), QRect(0, 0, 311, 41));
    auto* toolbar = qobject_cast<TToolBar*>(form.FindComponent(QStringLiteral("ToolBar1")));
    ASSERT_EQ(toolbar->ButtonCount(), 2);
    // Buttons are ordered by their positions, whatever order the text has them in; the bar sits
    // inside the panel's bevel.
    EXPECT_EQ(toolbar->Buttons(0)->Name(), QStringLiteral("btnA"));
    EXPECT_EQ(toolbar->Buttons(1)->Left(), 31);
    EXPECT_EQ(toolbar->BoundsRect().topLeft(), QPoint(1, 1));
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
    EXPECT_EQ(form.HorzScrollBar()->Position(), 3);
    ASSERT_NE(form.FindComponent(QStringLiteral("grp")), nullptr);
    const QString text = ComponentToText(&form);
    EXPECT_FALSE(text.contains(QStringLiteral("Explicit")));
    EXPECT_FALSE(text.contains(QStringLiteral("DesignSize")));
}

#include "TPageControlTest.moc"
