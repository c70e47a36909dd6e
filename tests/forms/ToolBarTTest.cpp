// TfraToolbar: command dispatch and button layout.
#include "forms/ToolBarT.h"

#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Stands in for the command handler and records each code together with the sender's enabled state
// at the moment of the call.
class TCommandSink : public TComponent {
    Q_OBJECT
public:
    using TComponent::TComponent;
    Q_INVOKABLE void ExecuteCommand(TObject* sender, int code)
    {
        auto* toolbar = qobject_cast<TfraToolbar*>(sender);
        // A null sender or one that is not a TfraToolbar also gives false, so this flag only tells
        // something when a toolbar is the sender.
        EnabledDuringCommand = toolbar && toolbar->Enabled();
        // Stored before the throw below, so a failing command still leaves its code in the list.
        Codes.append(code);
        if (Raise)
            throw EConvertError(QStringLiteral("failed"));
    }
    QList<int> Codes;
    // Starts true so that a false reading shows the handler really ran.
    bool EnabledDuringCommand = true;
    bool Raise = false;
};

class TModeToolbar : public TfraToolbar {
    Q_OBJECT
public:
    using TfraToolbar::TfraToolbar;
    void SetMode(quint8 mode) override
    {
        TfraToolbar::SetMode(mode);
        // Appended after the base call returns, so a SetMode call nested inside the base would be
        // listed before the outer one.
        Applied.append(mode);
    }
    QList<int> Applied;
};

}

TEST(TfraToolbar, MadeFromItsDescription)
{
    TClassRegistry::Register<TfraToolbar>();
    // Created with a null owner, so the test has to free it itself.
    TfraToolbar* toolbar = TClassRegistry::Create<TfraToolbar>(nullptr);
    EXPECT_EQ(toolbar->Width(), 575);
    EXPECT_EQ(toolbar->Height(), 61);
    EXPECT_EQ(toolbar->Power(), 511);
    EXPECT_EQ(toolbar->Mode(), 0);
    toolbar->Free();
}

TEST(TfraToolbar, CommandWithoutHandlerDoesNothingAndStaysEnabled)
{
    TfraToolbar toolbar;
    toolbar.DoCommand(&toolbar, 4);
    EXPECT_TRUE(toolbar.Enabled());
}

TEST(TfraToolbar, ToolbarSenderIsDisabledWhileTheCommandRuns)
{
    // Declared before the toolbar, so it is destroyed after it and the handler target outlives its
    // user.
    TCommandSink sink;
    TfraToolbar toolbar;
    // The handler is bound by its name as text; renaming the method means changing this string
    // too.
    toolbar.FOnCommand = TMethod(&sink, "ExecuteCommand");
    toolbar.DoCommand(&toolbar, 17);
    EXPECT_EQ(sink.Codes, QList<int>({ 17 }));
    EXPECT_FALSE(sink.EnabledDuringCommand);
    EXPECT_TRUE(toolbar.Enabled());

    // A failing command enables the toolbar again and the error reaches the caller.
    sink.Raise = true;
    EXPECT_THROW(toolbar.DoCommand(&toolbar, 4), EConvertError);
    EXPECT_TRUE(toolbar.Enabled());

    // Another sender is passed through and not touched.
    sink.Raise = false;
    TControl other;
    other.SetEnabled(true);
    toolbar.DoCommand(&other, 12);
    EXPECT_EQ(sink.Codes.last(), 12);
    EXPECT_TRUE(other.Enabled());
}

TEST(TfraToolbar, ArrangeButtonsSkipsHiddenButtons)
{
    TfraToolbar toolbar;
    const int widths[] = { 30, 40, 50 };
    QList<TControl*> buttons;
    for (int w : widths) {
        auto* b = new TControl(&toolbar);
        // Left starts at 100, a value the layout would not give here, so an unmoved button is easy
        // to tell.
        b->SetBounds(100, 0, w, 38);
        buttons.append(b);
    }
    buttons[1]->SetVisible(false);
    toolbar.FirstGroup()->AddObject(QStringLiteral("a"), buttons[0]);
    toolbar.FirstGroup()->AddObject(QStringLiteral("b"), buttons[1]);
    toolbar.SecondGroup()->AddObject(QStringLiteral("c"), buttons[2]);
    toolbar.ArrangeButtons();
    EXPECT_EQ(buttons[0]->Left(), 0);
    EXPECT_EQ(buttons[1]->Left(), 100);
    // The second group continues where the first ends: 0 + 30 = 30. Counting the hidden 40-wide
    // button would give 70.
    EXPECT_EQ(buttons[2]->Left(), 30);
}

TEST(TfraToolbar, ModeThreeReappliesTheStoredMode)
{
    TModeToolbar toolbar;
    EXPECT_EQ(toolbar.Power(), 511);
    toolbar.SetMode(2);
    toolbar.SetPower(0x40);
    EXPECT_EQ(toolbar.Power(), 0x40);
    EXPECT_EQ(toolbar.Mode(), 2);
    toolbar.SetToolbarValue(7);
    EXPECT_EQ(toolbar.ToolbarValue(), 7);
    EXPECT_EQ(toolbar.Mode(), 2);
    toolbar.RefreshToolbar();
    // The first 2 is the direct call; 3, 3, 2 come from the SetPower, SetToolbarValue and
    // RefreshToolbar calls together, while Mode still read 2 after both setters.
    EXPECT_EQ(toolbar.Applied, QList<int>({ 2, 3, 3, 2 }));
}

#include "ToolBarTTest.moc"
