// LibWTS: the workstation the program runs on: the registry root and single settings, per-user
// copies of files in folders the user may not write, forced file operations, the workstation
// name and the terminal-session reader. Layer: host.
#pragma once

#include "platform/rtl/ProductKey.h"
#include "platform/rtl/TRegistry.h"

#include <QString>

// The product key (ProductKey, relative to a root; ProductKeyPath(), absolute, for callers
// reading single settings); names are compared without regard to case.

// HKEY_LOCAL_MACHINE when a test value can be written under the product key there, else
// HKEY_CURRENT_USER. Evaluated anew on every call.
THKey RegistryRoot();
// Reads (read set) or writes one string value under RegistryRoot(); the key is created when
// missing. A key that cannot be opened reads as empty and takes no write, without an error.
QString RegistryValue(
    const QString& keyPath, const QString& valueName, const QString& valueText, bool read);

// The per-user location of a path, for folders the user may not write. The per-user store is
// $XDG_DATA_HOME/VirtualStore (else ~/.local/share/VirtualStore); when that folder does not
// exist, the temporary folder ($TMPDIR, else /tmp) stands in. A path here has no drive part,
// so the store is put in front of the absolute path: /opt/zam/RPTFORMAT/a.xml becomes
// ~/.local/share/VirtualStore/opt/zam/RPTFORMAT/a.xml. (A Windows path "C:\ZAM\a.xml" given
// by a host has its drive "C:" replaced by the store.)
// Write mode creates the candidate's folder and answers the candidate. Read mode answers the
// candidate when that file exists, else the copy under the temporary folder when that exists,
// else the path itself; it never fails.
QString UserFilePath(const QString& path, bool read);

// Creates each missing folder of the path, outermost first; failures are not reported.
void ForceFolders(const QString& folder);
// Gives a read-only file its write permission back.
void ClearReadOnly(const QString& fileName);
// Copies, replacing the target even when it is read-only; the copy is left writable.
bool CopyFileOverwrite(const QString& source, const QString& target);
// Deletes even a read-only file; true when the file no longer exists.
bool DeleteFileForced(const QString& fileName);

// The name of the client computer of a remote session, else this computer's name, else the
// default. In a local session this is the computer's name.
QString WorkstationName(const QString& defaultName);

// The terminal session the program is shown in. On this platform the session describes itself
// through the environment (an SSH login's client address, a display on another host), so there
// is no session library to load and the reader is always available.
class TWTSInfo {
public:
    TWTSInfo() = default;
    bool IsLoaded() const { return true; }
    // Details of the current session's client: false when the session names no client (a local
    // console session) or no user. The address falls back to the client name; the session
    // number is the lowest byte of the session's number, in decimal.
    bool GetClientInfo(
        QString& address, QString& clientName, QString& sessionNumber, QString& userName) const;
};
