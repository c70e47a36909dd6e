// LibXML: parsing, paths, named values, escaping and the scrambler.
#include "host/LibXML.h"

#include "platform/rtl/Big5.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises the XML helpers on small documents: parsing, backslash paths, named values, scrambling
// and escaping. Packet is the shared input, and each test that uses it parses its own document,
// because a read such as ReadNodeText can add elements. The pugi nodes are handles into that
// document, so it must stay alive while they are used. A value is held either in an attribute,
// with angle brackets written as #x3c; and #x3e;, or in a child element's CDATA, where an Encrypt
// comment marks it as scrambled.
const QString Packet
    = QStringLiteral("<ZAM><PathInfo System=\"C:\\ZAM\\\" Custom=\"a#x3c;b#x3e;c\"/>"
                     "<UsrInfo><UsrID><![CDATA[  lin  ]]></UsrID>"
                     "<Plain>plain text</Plain>"
                     "<Mixed>before<![CDATA[first]]><![CDATA[second]]></Mixed></UsrInfo></ZAM>");

}

TEST(LibXML, ParseErrorsRaiseExmlParseError)
{
    // Mismatched tags, an empty text and a missing file all raise the same exception type, so a
    // caller needs one handler.
    EXPECT_THROW(LoadXmlText(QStringLiteral("<ZAM><a></ZAM>")), EXmlParseError);
    EXPECT_THROW(LoadXmlText(QString()), EXmlParseError);
    EXPECT_THROW(LoadXmlFile(QStringLiteral("no/such/file.xml")), EXmlParseError);
    try {
        // The line break puts the mismatched closing tag on the second line, which the message
        // must name.
        LoadXmlText(QStringLiteral("<a>\n<b></a>"));
        // Without this the test would pass when nothing is raised, since the check sits in the
        // handler.
        FAIL();
    } catch (const EXmlParseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("line 2"))) << e.Message().toStdString();
    }
}

TEST(LibXML, FindNodeResolvesBackslashPathsAndCreates)
{
    TXmlDocument doc = LoadXmlText(Packet);
    EXPECT_STREQ(FindNode(*doc, QStringLiteral("ZAM\\UsrInfo\\UsrID"), false).name(), "UsrID");
    // Element names match exactly.
    EXPECT_FALSE(FindNode(*doc, QStringLiteral("ZAM\\usrinfo"), false));
    EXPECT_FALSE(FindNode(*doc, QStringLiteral("ZAM\\New\\Leaf"), false));
    // The last argument makes every missing step of the path, here both New and Leaf. The lookup
    // before it shows that searching without it creates nothing.
    const pugi::xml_node leaf = FindNode(*doc, QStringLiteral("ZAM\\New\\Leaf"), true);
    ASSERT_TRUE(leaf);
    EXPECT_STREQ(leaf.parent().name(), "New");
    // Node handles compare by identity, so this finds the created element itself, not a second
    // one.
    EXPECT_EQ(FindNode(*doc, QStringLiteral("ZAM\\New\\Leaf"), false), leaf);
    // An empty start node gives an empty result even when creation is asked for.
    EXPECT_FALSE(FindNode(pugi::xml_node(), QStringLiteral("ZAM"), true));
    // A second document element is a DOM failure, raised.
    EXPECT_THROW(FindNode(*doc, QStringLiteral("Other"), true), EXmlError);
}

