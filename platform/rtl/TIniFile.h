// TIniFile: an ini file whose every change is written to disk at once. Layer: platform/rtl.
// Same text rules as TMemIniFile; the file is read when the object is made.
#pragma once

#include "platform/rtl/TMemIniFile.h"

class TIniFile : public TMemIniFile {
public:
    explicit TIniFile(const QString& fileName)
        : TMemIniFile(fileName)
    {
    }

    void WriteString(const QString& section, const QString& key, const QString& value) override;
    void EraseSection(const QString& section) override;
    void DeleteKey(const QString& section, const QString& key) override;
};
