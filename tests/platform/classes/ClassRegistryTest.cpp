// The class registry: counted registrations and the one create function.
#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>

namespace {

// Checks that class registrations are counted and that a component made through the registry
// already knows its design state during setup. The probe class records that state for the second
// test. The registry is shared by the whole program, so each test undoes its own registrations
// before it ends.
class TRegistryProbe : public TComponent {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TRegistryProbe(TComponent* owner = nullptr)
        : TComponent(owner)
    {
    }
    // Keeps the state as it is at this moment. If Create passed on the owner's design state only
    // afterwards, the field would stay false.
    void AfterConstruction() override { DesigningWhenSetUp = IsDesigning(); }
    bool DesigningWhenSetUp = false;
};

}

TEST(ClassRegistry, NestedRegistrationsAreUndoneOneByOne)
{
    // The counts below are exact, so the test must start with the probe unregistered.
    ASSERT_EQ(FindClass(QStringLiteral("TRegistryProbe")), nullptr);
    RegisterClass<TRegistryProbe>(); // for good
    RegisterClass<TRegistryProbe>(); // around one task
    RegisterClass<TRegistryProbe>(); // and a task inside it
    EXPECT_EQ(TClassRegistry::RegistrationCount(&TRegistryProbe::staticMetaObject), 3);
    UnRegisterClass<TRegistryProbe>();
    UnRegisterClass<TRegistryProbe>();
    // Three registrations less two leave one, so the class is still found, here by a name in lower
    // case.
    EXPECT_EQ(FindClass(QStringLiteral("tregistryprobe")), &TRegistryProbe::staticMetaObject);
    UnRegisterClass<TRegistryProbe>();
    EXPECT_EQ(FindClass(QStringLiteral("TRegistryProbe")), nullptr);
    // Undoing more than was done changes nothing.
    UnRegisterClass<TRegistryProbe>();
    RegisterClass<TRegistryProbe>();
    // The surplus undo must not push the count below zero, or this registration would bring it to
    // 0 and not 1.
    EXPECT_EQ(TClassRegistry::RegistrationCount(&TRegistryProbe::staticMetaObject), 1);
    UnRegisterClass<TRegistryProbe>();
}

TEST(ClassRegistry, CreatesInDesignUnderAnOwnerInDesign)
{
    RegisterClass<TRegistryProbe>();
    TComponent owner;
    owner.SetDesigning(true);
    auto* designed = TClassRegistry::Create<TRegistryProbe>(&owner);
    EXPECT_TRUE(designed->DesigningWhenSetUp);
    auto* plain = TClassRegistry::Create<TRegistryProbe>(nullptr);
    EXPECT_FALSE(plain->DesigningWhenSetUp);
    // Without an owner nobody else frees this one, while the designed component goes with its
    // owner.
    delete plain;
    UnRegisterClass<TRegistryProbe>();
}

#include "ClassRegistryTest.moc"
