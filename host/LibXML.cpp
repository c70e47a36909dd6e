// LibXML: parsing, element paths, named values, escaping and the value scrambler. Layer: host.
#include "host/LibXML.h"

#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ScramblerSettings.h"
#include "platform/rtl/TextFunctions.h"
#include "platform/rtl/XmlWellFormed.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <iterator>
#include <string>

namespace {

// Reads and writes named values in a pugixml tree in two shapes: a plain value is an attribute
// with its angle brackets replaced by marks, a scrambled one is a child element holding a comment
// with this text and a CDATA section. WriteNodeValue chooses the shape and ReadNodeValue tries the
// attribute before the element, so the two must change together. Files are decoded first and then
// share Parse with texts, and FindNode walks or creates backslash paths. The document owns its
// nodes, so it must outlive each node taken from it.
const char* const EncryptMark = "Encrypt";

// A leading U+FEFF of a value is part of it, not a byte-order mark.
QString FromUtf8(const pugi::char_t* text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(text));
}

std::string ToUtf8(const QString& text) { return text.toStdString(); }

[[noreturn]] void RaiseDomError(const QString& what)
{
    throw EXmlError(QStringLiteral("XML operation failed: %1").arg(what));
}

// Where a parse error stands, as line and column of the text.
QString ParseErrorText(const pugi::xml_parse_result& result, const std::string& utf8)
{
    // The offset counts bytes of the UTF-8 text; the bounds keep the loop and the conversion below
    // inside it.
    const qsizetype offset = qBound(qsizetype(0), qsizetype(result.offset), qsizetype(utf8.size()));
    int line = 1;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < offset; ++i) {
        if (utf8[size_t(i)] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    // Converting the line's start back to a QString counts UTF-16 units instead of bytes: a fault
    // after three ASCII letters and one "é" is at column 5, not 6.
    const int column
        = int(QString::fromUtf8(utf8.data() + lineStart, offset - lineStart).size()) + 1;
    return QStringLiteral("XML parse error at line %1, column %2: %3")
        .arg(line)
        .arg(column)
        .arg(QString::fromLatin1(result.description()));
}

TXmlDocument Parse(const QString& text, const QString& source)
{
    // The mark goes before both checks, so columns count from the first real character.
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    // pugixml takes some faults silently (a duplicated attribute, an undefined entity).
    if (const QString fault = XmlWellFormedError(QStringView(body)); !fault.isEmpty()) {
        const QString message = QStringLiteral("XML parse error at ") + fault;
        throw EXmlParseError(source.isEmpty() ? message : source + QStringLiteral(": ") + message);
    }
    const std::string utf8 = ToUtf8(body);
    auto document = std::make_unique<pugi::xml_document>();
    // parse_full keeps comments, which pugixml drops by default; without them ReadNodeText would
    // miss the mark and return scrambled text as it stands. Declarations and processing
    // instructions stay in the tree as well.
    const pugi::xml_parse_result result
        = document->load_buffer(utf8.data(), utf8.size(), pugi::parse_full, pugi::encoding_utf8);
    if (!result) {
        QString message = ParseErrorText(result, utf8);
        if (!source.isEmpty())
            message = source + QStringLiteral(": ") + message;
        throw EXmlParseError(message);
    }
    return document;
}

// The text of an XML file's bytes: byte-order mark, else declared encoding, else Big5.
QString DecodeXmlBytes(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The decoder takes the byte order from the mark. This comes before the search for a
    // declaration, which cannot match text with two bytes to a character.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto decoder = QStringDecoder(QStringDecoder::Utf16);
        return decoder(bytes);
    }
    static const QRegularExpression declaration(
        QStringLiteral(R"(^\s*<\?xml[^>]*?\bencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    // Latin-1 gives one character for each byte, so the declaration can be searched before the
    // encoding is known. It must lie within the first 256 bytes.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(256)));
    if (!match.hasMatch())
        return Big5::Decode(bytes);
    const QString name = match.captured(1);
    const QString lower = name.toLower();
    if (lower == QLatin1String("big5") || lower == QLatin1String("cp950")
        || lower == QLatin1String("x-big5") || lower == QLatin1String("windows-950"))
        return Big5::Decode(bytes);
    auto decoder = QStringDecoder(name.toLatin1().constData());
    if (decoder.isValid())
        return decoder(bytes);
    // A name that Qt does not know is tried as a code page; an empty answer for bytes that are not
    // empty counts as unknown and falls back to Big5.
    const QString viaCodePage = DecodeCodePage(bytes, name.toLatin1().constData());
    return viaCodePage.isEmpty() && !bytes.isEmpty() ? Big5::Decode(bytes) : viaCodePage;
}

pugi::xml_node AppendElement(pugi::xml_node parent, const QString& name)
{
    // pugixml itself would accept a second top element, and the written text would no longer be
    // well-formed. FindNode gets here when it creates a path's first step directly under the
    // document.
    if (parent.type() == pugi::node_document
        && parent.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; }))
        RaiseDomError(
            QStringLiteral("a document has only one document element (adding %1)").arg(name));
    pugi::xml_node child = parent.append_child(ToUtf8(name).c_str());
    if (!child)
        RaiseDomError(QStringLiteral("cannot add the element %1").arg(name));
    return child;
}