TEST(LibXML, ReadNodeTextJoinsEveryCDataSectionAndIgnoresPlainText)
{
    TXmlDocument doc = LoadXmlText(Packet);
    const pugi::xml_node usr = FindNode(*doc, QStringLiteral("ZAM\\UsrInfo"), false);
    struct Case {
        const char* Path;
        QString Expected;
    } cases[] = {
        { "UsrID", QStringLiteral("lin") },
        { "Plain", QString() },
        // A writer splits a value over sections (around a "]]>"): all of them are the value.
        { "Mixed", QStringLiteral("firstsecond") },
        { "Missing", QString() },
    };
    // Only CDATA counts, and the result is trimmed: "  lin  " reads as "lin", Plain reads as
    // empty, and the text "before" in Mixed is left out.
    for (const Case& c : cases)
        EXPECT_EQ(ReadNodeText(usr, QString::fromLatin1(c.Path)), c.Expected) << c.Path;
    // Reading a missing element creates it.
    EXPECT_TRUE(FindNode(usr, QStringLiteral("Missing"), false));
    EXPECT_EQ(ReadNodeText(pugi::xml_node(), QStringLiteral("UsrID")), QString());
}

TEST(LibXML, ReadNodeValuePrefersTheAttribute)
{
    TXmlDocument doc = LoadXmlText(Packet);
    const pugi::xml_node path = FindNode(*doc, QStringLiteral("ZAM\\PathInfo"), false);
    EXPECT_EQ(ReadNodeValue(path, QStringLiteral("System")), QStringLiteral("C:\\ZAM\\"));
    // Reading an attribute turns #x3c; and #x3e; back into angle brackets.
    EXPECT_EQ(ReadNodeValue(path, QStringLiteral("Custom")), QStringLiteral("a<b>c"));
    const pugi::xml_node usr = FindNode(*doc, QStringLiteral("ZAM\\UsrInfo"), false);
    // UsrInfo has no UsrID attribute, so the value comes from the child element, trimmed as
    // ReadNodeText does.
    EXPECT_EQ(ReadNodeValue(usr, QStringLiteral("UsrID")), QStringLiteral("lin"));
    EXPECT_EQ(ReadNodeValue(pugi::xml_node(), QStringLiteral("UsrID")), QString());

    // Both forms: the attribute, unless it is empty.
    TXmlDocument both = LoadXmlText(QStringLiteral(
        "<a Full=\"attr\" "
        "Empty=\"\"><Full><![CDATA[child]]></Full><Empty><![CDATA[child]]></Empty></a>"));
    EXPECT_EQ(
        ReadNodeValue(both->document_element(), QStringLiteral("Full")), QStringLiteral("attr"));
    EXPECT_EQ(
        ReadNodeValue(both->document_element(), QStringLiteral("Empty")), QStringLiteral("child"));
}

TEST(LibXML, ReadFirstChildTextStartsBelowTheDocumentElement)
{
    TXmlDocument doc = LoadXmlText(Packet);
    // Takes the element's first child node, be it text or CDATA, and does not trim it. UsrID
    // therefore keeps its blanks, and Mixed gives "before" without the sections after it.
    EXPECT_EQ(
        ReadFirstChildText(*doc, QStringLiteral("UsrInfo\\Plain")), QStringLiteral("plain text"));
    EXPECT_EQ(
        ReadFirstChildText(*doc, QStringLiteral("UsrInfo\\UsrID")), QStringLiteral("  lin  "));
    EXPECT_EQ(ReadFirstChildText(*doc, QStringLiteral("UsrInfo\\Mixed")), QStringLiteral("before"));
    // From an element the path starts at its children; nothing is created.
    const pugi::xml_node zam = doc->document_element();
    EXPECT_EQ(
        ReadFirstChildText(zam, QStringLiteral("UsrInfo\\Plain")), QStringLiteral("plain text"));
    // PathInfo exists but has no child node, which reads the same as a missing element.
    EXPECT_EQ(ReadFirstChildText(*doc, QStringLiteral("PathInfo")), QString());
    EXPECT_EQ(ReadFirstChildText(*doc, QStringLiteral("Nothing")), QString());
    EXPECT_FALSE(FindNode(zam, QStringLiteral("Nothing"), false));
}

