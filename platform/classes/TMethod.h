// Events as method references: an object and one of its published methods. Layer: platform/classes.
// An event property is a Q_PROPERTY of type TMethod; an empty reference means no handler, and a
// reference whose object was destroyed reads as empty.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QPointer>

#include <memory>
#include <type_traits>

using TObject = QObject;

class TMethod {
public:
    TMethod() = default;
    // The published method of that name (invokable or slot) of the object; empty when none.
    TMethod(QObject* data, const char* methodName);
    TMethod(QObject* data, int methodIndex)
        : FData(data)
        , FIndex(data ? methodIndex : -1)
    {
    }

    bool IsEmpty() const { return FData.isNull() || FIndex < 0; }
    explicit operator bool() const { return !IsEmpty(); }
    QObject* Data() const { return FData.data(); }
    int MethodIndex() const { return IsEmpty() ? -1 : FIndex; }
    QMetaMethod Method() const;
    // The method's name without its signature, as form descriptions bind it ("btnFaxClick").
    QByteArray MethodName() const;

    bool operator==(const TMethod& other) const
    {
        return Data() == other.Data() && MethodIndex() == other.MethodIndex();
    }

    // Calls the handler with the arguments; references are passed through, so a handler taking
    // QString& fills the caller's variable. Does nothing and answers false when empty.
    // Raises EInvalidCast when the handler's parameters do not fit the arguments.
    template <class... A> bool operator()(A&&... args) const
    {
        return Invoke(nullptr, QMetaType(), std::forward<A>(args)...);
    }
    // The same for a handler with a result.
    template <class R, class... A> R Call(A&&... args) const
    {
        R result {};
        Invoke(&result, QMetaType::fromType<R>(), std::forward<A>(args)...);
        return result;
    }

private:
    struct ArgInfo {
        QMetaType Type;
        bool IsReference;
        bool IsQObjectPointer;
    };
    template <class A> static ArgInfo InfoOf()
    {
        using D = std::remove_cvref_t<A>;
        constexpr bool isRef
            = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
        if constexpr (std::is_pointer_v<D> && std::is_base_of_v<QObject, std::remove_pointer_t<D>>)
            return { QMetaType::fromType<D>(), isRef, true };
        else
            return { QMetaType::fromType<D>(), isRef, false };
    }
    template <class... A> bool Invoke(void* result, QMetaType resultType, A&&... args) const
    {
        if (IsEmpty())
            return false;
        const ArgInfo infos[] = { ArgInfo {}, InfoOf<A>()... };
        void* argv[]
            = { result, const_cast<void*>(static_cast<const void*>(std::addressof(args)))... };
        return Dispatch(argv, infos + 1, sizeof...(A), resultType);
    }
    bool Dispatch(void** argv, const ArgInfo* infos, int count, QMetaType resultType) const;

    QPointer<QObject> FData;
    int FIndex = -1;
};

Q_DECLARE_METATYPE(TMethod)
