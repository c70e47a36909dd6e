// The data layer's registration: the classes that descriptions name (urADODataSet1: a
// TurADODataSet, CondStore: a TurConditionStorage) are found by name and made with the owner.
#include "data/DataModule.h"

#include "data/urADODataSet.h"
#include "data/urClientDataSet.h"
#include "data/urConditionStorage.h"
#include "platform/classes/ClassRegistry.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const QMetaObject* const kClasses[] = { &TurADODataSet::staticMetaObject,
    &TurClientDataSet::staticMetaObject, &TurConditionStorage::staticMetaObject };

TEST(DataModuleTest, RegisteringPutsEachClassInOnceMoreAndUnregisteringTakesThatOut)
{
    QList<int> before;
    for (const QMetaObject* cls : kClasses)
        before << TClassRegistry::RegistrationCount(cls);
    RegisterDataModule();
    for (int i = 0; i < 3; ++i) {
        const QString name = QString::fromLatin1(kClasses[i]->className());
        EXPECT_EQ(TClassRegistry::RegistrationCount(kClasses[i]), before.at(i) + 1)
            << qPrintable(name);
        EXPECT_EQ(TClassRegistry::FindClass(name), kClasses[i]) << qPrintable(name);
        // Made by name with an owner, as the component reader makes urADODataSet1.
        TComponent owner;
        TComponent* made = TClassRegistry::Create(TClassRegistry::FindClass(name), &owner);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->metaObject(), kClasses[i]);
        EXPECT_EQ(made->Owner(), &owner);
    }
    UnregisterDataModule();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TClassRegistry::RegistrationCount(kClasses[i]), before.at(i));
}

}
