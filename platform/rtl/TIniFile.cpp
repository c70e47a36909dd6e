// TIniFile: writes through to the file on each change. Layer: platform/rtl.
#include "platform/rtl/TIniFile.h"

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    TMemIniFile::WriteString(section, key, value);
    UpdateFile();
}

void TIniFile::EraseSection(const QString& section)
{
    TMemIniFile::EraseSection(section);
    UpdateFile();
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    TMemIniFile::DeleteKey(section, key);
    UpdateFile();
}
