// The form designer driven with mouse and key events over a report form: selection, drags
// snapped to the grid, rubber bands, keyboard moves and sizes, design messages, closing.
#include "tests/designer/DesignerTestSupport.h"

#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/menus/TPopupMenu.h"
#include "platform/controls/stdctrls/TEdit.h"

#include <QFocusEvent>

#include <gtest/gtest.h>

namespace {

using TSel = QList<TControl*>;

}

// The press alone selects and already counts as a drag, though the mouse has not moved. The
// handles wait for the release, so they are attached to nothing in between.
TEST(LVDesigner, PressOnUnselectedControlSelectsItAndAttachesHandlesOnRelease)
{
    TDesignFixture f;
    ASSERT_TRUE(f.Designer->Active());
    f.Press(f.A, QPoint(5, 5));
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A }));
    EXPECT_EQ(f.D()->Handles()->Control(), nullptr);
    EXPECT_TRUE(f.D()->Dragging());
    f.Release(f.A, QPoint(5, 5));
    EXPECT_EQ(f.D()->Handles()->Control(), f.A);
    EXPECT_TRUE(f.D()->Handles()->HandlesVisible());
    EXPECT_EQ(f.D()->Handles()->ShowMode(), smActive);
    EXPECT_FALSE(f.D()->Dragging());
    EXPECT_EQ(f.Log.Count(DM_SELECTIONCHANGED), 1);
    // A click that does not move calls no Modified.
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 0);
}

TEST(LVDesigner, DragMovesBySnappedStepsAndKeepsTheOffsetFromTheGrid)
{
    struct Case {
        QPoint Delta;
        QPoint Expected; // the control's new left and top
        bool Modified;
    } cases[] = {
        { { 10, 3 }, { 25, 8 }, true }, // 10 snaps to 8, 3 to 0; the left stays 1 off the grid
        { { 3, -3 }, { 17, 8 }, false }, // snapped to nothing: no move, no Modified
        { { -13, 13 }, { 1, 24 }, true }, // -13 to -16, 13 to 16
    };
    // Each case needs its own fixture, since the expected values count from the label's first
    // place at (17, 8) and from an empty log.
    for (const Case& c : cases) {
        TDesignFixture f;
        // Taken in screen coordinates before the press, because the outline's rectangle is
        // compared in them.
        const QRect before(f.A->ClientToScreen(QPoint()), QSize(40, 16));
        f.Press(f.A, QPoint(5, 5));
        f.Move(f.A, QPoint(5, 5) + c.Delta);
        // The outline follows by the snapped movement; the control waits for the release.
        ASSERT_EQ(f.D()->DragOutlines().size(), 1);
        // Expected less the starting point gives the snapped movement: (25, 8) - (17, 8) = (8, 0)
        // for the first case. In the second case it is (0, 0), and the outline stays over the
        // label.
        EXPECT_EQ(
            f.D()->DragOutlines().first().Rect, before.translated(c.Expected - QPoint(17, 8)));
        EXPECT_EQ(f.A->Left(), 17);
        f.Release(f.A, QPoint(5, 5) + c.Delta);
        EXPECT_EQ(QPoint(f.A->Left(), f.A->Top()), c.Expected) << c.Delta.x() << "," << c.Delta.y();
        EXPECT_EQ(f.A->Width(), 40);
        EXPECT_EQ(f.Log.Count(DM_MODIFIED), c.Modified ? 1 : 0);
    }
}

// A group moves by one shared distance and reports a single DM_MODIFIED, however many controls it
// holds.
TEST(LVDesigner, DragMovesEverySelectedControlTogether)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.B);
    // B is already selected, so a plain press keeps the group; on an unselected control it would
    // select that one alone.
    f.Press(f.B, QPoint(2, 2));
    f.Move(f.B, QPoint(2 + 16, 2 + 8));
    f.Release(f.B, QPoint(2 + 16, 2 + 8));
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A, f.B }));
    // 16 and 8 are whole grid steps and pass through snapping unchanged: A goes from 17 to 33, B
    // from 80 to 96, both tops from 8 to 16.
    EXPECT_EQ(QPoint(f.A->Left(), f.A->Top()), QPoint(33, 16));
    EXPECT_EQ(QPoint(f.B->Left(), f.B->Top()), QPoint(96, 16));
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 1);
}