// The running-key scrambler over bytes. Both directions feed the key with the scrambled byte.
QByteArray Scramble(const QByteArray& input, quint16 seed, bool scrambling)
{
    const TScramblerSettings settings = ScramblerSettings();
    quint16 key = seed;
    QByteArray output(input.size(), '\0');
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto in = quint8(input.at(i));
        // The key's high byte masks the input, and the same XOR undoes it: with key 0x1234, 0x41
        // becomes 0x53, and 0x53 becomes 0x41 again.
        const auto out = quint8(in ^ quint8(key >> 8));
        output[i] = char(out);
        // This is the scrambled byte in both directions, so both run through the same keys.
        // Feeding the plain byte on one side would spoil the text from the second byte on.
        const quint8 fed = scrambling ? out : in;
        // The cast keeps the low 16 bits; this wrapping is part of the key sequence and must stay
        // the same for stored values to remain readable.
        key = quint16((quint32(key) + fed) * settings.Multiplier + settings.Addend);
    }
    return output;
}

}

TXmlDocument LoadXmlFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlParseError(
            QStringLiteral("Cannot open the XML file %1: %2").arg(fileName, file.errorString()));
    return Parse(DecodeXmlBytes(file.readAll()), fileName);
}

TXmlDocument LoadXmlText(const QString& text) { return Parse(text, QString()); }

pugi::xml_node FindNode(pugi::xml_node node, const QString& path, bool create)
{
    if (!node)
        return node;
    pugi::xml_node current = node;
    // Empty steps are skipped, so leading or doubled backslashes do not matter and an empty path
    // answers the node itself.
    const QStringList steps = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString& step : steps) {
        const std::string name = ToUtf8(step);
        // Among siblings of the same name the first is taken.
        pugi::xml_node next = current.child(name.c_str());
        if (!next) {
            if (!create)
                return pugi::xml_node();
            // If a later step raises, the elements added for earlier steps stay in the tree.
            next = AppendElement(current, step);
        }
        current = next;
    }
    return current;
}

QString ReadNodeText(pugi::xml_node node, const QString& path)
{
    // Create is set, so reading a missing path adds its empty elements to the tree and can raise
    // EXmlError. ReadFirstChildText looks without adding.
    const pugi::xml_node element = FindNode(node, path, true);
    if (!element)
        return QString();
    // A writer splits a value holding "]]>" over several CDATA sections: they are joined.
    bool found = false;
    bool scrambled = false;
    std::string joined;
    // Ordinary text children are passed over: an element without a CDATA section reads as empty.
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_cdata) {
            joined += child.value();
            found = true;
        } else if (child.type() == pugi::node_comment
            && std::string(child.value()) == EncryptMark) {
            scrambled = true;
        }
    }
    QString value = Trim(FromUtf8(joined.c_str()));
    // Unscrambling waits until the sections are joined, so the comment may stand before or after
    // them. The trim has already run, so blanks at the ends of the unscrambled value survive.
    if (found && scrambled)
        value = DecryptText(value);
    return value;
}

QString ReadNodeValue(pugi::xml_node node, const QString& name)
{
    if (!node)
        return QString();
    QString value;
    if (const pugi::xml_attribute attribute = node.attribute(ToUtf8(name).c_str()))
        value = UnescapeAngles(FromUtf8(attribute.value()));
    // An empty attribute is treated like a missing one and sends the search on to the element of
    // that name.
    if (value.isEmpty())
        value = ReadNodeText(node, name);
    return value;
}

QString ReadFirstChildText(pugi::xml_node node, const QString& path)
{
    if (!node)
        return QString();
    // From a document the path starts below the document element and leaves out its name, whereas
    // FindNode called on a document expects that name as the first step.
    if (node.type() == pugi::node_document)
        node = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    const pugi::xml_node element = FindNode(node, path, false);
    if (!element || !element.first_child())
        return QString();
    // Takes the first child's own value whatever its type, without the trimming, joining and
    // unscrambling of ReadNodeText.
    return FromUtf8(element.first_child().value());
}

