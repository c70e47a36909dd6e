// The alignment command: the dialog's items and codes, and AlignSelection over a selection on a
// parent of known client width.
#include "tests/designer/DesignerTestSupport.h"

#include "designer/AlignF.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TRadioGroup.h"

#include <gtest/gtest.h>

namespace {

// Three panels on a form of client area 200 x 100, the designer active on it.
struct TAlignFixture {
    // The panels and the designer are created with this form as their owner, so the fixture keeps
    // plain pointers to them.
    TForm Form;
    TLVDesigner* Designer;
    QList<TPanel*> Panels;
    // Takes each panel's left, top, width and height. The panels are selected in the order given,
    // after the designer has been made active, so the first rectangle belongs to the first
    // selected panel, which the edge and centre alignments take as their reference.
    explicit TAlignFixture(const QList<QRect>& bounds)
    {
        RegisterControlsModule();
        RegisterDesignerModule();
        Form.SetClientWidth(200);
        Form.SetClientHeight(100);
        for (const QRect& r : bounds) {
            auto* p = new TPanel(&Form);
            p->SetParent(&Form);
            p->SetBoundsRect(r);
            Panels.append(p);
        }
        Designer = new TLVDesigner(&Form);
        Form.Show();
        Designer->SetActive(true);
        for (TPanel* p : Panels)
            Designer->FormDesigner()->AddToSelection(p);
    }
    // Lists the panels in creation order, not by position, so an expected list lines up with the
    // rectangles given to the constructor.
    QList<int> Lefts() const
    {
        QList<int> l;
        for (TPanel* p : Panels)
            l.append(p->Left());
        return l;
    }
    QList<int> Tops() const
    {
        QList<int> l;
        for (TPanel* p : Panels)
            l.append(p->Top());
        return l;
    }
};

}

