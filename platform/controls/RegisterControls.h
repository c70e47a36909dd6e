// The one function that puts the control library's classes into the class registry (forms,
// frames, standard controls, menus, actions, image lists, dialogs). Layer: platform/controls.
#pragma once

// Registers every class of this library; safe to call more than once.
void RegisterControlsModule();
