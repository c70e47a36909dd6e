// The sample plug-in library's start-up and shut-down (libdemoord.so). Layer: examples.
//
// Loading the library puts the classes into the class registry and names the window StartPlug
// creates: the sample option form; StartPlug puts them in again before each window. Unloading
// takes the library's own classes out again.
#include "designer/DesignerModule.h"
#include "examples/demoord/demoordo.h"
#include "examples/demoord/demoordr.h"
#include "forms/FormsModule.h"
#include "host/bfax07.h"
#include "platform/grid/RegisterGrid.h"
#include "report/ReportModule.h"

namespace {

// Every registration may run more than once.
void RegisterLibraryClasses()
{
    RegisterClassesModule();
    RegisterGridModule();
    RegisterFormsModule();
    RegisterHostModule();
    RegisterReportFrameworkModule();
    RegisterDesignerModule();
    TClassRegistry::Register<ToptDemoOrd>();
    TClassRegistry::Register<TfmtDemoOrd>();
}

struct TLibraryLifetime {
    TLibraryLifetime()
    {
        RegisterLibraryClasses();
        SetPlugClassRegistration(&RegisterLibraryClasses);
        SetPlugFormClass(&ToptDemoOrd::staticMetaObject);
    }
    ~TLibraryLifetime()
    {
        SetPlugFormClass(nullptr);
        SetPlugClassRegistration(nullptr);
        TClassRegistry::Unregister<TfmtDemoOrd>();
        TClassRegistry::Unregister<ToptDemoOrd>();
        UnregisterDesignerModule();
        UnregisterReportFrameworkModule();
        UnregisterHostModule();
        UnregisterFormsModule();
    }
};

const TLibraryLifetime Lifetime;

}
