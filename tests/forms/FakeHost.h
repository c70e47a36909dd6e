// A host main window for the form tests: answers the decoder's data and window requests from
// tables the test fills, and records every request.
#pragma once

#include "platform/controls/TApplication.h"
#include "platform/controls/TCustomForm.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>

#include <functional>

// An ADO XML rowset of text columns.
QString AdoRowset(const QStringList& columns, const QList<QStringList>& rows);
// The SQL text of a server pack; empty for another packet.
QString SqlOfPacket(const QString& packet);

class TFakeHost : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMethod OnLoadData MEMBER FOnLoadData)
    Q_PROPERTY(TMethod OnLoadForm MEMBER FOnLoadForm)
public:
    // Becomes the application's main window (what the decoder looks for) while it lives.
    TFakeHost();
    ~TFakeHost() override;

    Q_INVOKABLE void LoadData(TComponent* sender, int kind, const QString& packet, QString& answer);
    Q_INVOKABLE void LoadForm(const QString& formName, TComponent* sender, QString& result,
        const QString& values, int mode);

    // The SQL texts sent with kind 0, in order, and every (kind, packet).
    QStringList Statements() const;
    QList<QPair<int, QString>> Requests;
    // Kind 9 answers by message ID, kind 8 by program ID.
    QMap<QString, QString> Messages;
    QMap<QString, QString> Versions;
    // Kind 0 answers: the first entry whose key the SQL text contains (without regard to case).
    QList<QPair<QString, QString>> SqlAnswers;
    // Kind 1 answer.
    QString CodeAnswer;
    // OnLoadForm: what was asked, and the answer.
    QString FormName;
    QString FormValues;
    int FormMode = -1;
    QString FormAnswer;

    TMethod FOnLoadData;
    TMethod FOnLoadForm;
};

// Answers every message box for the test and records what it showed.
class TMessageRecorder {
public:
    TMessageRecorder();
    ~TMessageRecorder();
    struct TShown {
        QString Caption;
        QString Text;
        int Flags;
    };
    QList<TShown> Shown;
    // The texts of the boxes shown, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const TShown& shown : Shown)
            texts << shown.Text;
        return texts;
    }
    // The button the next boxes answer; the box's default when 0.
    int Answer = 0;
};
