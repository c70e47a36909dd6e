// LibXML: reading and writing XML texts, element paths, named values and scrambled values.
// Layer: host. The DOM is pugixml's; a null pugi::xml_node stands for "no node".
#pragma once

#include <QString>
#include <memory>
#include <pugixml.hpp>

using TXmlDocument = std::unique_ptr<pugi::xml_document>;

// Parses a file. The bytes are decoded by their byte-order mark, else by the declaration's
// encoding, else as Big5 (the workstation's ANSI code page). Raises EXmlParseError when the file
// cannot be read or is not well-formed. Comments, CDATA sections and the declaration are kept.
TXmlDocument LoadXmlFile(const QString& fileName);
// Parses a text; raises EXmlParseError when it is not well-formed.
TXmlDocument LoadXmlText(const QString& text);

// Resolves a path of element names separated by backslashes ("ZAM\PathInfo") from the node
// downward, each step taking the first child element of exactly that name; from a document the
// first step names the document element. When a step is missing and create is set, the missing
// elements are appended and the last one returned; otherwise the result is a null node.
pugi::xml_node FindNode(pugi::xml_node node, const QString& path, bool create);

// The text of the CDATA children of the element at the path, joined in document order (a writer
// splits a "]]>" over two sections) and trimmed, unscrambled when the element also holds a
// comment "Encrypt". The element is created when missing. Empty when the node is null or the
// element has no CDATA child (plain text does not count).
QString ReadNodeText(pugi::xml_node node, const QString& path);
// A named value: the attribute of that name (angle marks turned back), else the text of the child
// element of that name (ReadNodeText). Empty when the node is null.
QString ReadNodeValue(pugi::xml_node node, const QString& name);
// The value of the first child of the element at the path; from a document the path starts below
// the document element. Nothing is created; empty when the element is missing or has no children.
QString ReadFirstChildText(pugi::xml_node node, const QString& path);
// Writes a named value. Plain: the attribute of that name with angle marks. Scrambled: the
// attribute is removed and the child element of that name is made to hold exactly a comment
// "Encrypt" followed by a CDATA section with EncryptText(value). Nothing when the node is null.
void WriteNodeValue(
    pugi::xml_node node, const QString& name, const QString& value, bool scrambled = false);

// The XML text of the node and its descendants, unindented; empty for a null node.
QString XmlText(pugi::xml_node node);

// "<" to "#x3c;" and ">" to "#x3e;": marks only this system turns back (no ampersand). A "#" that
// begins the text of a mark ("#x3c;", "#x3e;", "#x23;") is written "#x23;", so every text reads
// back unchanged; texts without such a "#" are written exactly as before.
QString EscapeAngles(const QString& text);
QString UnescapeAngles(const QString& text);
// The text as one or more CDATA sections: a "]]>" inside it is split over two sections, so the
// text cannot end the section early. Readers join the sections back (ReadNodeText).
QString CDataText(const QString& text);
// Whether the text is a name an XML element or attribute may have.
bool IsXmlName(const QString& name);
// "&", "<", ">" and the double quote to their entity references, in that order.
QString EscapeXml(const QString& text);

// Scrambles the text's Big5 bytes with a running key that starts at the seed, then encodes them
// in Base64 (with "=" padding, no line breaks). DecryptText reverses it.
QString EncryptText(const QString& text, quint16 seed);
QString DecryptText(const QString& text, quint16 seed);
// The same with the seed every caller of this system uses (ScramblerSettings()).
QString EncryptText(const QString& text);
QString DecryptText(const QString& text);
