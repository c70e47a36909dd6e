// The layout designer's start-up and shut-down. Layer: designer.
#include "designer/DesignerModule.h"

#include "designer/AlignF.h"
#include "designer/LVDesigner.h"
#include "designer/LVReportDesigner.h"
#include "designer/SizeF.h"
#include "platform/classes/ClassRegistry.h"

void RegisterDesignerModule()
{
    TClassRegistry::Register<TLVDesigner>();
    TClassRegistry::Register<TAlignmentForm>();
    TClassRegistry::Register<TSizeForm>();
    // Option forms make their designer through this factory.
    SetLayoutDesignerFactory(&TLVReportDesigner::Create);
}

void UnregisterDesignerModule()
{
    SetLayoutDesignerFactory(nullptr);
    TClassRegistry::Unregister<TSizeForm>();
    TClassRegistry::Unregister<TAlignmentForm>();
    TClassRegistry::Unregister<TLVDesigner>();
}
