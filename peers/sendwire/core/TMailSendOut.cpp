// E-mail jobs: one message per recipient with only that recipient's pages. Layer: peers/sendwire.
#include "peers/sendwire/core/TMailSendOut.h"

#include "peers/sendwire/core/TSendWireJobFolder.h"
#include "peers/sendwire/core/TSmtpSender.h"
#include "platform/report/export/TQRHTMLExportFilter.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>
#include <QLocale>
#include <QSaveFile>
#include <QUuid>

namespace {

// Text made only of the characters 0x20 to 0x7e passes unchanged; a single other character sends
// the whole text through base64. For example "é" is C3 A9 in UTF-8 and becomes "=?UTF-8?B?w6k=?=".
QByteArray EncodedWord(const QString& text)
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            ascii = false;
    if (ascii)
        return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

}

// Items refer to fonts, pens, brushes, texts and pictures by index into their own store. Each
// index is therefore looked up in the source and interned in the target; copied as it stands, it
// would point at the wrong entry.
void CopyPages(const TQRPageStore& from, const QList<int>& pages, TQRPageStore& to)
{
    for (int number : pages) {
        const TQRPage& page = from.Page(number - 1);
        const int target = to.NewPage(page.Size);
        // Taken by value, so the indices are rewritten in a copy and the source page stays as it
        // was.
        for (TPageItem item : page.Items) {
            // The kind decides what Data refers to, a text or a picture, and which indices are in
            // use. A new kind that refers to store entries needs its own case here, or it would
            // keep the source's indices.
            switch (item.Kind) {
            case TPageItemKind::Text:
                item.Font = to.InternFont(from.Font(item.Font));
                item.Data = to.InternText(from.Text(item.Data));
                break;
            case TPageItemKind::Line:
            case TPageItemKind::Frame:
                item.Pen = to.InternPen(from.Pen(item.Pen));
                break;
            case TPageItemKind::Rectangle:
            case TPageItemKind::Ellipse:
            case TPageItemKind::RoundRect:
                item.Pen = to.InternPen(from.Pen(item.Pen));
                item.Brush = to.InternBrush(from.Brush(item.Brush));
                break;
            case TPageItemKind::Fill:
                item.Brush = to.InternBrush(from.Brush(item.Brush));
                break;
            case TPageItemKind::Image:
                item.Data = to.InternImage(from.Image(item.Data));
                break;
            }
            to.AddItem(target, item);
        }
        to.EndPage();
    }
}

// The addresses go into the headers as they stand, so callers must pass them through UsableAddress
// first. Subject and program go through OneLine, so a line break in a title cannot start another
// header.
QByteArray TMailSendOut::ComposeMessage(const QString& from, const QString& to,
    const QString& subject, const QString& program, const QByteArray& html,
    const QByteArray& charset, const QDateTime& time, const QString& messageId)
{
    QByteArray m;
    const QByteArray crlf("\r\n");
    m += "From: " + from.toLatin1() + crlf;
    m += "To: " + to.toLatin1() + crlf;
    m += "Subject: " + EncodedWord(OneLine(subject)) + crlf;
    // The C locale gives the English day and month names that mail dates require, and converting
    // to UTC makes the fixed +0000 true: 14:15:02 at UTC+8 on 18 December 2026 becomes "Fri, 18
    // Dec 2026 06:15:02 +0000".
    m += "Date: "
        + QLocale::c()
              .toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss"))
              .toLatin1()
        + " +0000" + crlf;
    m += "Message-ID: <" + messageId.toLatin1() + ">" + crlf;
    m += "X-Program: " + EncodedWord(OneLine(program)) + crlf;
    m += "MIME-Version: 1.0" + crlf;
    m += "Content-Type: text/html; charset=" + charset + crlf;
    // The second line end makes the empty line that separates headers from body, so any further
    // header must be added above it.
    m += "Content-Transfer-Encoding: base64" + crlf + crlf;
    const QByteArray body = html.toBase64();
    // The last piece may be shorter: 100 characters give lines of 76 and 24.
    for (qsizetype i = 0; i < body.size(); i += 76)
        m += body.mid(i, 76) + crlf;
    return m;
}

