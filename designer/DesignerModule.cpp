// The layout designer's start-up and shut-down. Layer: designer.
#include "designer/DesignerModule.h"

#include "designer/AlignF.h"
#include "designer/LVDesigner.h"
#include "designer/SizeF.h"
#include "platform/classes/ClassRegistry.h"

// Registers the designer component and the two dialog forms, which must happen before
// ShowAlignmentDialog can create its form from the registry; unregistering runs in the reverse
// order.
void RegisterDesignerModule()
{
    TClassRegistry::Register<TLVDesigner>();
    TClassRegistry::Register<TAlignmentForm>();
    TClassRegistry::Register<TSizeForm>();
}

void UnregisterDesignerModule()
{
    TClassRegistry::Unregister<TSizeForm>();
    TClassRegistry::Unregister<TAlignmentForm>();
    TClassRegistry::Unregister<TLVDesigner>();
}
