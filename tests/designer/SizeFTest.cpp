// The size command: the dialog's codes and SizeSelection.
#include "tests/designer/DesignerTestSupport.h"

#include "designer/SizeF.h"
#include "platform/controls/extctrls/TPanel.h"
#include "platform/controls/extctrls/TRadioGroup.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// The panels and the designer belong to Form, which frees them when the fixture goes. The sizes
// given become panels in the same order, 100 apart.
struct TSizeFixture {
    TForm Form;
    TLVDesigner* Designer;
    QList<TPanel*> Panels;
    explicit TSizeFixture(const QList<QSize>& sizes)
    {
        RegisterControlsModule();
        RegisterDesignerModule();
        int left = 0;
        for (const QSize& s : sizes) {
            auto* p = new TPanel(&Form);
            p->SetParent(&Form);
            p->SetBounds(left, 0, s.width(), s.height());
            left += 100;
            Panels.append(p);
        }
        Designer = new TLVDesigner(&Form);
        Form.Show();
        Designer->SetActive(true);
        // The order of adding matters: the first panel is the one whose size the code 0 copies to
        // the others.
        for (TPanel* p : Panels)
            Designer->FormDesigner()->AddToSelection(p);
    }
    QList<QSize> Sizes() const
    {
        QList<QSize> l;
        for (TPanel* p : Panels)
            l.append(QSize(p->Width(), p->Height()));
        return l;
    }
};

}

// A positive code is the new size, -1 keeps each size, -2 takes the smallest and -3 the largest of
// the selection. 0 takes the first control's size, and so does an unknown negative code such as
// -7.
TEST(SizeSelection, CodesOverOneAndSeveralControls)
{
    const QList<QSize> three { { 30, 10 }, { 20, 40 }, { 50, 25 } };
    // For the three panels, width -2 gives min(30, 20, 50) = 20 and height -3 gives max(10, 40,
    // 25) = 40. Width and height are worked out apart, so one can stay while the other changes.
    struct Case {
        QList<QSize> Start;
        int W, H;
        QList<QSize> Expected;
    } cases[] = {
        { { { 30, 10 } }, -2, -3,
            { { 30, 10 } } }, // one control: smallest and largest change nothing
        { { { 30, 10 } }, 45, 0, { { 45, 10 } } },
        { three, -2, -1, { { 20, 10 }, { 20, 40 }, { 20, 25 } } },
        { three, -1, -3, { { 30, 40 }, { 20, 40 }, { 50, 40 } } },
        { three, 0, 12, { { 30, 12 }, { 30, 12 }, { 30, 12 } } }, // 0: the first control's width
        { three, -7, -1, { { 30, 10 }, { 30, 40 }, { 30, 25 } } },
    };
    for (const Case& c : cases) {
        TSizeFixture f(c.Start);
        f.Designer->FormDesigner()->SizeSelection(c.W, c.H);
        EXPECT_EQ(f.Sizes(), c.Expected) << c.W << "," << c.H;
    }
}

TEST(SizeForm, ChoicesGiveSizeCodes)
{
    RegisterControlsModule();
    RegisterDesignerModule();
    // Created by its class, so the designer module must be registered first.
    std::unique_ptr<TSizeForm> form(TClassRegistry::Create<TSizeForm>(nullptr));
    EXPECT_EQ(form->Caption(), QStringLiteral("大小"));
    EXPECT_EQ(form->SizeWidth()->Text(), QStringLiteral("0"));
    // The first three choices give -(index + 1) and ignore the text, here "5". Only the last one
    // reads the edit, where an empty text counts as 0.
    struct Case {
        int Index;
        QString Text;
        int Code;
    } cases[] = { { 0, "5", -1 }, { 1, "5", -2 }, { 2, "5", -3 }, { 3, "57", 57 }, { 3, "", 0 } };
    for (const Case& c : cases) {
        form->HorizontalSize()->SetItemIndex(c.Index);
        form->SizeWidth()->SetText(c.Text);
        EXPECT_EQ(form->WidthCode(), c.Code) << c.Index << " " << c.Text.toStdString();
    }
    form->VerticalSize()->SetItemIndex(3);
    form->SizeHeight()->SetText(QStringLiteral("12a"));
    // A text that is no number throws instead of giving a code, so the caller gets nothing to
    // apply.
    EXPECT_THROW(form->HeightCode(), EConvertError);
}

// Follows an empty edit through to the panels: it becomes code 0, which gives all three the first
// width, 30. The vertical choice is untouched and gives -1, so the heights stay 10, 40 and 25.
TEST(SizeForm, AnEmptyWidthOnThreeControlsGivesAllTheFirstWidth)
{
    TSizeFixture f({ { 30, 10 }, { 20, 40 }, { 50, 25 } });
    std::unique_ptr<TSizeForm> form(TClassRegistry::Create<TSizeForm>(nullptr));
    form->HorizontalSize()->SetItemIndex(3);
    form->SizeWidth()->SetText(QString());
    f.Designer->FormDesigner()->SizeSelection(form->WidthCode(), form->HeightCode());
    // Reading the code also writes the 0 back into the empty edit.
    EXPECT_EQ(form->SizeWidth()->Text(), QStringLiteral("0"));
    EXPECT_EQ(f.Sizes(), QList<QSize>({ { 30, 10 }, { 30, 40 }, { 30, 25 } }));
}

// Entering the height edit picks the item that uses its number, and only in its own group. The
// form is shown first because a hidden edit cannot take the focus.
TEST(SizeForm, EnteringAnEditChoosesItsLastItem)
{
    RegisterControlsModule();
    RegisterDesignerModule();
    std::unique_ptr<TSizeForm> form(TClassRegistry::Create<TSizeForm>(nullptr));
    form->Show();
    form->SizeHeight()->SetFocus();
    // Lets pending focus events arrive before the choice is checked.
    QApplication::processEvents();
    EXPECT_EQ(form->VerticalSize()->ItemIndex(), 3);
    EXPECT_EQ(form->HorizontalSize()->ItemIndex(), 0);
}
