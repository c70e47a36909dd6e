// SMTP delivery of the e-mail jobs. Layer: peers/sendwire.
#include "peers/sendwire/core/TSmtpSender.h"

#include <QHostInfo>
#include <QTcpSocket>

namespace {

// Reads one reply (its continuation lines too) and answers its code; 0 when none came.
int ReadReply(QTcpSocket& socket, int timeoutMs, QByteArray* text)
{
    text->clear();
    for (;;) {
        // Each wait for more data gets the full timeout, so a reply that arrives in pieces can
        // take longer in total.
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(timeoutMs))
                return 0;
        const QByteArray line = socket.readLine();
        text->append(line);
        // "250-..." continues, "250 ..." ends the reply.
        if (line.size() < 4 || line.at(3) != '-')
            return line.left(3).toInt();
    }
}

}

bool TSmtpSender::Send(const QString& from, const QString& to, const QByteArray& message)
{
    FError.clear();
    QTcpSocket socket;
    socket.connectToHost(FHost, quint16(FPort));
    if (!socket.waitForConnected(FTimeoutMs)) {
        FError = QStringLiteral("無法連線至郵件伺服器 %1:%2").arg(FHost).arg(FPort);
        return false;
    }
    QByteArray reply;
    // An empty command only waits, as for the server's greeting. Comparing the hundreds accepts
    // 251 where 250 is expected, while a timeout's 0 fails.
    auto step = [&](const QByteArray& command, int expected) {
        if (!command.isEmpty()) {
            socket.write(command);
            socket.flush();
        }
        const int code = ReadReply(socket, FTimeoutMs, &reply);
        if (code / 100 == expected / 100)
            return true;
        FError = QStringLiteral("郵件伺服器拒絕 %1：%2")
                     .arg(QString::fromLatin1(command.trimmed().left(10)),
                         QString::fromUtf8(reply.trimmed()));
        return false;
    };
    const QByteArray self = QHostInfo::localHostName().toLatin1();
    // The first refusal ends the chain, so no later command is sent.
    if (!step({}, 220)
        || !step("HELO " + (self.isEmpty() ? QByteArray("localhost") : self) + "\r\n", 250)
        || !step("MAIL FROM:<" + from.toLatin1() + ">\r\n", 250)
        || !step("RCPT TO:<" + to.toLatin1() + ">\r\n", 250) || !step("DATA\r\n", 354))
        return false;
    // A line that starts with a dot gets another one, so the server never takes it for the end.
    QByteArray body;
    body.reserve(message.size() + 64);
    qsizetype start = 0;
    while (start < message.size()) {
        qsizetype end = message.indexOf("\r\n", start);
        // end includes the CR LF; a last line without one runs to the end of the message.
        end = end < 0 ? message.size() : end + 2;
        if (message.at(start) == '.')
            body.append('.');
        body.append(message.constData() + start, end - start);
        start = end;
    }
    // The closing dot must stand on a line of its own, or it would read as text.
    if (!body.endsWith("\r\n"))
        body.append("\r\n");
    body.append(".\r\n");
    if (!step(body, 250))
        return false;
    // The server has already accepted the message, so a bad answer to QUIT is ignored and its
    // error cleared.
    step("QUIT\r\n", 221);
    FError.clear();
    return true;
}
