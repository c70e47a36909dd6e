// E-mail jobs: one MIME message per recipient that a MIME parser (Python's email package) reads,
// with the HTML export of only that recipient's pages as its body.
#include "peers/sendwire/core/TMailSendOut.h"

#include "peers/sendwire/core/TSmtpSender.h"
#include "tests/peers/sendwire/core/SendWireTestPages.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// To, the decoded subject, the content type and the decoded body, one a line (the body last).
QString ParseWithPython(const QString& file, QString* error)
{
    // Looked up first so that the caller can tell a missing interpreter, which skips the test,
    // from a message that cannot be parsed, which fails it.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 is not installed");
        return {};
    }
    // Encoded words in the subject and the transfer encoding of the body are undone by Python, so
    // the test compares readable text and not one particular encoding. Writing UTF-8 bytes to
    // stdout.buffer makes the result independent of the locale.
    const QString script = QStringLiteral(
        "import email, email.header, email.policy, sys\n"
        "m = email.message_from_binary_file(open(sys.argv[1], 'rb'))\n"
        "subject = str(email.header.make_header(email.header.decode_header(m['Subject'])))\n"
        "body = m.get_payload(decode=True).decode(m.get_content_charset())\n"
        "sys.stdout.buffer.write('\\n'.join([m['To'], subject, m.get_content_type(), "
        "body]).encode('utf-8'))\n");
    QProcess process;
    process.start(python, { QStringLiteral("-c"), script, file });
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        *error = QString::fromUtf8(process.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}

TEST(TMailSendOut, WritesOneMessagePerRecipientWithOnlyItsPages)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 3);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    // C003 has just a fax number, and the address of C004 contains a line break that would add a
    // header of its own; both are skipped. The other two ask for pages 1, 3 and page 2, which
    // makes 2 messages and 3 pages.
    const TMailJobResult result = TMailSendOut(settings).Run(store,
        ParseRecipients({ QStringLiteral("C001=wang@example.com|02-1|1,3"),
            QStringLiteral("C002=lin@example.com||2"), QStringLiteral("C003=|02-2|2"),
            QStringLiteral("C004=x@y.z\r\nBcc: all@example.com||2") }),
        QStringLiteral("產品發表會通知"), QStringLiteral("BFAX07"));
    ASSERT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(result.MessagesWritten, 2);
    EXPECT_EQ(result.PagesWritten, 3);
    EXPECT_EQ(result.Skipped, (QStringList { QStringLiteral("C003"), QStringLiteral("C004") }));
    EXPECT_EQ(QDir(result.JobFolder).entryList({ QStringLiteral("*.eml") }, QDir::Files).size(), 2);

    // Each message is checked both ways: the customer lines of its own pages must be in the body,
    // and those of the other recipient's pages must not.
    const struct {
        const char* file;
        const char* to;
        QList<int> own;
        QList<int> others;
    } expected[] = { { "mail0001.eml", "wang@example.com", { 1, 3 }, { 2 } },
        { "mail0002.eml", "lin@example.com", { 2 }, { 1, 3 } } };
    for (const auto& e : expected) {
        QString error;
        const QString parsed = ParseWithPython(result.JobFolder + QLatin1String(e.file), &error);
        if (parsed.isEmpty() && error.contains(QStringLiteral("not installed")))
            GTEST_SKIP() << error.toStdString();
        const QStringList lines = parsed.split(QLatin1Char('\n'));
        // A failed script returns an empty text, which splits into a single line, so the test
        // stops here and prints Python's error.
        ASSERT_GE(lines.size(), 4) << error.toStdString();
        EXPECT_EQ(lines[0], QLatin1String(e.to));
        EXPECT_EQ(lines[1], QStringLiteral("產品發表會通知"));
        EXPECT_EQ(lines[2], QStringLiteral("text/html"));
        // The HTML body has line breaks of its own, so everything after the first three lines is
        // joined again.
        const QString body = lines.mid(3).join(QLatin1Char('\n'));
        for (int page : e.own)
            EXPECT_TRUE(body.contains(SendWireTestPages::CustomerText(page)))
                << e.file << " page " << page;
        for (int page : e.others)
            EXPECT_FALSE(body.contains(SendWireTestPages::CustomerText(page)))
                << e.file << " page " << page;
    }
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("電子郵件 2 位收件人共 3 頁")));
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("略過無電子郵件地址：C003、C004")));
}

