// The process's environment. Layer: platform/rtl.
#include "platform/rtl/Environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <pwd.h>
#include <unistd.h>

#ifndef ZAM_FONTCONFIG_FILE
// Answers questions about the process's surroundings from environment variables, the account
// database and the host name, and sets variables that libraries read later. RemoteSessionClient
// combines the SSH variables with DISPLAY to tell whether the user sits at another computer. The
// last two functions change the environment and leave a value the session already provides.
#define ZAM_FONTCONFIG_FILE ""
#endif

QString GetEnvironmentVariable(const QString& name)
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString GetComputerName() { return QSysInfo::machineHostName(); }

QString GetUserName()
{
    // The account of the effective user comes first; USER and LOGNAME are only a fallback, since a
    // caller can set them freely.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

QString TempFolder()
{
    const QString dir = qEnvironmentVariable("TMPDIR");
    return dir.isEmpty() ? QStringLiteral("/tmp") : dir;
}

TRemoteSession RemoteSessionClient()
{
    TRemoteSession session;
    session.UserName = GetUserName();
    bool ok = false;
    const int id = qEnvironmentVariable("XDG_SESSION_ID").toInt(&ok);
    session.SessionId = ok ? id : 0;

    QString ssh = qEnvironmentVariable("SSH_CLIENT").trimmed();
    if (ssh.isEmpty())
        ssh = qEnvironmentVariable("SSH_CONNECTION").trimmed();
    if (!ssh.isEmpty()) {
        session.IsRemote = true;
        session.Address = ssh.section(QLatin1Char(' '), 0, 0);
    }
    // "host:0.0" names a display on another host; ":0", "unix:0" and "localhost:10" (an SSH
    // forwarded display) are this computer.
    const QString display = qEnvironmentVariable("DISPLAY");
    // The last colon is taken because the host may contain colons itself. With ":0" the colon is
    // at 0 and the host stays empty.
    const qsizetype colon = display.lastIndexOf(QLatin1Char(':'));
    const QString host = colon > 0 ? display.left(colon) : QString();
    if (!host.isEmpty() && host != QLatin1String("unix") && host != QLatin1String("localhost")
        && !host.startsWith(QLatin1Char('/')) && host != GetComputerName()) {
        session.IsRemote = true;
        session.ClientName = host;
        // An address from SSH is kept. The display's host fills the gap only when it looks numeric
        // or contains a colon; a plain name goes to ClientName alone.
        if (session.Address.isEmpty()
            && QRegularExpression(QStringLiteral("^[0-9.]+$|:")).match(host).hasMatch())
            session.Address = host;
    }
    if (session.ClientName.isEmpty())
        session.ClientName = session.Address;
    return session;
}

void EnsureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // The user id in the name keeps the folders of different users apart.
    const QString dir
        = QDir::tempPath() + QStringLiteral("/zam-runtime-") + QString::number(getuid());
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir));
}

void InitializeFontConfig()
{
    // A variable that is set but empty also counts as set here, unlike in EnsureRuntimeFolder.
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return;
    const QString file = QString::fromUtf8(ZAM_FONTCONFIG_FILE);
    if (!file.isEmpty() && QFileInfo(file).isFile())
        qputenv("FONTCONFIG_FILE", QFile::encodeName(file));
}
