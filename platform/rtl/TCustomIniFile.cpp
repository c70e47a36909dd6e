// TCustomIniFile: typed reads and writes over the texts. Layer: platform/rtl.
#include "platform/rtl/TCustomIniFile.h"

#include "platform/rtl/Conversions.h"

// Builds typed access on top of ReadString and WriteString, which a derived class supplies, so
// numbers and Booleans are held as plain text. A typed read asks for the text with an empty
// default and leaves it to the conversion function to fall back on the caller's default. The two
// existence checks search the lists from ReadSections and ReadSection, ignoring case, and a
// derived class may override them with a direct lookup.
bool TCustomIniFile::SectionExists(const QString& section) const
{
    for (const QString& s : ReadSections()) {
        if (s.compare(section, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& key) const
{
    for (const QString& k : ReadSection(section)) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int TCustomIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    return StrToIntDef(ReadString(section, key, QString()), defaultValue);
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, IntToStr(value));
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return StrToBoolDef(ReadString(section, key, QString()), defaultValue);
}

void TCustomIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    // ReadBool takes an integer as a Boolean, so both texts read back as they were written.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(
    const QString& section, const QString& key, double defaultValue) const
{
    return StrToFloatDef(ReadString(section, key, QString()), defaultValue);
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}
