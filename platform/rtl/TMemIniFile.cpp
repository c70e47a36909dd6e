// TMemIniFile: the in-memory ini file, its parser and writer. Layer: platform/rtl.
#include "platform/rtl/TMemIniFile.h"

#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TextFunctions.h"

#include <QFile>
#include <QSaveFile>

// Parses an ini file into an ordered list of sections, each an ordered list of key and comment
// lines, and turns that list back into text. Loading decodes the bytes and passes the text through
// SetText to SetStrings, the single parser; UpdateFile takes the lines from GetStrings and encodes
// them the way the file was read. Reads and changes work on the lists alone and find their place
// through FindSection and FindKey, so a change reaches the disk only with UpdateFile. Section
// names stay unique without regard to case, because the parser and WriteString look a name up
// before they append it.
TMemIniFile::TMemIniFile(const QString& fileName)
    : TCustomIniFile(fileName)
{
    LoadFromFile();
}

void TMemIniFile::LoadFromFile()
{
    Clear();
    // Reset before the early returns, so that a Rename to a missing file does not carry over the
    // previous file's encoding.
    FUtf8 = false;
    if (FFileName.isEmpty())
        return;
    QFile file(FFileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FFileName, file.errorString()));
    QByteArray bytes = file.readAll();
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // The flag lasts beyond loading: CheckEntry then skips the Big5 test, and UpdateFile puts
        // the mark back in front.
        FUtf8 = true;
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = Big5::Decode(bytes);
    }
    SetText(text);
}

void TMemIniFile::Clear()
{
    FHeader.clear();
    FSections.clear();
}

void TMemIniFile::SetText(const QString& text)
{
    QString t = text;
    // Pairs go first, so that a CR LF counts as one line end; a CR still left after that is a line
    // end of its own.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    SetStrings(t.split(QLatin1Char('\n')));
}

void TMemIniFile::SetStrings(const QStringList& lines)
{
    Clear();
    TSection* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = Trim(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = Trim(line.mid(1, line.size() - 2));
            // A repeated header continues the section already held. "[A] x=1 [B] [a] y=2" gives A
            // with x and y, followed by B.
            current = FindSection(name);
            if (!current) {
                FSections.append(TSection { name, {} });
                // The pointer is taken after the append, which may move the list's elements; no
                // older pointer is used past this point.
                current = &FSections.last();
            }
            continue;
        }
        if (!current) {
            FHeader.append(line);
            continue;
        }
        TLine entry;
        if (line.startsWith(QLatin1Char(';'))) {
            entry.Key = line;
            entry.Comment = true;
        } else {
            // Only the first "=" divides the line: "a = b=c" gives the key "a" and the value
            // "b=c".
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            entry.Key = eq < 0 ? line : TrimRight(line.left(eq));
            entry.Value = eq < 0 ? QString() : TrimLeft(line.mid(eq + 1));
        }
        current->Lines.append(entry);
    }
}

QStringList TMemIniFile::GetStrings() const
{
    QStringList lines = FHeader;
    if (!FHeader.isEmpty())
        lines << QString();
    for (const TSection& s : FSections) {
        lines << QLatin1Char('[') + s.Name + QLatin1Char(']');
        // A key read without "=" is written with one, and reads back as the same key with an empty
        // value.
        for (const TLine& l : s.Lines)
            lines << (l.Comment ? l.Key : l.Key + QLatin1Char('=') + l.Value);
        lines << QString();
    }
    return lines;
}

