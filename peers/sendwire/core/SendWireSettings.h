// The send-out library's settings, kept in SendWire.ini beside the library (the installation's
// BIN folder). Layer: peers/sendwire.
//
//     [Outbox]
//     Folder=/srv/zam/FAX/outbox/      ; default: the installation's FAX/outbox/
//     [Fax]
//     SpoolCommand=sendfax -n -h localhost:4559 -d {number} {file}
//     Threads=0                        ; 0 = one per core
//     Fine=1                           ; 1: 196 lines an inch, 0: 98
//     [Mail]
//     From=sendwire@example.com
//     SmtpHost=mail.example.com        ; empty: the messages stay in the outbox
//     SmtpPort=25
//
// The spool command is split into a program and its arguments (quotes group words); {number}
// and {file} are replaced inside the arguments, so a fax number is always one argument of a
// program started without a shell.
#pragma once

#include <QString>

struct TSendWireSettings {
    QString Outbox; // with a trailing separator
    QString SpoolCommand; // empty: the jobs stay in the outbox
    int Threads = 0; // 0: QThread::idealThreadCount()
    bool Fine = true;
    int SpoolTimeoutMs = 60000;
    QString MailFrom = QStringLiteral("sendwire@localhost"); // [Mail] From
    // [Mail] SmtpHost and SmtpPort: when a host is set, every message also goes to it.
    QString SmtpHost;
    int SmtpPort = 25;

    // Reads the ini file; missing values keep their defaults, a missing outbox becomes
    // installFolder + "FAX/outbox/".
    static TSendWireSettings Read(const QString& iniFile, const QString& installFolder);
    // The thread count to use: Threads, or the cores when it is 0 or less.
    int ThreadCount() const;
};
