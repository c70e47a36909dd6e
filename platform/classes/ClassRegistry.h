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

class TClassRegistry {
public:
    static void Register(TComponentClass cls, TComponentFactory factory);
    template <class T> static void Register()
    {
        Register(&T::staticMetaObject, [](TComponent* owner) -> TComponent* { return new T(owner); });
    }
    static void Unregister(TComponentClass cls);
    template <class T> static void Unregister() { Unregister(&T::staticMetaObject); }

    // The registered class of that name (compared without regard to case); none when unknown.
    static TComponentClass FindClass(const QString& name);
    // Raises EClassNotFound ("Class %s not found") for an unknown name.
    static TComponentClass GetClass(const QString& name);
    static bool IsRegistered(TComponentClass cls);

    // Constructs a registered class with the owner, then runs its AfterConstruction.
    // Raises EClassNotFound for a class that is not registered.
    static TComponent* Create(TComponentClass cls, TComponent* owner);
    template <class T> static T* Create(TComponent* owner)
    {
        return static_cast<T*>(Create(&T::staticMetaObject, owner));
    }
    // Constructs without AfterConstruction; the component streamer uses it for the components
    // it reads, and calls AfterConstruction itself.
    static TComponent* Construct(TComponentClass cls, TComponent* owner);
};

// Convenience forms of the class library's procedures.
template <class T> void RegisterClass() { TClassRegistry::Register<T>(); }
template <class T> void UnRegisterClass() { TClassRegistry::Unregister<T>(); }
inline TComponentClass FindClass(const QString& name) { return TClassRegistry::FindClass(name); }
inline QString ClassNameOf(TComponentClass cls) { return cls ? QString::fromLatin1(cls->className()) : QString(); }

// Registers the classes of this library (TComponent).
void RegisterClassesModule();
