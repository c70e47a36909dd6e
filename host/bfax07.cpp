// bfax07: the plug-in library's entry point. Layer: host.
#include "host/bfax07.h"

#include "host/urDecoder.h"

namespace {

// The library's one window class, set once by its start-up, and what the start-up registers.
TComponentClass FormClass = nullptr;
void (*RegisterClasses)() = nullptr;

}

TComponentClass PlugFormClass() { return FormClass; }

void SetPlugFormClass(TComponentClass cls) { FormClass = cls; }

void SetPlugClassRegistration(void (*registerClasses)()) { RegisterClasses = registerClasses; }

void RegisterHostModule() { TClassRegistry::Register<TurDecoder>(); }

void UnregisterHostModule() { TClassRegistry::Unregister<TurDecoder>(); }

TComponent* StartPlug(TComponent* owner, const unsigned char* param)
{
    Q_UNUSED(param);
    try {
        if (!FormClass)
            return nullptr;
        if (RegisterClasses)
            RegisterClasses();
        return TClassRegistry::Create(FormClass, owner);
    } catch (...) {
        return nullptr;
    }
}
