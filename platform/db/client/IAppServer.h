// IAppServer: the object a data server library makes for a class name; what a distributed-COM
// connection reaches: its properties and methods by name and its providers. Layer: platform/db.
//
// A server library exports "CreateAppServer" (class name as UTF-8) -> a new object or none; the
// connection owns the object and deletes it before it unloads the library.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

class IAppServer {
public:
    virtual ~IAppServer() = default;
    // Raise the platform's exceptions for an unknown name or a value they refuse.
    virtual void SetProperty(const QString& name, const QVariant& value) = 0;
    virtual QVariant GetProperty(const QString& name) = 0;
    virtual QVariant Invoke(const QString& method, const QVariantList& args) = 0;

    virtual QByteArray GetRecords(
        const QString& provider, int count, int& recordsOut, const QVariant& params)
        = 0;
    virtual QVariant DataRequest(const QString& provider, const QVariant& input) = 0;
    // Answers the number of changes that failed.
    virtual int ApplyUpdates(const QString& provider, const QByteArray& delta, int maxErrors) = 0;
};

extern "C" {
using TCreateAppServer = IAppServer* (*)(const char* className);
}
