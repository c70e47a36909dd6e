// The sample editing window's plug-in library (libdemoedit.so): loading it puts the classes into
// the class registry and names the window StartPlug creates. Layer: examples.
#include "data/DataModule.h"
#include "examples/demoedit/demoeditd.h"
#include "examples/demoedit/demoeditf.h"
#include "forms/FormsModule.h"
#include "host/bfax07.h"
#include "platform/grid/RegisterGrid.h"

namespace {

// Every registration may run more than once: StartPlug runs it again before each window.
void RegisterLibraryClasses()
{
    RegisterClassesModule();
    RegisterGridModule();
    RegisterFormsModule();
    RegisterHostModule();
    RegisterDataModule();
    TClassRegistry::Register<TdmDemoEdit>();
    TClassRegistry::Register<TfrmDemoEdit>();
}

struct TLibraryLifetime {
    TLibraryLifetime()
    {
        RegisterLibraryClasses();
        SetPlugClassRegistration(&RegisterLibraryClasses);
        SetPlugFormClass(&TfrmDemoEdit::staticMetaObject);
    }
    ~TLibraryLifetime()
    {
        SetPlugFormClass(nullptr);
        SetPlugClassRegistration(nullptr);
        TClassRegistry::Unregister<TfrmDemoEdit>();
        TClassRegistry::Unregister<TdmDemoEdit>();
        UnregisterDataModule();
        UnregisterHostModule();
        UnregisterFormsModule();
    }
};

const TLibraryLifetime Lifetime;

}