void TMemIniFile::UpdateFile()
{
    QString text;
    for (const QString& line : GetStrings())
        text += line + QLatin1String("\r\n");
    const QByteArray bytes
        = FUtf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : Big5::Encode(text);
    // QSaveFile writes to a temporary file and replaces the real one on commit, so a failed or
    // short write leaves the old file as it was.
    QSaveFile file(FFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(
            QStringLiteral("Cannot create file \"%1\". %2").arg(FFileName, file.errorString()));
}

void TMemIniFile::Rename(const QString& fileName, bool reload)
{
    // Without reload the lines and the encoding stay, and the next UpdateFile writes them under
    // the new name.
    FFileName = fileName;
    if (reload)
        LoadFromFile();
}

const TMemIniFile::TSection* TMemIniFile::FindSection(const QString& name) const
{
    for (const TSection& s : FSections) {
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const QString& name)
{
    // as_const picks the const overload; without it this method would call itself forever.
    return const_cast<TSection*>(std::as_const(*this).FindSection(name));
}

// The index counts comment lines too, so it can be used directly on Lines; -1 means not found.
qsizetype TMemIniFile::FindKey(const TSection& section, const QString& key)
{
    for (qsizetype i = 0; i < section.Lines.size(); ++i) {
        const TLine& l = section.Lines.at(i);
        if (!l.Comment && l.Key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TMemIniFile::ReadString(
    const QString& section, const QString& key, const QString& defaultValue) const
{
    const TSection* s = FindSection(section);
    if (!s)
        return defaultValue;
    const qsizetype i = FindKey(*s, key);
    // A key that exists with an empty value gives the empty text, not the default.
    return i < 0 ? defaultValue : s->Lines.at(i).Value;
}

void TMemIniFile::CheckEntry(const QString& section, const QString& key, const QString& value) const
{
    const auto refuse = [&](const QString& why) {
        throw EIniFileException(
            QStringLiteral("Cannot write the key \"%1\" of section [%2] to \"%3\": %4")
                .arg(key, section, FFileName, why));
    };
    const auto breaksLine = [](const QString& text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    if (breaksLine(section) || breaksLine(key) || breaksLine(value))
        refuse(QStringLiteral("a line break cannot be stored"));
    // The parser would split such a key early: key "a=b" with value "c" would read back as key "a"
    // with value "b=c".
    if (key.contains(QLatin1Char('=')))
        refuse(QStringLiteral("a key cannot hold \"=\""));
    // The parser trims a line before it looks at the first character, so a key such as " ;x" would
    // come back as a comment.
    const QString trimmedKey = TrimLeft(key);
    if (trimmedKey.startsWith(QLatin1Char('[')) || trimmedKey.startsWith(QLatin1Char(';')))
        refuse(QStringLiteral("a key cannot start with \"[\" or \";\""));
    if (!FUtf8 && !Big5::CanEncode(section + key + value))
        refuse(QStringLiteral("a character has no Big5 form"));
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Checked before anything changes, so a refused entry leaves the lists untouched.
    CheckEntry(section, key, value);
    TSection* s = FindSection(section);
    if (!s) {
        FSections.append(TSection { section, {} });
        s = &FSections.last();
    }
    const qsizetype i = FindKey(*s, key);
    if (i >= 0) {
        // Only the value is replaced; the key keeps its place and its stored spelling.
        s->Lines[i].Value = value;
        return;
    }
    // A new key goes after the section's last key, before comments that trail it.
    qsizetype at = s->Lines.size();
    // With the lines a, b, ;c the index goes from 3 to 2, and the new key lands between b and the
    // comment.
    while (at > 0 && s->Lines.at(at - 1).Comment)
        --at;
    // A section of comments alone brings the index down to 0; the new key then goes below them
    // instead of above.
    if (at == 0)
        at = s->Lines.size();
    s->Lines.insert(at, TLine { key, value, false });
}

QStringList TMemIniFile::ReadSection(const QString& section) const
{
    QStringList keys;
    if (const TSection* s = FindSection(section)) {
        for (const TLine& l : s->Lines) {
            if (!l.Comment)
                keys << l.Key;
        }
    }
    return keys;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const TSection& s : FSections)
        names << s.Name;
    return names;
}

QStringList TMemIniFile::ReadSectionValues(const QString& section) const
{
    QStringList lines;
    if (const TSection* s = FindSection(section)) {
        for (const TLine& l : s->Lines) {
            if (!l.Comment)
                lines << l.Key + QLatin1Char('=') + l.Value;
        }
    }
    return lines;
}

void TMemIniFile::EraseSection(const QString& section)
{
    for (qsizetype i = 0; i < FSections.size(); ++i) {
        if (FSections.at(i).Name.compare(section, Qt::CaseInsensitive) == 0) {
            FSections.removeAt(i);
            return;
        }
    }
}

void TMemIniFile::DeleteKey(const QString& section, const QString& key)
{
    if (TSection* s = FindSection(section)) {
        const qsizetype i = FindKey(*s, key);
        if (i >= 0)
            s->Lines.removeAt(i);
    }
}

bool TMemIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const
{
    const TSection* s = FindSection(section);
    return s && FindKey(*s, key) >= 0;
}
