// The class registry. Layer: platform/classes.
#include "platform/classes/ClassRegistry.h"

namespace {

struct Entry {
    TComponentClass Class;
    TComponentFactory Factory;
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
    Classes().insert(KeyOf(QString::fromLatin1(cls->className())), Entry { cls, factory });
}

void TClassRegistry::Unregister(TComponentClass cls)
{
    if (!cls)
        return;
    auto it = Classes().find(KeyOf(QString::fromLatin1(cls->className())));
    if (it != Classes().end() && it->Class == cls)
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
        throw EClassNotFound(QStringLiteral("Class %1 not found").arg(QString::fromLatin1(cls->className())));
    return it->Factory(owner);
}

TComponent* TClassRegistry::Create(TComponentClass cls, TComponent* owner)
{
    TComponent* component = Construct(cls, owner);
    try {
        component->AfterConstruction();
    } catch (...) {
        delete component;
        throw;
    }
    return component;
}

void RegisterClassesModule()
{
    TClassRegistry::Register<TComponent>();
}