TEST(TMailSendOut, CopiedPagesKeepTheirItemsAndStyles)
{
    TQRPageStore store;
    SendWireTestPages::Fill(store, 3);
    TQRPageStore copy;
    // The pages are asked for out of order, which shows that the copy follows the list and not the
    // order of the store.
    CopyPages(store, { 3, 1 }, copy);
    ASSERT_EQ(copy.PageCount(), 2);
    // The first number of each pair is an index from 0 in the copy, the second a page number from
    // 1 in the store, hence the minus one below: copied page 0 is compared with page 3, which has
    // index 2.
    for (const auto& [copied, original] : { std::pair { 0, 3 }, { 1, 1 } }) {
        const TQRPage& a = copy.Page(copied);
        const TQRPage& b = store.Page(original - 1);
        ASSERT_EQ(a.Items.size(), b.Items.size());
        EXPECT_EQ(a.Size, b.Size);
        for (int i = 0; i < a.Items.size(); ++i) {
            EXPECT_EQ(a.Items[i].Kind, b.Items[i].Kind);
            EXPECT_EQ(a.Items[i].Rect, b.Items[i].Rect);
            if (a.Items[i].Kind == TPageItemKind::Text) {
                // Text, font and pen are looked up through the store each item belongs to, so the
                // resolved values are compared and not the references held in the items.
                EXPECT_EQ(copy.ItemText(a.Items[i]), store.ItemText(b.Items[i]));
                EXPECT_EQ(copy.ItemFont(a.Items[i]), store.ItemFont(b.Items[i]));
            } else {
                EXPECT_EQ(copy.Pen(a.Items[i].Pen), store.Pen(b.Items[i].Pen));
            }
        }
    }
}

namespace {

// An SMTP server on a thread of its own that takes `messages` messages (or refuses recipients
// when told so) and keeps what it was sent.
class TFakeSmtpServer {
public:
    // Listens on a free port and returns once that port is known. The count limits the connections
    // served, one after the other, and the wait for each ends after 20 seconds, so a client that
    // stays away cannot hang the test for good.
    TFakeSmtpServer(int messages, bool refuseRecipients)
    {
        FThread = std::thread([this, messages, refuseRecipients] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost);
            FPort = server.serverPort();
            // Set after the port is stored: the constructor waits for this atomic flag, so Port()
            // is valid as soon as the object exists.
            FReady = true;
            for (int n = 0; n < messages && server.waitForNewConnection(20000); ++n) {
                QTcpSocket* socket = server.nextPendingConnection();
                // The thread runs no Qt event loop, so each answer has to be pushed out and waited
                // for here, or the client would wait for a reply still in the buffer.
                auto say = [socket](const QByteArray& line) {
                    socket->write(line);
                    socket->flush();
                    socket->waitForBytesWritten(5000);
                };
                say("220 fake ESMTP\r\n");
                bool data = false;
                QByteArray message;
                while (socket->state() == QAbstractSocket::ConnectedState) {
                    // Lines already buffered are looked for first, since waitForReadyRead waits
                    // for new data and would miss them. Silence for 20 seconds ends the
                    // connection.
                    if (!socket->canReadLine() && !socket->waitForReadyRead(20000))
                        break;
                    while (socket->canReadLine()) {
                        const QByteArray line = socket->readLine();
                        // After DATA, lines belong to the message until one that holds a single
                        // dot. They are kept exactly as received, with doubled dots left doubled,
                        // which the TSmtpSender test relies on.
                        if (data) {
                            if (line == ".\r\n") {
                                data = false;
                                Messages.append(message);
                                message.clear();
                                say("250 queued\r\n");
                            } else {
                                message += line;
                            }
                            continue;
                        }
                        Commands.append(QString::fromLatin1(line.trimmed()));
                        // The refusal comes instead of the 250 answer, and DATA is still accepted
                        // if a client sends it, so an empty Messages list shows that the sender
                        // gave up by itself.
                        if (line.startsWith("RCPT") && refuseRecipients)
                            say("550 no such user\r\n");
                        else if (line.startsWith("DATA")) {
                            data = true;
                            say("354 go on\r\n");
                        } else if (line.startsWith("QUIT")) {
                            say("221 bye\r\n");
                            socket->disconnectFromHost();
                        } else
                            say("250 ok\r\n");
                    }
                }
                // Deleted before the next connection is taken and while the server, its parent,
                // still exists.
                delete socket;
            }
        });
        while (!FReady)
            std::this_thread::yield();
    }
    // Destroying a std::thread that is still joinable ends the program, so a test that returns
    // early through an ASSERT needs this join as well.
    ~TFakeSmtpServer() { Wait(); }
    // Until the server has taken its connections; then Commands and Messages are complete.
    void Wait()
    {
        // Makes a second call harmless: the tests call Wait() themselves and the destructor calls
        // it again.
        if (FThread.joinable())
            FThread.join();
    }
    int Port() const { return FPort; }

    // Filled by the server thread without a lock, so read both lists after Wait(), when the thread
    // has ended.
    QStringList Commands;
    QList<QByteArray> Messages;

