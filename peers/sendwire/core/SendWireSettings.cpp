// The send-out library's settings file. Layer: peers/sendwire.
#include "peers/sendwire/core/SendWireSettings.h"

#include "peers/sendwire/core/SendWireRecipients.h"

#include <QDir>
#include <QSettings>
#include <QThread>

// Builds the settings from the ini file in one pass, trimming texts and falling back where a value
// is missing or unusable. The result is a plain value that the send-out classes copy. Threads
// keeps its configured number, and ThreadCount turns it into a real one only when rendering
// starts.
TSendWireSettings TSendWireSettings::Read(const QString& iniFile, const QString& installFolder)
{
    TSendWireSettings s;
    QSettings ini(iniFile, QSettings::IniFormat);
    s.Outbox = ini.value(QStringLiteral("Outbox/Folder")).toString().trimmed();
    if (s.Outbox.isEmpty())
        s.Outbox = QDir(installFolder).filePath(QStringLiteral("FAX/outbox"));
    if (!s.Outbox.endsWith(QLatin1Char('/')))
        s.Outbox += QLatin1Char('/');
    // QSettings splits an unquoted value at commas; the command is one text.
    const QVariant command = ini.value(QStringLiteral("Fax/SpoolCommand"));
    // For example "prog -o a,b {file}" arrives as the list "prog -o a" and "b {file}"; joining
    // with a comma restores the command.
    s.SpoolCommand = (command.typeId() == QMetaType::QStringList
            ? command.toStringList().join(QLatin1Char(','))
            : command.toString())
                         .trimmed();
    s.Threads = ini.value(QStringLiteral("Fax/Threads"), 0).toInt();
    s.Fine = ini.value(QStringLiteral("Fax/Fine"), 1).toInt() != 0;
    s.SpoolTimeoutMs = ini.value(QStringLiteral("Fax/SpoolTimeoutMs"), 60000).toInt();
    const QString from = UsableAddress(ini.value(QStringLiteral("Mail/From")).toString());
    if (!from.isEmpty())
        s.MailFrom = from;
    s.SmtpHost = ini.value(QStringLiteral("Mail/SmtpHost")).toString().trimmed();
    s.SmtpPort = ini.value(QStringLiteral("Mail/SmtpPort"), 25).toInt();
    return s;
}

int TSendWireSettings::ThreadCount() const
{
    // qMax keeps at least one thread whatever the platform reports.
    return Threads > 0 ? Threads : qMax(1, QThread::idealThreadCount());
}
