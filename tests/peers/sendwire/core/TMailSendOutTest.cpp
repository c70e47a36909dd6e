// E-mail jobs: one MIME message per recipient that a MIME parser (Python's email package) reads,
// with the HTML export of only that recipient's pages as its body.
#include "peers/sendwire/core/TMailSendOut.h"

#include "tests/peers/sendwire/core/SendWireTestPages.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// To, the decoded subject, the content type and the decoded body, one a line (the body last).
QString ParseWithPython(const QString& file, QString* error)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) {
        *error = QStringLiteral("python3 is not installed");
        return {};
    }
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
        ASSERT_GE(lines.size(), 4) << error.toStdString();
        EXPECT_EQ(lines[0], QLatin1String(e.to));
        EXPECT_EQ(lines[1], QStringLiteral("產品發表會通知"));
        EXPECT_EQ(lines[2], QStringLiteral("text/html"));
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
    CopyPages(store, { 3, 1 }, copy);
    ASSERT_EQ(copy.PageCount(), 2);
    for (const auto& [copied, original] : { std::pair { 0, 3 }, { 1, 1 } }) {
        const TQRPage& a = copy.Page(copied);
        const TQRPage& b = store.Page(original - 1);
        ASSERT_EQ(a.Items.size(), b.Items.size());
        EXPECT_EQ(a.Size, b.Size);
        for (int i = 0; i < a.Items.size(); ++i) {
            EXPECT_EQ(a.Items[i].Kind, b.Items[i].Kind);
            EXPECT_EQ(a.Items[i].Rect, b.Items[i].Rect);
            if (a.Items[i].Kind == TPageItemKind::Text) {
                EXPECT_EQ(copy.ItemText(a.Items[i]), store.ItemText(b.Items[i]));
                EXPECT_EQ(copy.ItemFont(a.Items[i]), store.ItemFont(b.Items[i]));
            } else {
                EXPECT_EQ(copy.Pen(a.Items[i].Pen), store.Pen(b.Items[i].Pen));
            }
        }
    }
}