void WriteNodeValue(pugi::xml_node node, const QString& name, const QString& value, bool scrambled)
{
    if (!node)
        return;
    const std::string key = ToUtf8(name);
    if (!scrambled) {
        // An existing attribute is reused because append_attribute would add a second one of the
        // same name.
        pugi::xml_attribute attribute = node.attribute(key.c_str());
        if (!attribute)
            attribute = node.append_attribute(key.c_str());
        if (!attribute || !attribute.set_value(ToUtf8(EscapeAngles(value)).c_str()))
            RaiseDomError(QStringLiteral("cannot set the attribute %1").arg(name));
        return;
    }
    // The attribute has to go, or ReadNodeValue would find its old text before the element.
    node.remove_attribute(key.c_str());
    pugi::xml_node element = FindNode(node, name, true);
    // Old sections must not remain, since ReadNodeText would join them with the new one.
    while (pugi::xml_node last = element.last_child()) {
        if (!element.remove_child(last))
            RaiseDomError(QStringLiteral("cannot clear the element %1").arg(name));
    }
    // One CDATA section is enough here, because the Base64 text from EncryptText cannot hold the
    // closing sequence.
    pugi::xml_node comment = element.append_child(pugi::node_comment);
    pugi::xml_node cdata = element.append_child(pugi::node_cdata);
    if (!comment || !cdata || !comment.set_value(EncryptMark)
        || !cdata.set_value(ToUtf8(EncryptText(value)).c_str()))
        RaiseDomError(QStringLiteral("cannot write the scrambled value %1").arg(name));
}

QString XmlText(pugi::xml_node node)
{
    if (!node)
        return QString();
    struct Writer : pugi::xml_writer {
        std::string Text;
        // pugixml may deliver the output in several pieces, so each is appended.
        void write(const void* data, size_t size) override
        {
            Text.append(static_cast<const char*>(data), size);
        }
    } writer;
    node.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromStdString(writer.Text);
}

namespace {

// The three marks of attribute values; "#x23;" stands for a "#" that would otherwise begin one
// of them, so that a value holding the text of a mark reads back as written.
constexpr QLatin1StringView AngleMarks[]
    = { QLatin1StringView("#x3c;"), QLatin1StringView("#x3e;"), QLatin1StringView("#x23;") };
// Entry m belongs to entry m of AngleMarks; the two arrays must keep the same order and length.
constexpr QChar MarkedChars[] = { u'<', u'>', u'#' };

}

// A "#" is replaced only where a mark would begin, so "#1" stays as it is. The text "#x3c;<"
// becomes "#x23;x3c;#x3c;", and UnescapeAngles turns that back into "#x3c;<".
QString EscapeAngles(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        bool beginsMark = false;
        if (c == u'#') {
            for (QLatin1StringView mark : AngleMarks)
                beginsMark = beginsMark || QStringView(text).sliced(i).startsWith(mark);
        }
        if (c == u'<')
            result += AngleMarks[0];
        else if (c == u'>')
            result += AngleMarks[1];
        else if (beginsMark)
            result += AngleMarks[2];
        else
            result += c;
    }
    return result;
}

QString UnescapeAngles(const QString& text)
{
    // One pass from the left, so that a mark's replacement is never read as part of another.
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        bool replaced = false;
        if (text.at(i) == u'#') {
            // The search must stop at the first match, because i has then moved behind the mark.
            for (size_t m = 0; m < std::size(AngleMarks) && !replaced; ++m) {
                if (QStringView(text).sliced(i).startsWith(AngleMarks[m])) {
                    result += MarkedChars[m];
                    i += AngleMarks[m].size();
                    replaced = true;
                }
            }
        }
        if (!replaced)
            result += text.at(i++);
    }
    return result;
}

QString CDataText(const QString& text)
{
    QString body = text;
    // The closing sequence is cut between its brackets and its ">": "a]]>b" becomes a section
    // "a]]" and a section ">b", which ReadNodeText joins again.
    body.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + body + QStringLiteral("]]>");
}

bool IsXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Each UTF-16 unit from 0x80 up may start a name, halves of surrogate pairs included. So
        // "a1" is accepted and "1a" is not.
        const bool start = c.isLetter() || c == u'_' || c == u':' || c.unicode() >= 0x80;
        const bool part = start || c.isDigit() || c == u'-' || c == u'.';
        if (!(i == 0 ? start : part))
            return false;
    }
    return true;
}

QString EscapeXml(const QString& text)
{
    QString result = text;
    // The ampersand comes first; later it would also hit the ampersands that the other
    // replacements insert. Apostrophes stay, so as an attribute value the result belongs in double
    // quotes.
    result.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    result.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    result.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    result.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return result;
}

QString EncryptText(const QString& text, quint16 seed)
{
    // The scrambled bytes can take any value, so Base64 turns them into plain ASCII that XML can
    // hold.
    return QString::fromLatin1(Scramble(Big5::Encode(text), seed, true).toBase64());
}

QString DecryptText(const QString& text, quint16 seed)
{
    // Takes the steps of EncryptText in reverse. A different seed is not noticed: it yields other
    // text, not an error.
    return Big5::Decode(Scramble(QByteArray::fromBase64(text.toLatin1()), seed, false));
}

// The seed is taken from the settings at each call, so a stored value reads back only while the
// seed, multiplier and addend are those it was written with.
QString EncryptText(const QString& text) { return EncryptText(text, ScramblerSettings().Seed); }

QString DecryptText(const QString& text) { return DecryptText(text, ScramblerSettings().Seed); }
