// The style chooser: the preset name picks the system or a custom style, the list and name box
// follow the choice, and the chosen name (a blank custom name is the system style).
#include "report/RPDataviewStyleListF.h"

#include "forms/FormsModule.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/stdctrls/TEdit.h"
#include "platform/controls/stdctrls/TListBox.h"
#include "platform/controls/stdctrls/TRadioButton.h"
#include "report/ReportModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class RPDataviewStyleListFTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    std::unique_ptr<TDataviewStyleList> Chooser(const QStringList& names)
    {
        std::unique_ptr<TDataviewStyleList> chooser(
            TClassRegistry::Create<TDataviewStyleList>(nullptr));
        for (const QString& n : names)
            chooser->lstStyles()->Items()->Add(n);
        return chooser;
    }
};

}

TEST_F(RPDataviewStyleListFTest, ThePresetNamePicksTheStyle)
{
    const struct {
        const char* Preset;
        bool Custom;
        int Selected;
        const char* Box;
        const char* Chosen;
    } cases[] = {
        { "", false, -1, "", "" },
        { "   ", false, -1, "", "" },
        { " B ", true, 1, "B", "B" },
        // Not in the list (names match exactly): with nothing selected the custom choice takes
        // the list's first entry.
        { "Z", true, 0, "A", "A" },
        { "b", true, 0, "A", "A" },
    };
    for (const auto& c : cases) {
        auto chooser = Chooser({ "A", "B", "月報" });
        chooser->PresetStyleName(QString::fromUtf8(c.Preset));
        EXPECT_EQ(chooser->rbCustom()->Checked(), c.Custom) << c.Preset;
        EXPECT_EQ(chooser->rbSystem()->Checked(), !c.Custom) << c.Preset;
        EXPECT_EQ(chooser->lstStyles()->Enabled(), c.Custom) << c.Preset;
        EXPECT_EQ(chooser->edtStyleName()->Enabled(), c.Custom) << c.Preset;
        EXPECT_EQ(chooser->lstStyles()->ItemIndex(), c.Selected) << c.Preset;
        EXPECT_EQ(chooser->edtStyleName()->Text(), QString::fromUtf8(c.Box)) << c.Preset;
        EXPECT_EQ(chooser->SelectedStyleName(), QString::fromUtf8(c.Chosen)) << c.Preset;
    }
}

TEST_F(RPDataviewStyleListFTest, ChoosingCustomSelectsTheFirstStyleWhenNoneIs)
{
    auto chooser = Chooser({ "A", "B" });
    chooser->PresetStyleName(QString());
    chooser->rbCustom()->SetChecked(true);
    chooser->rbClick(chooser->rbCustom());
    EXPECT_EQ(chooser->lstStyles()->ItemIndex(), 0);
    EXPECT_EQ(chooser->SelectedStyleName(), QStringLiteral("A"));
    chooser->lstStyles()->SetItemIndex(1);
    chooser->lstStylesClick(chooser->lstStyles());
    EXPECT_EQ(chooser->SelectedStyleName(), QStringLiteral("B"));

    // An empty list leaves the name box as it is; a blank custom name is the system style.
    auto empty = Chooser({});
    empty->rbCustom()->SetChecked(true);
    empty->UpdateControls();
    EXPECT_EQ(empty->lstStyles()->ItemIndex(), -1);
    EXPECT_EQ(empty->SelectedStyleName(), QString());
    empty->edtStyleName()->SetText(QStringLiteral("  "));
    EXPECT_EQ(empty->SelectedStyleName(), QString());

    chooser->rbSystem()->SetChecked(true);
    chooser->rbClick(chooser->rbSystem());
    EXPECT_EQ(chooser->SelectedStyleName(), QString());
    EXPECT_FALSE(chooser->lstStyles()->Enabled());
    EXPECT_EQ(chooser->Caption(), QStringLiteral("選取格式"));
}