// Shift toggles the pressed control in the selection. The handles follow the count: attached when
// one control is left, detached as soon as there are two.
TEST(LVDesigner, ShiftPressRemovesOrAddsWithoutStartingADrag)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.B);
    // On a selected control: removed; the one left gets the handles.
    f.Press(f.A, QPoint(3, 3), Qt::ShiftModifier);
    EXPECT_FALSE(f.D()->Dragging());
    EXPECT_EQ(f.D()->Selection(), TSel({ f.B }));
    EXPECT_EQ(f.D()->Handles()->Control(), f.B);
    f.Release(f.A, QPoint(3, 3));
    // On an unselected control: added, the handles leave.
    f.Press(f.C, QPoint(3, 3), Qt::ShiftModifier);
    EXPECT_FALSE(f.D()->Dragging());
    EXPECT_EQ(f.D()->Selection(), TSel({ f.B, f.C }));
    EXPECT_EQ(f.D()->Handles()->Control(), nullptr);
    f.Release(f.C, QPoint(3, 3));
    // Neither release may move anything, since no drag was started by the presses.
    EXPECT_EQ(f.B->Left(), 80);
    EXPECT_EQ(f.C->Left(), 160);
}

// Ctrl makes a press on a label start a rubber band in the container beneath it, where a plain
// press would drag the label. The old selection is dropped at the press, not at the release.
TEST(LVDesigner, CtrlPressInsideABandStartsABandThereAfterClearingTheSelection)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.C);
    f.Press(f.A, QPoint(2, 2), Qt::ControlModifier);
    EXPECT_TRUE(f.D()->Banding());
    EXPECT_TRUE(f.D()->Selection().isEmpty());
    // Drawn from inside A to beyond B (still inside the band), short of C.
    f.Move(f.A, QPoint(2 + 100, 2 + 10));
    // In the title band's coordinates the rectangle runs from (19, 10) to (119, 20). A starts at
    // 17 and B reaches from 8 down to 24, so neither is fully enclosed: overlapping is enough to
    // be selected. C starts at (160, 40) and is not touched.
    f.Release(f.A, QPoint(2 + 100, 2 + 10));
    EXPECT_FALSE(f.D()->Banding());
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A, f.B }));
    EXPECT_EQ(f.D()->Handles()->Control(), nullptr);
}

// The rectangle also covers the title band and the labels, but they are children of other
// controls. The control pressed at the start decides whose children can be chosen, here the
// form's, and the report is the only one.
TEST(LVDesigner, BandOnTheFormSelectsOnlyItsDirectChildren)
{
    TDesignFixture f;
    f.Press(f.Form, QPoint(4, 4));
    EXPECT_TRUE(f.D()->Banding());
    f.Move(f.Form, QPoint(890, 690));
    f.Release(f.Form, QPoint(890, 690));
    EXPECT_EQ(f.D()->Selection(), TSel({ f.Report }));
    EXPECT_EQ(f.D()->Handles()->Control(), f.Report);
}

// The double click event itself must neither start a drag nor change the selection, or the release
// after it would act a second time.
TEST(LVDesigner, DoubleClickDoesNothingBeyondItsFirstPress)
{
    // A double click arrives as press, release, double click, release.
    auto doubleClick = [](TControl* c) {
        TDesignFixture::Press(c, QPoint(2, 2));
        TDesignFixture::Release(c, QPoint(2, 2));
        TDesignFixture::Mouse(c->Widget(), QEvent::MouseButtonDblClick, QPoint(2, 2));
        TDesignFixture::Release(c, QPoint(2, 2));
    };
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.C);
    // B is outside the selection of A and C, so the first press replaces both with B.
    doubleClick(f.B);
    EXPECT_EQ(f.D()->Selection(), TSel({ f.B }));
    EXPECT_FALSE(f.D()->Dragging());
    EXPECT_EQ(f.D()->Handles()->Control(), f.B);
    // On one of several selected controls: the selection stays.
    f.D()->AddToSelection(f.C);
    // C is one of the two selected, so the first press keeps the group and the double click leaves
    // it alone.
    doubleClick(f.C);
    EXPECT_EQ(f.D()->Selection(), TSel({ f.B, f.C }));
    EXPECT_FALSE(f.D()->Dragging());
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 0);
}

