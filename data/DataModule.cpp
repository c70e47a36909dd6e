// The data framework's start-up and shut-down. Layer: data.
#include "data/DataModule.h"

#include "data/RadicalD.h"
#include "data/urADODataSet.h"
#include "data/urClientDataSet.h"
#include "data/urConditionStorage.h"
#include "data/urInterpreter.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/db/DbModule.h"

// Adds this layer's classes to the class registry at start-up and takes them out at shut-down.
// Registering runs RegisterDbModule before adding its own classes, and unregistering goes through
// the same classes in reverse order.
void RegisterDataModule()
{
    RegisterDbModule();
    TClassRegistry::Register<TurADODataSet>();
    TClassRegistry::Register<TurClientDataSet>();
    TClassRegistry::Register<TurConditionStorage>();
    TClassRegistry::Register<TurInterpreter>();
    TClassRegistry::Register<TdmRadical>();
}

// What RegisterDbModule registered stays in place; only this layer's own classes are taken out.
void UnregisterDataModule()
{
    TClassRegistry::Unregister<TdmRadical>();
    TClassRegistry::Unregister<TurInterpreter>();
    TClassRegistry::Unregister<TurConditionStorage>();
    TClassRegistry::Unregister<TurClientDataSet>();
    TClassRegistry::Unregister<TurADODataSet>();
}
