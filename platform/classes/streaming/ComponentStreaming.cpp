// Component streaming in one call. Layer: platform/classes.
#include "platform/classes/streaming/ComponentStreaming.h"

#include "platform/classes/ClassRegistry.h"
#include "platform/rtl/Big5.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Turns component trees into text and back by chaining a writer or reader with the text writer and
// parser. Writing builds a TTextBlock tree first and then renders it. Reading parses the whole
// input into blocks before a TReader touches a component, so a parse error leaves the target
// unchanged. Form reading gathers several blocks, ancestor first, and gives them to one reader in
// a single call.
TTextBlock WriteBlockOf(TComponent* component, TComponent* ancestor, TComponent* lookupRoot)
{
    TWriter writer;
    writer.SetLookupRoot(lookupRoot);
    return ancestor ? writer.WriteDescendent(component, ancestor)
                    : writer.WriteComponent(component);
}

}

QString ComponentToText(TComponent* component, TComponent* ancestor, TComponent* lookupRoot)
{
    return TComponentTextWriter::Write(WriteBlockOf(component, ancestor, lookupRoot));
}

QByteArray ComponentToTextBytes(
    TComponent* component, TComponent* ancestor, TComponent* lookupRoot, const char* codePage)
{
    return TComponentTextWriter::WriteBytes(
        WriteBlockOf(component, ancestor, lookupRoot), codePage);
}

TComponent* TextToComponent(const QString& text, TComponent* owner, TComponent* lookupRoot)
{
    const TTextBlock block = TComponentTextParser::Parse(text);
    TReader reader;
    reader.SetLookupRoot(lookupRoot ? lookupRoot : owner);
    return reader.ReadComponent(block, owner);
}

void ReadComponentText(const QString& text, TComponent* root)
{
    const TTextBlock block = TComponentTextParser::Parse(text);
    TReader reader;
    reader.ReadRootComponent(block, root);
}

void ReadComponentTextBytes(const QByteArray& bytes, TComponent* root, const char* codePage)
{
    const TTextBlock block = TComponentTextParser::ParseBytes(bytes, codePage);
    TReader reader;
    reader.ReadRootComponent(block, root);
}

TComponent* ReadFormTexts(const QList<QByteArray>& texts, const TFormTextOptions& options,
    QStringList* skipped, QStringList* unresolved)
{
    // blocks.first() below needs at least one element.
    if (texts.isEmpty())
        throw EReadError(QStringLiteral("No text to read"));
    QList<TTextBlock> blocks;
    for (const QByteArray& bytes : texts)
        blocks.append(TComponentTextParser::ParseBytes(bytes, options.CodePage));
    TComponentClass cls = TClassRegistry::FindClass(blocks.first().ClassName);
    // A class that reads descriptions of its own would start from them, and the texts would
    // make their components a second time: such a root is a plain form too.
    for (const QMetaObject* meta = cls; meta && options.FallbackRoot; meta = meta->superClass())
        if (HasFormDescription(meta))
            cls = nullptr;
    // Null here means an unknown class, or one the loop above dropped. That loop runs only with a
    // FallbackRoot; without one, a registered class is kept even if it has a description.
    if (!cls)
        cls = options.FallbackRoot;
    // Construct below relies on this call throwing, since cls is still null.
    if (!cls)
        TClassRegistry::GetClass(blocks.first().ClassName); // raises "Class ... not found"
    // Created without an owner, so the catch block must delete it on failure; on success the
    // caller takes it over.
    TComponent* root = TClassRegistry::Construct(cls, nullptr);
    try {
        TReader reader;
        reader.SetSkipUnknown(options.SkipUnknown);
        reader.ReadRootComponent(blocks, root);
        // Filled only after the read succeeded; when it throws, the caller's lists keep their old
        // contents.
        if (skipped)
            *skipped = reader.Skipped();
        if (unresolved)
            *unresolved = reader.UnresolvedReferences();
    } catch (...) {
        delete root;
        throw;
    }
    return root;
}

QString FormDescriptionPath(const QMetaObject* cls)
{
    if (!cls)
        return QString();
    // A unit's description kept under the unit's name: the class's own (not an ancestor's)
    // class info "FormDescription" names the file.
    for (int i = cls->classInfoOffset(); i < cls->classInfoCount(); ++i) {
        const QMetaClassInfo info = cls->classInfo(i);
        if (qstrcmp(info.name(), "FormDescription") == 0)
            return QStringLiteral(":/dfm/") + QString::fromLatin1(info.value());
    }
    return QStringLiteral(":/dfm/%1.dfm").arg(QString::fromLatin1(cls->className()));
}

// Tests cls alone; ReadFormTexts walks the superclasses itself to cover ancestors.
bool HasFormDescription(const QMetaObject* cls)
{
    return cls && QFile::exists(FormDescriptionPath(cls));
}

QString DecodeFormDescription(const QByteArray& bytes)
{
    QByteArray body = bytes;
    // A byte order mark settles the encoding: invalid bytes after it become replacement characters
    // and do not lead to the code page.
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.mid(3));
    // Stateless makes a sequence cut off at the end of the input count as an error instead of
    // being held for a next call. Big5 bytes A4 A4 fail here, because A4 cannot start a UTF-8
    // sequence, and so reach DecodeCodePage.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    // Meaningful only once text is a QString: decode() returns a lazy result, and the conversion
    // does the decoding.
    if (!utf8.hasError())
        return text;
    return DecodeCodePage(body, nullptr);
}

namespace {

QByteArray ReadResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open resource %1").arg(path));
    return file.readAll();
}

}

void ReadComponentResource(TComponent* instance, const QString& resourcePath)
{
    const TTextBlock block
        = TComponentTextParser::Parse(DecodeFormDescription(ReadResource(resourcePath)));
    TReader reader;
    reader.ReadRootComponent(block, instance);
}

bool ReadFormDescriptions(TComponent* form)
{
    return ReadFormDescriptions(form, [](const QMetaObject* cls) -> std::optional<QByteArray> {
        // Checked first so that a class without a resource is skipped rather than raising
        // EFOpenError from ReadResource.
        if (!HasFormDescription(cls))
            return std::nullopt;
        return ReadResource(FormDescriptionPath(cls));
    });
}

bool ReadFormDescriptions(TComponent* form, const TFormDescriptionSource& source)
{
    if (!form || !source)
        return false;
    // The walk goes from the form's own class upwards and prepends, so ancestors end up first: for
    // C derived from B derived from TComponent the list is B, C.
    QList<const QMetaObject*> classes;
    for (const QMetaObject* meta = form->metaObject();
         meta && meta != &TComponent::staticMetaObject; meta = meta->superClass())
        classes.prepend(meta);
    QList<TTextBlock> blocks;
    for (const QMetaObject* cls : classes) {
        const std::optional<QByteArray> bytes = source(cls);
        if (!bytes)
            continue;
        try {
            blocks.append(TComponentTextParser::Parse(DecodeFormDescription(*bytes)));
        } catch (const EParserError& e) {
            // Copied because e is const. The path is derived from the class even when source took
            // the bytes from elsewhere, so it then only labels the class.
            EParserError named = e;
            named.SetMessage(FormDescriptionPath(cls) + QStringLiteral(": ") + e.Message());
            throw named;
        }
    }
    if (blocks.isEmpty())
        return false;
    TReader reader;
    reader.ReadRootComponent(blocks, form);
    return true;
}
