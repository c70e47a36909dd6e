// libFuzzer target: any bytes as a component text. A text that parses is written and parsed
// again (the trees must agree), then read onto a throw-away form and as a new component, and the
// result written back. Nothing may crash, leak or trip the sanitizers.
#include "fuzz/streaming/FuzzComponents.h"
#include "platform/classes/streaming/ComponentStreaming.h"

#include <QDir>
#include <QFile>
#include <cstdint>
#include <memory>

namespace {

// Characters 128 to 255 that the code page lacks cannot be written; other texts must come back.
bool HasUnwritableText(const TTextValue& v);
bool HasUnwritableText(const QList<TTextProperty>& properties)
{
    for (const TTextProperty& p : properties)
        if (HasUnwritableText(p.Value))
            return true;
    return false;
}
bool HasUnwritableText(const TTextValue& v)
{
    if (v.Kind == TTextValueKind::String)
        for (QChar c : v.Text)
            if (c.unicode() >= 0x80 && c.unicode() < 0x100)
                return true;
    for (const TTextValue& item : v.Items)
        if (HasUnwritableText(item))
            return true;
    for (const TTextCollectionItem& item : v.CollectionItems)
        if (HasUnwritableText(item.Properties))
            return true;
    return false;
}
bool HasUnwritableText(const TTextBlock& b)
{
    if (HasUnwritableText(b.Properties))
        return true;
    for (const TTextBlock& child : b.Children)
        if (HasUnwritableText(child))
            return true;
    return false;
}

const char* const Seeds[] = {
    "object frmFuzz: TFuzzForm\r\n"
    "  Left = 73\r\n"
    "  Caption = #25972#25209'x'#13#10 + 'y'\r\n"
    "  Font.Name = #164#164\r\n"
    "  Font.Style = [fsBold, fsItalic]\r\n"
    "  Color = clWhite\r\n"
    "  Lines.Strings = (\r\n"
    "    'a'\r\n"
    "    'b')\r\n"
    "  Values = (\r\n"
    "    1.5\r\n"
    "    2)\r\n"
    "  Picture = {\r\n"
    "    0A0B}\r\n"
    "  Items = <\r\n"
    "    item\r\n"
    "      Name = 'p'\r\n"
    "      Value = Null\r\n"
    "    end>\r\n"
    "  object btnOk: TFuzzControl\r\n"
    "    Buddy = lblName\r\n"
    "    OnClick = ButtonClick\r\n"
    "    Alignment = taCenter\r\n"
    "    Accel = 'k'\r\n"
    "    Names = (\r\n"
    "      'n')\r\n"
    "    object lblName: TFuzzControl\r\n"
    "      Enabled = False\r\n"
    "      Ratio = 1.5E-3\r\n"
    "      Big = $7FFFFFFFFFFF\r\n"
    "    end\r\n"
    "  end\r\n"
    "  object cds: TFuzzData\r\n"
    "    CommandText = 'select'\r\n"
    "  end\r\n"
    "end\r\n",
    "inherited frmFuzz: TFuzzForm\r\n"
    "  inherited btnOk: TFuzzControl\r\n"
    "    Left = -5\r\n"
    "  end\r\n"
    "  inline fra: TFuzzControl [1]\r\n"
    "    Data = {\r\n"
    "      FF}\r\n"
    "  end\r\n"
    "end\r\n",
};

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    RegisterClass<TFuzzControl>();
    RegisterClass<TFuzzForm>();
    RegisterClass<TFuzzData>();
    // An empty corpus folder gets a few texts to start from.
    for (int i = 1; i < *argc; ++i) {
        const QString arg = QString::fromLocal8Bit((*argv)[i]);
        if (arg.startsWith(u'-') || !QDir(arg).exists())
            continue;
        QDir dir(arg);
        if (!dir.entryList(QDir::Files).isEmpty())
            break;
        int n = 0;
        for (const char* seed : Seeds) {
            QFile f(dir.filePath(QStringLiteral("seed-%1.dfm").arg(++n)));
            if (f.open(QIODevice::WriteOnly))
                f.write(seed);
        }
        break;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 256 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TTextBlock block;
    try {
        block = TComponentTextParser::ParseBytes(bytes);
    } catch (const EParserError&) {
        return 0;
    }

    // The writer's text parses to the same tree, and is a fixed point.
    const QByteArray written = TComponentTextWriter::WriteBytes(block);
    TTextBlock again;
    try {
        again = TComponentTextParser::ParseBytes(written);
    } catch (const EParserError&) {
        __builtin_trap();
    }
    if (!HasUnwritableText(block) && !(again == block))
        __builtin_trap();
    if (TComponentTextWriter::WriteBytes(again) != written)
        __builtin_trap();

    // Onto a throw-away form, then written back as a whole and as a descendant.
    {
        TFuzzForm root;
        try {
            TReader reader;
            reader.ReadRootComponent(block, &root);
        } catch (const Exception&) {
        }
        try {
            TFuzzForm reference;
            (void)ComponentToText(&root);
            (void)ComponentToText(&root, &reference);
        } catch (const Exception&) {
        }
    }
    // As a new component of the header's class.
    try {
        TReader reader;
        std::unique_ptr<TComponent> made(reader.ReadComponent(block, nullptr));
        (void)ComponentToText(made.get());
    } catch (const Exception&) {
    }
    return 0;
}
