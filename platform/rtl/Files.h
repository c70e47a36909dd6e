// Files and folders: existence, creation, deletion, the read-only mark, names. Layer: platform/rtl.
// Name functions take "/" and "\" alike as delimiters (paths from the host may use either);
// the folders this side builds end with the native "/".
#pragma once

#include <QDateTime>
#include <QString>

constexpr QChar PathDelim = u'/';

bool FileExists(const QString& fileName); // an existing file, not a folder
bool DirectoryExists(const QString& folder);
// Creates the folder and every missing parent; true when the folder exists afterwards.
bool ForceDirectories(const QString& folder);
bool CreateDir(const QString& folder);
bool RemoveDir(const QString& folder);
bool DeleteFile(const QString& fileName);
bool RenameFile(const QString& oldName, const QString& newName);
// Copies a file; with failIfExists false an existing target is replaced (when writable).
bool CopyFile(const QString& source, const QString& target, bool failIfExists);

// Read-only: the file carries no owner write permission, or this user may not write it.
bool IsReadOnly(const QString& fileName);
// Removes (readOnly) or restores the write permission; true on success.
bool SetReadOnly(const QString& fileName, bool readOnly);

// The last change of the file; invalid when there is no such file.
QDateTime FileAge(const QString& fileName);
// The size in bytes; -1 when there is no such file.
qint64 FileSize(const QString& fileName);

QString ExtractFilePath(const QString& fileName); // folder with its trailing delimiter
QString ExtractFileDir(const QString& fileName); // folder without it
QString ExtractFileName(const QString& fileName);
QString ExtractFileExt(const QString& fileName); // with the dot; empty when none
QString ChangeFileExt(const QString& fileName, const QString& extension);
QString IncludeTrailingPathDelimiter(const QString& folder);
QString ExcludeTrailingPathDelimiter(const QString& folder);
QString ExpandFileName(const QString& fileName);
QString GetCurrentDir();