TEST(LibXML, WriteNodeValuePlainAndScrambledRoundTrip)
{
    TXmlDocument doc = LoadXmlText(QStringLiteral("<ZAM><ConnectInfo Password=\"old\"/></ZAM>"));
    pugi::xml_node info = FindNode(*doc, QStringLiteral("ZAM\\ConnectInfo"), false);
    // A plain value goes into an attribute with its angle brackets replaced, the form
    // ReadNodeValue undoes.
    WriteNodeValue(info, QStringLiteral("Server"), QStringLiteral("<host>"));
    EXPECT_STREQ(info.attribute("Server").value(), "#x3c;host#x3e;");
    WriteNodeValue(info, QStringLiteral("Server"), QStringLiteral("db1"));
    EXPECT_STREQ(info.attribute("Server").value(), "db1");

    const QString secret = QStringLiteral("密碼 p@ss<&>");
    // The last argument scrambles the value and stores it in a child element. The old attribute
    // has to go, because ReadNodeValue prefers a filled attribute and would still return "old".
    WriteNodeValue(info, QStringLiteral("Password"), secret, true);
    EXPECT_FALSE(info.attribute("Password"));
    const pugi::xml_node element = info.child("Password");
    ASSERT_TRUE(element.first_child());
    // The marker comes first and the scrambled text last; together they are the element's whole
    // content.
    EXPECT_EQ(element.first_child().type(), pugi::node_comment);
    EXPECT_STREQ(element.first_child().value(), "Encrypt");
    EXPECT_EQ(element.last_child().type(), pugi::node_cdata);
    EXPECT_NE(QString::fromUtf8(element.last_child().value()), secret);
    // Writing again replaces the children; the text survives a trip through XML text.
    WriteNodeValue(info, QStringLiteral("Password"), secret, true);
    TXmlDocument again = LoadXmlText(XmlText(*doc));
    const pugi::xml_node info2 = FindNode(*again, QStringLiteral("ZAM\\ConnectInfo"), false);
    // One comment and one CDATA section. A second write that appended would leave four children.
    EXPECT_EQ(std::distance(info2.child("Password").begin(), info2.child("Password").end()), 2);
    EXPECT_EQ(ReadNodeValue(info2, QStringLiteral("Password")), secret);
    // Writing to an empty node does nothing and raises nothing.
    WriteNodeValue(pugi::xml_node(), QStringLiteral("x"), QStringLiteral("y"));
}

TEST(LibXML, EncryptCommentAfterTheCDataStillUnscrambles)
{
    // Made with the default seed, which ReadNodeText must also use to get "sa" back.
    const QString cipher = EncryptText(QStringLiteral("sa"));
    TXmlDocument doc = LoadXmlText(QStringLiteral(
        "<a><Pwd><![CDATA[%1]]><!--Encrypt--></Pwd><Other><![CDATA[%1]]><!--encrypt--></Other></a>")
                                       .arg(cipher));
    // The marker is found at any position among the children, here after the CDATA.
    EXPECT_EQ(ReadNodeText(doc->document_element(), QStringLiteral("Pwd")), QStringLiteral("sa"));
    // Only the exact comment text marks a scrambled value.
    EXPECT_EQ(ReadNodeText(doc->document_element(), QStringLiteral("Other")), cipher);
}

TEST(LibXML, ScramblerRoundTripsTextsOfAnyLength)
{
    EXPECT_EQ(EncryptText(QString()), QString());
    EXPECT_EQ(DecryptText(QString()), QString());
    QString text;
    // The text grows at the end of each round, so lengths 0 to 69 are covered, the empty text
    // included. Every third character takes more than one byte, so byte counts and character
    // counts drift apart and the Base64 padding varies.
    for (int length = 0; length < 70; ++length) {
        const QString cipher = EncryptText(text, 4817);
        // The scrambled text is Base64 in whole groups of four, without line breaks.
        EXPECT_EQ(cipher.size() % 4, 0) << length;
        EXPECT_FALSE(cipher.contains(QLatin1Char('\n')));
        // The seed must be the one used for scrambling.
        EXPECT_EQ(DecryptText(cipher, 4817), text) << length;
        text += length % 3 == 0 ? QStringLiteral("傳") : QStringLiteral("x");
    }
    // The seed changes the result; the key runs on, so equal bytes scramble differently.
    EXPECT_NE(EncryptText(QStringLiteral("aaaa"), 1), EncryptText(QStringLiteral("aaaa"), 2));
    // Undoes the Base64 layer to see the scrambled bytes themselves. Under a fixed key the four
    // equal letters would give four equal bytes.
    const QByteArray bytes
        = QByteArray::fromBase64(EncryptText(QStringLiteral("aaaa"), 1).toLatin1());
    EXPECT_FALSE(bytes[0] == bytes[1] && bytes[1] == bytes[2] && bytes[2] == bytes[3]);
}

