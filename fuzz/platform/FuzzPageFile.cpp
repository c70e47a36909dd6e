// libFuzzer target: any bytes as a page file. A file that reads is written again, and what was
// written reads and writes back byte for byte. Nothing may crash, leak or trip the sanitizers.
#include "platform/report/pages/TQRPageFile.h"
#include "platform/report/pages/TQRPageStore.h"
#include "platform/rtl/Exceptions.h"

#include <QBuffer>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QByteArray Written(const TQRPageStore& store)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TQRPageFile::Write(store, buffer);
    return bytes;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    TQRPageStore store;
    try {
        TQRPageFile::Read(store, input);
    } catch (const Exception&) {
        return 0;
    }
    QByteArray first = Written(store);
    QBuffer again(&first);
    again.open(QIODevice::ReadOnly);
    TQRPageStore back;
    try {
        TQRPageFile::Read(back, again);
    } catch (const Exception& e) {
        std::fprintf(stderr, "a written page file is refused: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    if (Written(back) != first) {
        std::fprintf(stderr, "a written page file reads back differently\n");
        std::abort();
    }
    return 0;
}
