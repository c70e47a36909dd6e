// The property editor on a live designer: a press on a label shows its properties, a typed
// caption changes the label, and the label tool adds a label where the mouse was pressed.
#include "designer/LVDesignPropLink.h"

#include "DesignerTestSupport.h"
#include "forms/FormsModule.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/buttons/TSpeedButton.h"
#include "platform/controls/comctrls/TPageControl.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "report/ReportModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class LVDesignPropLinkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        Editor.reset(TClassRegistry::Create<TfrmRPDesignProp>(nullptr));
        Link = std::make_unique<TDesignPropLink>(Editor.get());
    }
    void TearDown() override
    {
        Link.reset();
        Editor.reset();
    }
    TDesignFixture F;
    std::unique_ptr<TfrmRPDesignProp> Editor;
    std::unique_ptr<TDesignPropLink> Link;
};

TEST_F(LVDesignPropLinkTest, APressShowsTheLabelAndTheCaptionFieldChangesIt)
{
    F.Press(F.A, QPoint(5, 5));
    F.Release(F.A, QPoint(5, 5));
    ASSERT_EQ(Link->FormDesigner(), F.D());
    auto* caption = qobject_cast<TEdit*>(Editor->FindComponent(QStringLiteral("edtCaption")));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->Enabled());
    EXPECT_EQ(caption->Text(), QStringLiteral("甲"));
    caption->SetText(QStringLiteral("甲方"));
    EXPECT_EQ(F.A->Caption(), QStringLiteral("甲方"));
    // The list holds the form, so choosing it from the list selects it through the designer.
    EXPECT_GE(Editor->cboClassName()->Items()->IndexOf(QStringLiteral("TForm:DesignedForm")), 0);
}

TEST_F(LVDesignPropLinkTest, TheLabelToolAddsALabelWhereTheMouseWasPressed)
{
    F.Press(F.C, QPoint(1, 1));
    F.Release(F.C, QPoint(1, 1));
    Editor->PageControl1()->SetActivePage(Editor->tsCreateComp());
    qobject_cast<TSpeedButton*>(Editor->FindComponent(QStringLiteral("sbCreateLabel")))
        ->SetDown(true);
    Editor->CreateButtonClick(Editor.get());
    F.Press(F.B, QPoint(6, 4));
    F.Release(F.B, QPoint(6, 4));
    auto* added = qobject_cast<TQRLabel*>(F.Form->FindComponent(QStringLiteral("addtion_QRLabe1")));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Parent(), F.Band);
    EXPECT_EQ(QPoint(added->Left(), added->Top()), QPoint(F.B->Left() + 6, F.B->Top() + 4));
    EXPECT_TRUE(Editor->spNormal()->Down());
    EXPECT_EQ(Editor->AddedComponents()->Count(), 1);
}

}
