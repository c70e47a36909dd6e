// The class registry. Layer: platform/classes.
#include "platform/classes/ClassRegistry.h"

namespace {

// A class registered several times stays registered until it is unregistered as often: a
// temporary registration around one task never removes a registration made for good.
struct Entry {
    TComponentClass Class;
    TComponentFactory Factory;
    int Count;
};

QHash<QString, Entry>& Classes()
{
    static QHash<QString, Entry> classes;
    return classes;
}

QString KeyOf(const QString& name) { return name.toLower(); }

}

void TClassRegistry::Register(TComponentClass cls, TComponentFactory factory)
{
    if (!cls)
        return;
    const QString key = KeyOf(QString::fromLatin1(cls->className()));
    auto it = Classes().find(key);
    if (it != Classes().end() && it->Class == cls) {
        ++it->Count;
        if (factory)
            it->Factory = factory;
        return;
    }
    Classes().insert(key, Entry { cls, factory, 1 });
}

void TClassRegistry::Unregister(TComponentClass cls)
{
    if (!cls)
        return;
    auto it = Classes().find(KeyOf(QString::fromLatin1(cls->className())));
    if (it != Classes().end() && it->Class == cls && --it->Count <= 0)
        Classes().erase(it);
}

TComponentClass TClassRegistry::FindClass(const QString& name)
{
    auto it = Classes().constFind(KeyOf(name));
    return it == Classes().constEnd() ? nullptr : it->Class;
}

TComponentClass TClassRegistry::GetClass(const QString& name)
{
    TComponentClass cls = FindClass(name);
    if (!cls)
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(name));
    return cls;
}

bool TClassRegistry::IsRegistered(TComponentClass cls)
{
    return cls && FindClass(QString::fromLatin1(cls->className())) == cls;
}

TComponent* TClassRegistry::Construct(TComponentClass cls, TComponent* owner)
{
    if (!cls)
        throw EClassNotFound(QStringLiteral("Class not found"));
    auto it = Classes().constFind(KeyOf(QString::fromLatin1(cls->className())));
    if (it == Classes().constEnd() || it->Class != cls || !it->Factory)
        throw EClassNotFound(
            QStringLiteral("Class %1 not found").arg(QString::fromLatin1(cls->className())));
    return it->Factory(owner);
}

int TClassRegistry::RegistrationCount(TComponentClass cls)
{
    if (!cls)
        return 0;
    auto it = Classes().constFind(KeyOf(QString::fromLatin1(cls->className())));
    return it != Classes().constEnd() && it->Class == cls ? it->Count : 0;
}

TComponent* TClassRegistry::Create(TComponentClass cls, TComponent* owner)
{
    TComponent* component = Construct(cls, owner);
    // What is made on a component in design is in design too (a designer's new control, the
    // components read into a form in design), before it sets itself up.
    if (owner && owner->IsDesigning())
        component->SetDesigning(true);
    try {
        component->AfterConstruction();
    } catch (...) {
        delete component;
        throw;
    }
    return component;
}

void RegisterClassesModule() { TClassRegistry::Register<TComponent>(); }
