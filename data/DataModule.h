// The data framework's classes in the class registry, so that descriptions naming
// urADODataSet1 or CondStore find their classes. Layer: data.
#pragma once

// Registers TurADODataSet, TurClientDataSet and TurConditionStorage (and the platform's data
// set classes beneath them); may run more than once.
void RegisterDataModule();
// Takes the data framework's classes out of the registry again.
void UnregisterDataModule();