TEST(AlignmentForm, ItemsYieldTheirCodesAndShowingResetsBothGroups)
{
    RegisterControlsModule();
    RegisterDesignerModule();
    // Created without an owner, so the unique_ptr is what frees the form.
    std::unique_ptr<TAlignmentForm> form(TClassRegistry::Create<TAlignmentForm>(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("對齊方式"));
    EXPECT_EQ(form->HorizontalAlignment()->Items()->Strings(4), QStringLiteral("間隔相同"));
    EXPECT_EQ(form->VerticalAlignment()->Items()->Strings(3), QStringLiteral("下面"));
    // The code is not the item's index. Horizontal item 4, equal spacing, yields 6, and vertical
    // item 3, the bottom edge, yields 5. Codes 1 and 4 occur for the horizontal group alone, 2 and
    // 5 for the vertical one.
    const int horizontal[] = { 0, 1, 3, 4, 6, 7 }, vertical[] = { 0, 2, 3, 5, 6, 7 };
    for (int i = 0; i < 6; ++i) {
        form->HorizontalAlignment()->SetItemIndex(i);
        form->VerticalAlignment()->SetItemIndex(i);
        EXPECT_EQ(form->HorizontalCode(), horizontal[i]);
        EXPECT_EQ(form->VerticalCode(), vertical[i]);
    }
    // The loop left both groups on item 5, so finding item 0 afterwards shows that Show did the
    // reset.
    form->Show();
    EXPECT_EQ(form->HorizontalAlignment()->ItemIndex(), 0);
    EXPECT_EQ(form->VerticalAlignment()->ItemIndex(), 0);
}

// Each panel after the first goes to the previous left plus the previous width plus the gap: 0 +
// 20 + 30 = 50 in the first case. The width of the last panel does not enter the gap, as the third
// case shows with its 40. Here the gaps divide evenly, so the last panel lands where it was.
TEST(AlignSelection, EqualSpacingSpreadsInPositionOrder)
{
    struct Case {
        QList<QRect> Bounds;
        QList<int> Lefts;
    } cases[] = {
        // gap = (100 - 0 - 20 - 20) / 2 = 30
        { { { 0, 0, 20, 10 }, { 50, 0, 20, 10 }, { 100, 0, 20, 10 } }, { 0, 50, 100 } },
        // selected out of order: ordered by left
        { { { 100, 0, 20, 10 }, { 0, 0, 20, 10 }, { 70, 0, 20, 10 } }, { 100, 0, 50 } },
        // widths differ: gap = (100 - 0 - 10 - 30) / 2 = 30
        { { { 0, 0, 10, 10 }, { 20, 0, 30, 10 }, { 100, 0, 40, 10 } }, { 0, 40, 100 } },
    };
    for (const Case& c : cases) {
        TAlignFixture f(c.Bounds);
        f.Designer->FormDesigner()->AlignSelection(6, 0);
        EXPECT_EQ(f.Lefts(), c.Lefts);
    }
}

TEST(AlignSelection, PositionsAreOrderedAsText)
{
    // A negative left sorts as text: " -5" after "  0"? ' ' < '-', so "   -5" before "    0" is
    // decided by the padding: "   -5" has '-' at index 3 where "    0" has ' '.
    TAlignFixture f({ { 0, 0, 20, 10 }, { -5, 0, 20, 10 }, { 95, 0, 20, 10 } });
    // With the gap cut down from 27.5 to 27, the second panel goes to 0 + 20 + 27 = 47 and the
    // third to 47 + 20 + 27 = 94. The last panel is placed by the same sum and so ends one pixel
    // left of its old 95.
    f.Designer->FormDesigner()->AlignSelection(6, 0);
    // Text order: "    0" < "   -5"? index 3: ' ' (0x20) < '-' (0x2D): "    0" first, then "   -5",
    // then "   95". First 0, last 95: gap = (95 - 0 - 20 - 20) / 2 = 27.
    EXPECT_EQ(f.Lefts(), QList<int>({ 0, 47, 94 }));
}

TEST(AlignSelection, EdgesCentresAndCentreInWindow)
{
    // Code 0 leaves its axis alone; the others line up on the first panel, which spans 20 to 40
    // across and 10 to 30 down. For code 3 its centre is (30, 20), so the second panel, 10 by 10,
    // goes to (25, 15) and the third, 30 by 30, to (15, 5).
    struct Case {
        int H, V;
        QList<int> Lefts, Tops;
    } cases[] = {
        { 1, 0, { 20, 20, 20 }, { 10, 30, 5 } },
        { 4, 0, { 20, 30, 10 }, { 10, 30, 5 } }, // right edges at 40
        { 3, 3, { 20, 25, 15 }, { 10, 15, 5 } },
        { 0, 2, { 20, 40, 90 }, { 10, 10, 10 } },
        { 0, 5, { 20, 40, 90 }, { 10, 20, 0 } }, // bottoms at 30
        { 0, 0, { 20, 40, 90 }, { 10, 30, 5 } },
    };
    for (const Case& c : cases) {
        // Aligning moves the panels, so each case needs a form of its own.
        TAlignFixture f({ { 20, 10, 20, 20 }, { 40, 30, 10, 10 }, { 90, 5, 30, 30 } });
        f.Designer->FormDesigner()->AlignSelection(c.H, c.V);
        EXPECT_EQ(f.Lefts(), c.Lefts) << c.H << "," << c.V;
        EXPECT_EQ(f.Tops(), c.Tops) << c.H << "," << c.V;
    }
}

TEST(AlignSelection, CentreInWindowShiftsTheAverageCentreToTheMiddle)
{
    // Centres 30 and 50 in a parent 200 wide: shift = 100 - 40 = 60.
    TAlignFixture f({ { 20, 10, 20, 20 }, { 40, 30, 20, 20 } });
    // Both panels move by the same 60, which keeps the distance of 20 between them; code 0 leaves
    // the tops as they were.
    f.Designer->FormDesigner()->AlignSelection(7, 0);
    EXPECT_EQ(f.Lefts(), QList<int>({ 80, 100 }));
    EXPECT_EQ(f.Tops(), QList<int>({ 10, 30 }));
}

TEST(AlignSelection, CentreOverDifferentParentsChangesNothing)
{
    TAlignFixture f({ { 20, 10, 20, 20 }, { 40, 30, 20, 20 } });
    auto* inner = new TPanel(&f.Form);
    // The inner panel sits on the first panel while the other two sit on the form, so the
    // selection has no common client area to be centred in. The command then moves nothing, not
    // even the two panels that do share a parent.
    inner->SetParent(f.Panels.first());
    inner->SetBounds(2, 2, 8, 8);
    f.Designer->FormDesigner()->AddToSelection(inner);
    f.Designer->FormDesigner()->AlignSelection(7, 7);
    EXPECT_EQ(f.Lefts(), QList<int>({ 20, 40 }));
    EXPECT_EQ(inner->Left(), 2);
}
