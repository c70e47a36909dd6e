// The form framework's start-up and shut-down. Layer: forms.
#include "forms/FormsModule.h"

#include "forms/Radical.h"
#include "forms/ToolBarT.h"
#include "forms/edit/GlyphLibrary.h"
#include "forms/urChkBox.h"
#include "forms/urDBGrid.h"
#include "forms/urEdit.h"
#include "forms/urPage.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/RegisterControls.h"
#include "platform/db/DbModule.h"

namespace {

template <class... T> void RegisterAll() { (TClassRegistry::Register<T>(), ...); }
template <class... T> void UnregisterAll() { (TClassRegistry::Unregister<T>(), ...); }

#define ZAM_FORMS_CLASSES                                                                          \
    TfrmRadical, TFieldData, TfraToolbar, TurCheckBox, TurPageControl, TurDBGrid, TurSpeedButton,  \
        TurBoundLabel, TurEdit, TurButtonEdit, TurMaskEdit, TurCustomDBEdit, TurCustomDBText

}

void RegisterFormsModule()
{
    // The platform's classes that form descriptions name (buttons, panels, data sources); both
    // registrations may run more than once.
    RegisterDbModule();
    RegisterControlsModule();
    RegisterAll<ZAM_FORMS_CLASSES>();
    GlyphLibrary::Load();
}

void UnregisterFormsModule()
{
    GlyphLibrary::Free();
    UnregisterAll<ZAM_FORMS_CLASSES>();
}
