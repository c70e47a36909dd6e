// The layout designer as an option form gets it from the factory: a designer component owned by
// the form, its OnActiveChanged on both switches, and property editors that hear its messages
// from the moment they are added.
#include "designer/LVReportDesigner.h"

#include "DesignerTestSupport.h"
#include "forms/FormsModule.h"
#include "platform/classes/TStrings.h"
#include "platform/controls/stdctrls/TComboBox.h"
#include "report/RPDesignPropF.h"
#include "report/ReportModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Notes, for each call of the event, the sender and the state read back from the designer at that
// moment, so a test can tell whether the switch had already taken effect when the event fired.
class TActiveLog : public QObject {
    Q_OBJECT
public:
    IRPLayoutDesigner* Designer = nullptr;
    QList<bool> Seen;
    QList<QObject*> Senders;
    Q_INVOKABLE void ActiveChanged(TObject* sender)
    {
        Seen.append(Designer->Active());
        Senders.append(sender);
    }
};

class LVReportDesignerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RegisterFormsModule();
        RegisterReportFrameworkModule();
    }
    void SetUp() override
    {
        // Registered again for each test, not once per suite, because the first test unregisters
        // the module and the factory would then answer null here.
        RegisterDesignerModule();
        Owner = std::make_unique<TComponent>(nullptr);
        Designer = CreateLayoutDesigner(Owner.get());
    }
    void TearDown() override
    {
        // The designer goes before its owner: resetting it takes its component out of Owner, which
        // must still be there for that.
        Designer.reset();
        Owner.reset();
    }
    TDesignFixture F;
    std::unique_ptr<TComponent> Owner;
    std::unique_ptr<IRPLayoutDesigner> Designer;
};

TEST_F(LVReportDesignerTest, TheModuleInstallsTheFactoryOfADesignerOwnedByTheForm)
{
    ASSERT_NE(Designer, nullptr);
    ASSERT_NE(Designer->Component(), nullptr);
    EXPECT_EQ(Designer->Component()->Owner(), Owner.get());
    EXPECT_EQ(Owner->FindComponent(QStringLiteral("LVDesign")), Designer->Component());
    EXPECT_STREQ(Designer->Component()->metaObject()->className(), "TLVDesigner");
    // The component leaves its owner together with the interface object; TearDown's second reset
    // then finds an empty pointer and does nothing.
    Designer.reset();
    EXPECT_EQ(Owner->FindComponent(QStringLiteral("LVDesign")), nullptr);

    UnregisterDesignerModule();
    EXPECT_EQ(CreateLayoutDesigner(Owner.get()), nullptr);
}

TEST_F(LVReportDesignerTest, ActivationPutsTheFormUnderTheDesignerAndFiresTheEventBothWays)
{
    // The fixture's own designer steps aside; this one designs the form.
    F.Designer->SetActive(false);
    TActiveLog log;
    log.Designer = Designer.get();
    Designer->SetOnActiveChanged(TMethod(&log, "ActiveChanged"));
    Designer->SetDesignForm(F.Form);
    Designer->SetActive(true);
    EXPECT_TRUE(Designer->Active());
    EXPECT_NE(F.Form->Designer(), nullptr);
    // Design ends while log still lives: log is destroyed at the end of the body, before TearDown
    // resets the designer that holds a method pointing to it.
    Designer->SetActive(false);
    EXPECT_FALSE(Designer->Active());
    EXPECT_EQ(F.Form->Designer(), nullptr);
    EXPECT_EQ(log.Seen, (QList<bool> { true, false }));
    // The sender is the owned component, not the IRPLayoutDesigner the handler was set through.
    EXPECT_EQ(log.Senders, (QList<QObject*> { Designer->Component(), Designer->Component() }));
}

TEST_F(LVReportDesignerTest, AnAddedEditorShowsTheFormAtOnceAndHearsNothingOnceRemoved)
{
    // The names make the two labels distinguishable in the editor's list, whose entries read
    // class, colon, name, as in "TQRLabel:lblA".
    F.A->SetName(QStringLiteral("lblA"));
    F.B->SetName(QStringLiteral("lblB"));
    F.Designer->SetActive(false);
    Designer->SetDesignForm(F.Form);
    Designer->SetActive(true);
    std::unique_ptr<TfrmRPDesignProp> editor(TClassRegistry::Create<TfrmRPDesignProp>(nullptr));
    // Added after activation on purpose: the editor has missed the switch to design, so what it
    // shows next must come from being added.
    Designer->AddDesignListener(editor.get());
    // Without waiting for a selection: the form's components are listed, the designer known.
    EXPECT_GE(editor->cboClassName()->Items()->IndexOf(QStringLiteral("TForm:DesignedForm")), 0);
    ASSERT_NE(editor->Designer(), nullptr);
    EXPECT_EQ(editor->Designer()->DesignRoot(), F.Form);

    F.Press(F.A, QPoint(3, 3));
    F.Release(F.A, QPoint(3, 3));
    EXPECT_EQ(editor->cboClassName()->Text(), QStringLiteral("TQRLabel:lblA"));

    Designer->RemoveDesignListener(editor.get());
    // Design is still on, so this press would turn the text to "TQRLabel:lblB" if the editor were
    // still listening.
    F.Press(F.B, QPoint(3, 3));
    F.Release(F.B, QPoint(3, 3));
    EXPECT_EQ(editor->cboClassName()->Text(), QStringLiteral("TQRLabel:lblA"))
        << "a removed editor follows the selection no more";
    Designer->SetActive(false);
}

}

#include "LVReportDesignerTest.moc"
