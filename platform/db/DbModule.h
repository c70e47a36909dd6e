// The registration of the data sets' classes. Layer: platform/db.
#pragma once

// Puts the data sets (TADODataSet, TClientDataSet), their fields and the data source into the
// class registry.
void RegisterDbModule();
