// The class registry: classes known by name, and the one function that makes components.
// Layer: platform/classes.
//
// A class reference is the class's QMetaObject. Creating goes through TClassRegistry::Create so
// that every component is complete before it runs its own set-up (AfterConstruction: forms read
// their descriptions, bind events and run their creation handlers there).
#pragma once

#include "platform/classes/TComponent.h"

#include <QHash>
#include <QString>

using TComponentClass = const QMetaObject*;
using TComponentFactory = TComponent* (*)(TComponent* owner);

// Registrations are counted: Unregister undoes one Register, and the class stays known until the
// last one is undone.
class TClassRegistry {
public:
    static void Register(TComponentClass cls, TComponentFactory factory);
    template <class T> static void Register()
    {
        Register(
            &T::staticMetaObject, [](TComponent* owner) -> TComponent* { return new T(owner); });
    }
    static void Unregister(TComponentClass cls);
    template <class T> static void Unregister() { Unregister(&T::staticMetaObject); }

    // The registered class of that name (compared without regard to case); none when unknown.
    static TComponentClass FindClass(const QString& name);
    // Raises EClassNotFound ("Class %s not found") for an unknown name.
    static TComponentClass GetClass(const QString& name);
    static bool IsRegistered(TComponentClass cls);
    // How many registrations of the class are in force (0 when it is not registered).
    static int RegistrationCount(TComponentClass cls);

    // Constructs a registered class with the owner (in design when the owner is), then runs its
    // AfterConstruction. Raises EClassNotFound for a class that is not registered. Everything that
    // makes a component by its class goes through here, the component reader included.
    static TComponent* Create(TComponentClass cls, TComponent* owner);
    template <class T> static T* Create(TComponent* owner)
    {
        return static_cast<T*>(Create(&T::staticMetaObject, owner));
    }
    // Constructs without AfterConstruction (for the registry's own use and for tests of a
    // half-made component).
    static TComponent* Construct(TComponentClass cls, TComponent* owner);
};

// Convenience forms of the class library's procedures.
template <class T> void RegisterClass() { TClassRegistry::Register<T>(); }
template <class T> void UnRegisterClass() { TClassRegistry::Unregister<T>(); }
inline TComponentClass FindClass(const QString& name) { return TClassRegistry::FindClass(name); }
inline QString ClassNameOf(TComponentClass cls)
{
    return cls ? QString::fromLatin1(cls->className()) : QString();
}

// Registers the classes of this library (TComponent).
void RegisterClassesModule();
