// Files and folders: creation, the read-only mark, copying, and file name parts.
#include "platform/rtl/Files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works on real files inside temporary folders, which QTemporaryDir deletes when a test ends,
// while the tests of name parts handle text alone and touch no disk. This helper puts known bytes
// into a file, replacing what was there, and the tests then ask about existence, size, age and the
// read-only mark. Failures are reported through the result: false, -1 or an invalid time.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    // Closed when it goes out of scope, so the bytes are on disk before the caller asks for the
    // size or the contents.
    QFile f(path);
    // A fatal check in a helper leaves the helper only. The failure is recorded, and the calling
    // test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}

TEST(Files, FoldersAndFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // The trailing slash lets the same text serve as a folder and as a prefix for file names.
    const QString deep = tmp.filePath(QStringLiteral("a/b/c/"));
    EXPECT_FALSE(DirectoryExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    // True means the folder is there afterwards, not that it was created.
    EXPECT_TRUE(ForceDirectories(deep)); // already there
    EXPECT_FALSE(ForceDirectories(QString()));
    EXPECT_FALSE(FileExists(deep));

    const QString file = deep + QStringLiteral("x.ini");
    EXPECT_FALSE(FileExists(file));
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(FileSize(file), -1);
    EXPECT_FALSE(FileAge(file).isValid());
    WriteFile(file, "12345");
    EXPECT_TRUE(FileExists(file));
    EXPECT_EQ(FileSize(file), 5);
    // Allows five seconds either way between the file's time stamp and the clock.
    EXPECT_LE(qAbs(FileAge(file).secsTo(QDateTime::currentDateTime())), 5);
    // A file in the way of a folder.
    EXPECT_FALSE(ForceDirectories(file + QStringLiteral("/sub")));

    EXPECT_FALSE(DeleteFile(deep)); // folders are not files
    EXPECT_TRUE(DeleteFile(file));
    // The file is already gone, so deleting it again reports false.
    EXPECT_FALSE(DeleteFile(file));
}

TEST(Files, ReadOnlyMarkAndCopy)
{
    QTemporaryDir tmp;
    const QString source = tmp.filePath(QStringLiteral("s.txt"));
    const QString target = tmp.filePath(QStringLiteral("t.txt"));
    WriteFile(source, "new");
    WriteFile(target, "old");
    EXPECT_FALSE(IsReadOnly(target));
    EXPECT_TRUE(SetReadOnly(target, true));
    EXPECT_TRUE(IsReadOnly(target));
    // True as the third argument forbids replacing an existing target.
    EXPECT_FALSE(CopyFile(source, target, true));
    // The mark is lifted before the next copy, which has to write over this file.
    EXPECT_TRUE(SetReadOnly(target, false));
    EXPECT_FALSE(IsReadOnly(target));
    EXPECT_TRUE(CopyFile(source, target, false));
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    EXPECT_FALSE(CopyFile(tmp.filePath(QStringLiteral("missing")), target, false));
    // A missing file is not read-only, and setting the mark on it fails instead of creating it.
    EXPECT_FALSE(IsReadOnly(tmp.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(SetReadOnly(tmp.filePath(QStringLiteral("missing")), true));
}

TEST(Files, NameParts)
{
    // Both kinds of slash separate folders, whatever the platform. The path keeps its last
    // separator, so path plus file name gives the input back. Only the last dot of the file name
    // starts an extension: x.tar.gz has .gz, and the dot in /a.b/noext does not count. A name
    // without an extension gets the new one appended.
    struct Case {
        const char* Name;
        const char* Path;
        const char* FileName;
        const char* Ext;
        const char* ChangedToIni;
    } cases[] = {
        { "C:\\ZAM\\RPTFORMAT\\a.xml", "C:\\ZAM\\RPTFORMAT\\", "a.xml", ".xml",
            "C:\\ZAM\\RPTFORMAT\\a.ini" },
        { "/opt/zam/BIN/x.tar.gz", "/opt/zam/BIN/", "x.tar.gz", ".gz", "/opt/zam/BIN/x.tar.ini" },
        { "/a.b/noext", "/a.b/", "noext", "", "/a.b/noext.ini" },
        { "plain", "", "plain", "", "plain.ini" },
        { "/folder/", "/folder/", "", "", "/folder/.ini" },
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        EXPECT_EQ(ExtractFilePath(name), QString::fromLatin1(c.Path)) << c.Name;
        EXPECT_EQ(ExtractFileName(name), QString::fromLatin1(c.FileName)) << c.Name;
        EXPECT_EQ(ExtractFileExt(name), QString::fromLatin1(c.Ext)) << c.Name;
        EXPECT_EQ(ChangeFileExt(name, QStringLiteral(".ini")), QString::fromLatin1(c.ChangedToIni))
            << c.Name;
    }
    // Unlike ExtractFilePath, this drops the separator at the end.
    EXPECT_EQ(ExtractFileDir(QStringLiteral("/opt/zam/a.xml")), QStringLiteral("/opt/zam"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/tmp")), QStringLiteral("/tmp/"));
    EXPECT_EQ(IncludeTrailingPathDelimiter(QStringLiteral("/tmp/")), QStringLiteral("/tmp/"));
    // A backslash already counts as a trailing delimiter, so no slash is added after it.
    EXPECT_EQ(
        IncludeTrailingPathDelimiter(QStringLiteral("C:\\ZAM\\")), QStringLiteral("C:\\ZAM\\"));
    // All trailing delimiters go, not just one, but the root stays "/" because removing it would
    // leave no path.
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/tmp//")), QStringLiteral("/tmp"));
    EXPECT_EQ(ExcludeTrailingPathDelimiter(QStringLiteral("/")), QStringLiteral("/"));
}
