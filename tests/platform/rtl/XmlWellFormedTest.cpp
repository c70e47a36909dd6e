// The well-formedness check: each fault found where it stands (line and column), well-formed
// documents of every construct passed, and deep nesting checked without recursion.
#include "platform/rtl/XmlWellFormed.h"

#include <gtest/gtest.h>

// Lines and columns count from 1, and a column is a character, not a byte. In the last case '&'
// follows "<a>", two Chinese characters and a space, which makes column 7; counted in UTF-8 bytes
// it would be 11.
TEST(XmlWellFormed, FindsEachFaultWithLineAndColumn)
{
    const struct {
        const char* Text;
        const char* Where;
        const char* Reason;
    } cases[] = {
        { "<a>x & y</a>", "line 1, column 6", "bare '&'" },
        { "<a>&nbsp;</a>", "line 1, column 4", "undefined entity" },
        { "<a>\n  <b x=\"1\" x=\"2\"/></a>", "line 2, column 12", "twice" },
        { "<a x=\"1<2\"/>", "line 1, column 8", "'<'" },
        { "<a/><b/>", "line 1, column 5", "second root" },
        { "<a></b>", "line 1, column 4", "does not match" },
        { "<a>", "line 1, column 4", "does not end" },
        { "<a>]]></a>", "line 1, column 4", "]]>" },
        { "<a><!-- x -- y --></a>", "line 1, column 11", "--" },
        { "<a x=1/>", "line 1, column 6", "quotes" },
        { "<a x=\"1\"y=\"2\"/>", "line 1, column 9", "white space" },
        { "<a>&#1;</a>", "line 1, column 4", "does not allow" },
        { "<a>\x01</a>", "line 1, column 4", "control" },
        { "text<a/>", "line 1, column 1", "before the root" },
        { "<a/>tail", "line 1, column 5", "after the root" },
        { "<a/><?xml version=\"1.0\"?>", "line 1, column 5", "declaration" },
        { "", "line 1, column 1", "no root" },
        { "<?xml vers}on=\"1.0\"?><a/>", "line 1, column 7", "other than version" },
        { "<?xml version=\"1.0\" color=\"red\"?><a/>", "line 1, column 21", "other than version" },
        { "<a>中文 &x;</a>", "line 1, column 7", "undefined entity" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString error = XmlWellFormedError(QByteArrayView(c.Text));
        // The message must begin with the position, while the reason may stand anywhere in it.
        EXPECT_TRUE(error.startsWith(QLatin1String(c.Where))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
        // The text form finds the same fault at the same place.
        EXPECT_EQ(XmlWellFormedError(QString::fromUtf8(c.Text)), error);
    }
}

TEST(XmlWellFormed, PassesWellFormedDocuments)
{
    // Between them these cover a byte order mark, CRLF, both kinds of quotes, character
    // references, a "]]>" split over two CDATA sections, and an entity that is accepted because
    // the DOCTYPE declares it. The last one has a root element named xml, which must not be taken
    // for a declaration.
    const char* const documents[] = {
        "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n<ZAM><UsrInfo ID=\"A001\" "
        "Name='&lt;&amp;&quot;&apos;&#x4E2D;&#20013;'/></ZAM>",
        "\xEF\xBB\xBF<a><![CDATA[<&]]]]><![CDATA[>]]><!-- c --><?pi data?><b/>text</a>\n<!-- after "
        "-->",
        "<!DOCTYPE a [<!ENTITY co \"Company\"> <!-- c --> %p;]><a>&co;</a>",
        "<xml xmlns:s='uuid:BDC6E3F0' xmlns:rs='urn:schemas-microsoft-com:rowset'><rs:data><z:row "
        "a='1' b='2'/></rs:data></xml>",
    };
    for (const char* d : documents) {
        SCOPED_TRACE(d);
        // An empty message is the sign of a well-formed document.
        EXPECT_EQ(XmlWellFormedError(QByteArrayView(d)), QString());
    }
}

TEST(XmlWellFormed, DeepNestingIsCheckedWithoutRecursion)
{
    // A checker that called itself once per level would be likely to run out of stack at this
    // depth, so open elements have to be tracked on the heap.
    const int depth = 200000;
    QByteArray open, close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    const QByteArray whole = open + close;
    // Dropping the first four bytes removes one "</a>", leaving 199,999 end tags for 200,000 start
    // tags. The fault shows only at the very end, after the whole depth has been unwound.
    const QByteArray unclosed = open + close.mid(4);
    EXPECT_EQ(XmlWellFormedError(QByteArrayView(whole)), QString());
    EXPECT_TRUE(
        XmlWellFormedError(QByteArrayView(unclosed)).contains(QLatin1String("does not end")));
}
