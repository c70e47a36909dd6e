// libFuzzer target: any text as XML through LibXML. LoadXmlText must accept exactly what the
// well-formedness check passes and the DOM parses, and the DOM must parse everything the check
// passes (else the check misses a fault); a loaded document printed and loaded again prints the
// same. Nothing may crash, leak or trip the sanitizers.
#include "fuzz/FuzzShare.h"
#include "host/LibXML.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/XmlWellFormed.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const bool wellFormed = XmlWellFormedError(QStringView(text)).isEmpty();
    TXmlDocument document;
    try {
        document = LoadXmlText(text);
    } catch (const EXmlParseError& e) {
        if (wellFormed) {
            std::fprintf(
                stderr, "the check passes a text the DOM refuses: %s\n", qPrintable(e.Message()));
            std::abort();
        }
        FuzzShare::Count("XML texts", false);
        return 0;
    }
    FuzzShare::Count("XML texts", true);
    if (!wellFormed) {
        std::fprintf(stderr, "a text the check refuses was loaded\n");
        std::abort();
    }
    // XML turns a carriage return that is printed as it is into a line feed when it is read
    // again, so the printing is compared from the second reading on.
    const QString printed = XmlText(*LoadXmlText(XmlText(*document)));
    try {
        const TXmlDocument again = LoadXmlText(printed);
        if (XmlText(*again) != printed) {
            std::fprintf(stderr, "a printed document prints differently when loaded again\n");
            std::abort();
        }
    } catch (const EXmlParseError& e) {
        std::fprintf(stderr, "a printed document is refused: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    // Reading named values of the root and its first child must not fail.
    if (pugi::xml_node root = document->document_element()) {
        ReadNodeValue(root, QStringLiteral("ID"));
        ReadFirstChildText(*document, QStringLiteral("UsrInfo"));
    }
    return 0;
}
