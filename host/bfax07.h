// bfax07: the plug-in library's entry point StartPlug, the library's one export. Layer: host.
//
// The host calls StartPlug with one of its components as owner and gets the plug-in's window:
// the class that the library's start-up names with SetPlugFormClass (the batch-fax option form),
// made through the class registry so that its creation runs whole. The host then writes its
// packet into the window's Metaphor and shows it through onLvShowIt.
#pragma once

#include "platform/classes/ClassRegistry.h"

#include <QtGlobal>

// The window class StartPlug creates; none until the library's start-up names one.
TComponentClass PlugFormClass();
void SetPlugFormClass(TComponentClass cls);
// What the library's start-up registers; StartPlug runs it again before it makes the window, so
// that the registry's classes of these names are this library's even when another plug-in
// library with classes of the same names was loaded since (the host keeps libraries mapped).
void SetPlugClassRegistration(void (*registerClasses)());

// The host link's classes in the class registry, and out again before the library unloads.
void RegisterHostModule();
void UnregisterHostModule();

// owner: the host's component that owns the new window. param: a length-prefixed short string
// (its first byte is the length, at most 255 bytes follow), accepted and not used; may be null.
// Answers the new window, or null when there is no window class or its creation raised: no
// exception leaves StartPlug.
extern "C" Q_DECL_EXPORT TComponent* StartPlug(TComponent* owner, const unsigned char* param);
using TStartPlugProc = TComponent* (*)(TComponent* owner, const unsigned char* param);
