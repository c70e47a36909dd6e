// E-mail mode of the send-out library: one MIME message per recipient whose body is the HTML
// export of only that recipient's pages, written to a job folder of the outbox as ".eml" and,
// when the settings name an SMTP server, handed to it as well.
// Layer: peers/sendwire.
#pragma once

#include "peers/sendwire/core/SendWireRecipients.h"
#include "peers/sendwire/core/SendWireSettings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class TQRPageStore;

struct TMailMessage {
    TSendWireRecipient Recipient;
    QString Address;
    QString FileName;
    QString Error;
    bool Sent = false; // handed to the SMTP server
};

struct TMailJobResult {
    QString JobFolder;
    QList<TMailMessage> Messages;
    QStringList Skipped; // keys of recipients without a usable e-mail address or pages
    int MessagesWritten = 0;
    int PagesWritten = 0;
    int MessagesSent = 0;
    QString SmtpServer; // host:port when the messages went to one
    QString Error;

    QString LogText() const;
};

class TMailSendOut {
public:
    explicit TMailSendOut(const TSendWireSettings& settings)
        : FSettings(settings)
    {
    }

    // charset: of the HTML body ("UTF-8" or "Big5").
    TMailJobResult Run(const TQRPageStore& store, const QList<TSendWireRecipient>& recipients,
        const QString& title, const QString& program, const QByteArray& charset = "UTF-8",
        const QDateTime& time = QDateTime::currentDateTime());

    // The whole message: headers (subject and names encoded as RFC 2047 words) and the body in
    // base64 lines of 76 characters, lines ended by CR LF.
    static QByteArray ComposeMessage(const QString& from, const QString& to, const QString& subject,
        const QString& program, const QByteArray& html, const QByteArray& charset,
        const QDateTime& time, const QString& messageId);

private:
    TSendWireSettings FSettings;
};

// Copies the pages (numbers from 1) of one store into another, with their fonts, pens,
// brushes, texts and pictures.
void CopyPages(const TQRPageStore& from, const QList<int>& pages, TQRPageStore& to);