// Ctrl moves by one pixel and Shift sizes by one pixel; both together move by a grid step of 8.
// Without either, an arrow key changes nothing.
TEST(LVDesigner, ArrowKeysMoveAndSize)
{
    // With both modifiers the step is added, not snapped to a grid line: left goes from 17 to 9,
    // top from 8 to 16. A width of 1 cannot shrink further, so that case starts at 1 and expects
    // 1.
    struct Case {
        int Key;
        Qt::KeyboardModifiers Mods;
        int Width; // the control's width before the key
        QRect Expected;
    } cases[] = {
        { Qt::Key_Right, Qt::ControlModifier, 40, { 18, 8, 40, 16 } },
        { Qt::Key_Up, Qt::ControlModifier, 40, { 17, 7, 40, 16 } },
        { Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, 40, { 17, 16, 40, 16 } },
        { Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, 40, { 9, 8, 40, 16 } },
        { Qt::Key_Right, Qt::ShiftModifier, 40, { 17, 8, 41, 16 } },
        { Qt::Key_Up, Qt::ShiftModifier, 40, { 17, 8, 40, 15 } },
        { Qt::Key_Left, Qt::ShiftModifier, 1, { 17, 8, 1, 16 } },
        { Qt::Key_Left, Qt::NoModifier, 40, { 17, 8, 40, 16 } },
    };
    for (const Case& c : cases) {
        TDesignFixture f;
        f.A->SetWidth(c.Width);
        f.D()->SelectSingle(f.A);
        f.Key(f.A->Widget(), c.Key, c.Mods);
        EXPECT_EQ(f.A->BoundsRect(), c.Expected) << c.Key << " " << int(c.Mods);
    }
}

// While the mouse holds a drag, the arrow keys must not move the control beneath it, and Escape
// does not end the drag either: it lasts until the release.
TEST(LVDesigner, KeysAreIgnoredDuringADrag)
{
    TDesignFixture f;
    f.Press(f.A, QPoint(5, 5));
    f.Key(f.A->Widget(), Qt::Key_Right, Qt::ControlModifier);
    f.Key(f.A->Widget(), Qt::Key_Escape);
    EXPECT_EQ(f.A->Left(), 17);
    EXPECT_TRUE(f.D()->Dragging());
    f.Release(f.A, QPoint(5, 5));
}

TEST(LVDesigner, DeleteBroadcastsAlsoWithAnEmptySelection)
{
    TDesignFixture f;
    // The key has the same effect whether a label or the form itself receives it.
    for (QWidget* w : { f.A->Widget(), f.Form->Widget() }) {
        f.Log.Messages.clear();
        f.Log.SelectionSizes.clear();
        f.Key(w, Qt::Key_Delete);
        ASSERT_EQ(f.Log.Messages, QList<int>({ DM_DELETESELECTION }));
        // 0 means that an empty list was passed; -1 would mean that no list came with the message.
        EXPECT_EQ(f.Log.SelectionSizes.first(), 0);
    }
    f.Log.Messages.clear();
    // Alt+Space asks for the editor by DM_EDITQUERY, again with nothing selected.
    f.Key(f.A->Widget(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(f.Log.Messages, QList<int>({ DM_EDITQUERY }));
}

// In design a close request only ends the design: the window stays visible, the form gives up its
// designer and the controls leave the design state.
TEST(LVDesigner, ClosingTheFormEndsDesignAndLeavesItOpen)
{
    TDesignFixture f;
    int changes = 0;
    f.D()->SelectSingle(f.A);
    // Set after activation, so the count holds only the change made by the close.
    f.D()->FActiveChanged = [&](TObject*) { ++changes; };
    f.Form->Widget()->close();
    EXPECT_FALSE(f.Designer->Active());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(f.Form->Widget()->isVisible());
    EXPECT_EQ(f.Form->Designer(), nullptr);
    EXPECT_FALSE(f.A->IsDesigning());
    // Back to an ordinary form: a press selects nothing.
    f.Press(f.A, QPoint(5, 5));
    EXPECT_TRUE(f.D()->Selection().isEmpty());
}

// Both listeners leave from within their own call. The first one's departure must not make the
// running broadcast skip the second, so the broadcast has to withstand changes to the listeners.
TEST(LVDesigner, ListenersMayUnregisterWhileHandlingAMessage)
{
    struct TLeaving : IDesignListener {
        int Seen = 0;
        void DesignMessage(TDesignMessage&) override
        {
            ++Seen;
            RemoveDesignListener(this);
        }
    } first, second;
    AddDesignListener(&first);
    AddDesignListener(&second);
    BroadcastDesignMessage(DM_MODIFIED, nullptr, nullptr);
    // Reaches neither, so both counts stay at 1. Having left, the two local listeners can go out
    // of scope without leaving a pointer behind.
    BroadcastDesignMessage(DM_MODIFIED, nullptr, nullptr);
    EXPECT_EQ(first.Seen, 1);
    EXPECT_EQ(second.Seen, 1);
}

// An exact half goes to the even multiple: 12 / 8 = 1.5 gives 2, so 16, and 20 / 8 = 2.5 also
// gives 2, so 16 again. 4 / 8 = 0.5 gives 0. Negative distances mirror this: -12 gives -16.
TEST(LVDesigner, SnapToGridRoundsHalvesToEven)
{
    const int cases[][2] = { { 3, 0 }, { 4, 0 }, { 5, 8 }, { 12, 16 }, { 20, 16 }, { -4, 0 },
        { -12, -16 }, { 28, 32 } };
    for (const auto& c : cases)
        EXPECT_EQ(TLVFormDesigner::SnapToGrid(c[0], 8), c[1]) << c[0];
}

// The style flag tells a container from a plain control. Labels and edits lack it, so a label
// never becomes the parent of something placed on it.
TEST(LVDesigner, ContainersAreTheControlsThatAcceptChildren)
{
    TDesignFixture f;
    auto* panel = new TPanel(f.Form);
    panel->SetParent(f.Form);
    auto* edit = new TEdit(f.Form);
    edit->SetParent(f.Form);
    const struct {
        TControl* Control;
        bool Accepts;
    } cases[] = { { f.Form, true }, { f.Report, true }, { f.Band, true }, { panel, true },
        { f.A, false }, { edit, false } };
    for (const auto& c : cases)
        EXPECT_EQ(c.Control->ControlStyle().testFlag(TControl::csAcceptsControls), c.Accepts)
            << c.Control->metaObject()->className();
    // A press on a control without Ctrl drags it within its container: the band, not the label.
    f.Press(f.A, QPoint(2, 2));
    f.Move(f.A, QPoint(2, 2 + 16));
    f.Release(f.A, QPoint(2, 2 + 16));
    EXPECT_EQ(f.A->Parent(), f.Band);
    // The parent is unchanged, so top still counts from the band: 8 + 16 = 24.
    EXPECT_EQ(f.A->Top(), 24);
}

// A control may be freed while selected, and the designer must drop its pointer at once. The
// selection keeps its order, and the handles pass to the last one left, then to none.
TEST(LVDesigner, AFreedControlLeavesTheSelection)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.B);
    f.D()->AddToSelection(f.C);
    delete f.C;
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A, f.B }));
    delete f.B;
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A }));
    EXPECT_EQ(f.D()->Handles()->Control(), f.A);
    // The designer goes on working on what is left.
    f.Key(f.A->Widget(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.A->Left(), 18);
    delete f.A;
    EXPECT_TRUE(f.D()->Selection().isEmpty());
    EXPECT_EQ(f.D()->Handles()->Control(), nullptr);
}

