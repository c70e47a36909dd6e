// Ownership, names and notifications of components.
#include "platform/classes/TComponent.h"
#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// Checks how components own, name and notify each other, and how the class registry finds and
// creates them. TWatcher records which component it was told is being removed, then passes the
// notification on to the base class. The other tests use plain TComponent objects, mostly under an
// owner on the stack that frees them at the end of the test.
class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    TComponent* Gone = nullptr;
    void Notification(TComponent* c, TOperation op) override
    {
        if (op == opRemove)
            Gone = c;
        TComponent::Notification(c, op);
    }
};

}

TEST(TComponent, OwnerKeepsComponentsInOrderAndFreesThem)
{
    // Made on the heap because the test deletes the owner itself to see what happens to its
    // components.
    auto* owner = new TComponent;
    auto* a = new TComponent(owner);
    auto* b = new TComponent(owner);
    a->SetName(QStringLiteral("edtA"));
    b->SetName(QStringLiteral("edtB"));
    ASSERT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(owner->FindComponent(QStringLiteral("EDTB")), b);
    EXPECT_EQ(owner->FindComponent(QStringLiteral("missing")), nullptr);
    // A QPointer turns null when its object is destroyed, so it can be examined after the owner is
    // gone.
    QPointer<TComponent> pa(a);
    // A component deleted on its own must leave its owner's list, or the owner would free it a
    // second time.
    delete b;
    EXPECT_EQ(owner->ComponentCount(), 1);
    delete owner;
    EXPECT_TRUE(pa.isNull());
}

TEST(TComponent, NamesMustBeIdentifiersAndUniquePerOwner)
{
    TComponent owner;
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName(QStringLiteral("btnFax"));
    // Names are compared without regard to case, so BTNFAX clashes with btnFax.
    EXPECT_THROW(b->SetName(QStringLiteral("BTNFAX")), EComponentError);
    EXPECT_THROW(b->SetName(QStringLiteral("1abc")), EComponentError);
    // A component may change the case of its own name, so the search for duplicates has to pass
    // over the component itself.
    EXPECT_NO_THROW(a->SetName(QStringLiteral("BtnFax")));
    EXPECT_NO_THROW(b->SetName(QString()));
}

TEST(TComponent, FreeNotificationTellsTheWatcher)
{
    TWatcher watcher;
    auto* other = new TComponent;
    watcher.FreeNotification(other);
    delete other;
    // Neither component owns the other, so the news can come only through FreeNotification. The
    // object is already deleted; its address may be compared but not followed.
    EXPECT_EQ(watcher.Gone, other);
}

TEST(TComponent, DesigningStateReachesOwnedComponents)
{
    TComponent owner;
    // The child exists before the state is set, so SetDesigning must reach components already
    // owned.
    auto* child = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(child->IsDesigning());
    owner.SetDesigning(false);
    EXPECT_FALSE(child->ComponentState().testFlag(TComponent::csDesigning));
    owner.BeginLoading();
    EXPECT_TRUE(owner.IsLoading());
    owner.Loaded();
    EXPECT_FALSE(owner.IsLoading());
}

TEST(ClassRegistry, FindsClassesByNameAndCreatesThem)
{
    // Has to come first, as it makes TComponent known to the registry.
    RegisterClassesModule();
    EXPECT_EQ(FindClass(QStringLiteral("tcomponent")), &TComponent::staticMetaObject);
    EXPECT_EQ(FindClass(QStringLiteral("TNoSuchClass")), nullptr);
    // GetClass raises for an unknown name where FindClass returns null.
    EXPECT_THROW(TClassRegistry::GetClass(QStringLiteral("TNoSuchClass")), EClassNotFound);
    TComponent owner;
    TComponent* made = TClassRegistry::Create(&TComponent::staticMetaObject, &owner);
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(InheritsFromName(made->metaObject(), QStringLiteral("TPERSISTENT")));
}
