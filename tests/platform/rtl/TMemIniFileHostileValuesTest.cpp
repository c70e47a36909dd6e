// The ini writer against values that would write keys or sections of their own, or lose their
// characters: each is refused naming its key, and the file keeps exactly what was written.
#include "platform/rtl/Big5.h"
#include "platform/rtl/TIniFile.h"
#include "platform/rtl/TMemIniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Each case gets a folder of its own. One good entry is written, the file's bytes are kept, then
// the hostile write must throw and leave those bytes unchanged. The reread through TMemIniFile
// shows what a later user of the file would see: still one section holding one key.
TEST(IniFileHostileValues, RefusedNamingTheKeyAndNothingWritten)
{
    // A line break in a key or value would begin a new line in the file. "[K" with "V]" would give
    // the line "[K=V]", which reads as a section header. "Pass=word" would be split at its first
    // '=', and ";Note" would read as a comment.
    const struct {
        const char* Key;
        const char* Value;
    } cases[] = {
        { "User", "A001\r\n[Evil]\r\nPassword=x" }, { "User", "A001\n[Evil]" },
        { "User", "A001\rPassword=x" }, { "[K", "V]" }, { "Pass=word", "x" }, { ";Note", "x" },
        { "Line\nBreak", "x" }, { "Name", "caf\xC3\xA9 \xF0\x9F\x98\x80" }, // no Big5 form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Key);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("MarginSettings.ini"));
        TIniFile ini(path);
        // No UpdateFile call follows, so this also relies on TIniFile writing straight to disk:
        // the open below needs the file to exist.
        ini.WriteString(QStringLiteral("Margins"), QStringLiteral("Left"), QStringLiteral("10"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        const QString key = QString::fromUtf8(c.Key);
        try {
            ini.WriteString(QStringLiteral("Margins"), key, QString::fromUtf8(c.Value));
            // FAIL() returns from the test, so the cases after an accepted value are not run.
            FAIL() << "written";
        } catch (const EIniFileException& error) {
            EXPECT_TRUE(error.Message().contains(key)) << error.Message().toStdString();
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        const TMemIniFile again(path);
        EXPECT_EQ(again.ReadSections(), QStringList { QStringLiteral("Margins") });
        EXPECT_EQ(
            again.ReadSection(QStringLiteral("Margins")), QStringList { QStringLiteral("Left") });
    }
}

TEST(IniFileHostileValues, ValuesThatFitTheFormatReadBackAsWritten)
{
    QTemporaryDir tmp;
    const QString path = tmp.filePath(QStringLiteral("a.ini"));
    // These characters do no harm inside a value because the key and '=' stand before them: the
    // second entry becomes "K1=[x]", which does not begin with a bracket.
    const QString values[] = { QStringLiteral("a=b;c"), QStringLiteral("[x]"),
        QStringLiteral("整批傳真 €"), QStringLiteral("#x3c; <tag> & \"q\"") };
    {
        TMemIniFile ini(path);
        for (int i = 0; i < int(std::size(values)); ++i)
            ini.WriteString(QStringLiteral("S"), QStringLiteral("K%1").arg(i), values[i]);
        // TMemIniFile keeps its entries in memory, so they must be flushed before the second
        // object reads the path.
        ini.UpdateFile();
    }
    const TMemIniFile again(path);
    for (int i = 0; i < int(std::size(values)); ++i)
        EXPECT_EQ(again.ReadString(QStringLiteral("S"), QStringLiteral("K%1").arg(i), QString()),
            values[i]);
}
