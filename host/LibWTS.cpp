// LibWTS: registry root and values, per-user file locations, forced file operations,
// the workstation name and the session reader. Layer: host.
#include "host/LibWTS.h"

#include "platform/rtl/Environment.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"

#include <QRegularExpression>
#include <QStandardPaths>

// Finds places for settings and files that the current user can write, and names the workstation.
// RegistryValue asks RegistryRoot on each call, so the rights held at that moment decide which
// root is used. UserFilePath maps a path below a per-user folder, and its read mode looks there
// first, so a file saved under the write mode's answer is found again. The forced file operations
// clear the read-only state before they act, and WorkstationName prefers a remote client's name
// from TWTSInfo.
THKey RegistryRoot()
{
    try {
        TRegistry registry;
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        // A machine store that cannot even take the key is not writable: the user's root. (Taking
        // the machine root here would send every setting to a store nobody can write.)
        if (!registry.OpenKey(ProductKey, true))
            return HKEY_CURRENT_USER;
        // Opening the key does not prove that values can be written, so one is written and removed
        // again. An exception from either step also selects the user's root.
        registry.WriteString(QStringLiteral("WriteTest"), QStringLiteral("Test"));
        registry.DeleteValue(QStringLiteral("WriteTest"));
        registry.CloseKey();
        return HKEY_LOCAL_MACHINE;
    } catch (const Exception&) {
        return HKEY_CURRENT_USER;
    }
}

QString RegistryValue(
    const QString& keyPath, const QString& valueName, const QString& valueText, bool read)
{
    QString result;
    TRegistry registry;
    registry.SetRootKey(RegistryRoot());
    if (read) {
        // Read-only access is tried first, so reading an existing key needs no write permission;
        // the second call runs only when the first fails.
        if (registry.OpenKeyReadOnly(keyPath) || registry.OpenKey(keyPath, true)) {
            if (registry.ValueExists(valueName))
                result = registry.ReadString(valueName);
        }
    } else if (registry.OpenKey(keyPath, true)) {
        registry.WriteString(valueName, valueText);
    }
    registry.CloseKey();
    return result;
}

namespace {

QString StoreFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString store = data + QStringLiteral("/VirtualStore");
    return DirectoryExists(store) ? store : ExcludeTrailingPathDelimiter(TempFolder());
}

// The path with its drive part replaced by the folder; without a drive part (every path on
// this platform) the folder is put in front of the absolute path.
QString Relocate(const QString& path, const QString& folder)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const QRegularExpressionMatch match = drive.match(path);
    // Only "C:" is captured, and the backslash after it becomes the joint: C:\ZAM\a.xml with /tmp
    // gives /tmp\ZAM\a.xml, then /tmp/ZAM/a.xml. The folder must therefore arrive without a
    // trailing delimiter.
    if (match.hasMatch())
        return QString(path)
            .replace(match.captured(0), folder)
            .replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A relative path is made absolute first, or folder and name would run together.
    const QString absolute = path.startsWith(QLatin1Char('/')) ? path : ExpandFileName(path);
    return ExcludeTrailingPathDelimiter(folder) + absolute;
}

}

QString UserFilePath(const QString& path, bool read)
{
    if (path.isEmpty())
        return path;
    const QString candidate = Relocate(path, StoreFolder());
    if (!read) {
        const QString folder = ExtractFilePath(candidate);
        if (!DirectoryExists(folder))
            ForceFolders(folder);
        return candidate;
    }
    if (FileExists(candidate))
        return candidate;
    // Finds files written while the VirtualStore folder did not exist yet; without that folder
    // this is the candidate's path again.
    const QString temporary = Relocate(path, ExcludeTrailingPathDelimiter(TempFolder()));
    if (FileExists(temporary))
        return temporary;
    return path;
}

void ForceFolders(const QString& folder)
{
    QString accumulated;
    for (const QChar c : folder) {
        // A delimiter ends one folder name: for "/a/b" the first slash is passed over, "/a" is
        // created at the second, and "/a/b" after the loop.
        if ((c == u'\\' || c == u'/') && !accumulated.isEmpty() && !DirectoryExists(accumulated))
            CreateDir(accumulated);
        accumulated += c;
    }
    if (!accumulated.isEmpty() && !DirectoryExists(accumulated))
        CreateDir(accumulated);
}

void ClearReadOnly(const QString& fileName)
{
    if (IsReadOnly(fileName))
        SetReadOnly(fileName, false);
}

bool CopyFileOverwrite(const QString& source, const QString& target)
{
    ClearReadOnly(target);
    const bool copied = CopyFile(source, target, false);
    // The copy can take over the source's read-only state, so it is cleared a second time.
    ClearReadOnly(target);
    return copied;
}

bool DeleteFileForced(const QString& fileName)
{
    if (!FileExists(fileName))
        return true;
    ClearReadOnly(fileName);
    return DeleteFile(fileName);
}

bool TWTSInfo::GetClientInfo(
    QString& address, QString& clientName, QString& sessionNumber, QString& userName) const
{
    const TRemoteSession session = RemoteSessionClient();
    // The outputs are filled step by step: after a false answer some may be set and sessionNumber
    // is untouched.
    address = session.Address;
    clientName = session.ClientName;
    if (clientName.isEmpty())
        return false;
    userName = session.UserName;
    if (userName.isEmpty())
        return false;
    // Session 258 gives "2".
    sessionNumber = QString::number(session.SessionId & 0xFF);
    if (address.isEmpty())
        address = clientName;
    return true;
}

QString WorkstationName(const QString& defaultName)
{
    QString result;
    try {
        const TWTSInfo info;
        QString address, clientName, sessionNumber, userName;
        if (info.GetClientInfo(address, clientName, sessionNumber, userName))
            result = clientName;
    } catch (const std::exception&) {
        result.clear();
    }
    if (result.isEmpty()) {
        result = defaultName;
        const QString computer = GetComputerName();
        if (!computer.isEmpty())
            result = computer;
    }
    return result;
}
