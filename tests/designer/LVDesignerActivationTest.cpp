// The designer component: activating on its owner form or on a form set for it, the
// OnActiveChanged event on both changes, and the forms back to normal afterwards.
#include "tests/designer/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

class TOwnerEvents : public QObject {
    Q_OBJECT
public:
    QList<bool> States;
    TLVDesigner* Designer = nullptr;
    Q_INVOKABLE void ActiveChanged(TObject* sender)
    {
        EXPECT_EQ(sender, Designer);
        States.append(Designer->Active());
    }
};

}

TEST(LVDesignerActivation, DesignsTheFormSetForItAndTellsTheOwnerBothWays)
{
    RegisterControlsModule();
    RegisterDesignerModule();
    TForm owner;
    TForm target;
    auto* label = new TQRLabel(&target);
    label->SetParent(&target);
    label->SetBounds(8, 8, 40, 16);
    auto* designer = new TLVDesigner(&owner);
    TOwnerEvents events;
    events.Designer = designer;
    designer->FOnActiveChanged = TMethod(&events, "ActiveChanged");
    designer->SetDesignForm(&target);
    designer->SetActive(true);
    EXPECT_TRUE(designer->Active());
    EXPECT_EQ(target.Designer(), designer->FormDesigner());
    EXPECT_EQ(owner.Designer(), nullptr);
    EXPECT_TRUE(target.Visible());
    EXPECT_TRUE(label->IsDesigning());
    // Setting the same value again changes nothing.
    designer->SetActive(true);
    designer->SetActive(false);
    EXPECT_EQ(events.States, QList<bool>({ true, false }));
    EXPECT_EQ(target.Designer(), nullptr);
    EXPECT_FALSE(label->IsDesigning());
    EXPECT_EQ(designer->FormDesigner()->GetRoot(), nullptr);
    // Not shown before design, hidden again after it.
    EXPECT_FALSE(target.Visible());
}

TEST(LVDesignerActivation, WithoutATargetTheOwnerFormIsDesigned)
{
    TDesignFixture f;
    EXPECT_EQ(f.D()->GetRoot(), f.Form);
    EXPECT_EQ(f.Form->Designer(), f.D());
    EXPECT_EQ(f.D()->UniqueName(QStringLiteral("QRLabel")), QStringLiteral("QRLabel1"));
    f.A->SetName(QStringLiteral("QRLabel1"));
    EXPECT_EQ(f.D()->UniqueName(QStringLiteral("QRLabel")), QStringLiteral("QRLabel2"));
    // The end-editing command closes the window later; design ends then.
    f.D()->EndEditing();
    EXPECT_TRUE(f.Designer->Active());
    QApplication::processEvents();
    EXPECT_FALSE(f.Designer->Active());
    EXPECT_TRUE(f.Form->Widget()->isVisible());
}

#include "LVDesignerActivationTest.moc"
