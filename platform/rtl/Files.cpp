// Files and folders. Layer: platform/rtl.
#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Tests, creates, copies and removes files and folders through Qt, and takes file names apart as
// plain text. The name functions accept both "/" and "\" and build on LastDelimiter, so they work
// without touching the disk. The file operations mostly report failure by their result, and
// several treat an empty name as a failure before asking Qt.
bool IsDelimiter(QChar c) { return c == u'/' || c == u'\\'; }

// The -1 for a name without a folder suits the callers that add 1: the path becomes empty and the
// file name is the whole text.
qsizetype LastDelimiter(const QString& fileName)
{
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        if (IsDelimiter(fileName.at(i)))
            return i;
    }
    return -1;
}

const QFileDevice::Permissions WriteBits = QFileDevice::WriteOwner | QFileDevice::WriteUser
    | QFileDevice::WriteGroup | QFileDevice::WriteOther;

}

bool FileExists(const QString& fileName)
{
    if (fileName.isEmpty())
        return false;
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    return QFileInfo(folder).isDir();
}

bool ForceDirectories(const QString& folder)
{
    const QString f = ExcludeTrailingPathDelimiter(folder);
    if (f.isEmpty())
        return false;
    return QDir().mkpath(f) && DirectoryExists(f);
}

bool CreateDir(const QString& folder) { return !folder.isEmpty() && QDir().mkdir(folder); }

bool RemoveDir(const QString& folder) { return !folder.isEmpty() && QDir().rmdir(folder); }

bool DeleteFile(const QString& fileName) { return FileExists(fileName) && QFile::remove(fileName); }

bool RenameFile(const QString& oldName, const QString& newName)
{
    return QFile::rename(oldName, newName);
}

bool CopyFile(const QString& source, const QString& target, bool failIfExists)
{
    if (!FileExists(source))
        return false;
    if (QFileInfo::exists(target)) {
        // A folder in the target's place is refused even when overwriting is allowed, because
        // FileExists is false for it.
        if (failIfExists || !FileExists(target))
            return false;
        // QFile::copy does not overwrite, so an existing target has to go first.
        if (!QFile::remove(target))
            return false;
    }
    return QFile::copy(source, target);
}

bool IsReadOnly(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return false;
    // Both tests count: isWritable() asks for the current user, and for root it can be true on a
    // file without any write permission.
    return !(info.permissions() & QFileDevice::WriteOwner) || !info.isWritable();
}

bool SetReadOnly(const QString& fileName, bool readOnly)
{
    if (!QFileInfo::exists(fileName))
        return false;
    QFileDevice::Permissions p = QFile::permissions(fileName);
    // Setting clears the write permission for everybody, while clearing gives it back to the owner
    // only: rw-rw-r-- becomes r--r--r-- and then rw-r--r--.
    if (readOnly)
        p &= ~WriteBits;
    else
        p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return QFile::setPermissions(fileName, p);
}

QDateTime FileAge(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.exists() && !info.isDir() ? info.lastModified() : QDateTime();
}

qint64 FileSize(const QString& fileName)
{
    const QFileInfo info(fileName);
    // The -1 tells a missing file or a folder from an empty file, whose size is 0.
    return info.exists() && !info.isDir() ? info.size() : -1;
}

QString ExtractFilePath(const QString& fileName)
{
    return fileName.left(LastDelimiter(fileName) + 1);
}

QString ExtractFileDir(const QString& fileName)
{
    const qsizetype i = LastDelimiter(fileName);
    if (i < 0)
        return QString();
    // A delimiter at the very start is the root and is kept: "/x" gives "/", while "/a/x" gives
    // "/a".
    return i == 0 ? fileName.left(1) : fileName.left(i);
}

QString ExtractFileName(const QString& fileName)
{
    return fileName.mid(LastDelimiter(fileName) + 1);
}

QString ExtractFileExt(const QString& fileName)
{
    const QString name = ExtractFileName(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The dot belongs to the result, and a name such as ".profile" is all extension.
    return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeFileExt(const QString& fileName, const QString& extension)
{
    const qsizetype delimiter = LastDelimiter(fileName);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot in a folder name is no extension: "dir.d/file" has its dot at 3 and its delimiter at
    // 5, so the extension is appended. With neither present both are -1, which the equality
    // covers.
    if (dot <= delimiter)
        return fileName + extension;
    return fileName.left(dot) + extension;
}

QString IncludeTrailingPathDelimiter(const QString& folder)
{
    if (!folder.isEmpty() && IsDelimiter(folder.back()))
        return folder;
    return folder + PathDelim;
}

QString ExcludeTrailingPathDelimiter(const QString& folder)
{
    QString f = folder;
    // The last character always stays, so the root "/" does not turn into an empty name.
    while (f.size() > 1 && IsDelimiter(f.back()))
        f.chop(1);
    return f;
}

QString ExpandFileName(const QString& fileName)
{
    return fileName.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

QString GetCurrentDir() { return QDir::currentPath(); }