TEST(LibXML, Escapes)
{
    struct Case {
        QString Input, Xml, Angles;
    } cases[] = {
        { QStringLiteral("a>b&c"), QStringLiteral("a&gt;b&amp;c"), QStringLiteral("a#x3e;b&c") },
        { QStringLiteral("say \"hi\""), QStringLiteral("say &quot;hi&quot;"),
            QStringLiteral("say \"hi\"") },
        { QStringLiteral("<&lt;>"), QStringLiteral("&lt;&amp;lt;&gt;"),
            QStringLiteral("#x3c;&lt;#x3e;") },
        { QString(), QString(), QString() },
    };
    for (const Case& c : cases) {
        // The ampersand is escaped as well, so an entity already in the text is escaped again:
        // "&lt;" becomes "&amp;lt;".
        EXPECT_EQ(EscapeXml(c.Input), c.Xml);
        // Only the two angle brackets change here; ampersands and quotes stay as they are, and
        // UnescapeAngles restores the input.
        EXPECT_EQ(EscapeAngles(c.Input), c.Angles);
        EXPECT_EQ(UnescapeAngles(c.Angles), c.Input);
    }
    EXPECT_EQ(UnescapeAngles(QStringLiteral("a#x3c;b")), QStringLiteral("a<b"));
}

TEST(LibXML, XmlTextGivesTheNodeAndItsDescendants)
{
    TXmlDocument doc = LoadXmlText(
        QStringLiteral("<?xml version=\"1.0\"?><a x=\"1\"><b>t&amp;u</b><!--c--></a>"));
    // The output has no added indentation or line breaks, and special characters stay escaped.
    EXPECT_EQ(XmlText(doc->document_element().child("b")), QStringLiteral("<b>t&amp;u</b>"));
    // The declaration and the comment survive loading. pugixml drops both by default, and the
    // Encrypt marker depends on comments being kept.
    EXPECT_EQ(XmlText(*doc),
        QStringLiteral("<?xml version=\"1.0\"?><a x=\"1\"><b>t&amp;u</b><!--c--></a>"));
    EXPECT_EQ(XmlText(pugi::xml_node()), QString());
}

TEST(LibXML, LoadXmlFileDecodesByDeclaration)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = QStringLiteral(
        "<AddtionInfo><AddtionSQL><![CDATA[客戶簡稱]]></AddtionSQL></AddtionInfo>");
    struct Case {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        { "big5.xml", "<?xml version=\"1.0\" encoding=\"Big5\" ?>" + Big5::Encode(text) },
        { "ansi.xml", Big5::Encode(text) },
        { "utf8.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + text.toUtf8() },
        { "bom.xml", "\xEF\xBB\xBF" + text.toUtf8() },
    };
    // The same text must come back from all four files. A declaration names the encoding; a byte
    // order mark means UTF-8; with neither, as in ansi.xml, the bytes are taken as Big5.
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.Bytes);
        // Closed first so that buffered bytes are written out before LoadXmlFile opens the file.
        f.close();
        TXmlDocument doc = LoadXmlFile(path);
        EXPECT_EQ(ReadNodeText(doc->document_element(), QStringLiteral("AddtionSQL")),
            QStringLiteral("客戶簡稱"))
            << c.Name;
    }
}
