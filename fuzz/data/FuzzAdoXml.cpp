// libFuzzer target: any bytes as an ADO XML recordset. The bytes are read as they are, and as
// text through the direct text reader; both must refuse the same documents and agree on what
// they read. Nothing may crash, leak or trip the sanitizers.
#include "fuzz/FuzzShare.h"
#include "fuzz/data/FuzzDump.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/TADORecordset.h"
#include "platform/db/ado/TADOXmlReader.h"
#include "platform/db/ado/TADOXmlWriter.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TRowStorePtr fromBytes;
    try {
        fromBytes = TADOXmlReader::Read(bytes);
    } catch (const EDatabaseError&) {
    }
    FuzzShare::Count("ADO recordsets", bool(fromBytes));
    // Only text that round-trips through UTF-8 can be compared with its bytes.
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes && !bytes.startsWith("\xEF\xBB\xBF")) {
        TRowStorePtr fromText;
        try {
            fromText = TADOXmlReader::ReadText(text);
        } catch (const EDatabaseError&) {
        }
        if (bool(fromText) != bool(fromBytes)
            || (fromText && DumpRows(*fromText) != DumpRows(*fromBytes))) {
            std::fprintf(stderr, "text and bytes read differently\n");
            std::abort();
        }
    }
    if (fromBytes) {
        // What was read writes and reads back the same.
        TADORecordset rs;
        rs.Open(fromBytes);
        rs.SetFilter(QString());
        try {
            const TRowStorePtr back = TADOXmlReader::Read(rs.SaveXml());
            if (DumpRows(*back) != DumpRows(*fromBytes)) {
                std::fprintf(stderr, "written recordset reads back differently\n");
                std::abort();
            }
        } catch (const EDatabaseError&) {
            std::fprintf(stderr, "written recordset is refused\n");
            std::abort();
        }
    }
    return 0;
}
