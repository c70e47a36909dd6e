// The packet decoder with values that look like markup: every value read back as written (angle
// marks, their own text, split CDATA sections), request values that cannot add elements, and
// packets that are not well-formed refused where the fault stands.
#include "host/urDecoder.h"
#include "platform/controls/TApplication.h"
#include "platform/rtl/Exceptions.h"
#include "tests/host/DecoderTestHost.h"

#include <gtest/gtest.h>

namespace {

// Sends text that XML could mistake for markup through a TurDecoder and compares what comes out
// with what went in. Attribute values go through WriteValue, PacketText and the LoadPacket of a
// second decoder. Request values go through AddRequestValue and RequestValues, are wrapped in a
// Recive section by the test and come back through ReadReceived. Both loops share the Values
// table, so an entry added there is tried on both paths.
class DecoderHostileValues : public testing::Test {
protected:
    void SetUp() override { Application()->SetMainForm(nullptr); }
    void TearDown() override { Application()->SetMainForm(nullptr); }
    TForm Window;
};

// In a packet attribute #x3c; stands for <, so values that already hold that text, or pieces of
// it, must not come back as an angle. The entry with ]]> matters for request values, where that
// text would end a CDATA section early.
const QString Values[] = {
    QStringLiteral("#x3c;"),
    QStringLiteral("a#x3c;b#x3e;c"),
    QStringLiteral("#x23;x3c;"),
    QStringLiteral("<tag attr=\"v\">&amp;</tag>"),
    QStringLiteral("# #x #x3 #x3c"),
    QStringLiteral("A113]]>090001"),
    QStringLiteral("整批傳真 '單引號'"),
};

}

TEST_F(DecoderHostileValues, AttributeValuesReadBackAsWritten)
{
    TurDecoder decoder(&Window);
    for (const QString& value : Values) {
        SCOPED_TRACE(value.toStdString());
        decoder.WriteValue(psAppInfo, QStringLiteral("Caption"), true, value);
        EXPECT_EQ(decoder.ReadValue(psAppInfo, QStringLiteral("Caption")), value);
        // The packet as text, read by a fresh decoder, says the same.
        TurDecoder other(&Window);
        other.LoadPacket(decoder.PacketText());
        EXPECT_EQ(other.ReadValue(psAppInfo, QStringLiteral("Caption")), value);
    }
    // The marks the host writes still stand for the angles.
    decoder.LoadPacket(QStringLiteral("<ZAM><PathInfo Mark=\"a#x3c;b#x3e;c\"/></ZAM>"));
    EXPECT_EQ(decoder.ReadValue(psPathInfo, QStringLiteral("Mark")), QStringLiteral("a<b>c"));
}

TEST_F(DecoderHostileValues, ElementValuesJoinEveryCDataSection)
{
    TurDecoder decoder(&Window);
    // A CDATA section cannot hold ]]>, so the value is split inside it: the first section holds
    // A113]] and the second >090001.
    decoder.LoadPacket(QStringLiteral(
        "<ZAM><Recive><_ParamValue1><![CDATA[A113]]]]><![CDATA[>090001]]></_ParamValue1>"
        "</Recive></ZAM>"));
    EXPECT_EQ(
        decoder.ReadReceived(QStringLiteral("_ParamValue1")), QStringLiteral("A113]]>090001"));
    // The comment between the sections adds nothing to the value, and trimming comes after
    // joining: " a" and "b " make " ab ", which reads as "ab".
    decoder.LoadPacket(
        QStringLiteral("<ZAM><CompanyInfo><Name><![CDATA[ a]]><!-- note --><![CDATA[b ]]></Name>"
                       "</CompanyInfo></ZAM>"));
    EXPECT_EQ(decoder.ReadValue(psCompanyInfo, QStringLiteral("Name")), QStringLiteral("ab"));
}

TEST_F(DecoderHostileValues, RequestValuesCannotAddElements)
{
    TurDecoder decoder(&Window);
    for (const QString& value : Values) {
        SCOPED_TRACE(value.toStdString());
        // True starts the list afresh, so each pass holds just these two elements. SeqID comes
        // second to show that the value before it did not spill over.
        decoder.AddRequestValue(QStringLiteral("Value"), value, true);
        decoder.AddRequestValue(QStringLiteral("SeqID"), QStringLiteral("001"));
        decoder.LoadPacket(QStringLiteral("<ZAM><Recive>") + decoder.RequestValues()
            + QStringLiteral("</Recive></ZAM>"));
        EXPECT_EQ(decoder.ReadReceived(QStringLiteral("Value")), value);
        EXPECT_EQ(decoder.ReadReceived(QStringLiteral("SeqID")), QStringLiteral("001"));
    }
    // A name becomes a tag and cannot be escaped as a value can, so one that is no XML name
    // raises: markup, nothing at all, a leading digit, a blank.
    for (const char* name : { "a><b", "", "1st", "a b" }) {
        SCOPED_TRACE(name);
        EXPECT_THROW(
            decoder.AddRequestValue(QString::fromLatin1(name), QStringLiteral("x")), EXmlError);
    }
}

TEST_F(DecoderHostileValues, PacketsThatAreNotWellFormedAreRefusedWithTheirPlace)
{
    TurDecoder decoder(&Window);
    // Lines and columns count from 1 and point at the start of the fault: the second ID attribute,
    // the & of an entity that is not declared, and the second root element.
    const struct {
        const char* Packet;
        const char* Where;
    } cases[] = {
        { "<ZAM>\n<UsrInfo ID=\"A001\" ID=\"B002\"/></ZAM>", "line 2, column 20" },
        { "<ZAM><UsrInfo Name=\"&x;\"/></ZAM>", "line 1, column 21" },
        { "<ZAM/><ZAM/>", "line 1, column 7" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Packet);
        try {
            decoder.LoadPacket(QString::fromUtf8(c.Packet));
            ADD_FAILURE() << "loaded";
        } catch (const EXmlParseError& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(c.Where)))
                << error.Message().toStdString();
        }
    }
}
