// libFuzzer target: any bytes as a Big5 ini file. What is read is written out and read again
// (the lines must come back the same), and the file's first entry is written as a new key: the
// writer either refuses it or it reads back. Nothing may crash, leak or trip the sanitizers.
#include "platform/rtl/Big5.h"
#include "platform/rtl/TMemIniFile.h"
#include "platform/rtl/TextFunctions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TMemIniFile ini { QString() };
    ini.SetText(Big5::Decode(bytes));
    const QStringList lines = ini.GetStrings();
    TMemIniFile again { QString() };
    again.SetStrings(lines);
    if (again.GetStrings() != lines) {
        std::fprintf(stderr, "the ini lines read back differently\n");
        std::abort();
    }
    // The input's first line as a key and value to write.
    const QString first = Big5::Decode(bytes).section(u'\n', 0, 0);
    const qsizetype eq = first.indexOf(u'=');
    const QString key = eq < 0 ? first : first.left(eq);
    const QString value = eq < 0 ? QString() : first.mid(eq + 1);
    try {
        ini.WriteString(QStringLiteral("Fuzz"), key, value);
    } catch (const EIniFileException&) {
        return 0;
    }
    TMemIniFile written { QString() };
    written.SetStrings(ini.GetStrings());
    // Blanks around keys and values are not part of them in this format.
    if (written.ReadString(QStringLiteral("Fuzz"), Trim(key), QStringLiteral("\x01missing"))
        != Trim(value)) {
        std::fprintf(stderr, "a written key reads back differently\n");
        std::abort();
    }
    return 0;
}
