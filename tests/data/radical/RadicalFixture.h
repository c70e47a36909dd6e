// A base-form stand-in and an installation for the data module tests: a demo installation with
// the data proxy in BIN, a table DEMOA of our own, and an owner that answers the decoder's data
// requests from the installation's database and records messages and usage-log calls.
#pragma once

#include "data/RadicalD.h"
#include "peers/zamhost/HostDataService.h"
#include "peers/zamhost/HostDatabase.h"

#include <QTemporaryDir>

#include <memory>

class TTestOwner : public TComponent, public TDataModuleOwner {
    Q_OBJECT
    Q_PROPERTY(TMethod OnLoadData MEMBER FOnLoadData)
public:
    TTestOwner(const QString& installFolder, const QString& packet);
    ~TTestOwner() override;

    Q_INVOKABLE void LoadData(TComponent* sender, int kind, const QString& packet, QString& answer);

    TurDecoder* Decoder() const override { return FDecoder; }
    quint8 EditMode() const override { return Mode; }
    int MessageByID(const QString& messageID, const QVariantList& args, int flags,
        const QString& caption) override;
    void LogUsage(const QString& v1, const QString& v2, const QString& v3, const QString& v4,
        const QString& v5, const QString& v6, const QString& v7, const QString& v8,
        const QString& v9) override;
    QString ProgramCode() const override { return QStringLiteral("DEMOA"); }

    quint8 Mode = 0;
    // Message IDs shown, with their first argument ("110001003:Order").
    QStringList Messages;
    // Usage-log calls: the nine values joined by "|".
    QStringList UsageLog;
    QStringList Statements;
    TMethod FOnLoadData;
    THostDatabase Database;

private:
    std::unique_ptr<THostDataService> FService;
    TurDecoder* FDecoder = nullptr;
};

// A data module over DEMOA (key A001, text A002, amount A003, audit fields A901 .. A904).
class TdmDemoA : public TdmRadical {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmDemoA(TComponent* owner = nullptr);
};

struct TRadicalInstall {
    TRadicalInstall();
    QTemporaryDir Dir;
    QString Folder;
    QString Packet;
    // A fresh owner and module over the installation.
    std::unique_ptr<TTestOwner> NewOwner() const;
    static TdmDemoA* NewModule(TTestOwner* owner);
};
