// The grab handles of a single selection: their places, resizing with edge snapping, Escape,
// and the context menu with its commands.
#include "tests/designer/DesignerTestSupport.h"

#include "platform/controls/menus/TMenuItem.h"
#include "platform/controls/menus/TPopupMenu.h"

#include <gtest/gtest.h>

namespace {

// A point of the form's client grid, in the coordinates of the control's parent.
QPoint GridPointInParent(const TDesignFixture& f, const TControl* c, QPoint formPoint)
{
    // The form and the control's parent have different origins, so the point goes through screen
    // coordinates.
    return c->Parent()->ScreenToClient(f.Form->ClientToScreen(formPoint));
}

// Presses the handle at its middle and moves to a point given in the parent's coordinates. Mouse
// events use the handle's own coordinates, hence the subtraction of its position. The button stays
// down, so the caller can look at the resize in progress and then has to release or cancel it.
void DragHandle(TCHandle* h, QPoint toInParent)
{
    const QPoint local = toInParent - h->pos();
    TDesignFixture::Mouse(h, QEvent::MouseButtonPress, QPoint(2, 2));
    TDesignFixture::Mouse(h, QEvent::MouseMove, local);
}

}

TEST(ControlHandles, PlacedOnTheAnchorsOfTheSelectedControl)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    TControlHandles* handles = f.D()->Handles();
    ASSERT_EQ(handles->Control(), f.A);
    // The anchors are relative to the label's top left corner. The label is 40 by 16, so the
    // middles lie at 20 across and 8 down.
    const struct {
        THandlePosition Position;
        QPoint Anchor;
        Qt::CursorShape Cursor;
    } cases[] = {
        { hpTopLeft, { 0, 0 }, Qt::SizeFDiagCursor },
        { hpTop, { 20, 0 }, Qt::SizeVerCursor },
        { hpTopRight, { 40, 0 }, Qt::SizeBDiagCursor },
        { hpLeft, { 0, 8 }, Qt::SizeHorCursor },
        { hpRight, { 40, 8 }, Qt::SizeHorCursor },
        { hpBottomLeft, { 0, 16 }, Qt::SizeBDiagCursor },
        { hpBottom, { 20, 16 }, Qt::SizeVerCursor },
        { hpBottomRight, { 40, 16 }, Qt::SizeFDiagCursor },
    };
    for (const auto& c : cases) {
        TCHandle* h = handles->Handle(c.Position);
        EXPECT_TRUE(h->isVisible());
        EXPECT_EQ(h->size(), QSize(4, 4));
        // For a rectangle 4 pixels wide, QRect::center() gives left + 1, because it works with the
        // last pixel, left + 3, and rounds down. Adding 1 gives the true middle, left + 2, which
        // has to lie on the anchor.
        EXPECT_EQ(h->geometry().center() + QPoint(1, 1), f.A->Widget()->pos() + c.Anchor)
            << c.Position;
        EXPECT_EQ(h->CursorShape(), c.Cursor);
    }
    // A second selected control takes the handles away.
    f.D()->AddToSelection(f.B);
    EXPECT_EQ(handles->Control(), nullptr);
    EXPECT_FALSE(handles->Handle(hpTop)->isVisible());
}

TEST(ControlHandles, BottomRightHandleSizesWithSnappedEdges)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    TCHandle* h = f.D()->Handles()->Handle(hpBottomRight);
    // The offset of the parent's client area within the form. The grid belongs to the form, so the
    // target is chosen in form coordinates and converted to the parent's afterwards.
    const QPoint origin
        = f.A->Parent()->ClientToScreen(QPoint()) - f.Form->ClientToScreen(QPoint());
    const QPoint formPoint(TLVFormDesigner::SnapToGrid(origin.x() + 100, 8),
        TLVFormDesigner::SnapToGrid(origin.y() + 40, 8));
    const QPoint gridPoint = GridPointInParent(f, f.A, formPoint);
    // Aimed 3 pixels short of a grid point of the form: the moved edges snap onto it.
    DragHandle(h, gridPoint - QPoint(3, 3));
    EXPECT_TRUE(f.D()->Handles()->Sizing());
    TDesignFixture::Mouse(h, QEvent::MouseButtonRelease, gridPoint - QPoint(3, 3) - h->pos());
    EXPECT_FALSE(f.D()->Handles()->Sizing());
    // The corner opposite the handle stays put, and its left edge keeps the off-grid 17: a resize
    // snaps the edges being moved and no others.
    EXPECT_EQ(QPoint(f.A->Left(), f.A->Top()), QPoint(17, 8));
    EXPECT_EQ(QPoint(f.A->Left() + f.A->Width(), f.A->Top() + f.A->Height()), gridPoint);
    // The finished drag is reported as one modification.
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 1);
    EXPECT_EQ(f.D()->Handles()->ShowMode(), smActive);
}

