// Creates or refreshes a demo installation of the reference host. Layer: peers/zamhost.
#include "peers/zamhost/DemoInstallation.h"

#include "peers/zamhost/HostDatabase.h"
#include "peers/zamhost/HostPacket.h"
#include "platform/rtl/Big5.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString ResourceText(const QString& name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Missing resource %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw EInOutError(
            QStringLiteral("Cannot create folder %1").arg(QDir::toNativeSeparators(path)));
}

// Ini files of the installation are Big5 with CR LF, as the workstations write them.
void WriteIniFile(const QString& fileName, const QString& text)
{
    if (QFile::exists(fileName))
        return;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(Big5::Encode(text)) < 0 || !file.commit())
        throw EInOutError(
            QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(fileName)));
}

// The send-out, picture and data proxy libraries built beside the host go into the installation's
// BIN folder, where the report forms and data modules load them; a newer build replaces the copies.
void InstallPeerLibraries(const QString& binFolder)
{
    const QDir built(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib"));
    for (const QString& name : { QStringLiteral("libSendWire.so"),
             QStringLiteral("libLVBmpToFile.so"), QStringLiteral("libDataProxy.so") }) {
        const QString source = built.filePath(name);
        if (!QFile::exists(source))
            continue;
        const QString target = binFolder + name;
        if (QFile::exists(target)) {
            if (QFileInfo(target).lastModified() >= QFileInfo(source).lastModified())
                continue;
            QFile::remove(target);
        }
        if (!QFile::copy(source, target))
            throw EInOutError(
                QStringLiteral("Cannot copy %1").arg(QDir::toNativeSeparators(target)));
    }
}

}

void TDemoInstallation::Create(const QString& installFolder)
{
    const THostPacket::TFolders folders = THostPacket::FoldersOf(installFolder);
    const QStringList made { folders.Install, folders.Temp, folders.LastCnd + QStringLiteral("01"),
        folders.RprFormat, folders.Custom, folders.Fax + QStringLiteral("outbox"),
        folders.Install + QStringLiteral("BIN"), folders.Install + QStringLiteral("LOG") };
    for (const QString& folder : made)
        MakeFolder(folder);
    InstallPeerLibraries(folders.Install + QStringLiteral("BIN/"));
    // The send-out library's settings: fax and e-mail jobs go to the outbox; a fax spool
    // command (tools/hylafax-queue prints one for its private queue) sends them on.
    WriteIniFile(folders.Install + QStringLiteral("BIN/SendWire.ini"),
        QStringLiteral(
            "; Settings of the send-out library\r\n[Outbox]\r\nFolder=%1\r\n[Fax]\r\n"
            "; SpoolCommand=sendfax -n -h localhost:4559 -d {number} {file}\r\nThreads=0\r\n"
            "[Mail]\r\nFrom=sendwire@localhost\r\n; SmtpHost=mail.example.com\r\n; SmtpPort=25\r\n")
            .arg(folders.Fax + QStringLiteral("outbox/")));

    // The product-type settings of the demo company (CompanyInfo ProductType "CRM").
    WriteIniFile(folders.System + QStringLiteral("CRM.ini"),
        QStringLiteral("; Field captions and visibility of the CRM product\r\n[FIELD]\r\n"
                       "IQB005CAP=聯絡人姓名\r\nIQB006CAP=職稱\r\n"));

    THostDatabase database;
    database.Open(folders.Install + QStringLiteral("zam.db"), true);
    database.Execute(QStringLiteral("begin"));
    try {
        database.Execute(ResourceText(QStringLiteral(":/zamhost/schema.sql")));
        database.Execute(ResourceText(QStringLiteral(":/zamhost/data.sql")));
        database.Execute(QStringLiteral("commit"));
    } catch (...) {
        database.Execute(QStringLiteral("rollback"));
        throw;
    }
    // Write-ahead mode from the start: workstations that open the database at once never have
    // to switch it, which needs the database to themselves and fails while another one reads.
    database.Execute(QStringLiteral("pragma journal_mode=WAL"));
}
