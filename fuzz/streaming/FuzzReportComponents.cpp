// libFuzzer target: any bytes as component text read onto the report engine's real classes (a
// layout file's form with its report, bands and printables). A text that reads is written and
// read again: the second writing must equal the first. Nothing may crash, leak or trip the
// sanitizers (an expression nesting too deeply is refused).
#include "platform/classes/streaming/ComponentStreaming.h"
#include "platform/controls/RegisterControls.h"
#include "platform/controls/TCustomForm.h"
#include "platform/report/engine/RegisterReportModule.h"
#include "platform/rtl/Exceptions.h"

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    RegisterControlsModule();
    RegisterReportModule();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        TForm form;
        ReadComponentTextBytes(bytes, &form);
    } catch (const Exception&) {
    }
    std::unique_ptr<TComponent> component;
    try {
        component.reset(TextToComponent(DecodeFormDescription(bytes)));
    } catch (const Exception&) {
        return 0;
    }
    if (!component)
        return 0;
    const QString text = ComponentToText(component.get());
    try {
        const std::unique_ptr<TComponent> again(TextToComponent(text));
        if (ComponentToText(again.get()) != text) {
            std::fprintf(stderr, "a written report component reads back differently\n");
            std::abort();
        }
    } catch (const Exception& e) {
        std::fprintf(
            stderr, "a written report component is refused: %s\n", qPrintable(e.Message()));
        std::abort();
    }
    return 0;
}
