// TDataModuleOwner: what a data module asks of the window that owns it (the base form): the
// packet decoder, the edit mode, messages by ID and the usage log. Layer: data.
#pragma once

#include <QString>
#include <QVariantList>

class TurDecoder;

class TDataModuleOwner {
public:
    virtual TurDecoder* Decoder() const = 0;
    // 2 while a new record is being added.
    virtual quint8 EditMode() const = 0;
    virtual int MessageByID(const QString& messageID, const QVariantList& args = {}, int flags = 0,
        const QString& caption = QString())
        = 0;
    virtual void LogUsage(const QString& v1, const QString& v2, const QString& v3,
        const QString& v4, const QString& v5, const QString& v6, const QString& v7,
        const QString& v8, const QString& v9)
        = 0;
    virtual QString ProgramCode() const = 0;

protected:
    ~TDataModuleOwner() = default;
};
