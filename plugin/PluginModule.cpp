// The batch-fax plug-in's start-up and shut-down of its classes. Layer: plugin.
#include "plugin/PluginModule.h"

#include "platform/classes/ClassRegistry.h"
#include "plugin/bfax07o.h"
#include "plugin/bfax07r.h"

void RegisterPluginModule()
{
    TClassRegistry::Register<ToptBfax07>();
    TClassRegistry::Register<Tfmtbfax07>();
}

void UnregisterPluginModule()
{
    TClassRegistry::Unregister<Tfmtbfax07>();
    TClassRegistry::Unregister<ToptBfax07>();
}