TEST(ControlHandles, EscapeDuringAResizeKeepsTheBoundsAndTheMode)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    TCHandle* h = f.D()->Handles()->Handle(hpRight);
    // The resize is left open here, with the button still down, so that Escape arrives in the
    // middle of it.
    DragHandle(h, f.A->Widget()->pos() + QPoint(90, 8));
    ASSERT_TRUE(f.D()->Handles()->Sizing());
    EXPECT_EQ(f.D()->Handles()->ShowMode(), smInvisible);
    // The key goes to the label's widget and not to the handle, and still has to end the resize.
    TDesignFixture::Key(f.A->Widget(), Qt::Key_Escape);
    EXPECT_FALSE(f.D()->Handles()->Sizing());
    EXPECT_EQ(f.D()->Handles()->ShowMode(), smActive);
    // The button comes up after the cancel. This late release must neither apply the dragged size
    // nor report a modification.
    TDesignFixture::Mouse(h, QEvent::MouseButtonRelease, QPoint(60, 2));
    EXPECT_EQ(f.A->BoundsRect(), QRect(17, 8, 40, 16));
    EXPECT_EQ(f.Log.Count(DM_MODIFIED), 0);
}

TEST(ControlHandles, TopLeftDraggedPastTheBottomRightGivesAPositiveSize)
{
    TDesignFixture f;
    f.D()->SelectSingle(f.A);
    TCHandle* h = f.D()->Handles()->Handle(hpTopLeft);
    // A form grid point well right of and below the label.
    const QPoint origin
        = f.A->Parent()->ClientToScreen(QPoint()) - f.Form->ClientToScreen(QPoint());
    const QPoint formPoint(TLVFormDesigner::SnapToGrid(origin.x() + 120, 8),
        TLVFormDesigner::SnapToGrid(origin.y() + 56, 8));
    const QPoint inParent = GridPointInParent(f, f.A, formPoint);
    // The target is a grid point already, so the snapping leaves it unchanged and the corner can
    // be compared exactly.
    DragHandle(h, inParent);
    // The label spans 17 to 57 across and 8 to 24 down. Its fixed corner (57, 24) is now the
    // smaller one on both axes, so the edges have to change places or the width and height would
    // be negative.
    TDesignFixture::Mouse(h, QEvent::MouseButtonRelease, inParent - h->pos());
    // The old bottom-right corner becomes the top-left one.
    EXPECT_EQ(QPoint(f.A->Left(), f.A->Top()), QPoint(57, 24));
    EXPECT_EQ(QPoint(f.A->Left() + f.A->Width(), f.A->Top() + f.A->Height()), inParent);
    EXPECT_GT(f.A->Width(), 0);
    EXPECT_GT(f.A->Height(), 0);
}

TEST(ContextMenu, OwnersItemsWithoutNamesThenTheDesignersCommands)
{
    TDesignFixture f;
    auto* user = new TPopupMenu(f.Form);
    auto* mine = new TMenuItem(f.Form);
    mine->SetName(QStringLiteral("miMine"));
    mine->SetCaption(QStringLiteral("自訂"));
    user->Items()->Add(mine);
    f.Designer->SetPopupMenu(user);
    QStringList captions;
    QStringList names;
    // The hook stands in for the user: it is handed the menu that would be shown and returns the
    // item to be chosen. It records the captions and names at that moment, while the menu is
    // filled.
    TPopupMenu::SetPopupHook([&](TPopupMenu* menu) -> TMenuItem* {
        for (int i = 0; i < menu->Items()->Count(); ++i) {
            captions.append(menu->Items()->Items(i)->Caption());
            names.append(menu->Items()->Items(i)->Name());
        }
        // Find is given the caption without its accelerator mark: the item reads 對齊格線(&G) in the
        // list below.
        return menu->Items()->Find(QStringLiteral("對齊格線(G)"));
    });
    f.D()->SelectSingle(f.A);
    f.Mouse(f.A->Widget(), QEvent::MouseButtonPress, QPoint(3, 3), Qt::RightButton);
    f.Mouse(f.A->Widget(), QEvent::MouseButtonRelease, QPoint(3, 3), Qt::RightButton);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    TPopupMenu::SetPopupHook(nullptr);
    // The owner's item comes first, followed by the designer's commands. It was named miMine, yet
    // the menu shows it without a name.
    EXPECT_EQ(captions,
        QStringList({ "自訂", "對齊格線(&G)", "提至上一層(&F)", "移至下一層(&B)", "-",
            "元件對齊(&A)...", "大小(&S)...", "-", "編修完成(&C)", "-" }));
    for (const QString& n : names)
        EXPECT_TRUE(n.isEmpty()) << n.toStdString();
    // The chosen command aligned the label to the grid.
    EXPECT_EQ(QPoint(f.A->Left(), f.A->Top()), QPoint(16, 8));
    EXPECT_GE(f.Log.Count(DM_MODIFIED), 1);
}

