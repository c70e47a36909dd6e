// TMemIniFile: an ini file held in memory, read whole when opened and written whole by
// UpdateFile. Layer: platform/rtl.
//
// The file is Big5 text with CR LF line ends (UTF-8 when it starts with a byte-order mark, and
// then written back so). Lines are trimmed; ";" lines are comments: they are not keys, and
// they are kept in place when the file is written back. Blank lines are not kept: one blank
// line follows each section. Sections and keys keep their order; a key line without "=" is a
// key with an empty value; of repeated keys the first counts.
#pragma once

#include "platform/rtl/TCustomIniFile.h"

#include <QList>

class TMemIniFile : public TCustomIniFile {
public:
    // Reads the file when it exists; a missing file is an empty ini file.
    explicit TMemIniFile(const QString& fileName);

    QString ReadString(
        const QString& section, const QString& key, const QString& defaultValue) const override;
    // Raises EIniFileException, naming the key, for a section, key or value that would not
    // read back as written: a line break anywhere (the format has no escape for one), a key
    // that holds "=" or starts with "[" or ";", or, in a Big5 file, a character Big5 lacks.
    void WriteString(const QString& section, const QString& key, const QString& value) override;
    QStringList ReadSection(const QString& section) const override;
    QStringList ReadSections() const override;
    QStringList ReadSectionValues(const QString& section) const override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& key) override;
    bool SectionExists(const QString& section) const override;
    bool ValueExists(const QString& section, const QString& key) const override;
    void UpdateFile() override;

    void Clear();
    // The lines of the file as UpdateFile writes them, and their replacement (a built-in text).
    QStringList GetStrings() const;
    void SetStrings(const QStringList& lines);
    void SetText(const QString& text);
    // Uses another file name, reading that file when reload is set.
    void Rename(const QString& fileName, bool reload);

protected:
    void LoadFromFile();

private:
    struct TLine {
        QString Key; // the whole line for a comment
        QString Value;
        bool Comment = false;
    };
    struct TSection {
        QString Name;
        QList<TLine> Lines;
    };

    const TSection* FindSection(const QString& name) const;
    TSection* FindSection(const QString& name);
    static qsizetype FindKey(const TSection& section, const QString& key);
    void CheckEntry(const QString& section, const QString& key, const QString& value) const;

    QStringList FHeader; // lines before the first section
    QList<TSection> FSections;
    bool FUtf8 = false;
};
