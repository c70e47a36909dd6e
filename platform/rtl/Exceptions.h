// The platform's exception classes: Exception and the kinds the system raises and catches.
// Layer: platform/rtl.
#pragma once

#include <QString>
#include <exception>

// Base of every platform exception. Message is the text shown to the user.
class Exception : public std::exception {
public:
    explicit Exception(QString message = QString())
        : FMessage(std::move(message))
    {
    }
    ~Exception() override = default;

    const QString& Message() const { return FMessage; }
    void SetMessage(const QString& message)
    {
        FMessage = message;
        FUtf8.clear();
    }
    // Class name as the platform reports it ("EConvertError"); each kind overrides it.
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char* what() const noexcept override;

private:
    QString FMessage;
    mutable QByteArray FUtf8;
};

#define ZAM_EXCEPTION(Name, Base)                                                                  \
    class Name : public Base {                                                                     \
    public:                                                                                        \
        using Base::Base;                                                                          \
        QString ClassName() const override { return QStringLiteral(#Name); }                       \
    };

// A silent abort: stops a handler without showing anything.
ZAM_EXCEPTION(EAbort, Exception)
ZAM_EXCEPTION(EConvertError, Exception)
ZAM_EXCEPTION(EInvalidOperation, Exception)
ZAM_EXCEPTION(EInvalidCast, Exception)
ZAM_EXCEPTION(EListError, Exception)
ZAM_EXCEPTION(EStringListError, EListError)
ZAM_EXCEPTION(EComponentError, Exception)
ZAM_EXCEPTION(EClassNotFound, Exception)
ZAM_EXCEPTION(EPropertyError, Exception)
ZAM_EXCEPTION(EReadError, Exception)
ZAM_EXCEPTION(EWriteError, Exception)
ZAM_EXCEPTION(EInOutError, Exception)
ZAM_EXCEPTION(EFOpenError, Exception)
ZAM_EXCEPTION(EFCreateError, Exception)
ZAM_EXCEPTION(EOSError, Exception)
ZAM_EXCEPTION(ERegistryException, Exception)
ZAM_EXCEPTION(EXmlParseError, Exception)
// A DOM operation that failed (a node that cannot take a child or an attribute).
ZAM_EXCEPTION(EXmlError, Exception)
ZAM_EXCEPTION(EOutOfResources, Exception)

// Raises EAbort: the platform's Abort procedure.
[[noreturn]] void Abort();