TEST(DesignPainting, HandlesOfOneControlAndMarksOfSeveralAreOnScreen)
{
    TDesignFixture f;
    QWidget* w = f.Form->Widget();
    // Turns a point of a control into the form widget's coordinates, which are those of the
    // grabbed image.
    auto at = [&](const TControl* c, QPoint p) { return c->Widget()->mapTo(w, p); };
    f.D()->SelectSingle(f.A);
    // Lets pending paint and layout events run, so that the grab shows the new selection.
    QApplication::processEvents();
    QImage single = w->grab().toImage();
    // The bottom-right handle is a black square centred on the corner.
    EXPECT_EQ(single.pixelColor(at(f.A, QPoint(40, 16)) - QPoint(1, 1)), QColor(Qt::black));
    f.D()->AddToSelection(f.C);
    QApplication::processEvents();
    QImage several = w->grab().toImage();
    // Grey marks inside the corners of both controls; no handles any more.
    EXPECT_EQ(several.pixelColor(at(f.A, QPoint(1, 1))), QColor(Qt::gray));
    EXPECT_EQ(several.pixelColor(at(f.C, QPoint(38, 14))), QColor(Qt::gray));
    // This is the pixel that was black in the first image, so the handle has gone from the corner.
    EXPECT_NE(several.pixelColor(at(f.A, QPoint(40, 16)) - QPoint(1, 1)), QColor(Qt::black));
    // A drag shows the outline of its move before the release, where the control will go.
    f.Press(f.C, QPoint(5, 5));
    f.Move(f.C, QPoint(5 + 24, 5 + 16));
    QApplication::processEvents();
    QImage dragging = w->grab().toImage();
    // The outline has C's size, 40 by 16, shifted by the 24 and 16 of the drag. Checked are its
    // top left corner, the middle of its top edge and its bottom right corner.
    EXPECT_EQ(dragging.pixelColor(at(f.C, QPoint(24, 16))), QColor(Qt::black));
    EXPECT_EQ(dragging.pixelColor(at(f.C, QPoint(24 + 20, 16))), QColor(Qt::black));
    EXPECT_EQ(dragging.pixelColor(at(f.C, QPoint(24 + 40, 16 + 16))), QColor(Qt::black));
    f.Release(f.C, QPoint(5 + 24, 5 + 16));
    // The images are saved when the variable names a folder; otherwise the test leaves no files
    // behind.
    if (const QByteArray dir = qgetenv("ZAM_SCREENSHOT_DIR"); !dir.isEmpty()) {
        single.save(QString::fromLocal8Bit(dir) + QStringLiteral("/designer-single.png"));
        several.save(QString::fromLocal8Bit(dir) + QStringLiteral("/designer-several.png"));
        dragging.save(QString::fromLocal8Bit(dir) + QStringLiteral("/designer-dragging.png"));
    }
}

TEST(ControlHandles, AnchorsOutsideTheVisibleAreaGoFarOff)
{
    TDesignFixture f;
    // Half of the label stands beyond the band's right edge.
    f.A->SetLeft(f.Band->ClientWidth() - 20);
    // Selected after the move, so the handles are placed from the label's new position.
    f.D()->SelectSingle(f.A);
    TControlHandles* handles = f.D()->Handles();
    // The right anchors lie 20 pixels past the band's edge. Their handles are moved far away
    // rather than left at a place where nothing of the label can be seen.
    for (THandlePosition p : { hpTopRight, hpRight, hpBottomRight })
        EXPECT_EQ(handles->Handle(p)->pos(), QPoint(-10000, -10000)) << p;
    // The label is 40 wide, so the top and bottom middles fall exactly on the band's client width,
    // and an anchor on that edge still counts as visible.
    for (THandlePosition p : { hpTopLeft, hpTop, hpLeft, hpBottomLeft, hpBottom })
        EXPECT_NE(handles->Handle(p)->pos(), QPoint(-10000, -10000)) << p;
}