// Handles the messages one after another on the calling thread: export, compose, save, then send.
// A failure is kept in that message's Error and the loop goes on; only a missing job folder ends
// the job.
TMailJobResult TMailSendOut::Run(const TQRPageStore& store,
    const QList<TSendWireRecipient>& recipients, const QString& title, const QString& program,
    const QByteArray& charset, const QDateTime& time)
{
    TMailJobResult result;
    QList<TMailMessage> messages;
    for (const TSendWireRecipient& r : recipients) {
        TMailMessage m;
        m.Recipient = r;
        m.Recipient.Pages.removeIf([&](int p) { return p > store.PageCount(); });
        m.Address = UsableAddress(r.EMail);
        if (m.Address.isEmpty() || m.Recipient.Pages.isEmpty())
            result.Skipped.append(r.Key);
        else
            messages.append(m);
    }
    // Nothing is created in the outbox when no recipient is usable.
    if (messages.isEmpty())
        return result;
    result.JobFolder = MakeJobFolder(FSettings.Outbox, time);
    if (result.JobFolder.isEmpty()) {
        result.Error = QStringLiteral("無法建立郵件工作資料夾 ") + FSettings.Outbox;
        return result;
    }
    for (int i = 0; i < messages.size(); ++i) {
        TMailMessage& m = messages[i];
        m.FileName
            = result.JobFolder + QStringLiteral("mail%1.eml").arg(i + 1, 4, 10, QLatin1Char('0'));
        try {
            // Exporting from a fresh store that holds just this recipient's pages keeps the other
            // recipients' pages out of the message.
            TQRPageStore pages;
            CopyPages(store, m.Recipient.Pages, pages);
            TQRHTMLExportFilter filter(m.FileName);
            filter.SetCharset(charset);
            filter.SetTitle(title);
            QByteArray html;
            QBuffer buffer(&html);
            buffer.open(QIODevice::WriteOnly);
            // Page indices start at 0 here, so three pages are 0 to 2. Recipients without pages
            // were skipped above, so the last index is never negative.
            filter.Write(pages, 0, pages.PageCount() - 1, buffer);
            const QString id
                = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@sendwire");
            const QByteArray text = ComposeMessage(
                FSettings.MailFrom, m.Address, title, program, html, charset, time, id);
            QSaveFile file(m.FileName);
            // The order matters: commit is reached only after a complete write, and a message that
            // could not be saved is not sent either.
            if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()
                || !file.commit()) {
                m.Error = QStringLiteral("無法寫入 ") + m.FileName;
            } else {
                ++result.MessagesWritten;
                result.PagesWritten += int(m.Recipient.Pages.size());
                if (!FSettings.SmtpHost.isEmpty()) {
                    TSmtpSender smtp(FSettings.SmtpHost, FSettings.SmtpPort);
                    // A refused message stays in the job folder and counts as written but not as
                    // sent; its Error holds the server's reason.
                    m.Sent = smtp.Send(FSettings.MailFrom, m.Address, text);
                    if (m.Sent)
                        ++result.MessagesSent;
                    else
                        m.Error = smtp.Error();
                }
            }
        } catch (const Exception& e) {
            m.Error = e.Message();
        }
    }
    result.Messages = messages;
    // Set even when every delivery failed, so the log line can still report 0 sent to that server.
    if (!FSettings.SmtpHost.isEmpty())
        result.SmtpServer = FSettings.SmtpHost + u':' + QString::number(FSettings.SmtpPort);
    return result;
}

// A message that was saved but refused by the server shows up both in the written count and in the
// list of failed keys.
QString TMailJobResult::LogText() const
{
    if (!Error.isEmpty())
        return OneLine(Error);
    QStringList failed;
    for (const TMailMessage& m : Messages)
        if (!m.Error.isEmpty())
            failed.append(m.Recipient.Key);
    QString text
        = QStringLiteral("電子郵件 %1 位收件人共 %2 頁").arg(MessagesWritten).arg(PagesWritten);
    if (!JobFolder.isEmpty())
        text += QStringLiteral("，已寫入 ") + JobFolder;
    if (!SmtpServer.isEmpty())
        text += QStringLiteral("，已寄出 %1 封至 %2").arg(MessagesSent).arg(SmtpServer);
    if (!failed.isEmpty())
        text += QStringLiteral("；失敗：") + failed.join(QStringLiteral("、"));
    if (!Skipped.isEmpty())
        text += QStringLiteral("；略過無電子郵件地址：") + Skipped.join(QStringLiteral("、"));
    return OneLine(text);
}
