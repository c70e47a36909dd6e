// Host windows for the decoder's tests: a main form that publishes the host's three events and
// records the calls, and one whose names are published with other kinds.
#pragma once

#include "platform/controls/TCustomForm.h"

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class TRecordingHost : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMethod OnLoadData MEMBER FOnLoadData)
    Q_PROPERTY(TMethod OnLoadForm MEMBER FOnLoadForm)
    Q_PROPERTY(TMethod onAppExcep MEMBER FonAppExcep)
public:
    Q_INVOKABLE explicit TRecordingHost(TComponent* owner = nullptr)
        : TForm(owner)
    {
        FOnLoadData = TMethod(this, "LoadData");
        FOnLoadForm = TMethod(this, "LoadForm");
        FonAppExcep = TMethod(this, "AppException");
    }

    Q_INVOKABLE void LoadData(TComponent* Sender, int Kind, const QString& Packet, QString& Answer)
    {
        LastSender = Sender;
        LastKind = Kind;
        LastPacket = Packet;
        Answer = QStringLiteral("answer %1").arg(Kind);
    }
    Q_INVOKABLE void LoadForm(const QString& FormName, TComponent* Sender, QString& Result,
        const QString& Values, int Mode)
    {
        LastSender = Sender;
        LastForm = FormName;
        LastValues = Values;
        LastMode = Mode;
        Result = QStringLiteral("S01\t總經理");
    }
    Q_INVOKABLE void AppException(TObject* Sender, Exception& E)
    {
        Q_UNUSED(Sender);
        LastException = E.Message();
    }

    TMethod FOnLoadData, FOnLoadForm, FonAppExcep;
    TComponent* LastSender = nullptr;
    int LastKind = -1;
    QString LastPacket, LastForm, LastValues, LastException;
    int LastMode = -1;
};

// Publishes OnLoadData as a text: not an event, so the decoder must not take it.
class TTextHost : public TForm {
    Q_OBJECT
    Q_PROPERTY(QString OnLoadData MEMBER FOnLoadData)
public:
    using TForm::TForm;
    QString FOnLoadData = QStringLiteral("LoadData");
};
