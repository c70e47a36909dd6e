// The plug-in library's start-up and shut-down (libbfax07.so). Layer: plugin.
//
// Loading the library puts the system's classes into the class registry and names the window
// class StartPlug creates, and StartPlug puts them in again before each window (another library
// may have registered classes of the same names since); unloading takes them out again, since
// their type information lives in this library. Each layer adds its Register/Unregister pair
// here as it gains classes.
#include "designer/DesignerModule.h"
#include "forms/FormsModule.h"
#include "host/bfax07.h"
#include "platform/grid/RegisterGrid.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/report/export/TQRExportFilterLibrary.h"
#include "plugin/PluginModule.h"
#include "report/ReportModule.h"

namespace {

// The batch-fax option form, the window the library exists for.
const char* const PlugFormClassName = "ToptBfax07";

// Every registration may run more than once.
void RegisterLibraryClasses()
{
    // The platform's classes stay with the platform libraries, which outlive this one; the
    // system's own are taken out again on unloading.
    RegisterClassesModule();
    RegisterGridModule();
    RegisterReportModule();
    RegisterExportFiltersModule();
    RegisterFormsModule();
    RegisterHostModule();
    RegisterReportFrameworkModule();
    RegisterDesignerModule();
    RegisterPluginModule();
}

struct TLibraryLifetime {
    TLibraryLifetime()
    {
        RegisterLibraryClasses();
        SetPlugClassRegistration(&RegisterLibraryClasses);
        SetPlugFormClass(TClassRegistry::FindClass(QString::fromLatin1(PlugFormClassName)));
    }
    ~TLibraryLifetime()
    {
        SetPlugFormClass(nullptr);
        SetPlugClassRegistration(nullptr);
        UnregisterPluginModule();
        UnregisterDesignerModule();
        UnregisterReportFrameworkModule();
        UnregisterHostModule();
        UnregisterFormsModule();
    }
};

const TLibraryLifetime Lifetime;

}
