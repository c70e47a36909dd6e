// The plug-in library's start-up and shut-down (libbfax07.so). Layer: plugin.
//
// Loading the library puts the system's classes into the class registry and names the window
// class StartPlug creates; unloading takes them out again, since their type information lives
// in this library. Each layer adds its Register/Unregister pair here as it gains classes.
#include "host/bfax07.h"

namespace {

// The batch-fax option form, the window the library exists for.
const char* const PlugFormClassName = "ToptBfax07";

struct TLibraryLifetime {
    TLibraryLifetime()
    {
        RegisterHostModule();
        SetPlugFormClass(TClassRegistry::FindClass(QString::fromLatin1(PlugFormClassName)));
    }
    ~TLibraryLifetime()
    {
        SetPlugFormClass(nullptr);
        UnregisterHostModule();
    }
};

const TLibraryLifetime Lifetime;

}