TEST(LVDesigner, RightPressKeepsTheGroupOfThePressedControl)
{
    TDesignFixture f;
    // The hook answers the menu with no item chosen, so no command runs and no user is needed. It
    // is set for the class, not for one menu, and would stay in force for later tests if it were
    // not reset below.
    TPopupMenu::SetPopupHook([](TPopupMenu*) -> TMenuItem* { return nullptr; });
    f.D()->SelectSingle(f.A);
    f.D()->AddToSelection(f.B);
    // The report's parent is the form, while A and B sit on the title band, so the selection now
    // spans two containers.
    f.D()->AddToSelection(f.Report);
    // Pressed on B: the controls of B's band stay, the report (on the form) leaves.
    f.Mouse(f.B->Widget(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton);
    f.Mouse(f.B->Widget(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton);
    EXPECT_EQ(f.D()->Selection(), TSel({ f.A, f.B }));
    // With one selected, a right press selects the pressed control instead.
    f.D()->SelectSingle(f.A);
    // C shares A's band, yet A is dropped: a group is kept only when several controls were
    // selected before the press.
    f.Mouse(f.C->Widget(), QEvent::MouseButtonPress, QPoint(2, 2), Qt::RightButton);
    f.Mouse(f.C->Widget(), QEvent::MouseButtonRelease, QPoint(2, 2), Qt::RightButton);
    TPopupMenu::SetPopupHook(nullptr);
    EXPECT_EQ(f.D()->Selection(), TSel({ f.C }));
    // The menu's commands can tell from this which control was pressed.
    EXPECT_EQ(f.D()->ContextMenu()->PopupComponent(), f.C);
}

// Listeners are told the selection again when the form regains the focus, even though it has not
// changed.
TEST(LVDesigner, TheFormTakingTheFocusAnnouncesTheSelection)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    // Drops what selecting A has logged, so that only the focus event's message is left to
    // compare.
    f.Log.Messages.clear();
    f.Log.SelectionSizes.clear();
    QFocusEvent in(QEvent::FocusIn);
    // Sent straight to the widget, so the result does not depend on which window the system has
    // made active.
    QApplication::sendEvent(f.Form->Widget(), &in);
    EXPECT_EQ(f.Log.Messages, QList<int>({ DM_SELECTIONCHANGED }));
    EXPECT_EQ(f.Log.SelectionSizes, QList<int>({ 1 }));
}
