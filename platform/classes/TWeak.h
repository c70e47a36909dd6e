// TWeak: a guarded reference to a component that reads as none once the component is gone, and
// already while it is being destroyed. Layer: platform/classes.
//
// QPointer clears itself only when the QObject part is destroyed, after the derived destructors
// have run; reading it from their notifications would hand out an object that is no longer of
// its type. TWeak checks the type on every read instead.
#pragma once

#include <QObject>
#include <QPointer>

template <class T> class TWeak {
public:
    TWeak() = default;
    TWeak(T* object)
        : FObject(object)
    {
    }
    TWeak& operator=(T* object)
    {
        FObject = object;
        return *this;
    }

    T* data() const { return qobject_cast<T*>(FObject.data()); }
    operator T*() const { return data(); }
    T* operator->() const { return data(); }
    T& operator*() const { return *data(); }
    bool isNull() const { return data() == nullptr; }
    void clear() { FObject.clear(); }

private:
    QPointer<QObject> FObject;
};
