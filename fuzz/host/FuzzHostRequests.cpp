// libFuzzer target: the reference host's request parsers. Any text is parsed as an SQL server
// pack and as a code request (nothing may crash); and the input, taken as values, is written by
// the plug-in's decoder into each request and must reach the host unchanged. Nothing may crash,
// leak or trip the sanitizers.
#include "fuzz/FuzzShare.h"
#include "host/urDecoder.h"
#include "peers/zamhost/HostDataService.h"
#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Differs(const char* what)
{
    std::fprintf(stderr, "%s reaches the host changed\n", what);
    std::abort();
}

// Characters an XML document can carry at all.
bool Carriable(const QString& text)
{
    for (QChar c : text)
        if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.unicode() >= 0xFFFE
            || c.isSurrogate())
            return false;
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    bool accepted = false;
    try {
        QString sql;
        int maxRows = 0;
        THostDataService::ParseServerPack(text, &sql, &maxRows);
        accepted = true;
    } catch (const Exception&) {
    }
    try {
        THostDataService::ParseCodeRequest(text);
        accepted = true;
    } catch (const Exception&) {
    }
    FuzzShare::Count("host requests", accepted);

    if (!Carriable(text))
        return 0;
    const QStringList parts = text.split(u'\x1f');
    const QString value = parts.value(0);
    QString sql;
    THostDataService::ParseServerPack(TurDecoder::SqlServerPack(text, 0), &sql, nullptr);
    if (sql != text)
        Differs("an SQL text");
    const TCodeRequest code = THostDataService::ParseCodeRequest(TurDecoder::CodeRequest(
        value, parts.value(1), parts.value(2), parts.mid(3), parts.value(4), 5));
    if (code.Name != value || code.ID != parts.value(1) || code.Filter != parts.value(2)
        || code.Values != parts.mid(3) || code.OrderBy != parts.value(4) || code.MaxRows != 5)
        Differs("a code request");
    return 0;
}