private:
    std::thread FThread;
    std::atomic<bool> FReady { false };
    int FPort = 0;
};

}

TEST(TMailSendOut, WithAnSmtpServerEveryMessageGoesToItsRecipient)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 2);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    settings.MailFrom = QStringLiteral("sales@example.com");
    // Has to exist before the settings are filled in, because its port is chosen while it is being
    // constructed.
    TFakeSmtpServer server(2, false);
    settings.SmtpHost = QStringLiteral("127.0.0.1");
    settings.SmtpPort = server.Port();
    const TMailJobResult result = TMailSendOut(settings).Run(store,
        ParseRecipients({ QStringLiteral("C001=wang@example.com||1"),
            QStringLiteral("C002=lin@example.com||2") }),
        QStringLiteral("通知"), QStringLiteral("BFAX07"));
    server.Wait();
    EXPECT_EQ(result.MessagesSent, 2) << result.LogText().toStdString();
    // The text stops at the colon because the port differs from run to run.
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("已寄出 2 封至 127.0.0.1:")))
        << result.LogText().toStdString();
    EXPECT_TRUE(server.Commands.contains(QStringLiteral("MAIL FROM:<sales@example.com>")));
    EXPECT_TRUE(server.Commands.contains(QStringLiteral("RCPT TO:<wang@example.com>")));
    EXPECT_TRUE(server.Commands.contains(QStringLiteral("RCPT TO:<lin@example.com>")));
    ASSERT_EQ(server.Messages.size(), 2);
    // What the server took is the message written to the outbox.
    QFile first(result.JobFolder + QStringLiteral("mail0001.eml"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // Compared byte for byte, line ends included. The server does not undo doubled dots, so this
    // equality needs a message without a line that starts with a dot.
    EXPECT_EQ(server.Messages[0], first.readAll());
}

TEST(TMailSendOut, ARecipientTheServerRefusesIsNamedAndItsMessageStaysInTheOutbox)
{
    QTemporaryDir dir;
    TQRPageStore store;
    SendWireTestPages::Fill(store, 1);
    TSendWireSettings settings;
    settings.Outbox = dir.filePath(QStringLiteral("outbox/"));
    TFakeSmtpServer server(1, true);
    settings.SmtpHost = QStringLiteral("127.0.0.1");
    settings.SmtpPort = server.Port();
    const TMailJobResult result = TMailSendOut(settings).Run(store,
        ParseRecipients({ QStringLiteral("C001=nobody@example.com||1") }), QStringLiteral("t"),
        QStringLiteral("p"));
    server.Wait();
    EXPECT_EQ(result.MessagesSent, 0);
    // Written and sent are counted separately: the refusal leaves one message written and none
    // sent.
    EXPECT_EQ(result.MessagesWritten, 1);
    EXPECT_TRUE(result.LogText().contains(QStringLiteral("失敗：C001")))
        << result.LogText().toStdString();
    EXPECT_TRUE(QFile::exists(result.JobFolder + QStringLiteral("mail0001.eml")));
    EXPECT_TRUE(server.Messages.isEmpty());
}

TEST(TSmtpSender, LinesStartingWithADotAreDoubledAndNoServerIsAFailure)
{
    TFakeSmtpServer server(1, false);
    TSmtpSender smtp(QStringLiteral("127.0.0.1"), server.Port());
    ASSERT_TRUE(smtp.Send(
        QStringLiteral("a@b.c"), QStringLiteral("d@e.f"), "Subject: x\r\n\r\n.hidden\r\nend\r\n"));
    server.Wait();
    ASSERT_EQ(server.Messages.size(), 1);
    // The line ".hidden" arrives as "..hidden", so it cannot be taken for the end of the message.
    // The closing dot line is not part of what the server keeps.
    EXPECT_EQ(server.Messages[0], QByteArray("Subject: x\r\n\r\n..hidden\r\nend\r\n"));

    // A port nothing listens on.
    QTcpServer probe;
    // Listening briefly makes the system pick a free port; once the probe is closed, a connection
    // to that number finds no listener.
    probe.listen(QHostAddress::LocalHost);
    const int closed = probe.serverPort();
    probe.close();
    TSmtpSender none(QStringLiteral("127.0.0.1"), closed, 2000);
    EXPECT_FALSE(none.Send(QStringLiteral("a@b.c"), QStringLiteral("d@e.f"), "x\r\n"));
    EXPECT_FALSE(none.Error().isEmpty());
}
