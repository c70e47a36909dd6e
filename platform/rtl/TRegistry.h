// TRegistry: the registry of the class library over QSettings. Layer: platform/rtl.
//
// Two stores stand for the two roots this system uses: HKEY_LOCAL_MACHINE is a store for the
// whole machine (in ZAM_REGISTRY_SYSTEM_DIR, else /etc/xdg/zam; normally writable by the
// administrator only) and HKEY_CURRENT_USER the user's store (in ZAM_REGISTRY_USER_DIR, else
// the user's configuration folder + "/zam"). Each is a file "registry.reg" in a regedit-like
// text form. Key and value names are compared without regard to case and keep the case they
// were created with. Values are strings or 32-bit integers (DWORD), and keep their type.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

enum THKey : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

class QSettings;

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    THKey RootKey() const { return FRootKey; }
    // Closes the open key and chooses another root.
    void SetRootKey(THKey root);
    // The open key's path below the root, without a leading backslash; empty when none is open.
    QString CurrentPath() const { return FCurrentPath; }
    bool HasOpenKey() const { return FOpen; }

    // Opens a key for reading and writing. A path starting with "\" is absolute under the root,
    // any other relative to the open key. With canCreate a missing key is created (which needs a
    // writable store). False when the key cannot be opened; the open key stays as it was.
    bool OpenKey(const QString& key, bool canCreate);
    // Opens an existing key for reading only: writes to it raise ERegistryException.
    bool OpenKeyReadOnly(const QString& key);
    bool CreateKey(const QString& key);
    // Deletes the key with its values and sub-keys.
    bool DeleteKey(const QString& key);
    bool KeyExists(const QString& key) const;
    void CloseKey();

    bool ValueExists(const QString& name) const;
    TRegDataType GetDataType(const QString& name) const;
    QStringList GetValueNames() const;
    QStringList GetKeyNames() const;
    bool HasSubKeys() const;

    // Empty for a missing value; raises ERegistryException "Invalid data type for '%s'" for a
    // value that is not a string.
    QString ReadString(const QString& name) const;
    // Raises ERegistryException "Failed to get data for '%s'" for a missing value and
    // "Invalid data type for '%s'" for one that is not an integer.
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const { return ReadInteger(name) != 0; }
    // Raise ERegistryException "Failed to set data for '%s'" when no key is open for writing or
    // the store cannot be written.
    void WriteString(const QString& name, const QString& value);
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    bool DeleteValue(const QString& name);

    // The folder of a root's store, as the environment or the defaults give it.
    static QString StoreFolder(THKey root);

private:
    QSettings* Store() const;
    // The stored spelling of a key path (groups separated by "/"), matching names without
    // regard to case; empty result and false when a step is missing.
    bool ResolveKey(const QString& path, QString& stored) const;
    QString ResolveValue(const QString& name) const;
    QString AbsolutePath(const QString& key) const;
    bool CreatePath(const QString& path, QString& stored);
    void Write(const QString& name, const QVariant& value);

    THKey FRootKey = HKEY_CURRENT_USER;
    QString FCurrentPath; // with "\" between the names, as shown
    QString FStoredPath; // the group path in the store, with "/"
    bool FOpen = false;
    bool FReadOnly = false;
    mutable std::unique_ptr<QSettings> FStore;
};
