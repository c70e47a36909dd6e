// TCustomIniFile: the operations every ini file offers, typed reads and writes over texts.
// Layer: platform/rtl. Section and key names are compared without regard to case.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QStringList>

// A key or value an ini file cannot hold as written.
ZAM_EXCEPTION(EIniFileException, Exception)

class TCustomIniFile {
public:
    explicit TCustomIniFile(QString fileName)
        : FFileName(std::move(fileName))
    {
    }
    virtual ~TCustomIniFile() = default;
    TCustomIniFile(const TCustomIniFile&) = delete;
    TCustomIniFile& operator=(const TCustomIniFile&) = delete;

    const QString& FileName() const { return FFileName; }

    virtual QString ReadString(
        const QString& section, const QString& key, const QString& defaultValue) const = 0;
    virtual void WriteString(const QString& section, const QString& key, const QString& value) = 0;
    // The keys of a section, in file order.
    virtual QStringList ReadSection(const QString& section) const = 0;
    virtual QStringList ReadSections() const = 0;
    // The "key=value" lines of a section, in file order.
    virtual QStringList ReadSectionValues(const QString& section) const = 0;
    virtual void EraseSection(const QString& section) = 0;
    virtual void DeleteKey(const QString& section, const QString& key) = 0;
    // Writes the file whole; raises EFCreateError when it cannot be written.
    virtual void UpdateFile() = 0;

    virtual bool SectionExists(const QString& section) const;
    virtual bool ValueExists(const QString& section, const QString& key) const;

    // Integers as the class library reads them ("$" for hexadecimal); the default for an empty
    // or invalid text.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    void WriteInteger(const QString& section, const QString& key, int value);
    // An integer (0 is false) or a Boolean word; written as "1" or "0".
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
    void WriteBool(const QString& section, const QString& key, bool value);
    double ReadFloat(const QString& section, const QString& key, double defaultValue) const;
    void WriteFloat(const QString& section, const QString& key, double value);

protected:
    QString FFileName;
};
