// Hands a finished message to an SMTP server: one connection a message, plain SMTP (HELO, MAIL
// FROM, RCPT TO, DATA with dot-stuffing, QUIT), waiting at most the timeout for each answer.
// Layer: peers/sendwire.
#pragma once

#include <QByteArray>
#include <QString>

class TSmtpSender {
public:
    TSmtpSender(const QString& host, int port, int timeoutMs = 30000)
        : FHost(host)
        , FPort(port)
        , FTimeoutMs(timeoutMs)
    {
    }
    // The message's lines end in CR LF. False with Error() saying which step the server refused.
    bool Send(const QString& from, const QString& to, const QByteArray& message);
    const QString& Error() const { return FError; }

private:
    QString FHost;
    int FPort;
    int FTimeoutMs;
    QString FError;
};
