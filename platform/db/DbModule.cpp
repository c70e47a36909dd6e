// The registration of the data sets' classes. Layer: platform/db.
#include "platform/db/DbModule.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/db/ado/TCustomADODataSet.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/dataset/TDataSource.h"
#include "platform/db/fields/TAggregateField.h"
#include "platform/db/fields/TBlobField.h"
#include "platform/db/fields/TBooleanField.h"
#include "platform/db/fields/TDataSetField.h"
#include "platform/db/fields/TDateTimeField.h"
#include "platform/db/fields/TFloatField.h"
#include "platform/db/fields/TNumericField.h"
#include "platform/db/fields/TStringField.h"

// Enters the data source, the data sets and the field classes in TClassRegistry, one call for each
// class. The class is passed as a template argument rather than by name, so a misspelt or
// undeclared class fails at compile time. A new data set or field class needs its own line here,
// and its header among the includes, to be registered by this function.
void RegisterDbModule()
{
    TClassRegistry::Register<TDataSource>();
    TClassRegistry::Register<TADODataSet>();
    TClassRegistry::Register<TClientDataSet>();
    // Related field classes share headers: TWideStringField, TGuidField and TLargeintField, among
    // others, have no include under their own name and come in through the ones listed above.
    TClassRegistry::Register<TStringField>();
    TClassRegistry::Register<TWideStringField>();
    TClassRegistry::Register<TGuidField>();
    TClassRegistry::Register<TSmallintField>();
    TClassRegistry::Register<TIntegerField>();
    TClassRegistry::Register<TWordField>();
    TClassRegistry::Register<TAutoIncField>();
    TClassRegistry::Register<TLargeintField>();
    TClassRegistry::Register<TBooleanField>();
    TClassRegistry::Register<TFloatField>();
    TClassRegistry::Register<TCurrencyField>();
    TClassRegistry::Register<TBCDField>();
    TClassRegistry::Register<TFMTBCDField>();
    TClassRegistry::Register<TDateField>();
    TClassRegistry::Register<TTimeField>();
    TClassRegistry::Register<TDateTimeField>();
    TClassRegistry::Register<TSQLTimeStampField>();
    TClassRegistry::Register<TBytesField>();
    TClassRegistry::Register<TVarBytesField>();
    TClassRegistry::Register<TBlobField>();
    TClassRegistry::Register<TMemoField>();
    TClassRegistry::Register<TWideMemoField>();
    TClassRegistry::Register<TGraphicField>();
    TClassRegistry::Register<TDataSetField>();
    TClassRegistry::Register<TAggregateField>();
}
