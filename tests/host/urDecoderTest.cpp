// The packet decoder: reading and writing packet values, the request texts, and the calls into
// the host window.
#include "host/urDecoder.h"
#include "tests/host/DecoderTestHost.h"

#include "platform/controls/TApplication.h"

#include <gtest/gtest.h>

namespace {

// A plug-in window: the decoder's owner.
class DecoderTest : public testing::Test {
protected:
    // The application object is shared by the tests of this program. A test may set a main form
    // that lives on its own stack, so the pointer is cleared afterwards as well, before the next
    // test's decoder could ask for it.
    void SetUp() override { Application()->SetMainForm(nullptr); }
    void TearDown() override { Application()->SetMainForm(nullptr); }
    TForm Window;
};

// The odd spots each decide a lookup rule: ID stands as attribute and as child with different
// values, Name is an empty attribute beside a padded child, Plain has text without CDATA, id is in
// lower case, and _ParamValue1 differs between attribute and child. Tidying them up would leave
// the tests passing less for less reason.
const char* const Packet = R"(<ZAM>
  <ConnectInfo ConnectString="Data Source=zam.db"/>
  <UsrInfo ID="A001" Name="陳志明"/>
  <CompanyInfo ID="01" Name="" ProductType="CRM">
    <Name><![CDATA[  大安示範  ]]></Name>
    <ID><![CDATA[99]]></ID>
    <Plain>plain text</Plain>
  </CompanyInfo>
  <PathInfo Install="/zam/" Mark="a#x3c;b#x3e;c"/>
  <AppInfo Caption="整批傳真" Name="BFAX07" id="lower"/>
  <Recive _ParamValue1="attribute">
    <_ParamCount><![CDATA[1]]></_ParamCount>
    <_ParamValue1><![CDATA[A113090001]]></_ParamValue1>
  </Recive>
</ZAM>)";

}

TEST_F(DecoderTest, ReadsValuesAsAttributesThenChildElements)
{
    TurDecoder decoder(&Window);
    decoder.LoadPacket(QString::fromUtf8(Packet));
    struct Case {
        TPacketSection Section;
        const char* Key;
        const char* Expected;
    } cases[] = {
        { psUsrInfo, "Name", "陳志明" },
        // An attribute wins over a child element; an empty one gives way to it, trimmed.
        { psCompanyInfo, "ID", "01" },
        { psCompanyInfo, "Name", "大安示範" },
        // Plain text in a child element is no value.
        { psCompanyInfo, "Plain", "" },
        { psPathInfo, "Mark", "a<b>c" },
        // Keys are case-sensitive.
        { psAppInfo, "ID", "" },
        { psAppInfo, "name", "" },
        { psAppInfo, "Caption", "整批傳真" },
        // A packet without CommonInfo reads every CommonInfo key as empty.
        { psCommonInfo, "CAA002", "" },
        { psCommonInfo, "BAA002", "" },
        { psResponse, "Anything", "" },
    };
    // One decoder serves the whole table, so a read that changed the packet could also upset the
    // rows after it. The key is printed as the label of a failed row.
    for (const Case& c : cases)
        EXPECT_EQ(
            decoder.ReadValue(c.Section, QString::fromUtf8(c.Key)), QString::fromUtf8(c.Expected))
            << c.Key;
    // Reading a missing key leaves the packet as it was.
    const QString before = decoder.PacketText();
    // A lookup that created the element or attribute it was asked for would show in the text
    // compared here.
    decoder.ReadValue(psCompanyInfo, QStringLiteral("Missing"));
    EXPECT_EQ(decoder.PacketText(), before);
}

// The same key gives two answers in Recive: ReadReceived passes over the attribute and takes
// A113090001 from the child, while ReadValue takes the attribute first. Code that wants a received
// parameter has to use ReadReceived.
TEST_F(DecoderTest, ReadsReceivedValuesFromChildElementsOnly)
{
    TurDecoder decoder(&Window);
    decoder.LoadPacket(QString::fromUtf8(Packet));
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_ParamValue1")), QStringLiteral("A113090001"));
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_ParamCount")), QStringLiteral("1"));
    // A parameter that was not sent reads as empty and raises nothing, so it looks the same as one
    // sent empty.
    EXPECT_EQ(decoder.ReadReceived(QStringLiteral("_Parent")), QString());
    EXPECT_EQ(
        decoder.ReadValue(psRecive, QStringLiteral("_ParamValue1")), QStringLiteral("attribute"));
}

// The element holds the output of EncryptText with an Encrypt comment beside it, and ReadValue
// hands back the plain text, so callers need no step of their own. The Chinese characters show
// that text outside ASCII survives the round trip.
TEST_F(DecoderTest, UnscramblesHiddenValues)
{
    TurDecoder decoder(&Window);
    decoder.LoadPacket(QStringLiteral("<ZAM><ConnectInfo><ConnectString><![CDATA[%1]]><!--Encrypt--"
                                      "></ConnectString></ConnectInfo></ZAM>")
                           .arg(EncryptText(QStringLiteral("Password=秘密;Data Source=zam.db"))));
    EXPECT_EQ(decoder.ReadValue(psConnectInfo, QStringLiteral("ConnectString")),
        QStringLiteral("Password=秘密;Data Source=zam.db"));
}

// The blank packet has four sections and neither AppInfo, CommonInfo nor Recive. Values for those
// need a section made first.
TEST_F(DecoderTest, StartsWithTheBlankPacketAndReloadsItForAnEmptyText)
{
    TurDecoder decoder(&Window);
    EXPECT_EQ(decoder.PacketText(),
        QStringLiteral("<ZAM><ConnectInfo/><UsrInfo/><CompanyInfo/><PathInfo/></ZAM>"));
    decoder.LoadPacket(QString::fromUtf8(Packet));
    // An empty text counts as a request for the blank packet, not as a parse error, and the A001
    // loaded before is gone. The unclosed UsrInfo below does raise.
    decoder.LoadPacket(QString());
    EXPECT_EQ(decoder.ReadValue(psUsrInfo, QStringLiteral("ID")), QString());
    EXPECT_THROW(decoder.LoadPacket(QStringLiteral("<ZAM><UsrInfo></ZAM>")), EXmlParseError);
}

// Follow the order of the sections as well as the values. UsrInfo goes from first to last when it
// is cleared and stays there when ID is written without clearing; AppInfo then moves behind it
// when its Caption is cleared and written.
TEST_F(DecoderTest, WritesValuesAsAttributes)
{
    TurDecoder decoder(&Window);
    decoder.LoadPacket(
        QStringLiteral("<ZAM><UsrInfo ID=\"A001\"/><AppInfo Caption=\"x\"/><PathInfo/></ZAM>"));
    // Clear first with an empty value: the section is emptied and moved to the end.
    decoder.WriteValue(psUsrInfo, QStringLiteral("Name"), true, QString());
    EXPECT_EQ(decoder.PacketText(),
        QStringLiteral("<ZAM><AppInfo Caption=\"x\"/><PathInfo/><UsrInfo/></ZAM>"));
    // Without clear first an empty value is an empty attribute.
    decoder.WriteValue(psUsrInfo, QStringLiteral("ID"), false, QString());
    EXPECT_EQ(decoder.PacketText(),
        QStringLiteral("<ZAM><AppInfo Caption=\"x\"/><PathInfo/><UsrInfo ID=\"\"/></ZAM>"));
    // The stored and the read form differ: the packet text holds a#x3c;b while ReadValue gives
    // a<b. Code that searches PacketText for a value has to look for the stored form.
    decoder.WriteValue(psAppInfo, QStringLiteral("Caption"), true, QStringLiteral("a<b"));
    EXPECT_EQ(decoder.ReadValue(psAppInfo, QStringLiteral("Caption")), QStringLiteral("a<b"));
    EXPECT_TRUE(
        decoder.PacketText().endsWith(QLatin1String("<AppInfo Caption=\"a#x3c;b\"/></ZAM>")));
    // A section that is not in the packet is not made by writing a value.
    const QString before = decoder.PacketText();
    // SetSectionValue and WriteValue without clear first both drop the value and raise nothing, so
    // the caller gets no exception to go by.
    decoder.SetSectionValue(psCommonInfo, QStringLiteral("CAA002"), QStringLiteral("T"));
    EXPECT_EQ(decoder.PacketText(), before);
    decoder.WriteValue(psCommonInfo, QStringLiteral("CAA002"), false, QStringLiteral("T"));
    EXPECT_EQ(decoder.PacketText(), before);
    // Clearing first makes the section, so the value is written.
    decoder.WriteValue(psCommonInfo, QStringLiteral("CAA002"), true, QStringLiteral("T"));
    // The 6 is the length of </ZAM>: cutting it off and adding the new section before it gives the
    // old packet with CommonInfo as its last child.
    EXPECT_EQ(decoder.PacketText(),
        before.left(before.size() - 6) + QStringLiteral("<CommonInfo CAA002=\"T\"/></ZAM>"));
}

// The inner text becomes child elements of the section, not attributes, and ReadValue finds the ID
// there because no attribute of that name exists. The section is rebuilt at the end: UsrInfo was
// second of four and is now last.
TEST_F(DecoderTest, ReplacesASectionByParsedInnerXml)
{
    TurDecoder decoder(&Window);
    decoder.ReplaceSection(psUsrInfo, QStringLiteral("<ID><![CDATA[B002]]></ID>"));
    EXPECT_EQ(decoder.ReadValue(psUsrInfo, QStringLiteral("ID")), QStringLiteral("B002"));
    EXPECT_EQ(decoder.PacketText(),
        QStringLiteral("<ZAM><ConnectInfo/><CompanyInfo/><PathInfo/><UsrInfo><ID><![CDATA[B002]]></"
                       "ID></UsrInfo></ZAM>"));
    // The inner text is parsed before it can be used, so an element left open raises, even for a
    // section that the blank packet does not have.
    EXPECT_THROW(decoder.ReplaceSection(psRecive, QStringLiteral("<a>")), EXmlParseError);
}

// The builders are static and need neither a decoder nor a window, hence no fixture. Results are
// compared as text, not as XML, so the order of attributes, the blank at the end of "ZAMCCA " and
// the empty Values element all count. Values are numbered from 1: two of them give Value1 and
// Value2.
TEST(DecoderRequests, AreBuiltCharacterForCharacter)
{
    // The SQL contains %1 and %2, which QString::arg would take for places to fill. They must come
    // through untouched, so a builder that fills its template in several arg steps would fail
    // here.
    EXPECT_EQ(TurDecoder::SqlServerPack(QStringLiteral("select * from T where a like '%1%2'"), 0),
        QStringLiteral("<ZAM><ServerPack MaxRows=\"0\"><SQL><![CDATA[select * from T where a like "
                       "'%1%2']]></SQL></ServerPack></ZAM>"));
    EXPECT_EQ(
        TurDecoder::FilterServerPack(QStringLiteral("DFA001 > 'C'"), QStringLiteral("DFA001"), 50),
        QStringLiteral("<ZAM><ServerPack MaxRows=\"50\"><Filter><![CDATA[DFA001 > "
                       "'C']]></Filter><OrderBy><![CDATA[DFA001]]></OrderBy></ServerPack></ZAM>"));
    // Without filter: no Filter element; without values: an empty Values element.
    EXPECT_EQ(TurDecoder::CodeRequest(
                  QStringLiteral("ZAMCCA "), QStringLiteral("001"), QString(), {}, QString(), -1),
        QStringLiteral("<ZAM><Code Name=\"ZAMCCA \" ID=\"001\" MaxRows=\"-1\" "
                       "OrderBy=\"\"/><Values></Values></ZAM>"));
    // Values are escaped; name, ID, order-by and the filter go in as they are.
    EXPECT_EQ(
        TurDecoder::CodeRequest(QStringLiteral("ZAMDIA"), QStringLiteral("001"),
            QStringLiteral("DIA001='S<1>'"), { QStringLiteral("a&b"), QStringLiteral("<\"x\">") },
            QStringLiteral("DIA001"), -1),
        QStringLiteral("<ZAM><Code Name=\"ZAMDIA\" ID=\"001\" MaxRows=\"-1\" OrderBy=\"DIA001\"/>"
                       "<Filter><![CDATA[DIA001='S<1>']]></Filter>"
                       "<Values><Value1>a&amp;b</Value1><Value2>&lt;&quot;x&quot;&gt;</Value2></"
                       "Values></ZAM>"));
}

// True drops what was gathered and starts over with this pair; without it the pair is added at the
// end. So TableName and SeqID stand together, and _Parent later stands alone. The text is a row of
// elements without a root of its own.
TEST_F(DecoderTest, AccumulatesRequestValues)
{
    TurDecoder decoder(&Window);
    decoder.AddRequestValue(QStringLiteral("TableName"), QStringLiteral("ZAMDIA"), true);
    decoder.AddRequestValue(QStringLiteral("SeqID"), QStringLiteral("001"));
    EXPECT_EQ(decoder.RequestValues(),
        QStringLiteral("<TableName><![CDATA[ZAMDIA]]></TableName><SeqID><![CDATA[001]]></SeqID>"));
    decoder.AddRequestValue(QStringLiteral("_Parent"), QStringLiteral("BFAX07"), true);
    EXPECT_EQ(decoder.RequestValues(), QStringLiteral("<_Parent><![CDATA[BFAX07]]></_Parent>"));
}

// A call goes from the decoder to an event of the main form, with the decoder's owner as sender,
// and the reply comes back through the last argument. The recording host answers with the number
// of the event that was called, so "answer 1" proves that RunCode reached its own event and not
// the one RunSql uses.
TEST_F(DecoderTest, CallsTheMainFormsEventsWithTheWindowAsSender)
{
    TRecordingHost host;
    Application()->SetMainForm(&host);
    TurDecoder decoder(&Window);
    EXPECT_EQ(decoder.HostWindow(), &host);
    QString answer;
    decoder.RunSql(QStringLiteral("select 1"), 0, answer);
    EXPECT_EQ(answer, QStringLiteral("answer 0"));
    EXPECT_EQ(host.LastSender, &Window);
    EXPECT_EQ(host.LastPacket, TurDecoder::SqlServerPack(QStringLiteral("select 1"), 0));
    decoder.RunCode(
        QStringLiteral("ZAMDJA"), QStringLiteral("001"), QString(), {}, QString(), -1, answer);
    EXPECT_EQ(host.LastKind, 1);
    EXPECT_EQ(answer, QStringLiteral("answer 1"));
    // Version and message requests hand over the bare text; unlike SQL and code requests they are
    // not wrapped in a ZAM packet.
    decoder.GetVersionText(QStringLiteral("BFAX07"), answer);
    EXPECT_EQ(host.LastKind, 8);
    EXPECT_EQ(host.LastPacket, QStringLiteral("BFAX07"));
    decoder.GetMessageText(QStringLiteral("203031003"), answer);
    EXPECT_EQ(host.LastKind, 9);
    EXPECT_EQ(host.LastPacket, QStringLiteral("203031003"));

    decoder.AddRequestValue(QStringLiteral("TableName"), QStringLiteral("ZAMDIA"), true);
    QString result;
    decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
    EXPECT_EQ(result, QStringLiteral("S01\t總經理"));
    EXPECT_EQ(host.LastForm, QStringLiteral("UWcommon"));
    // The gathered request values go along with the call and are still in the decoder after it, so
    // the next request has to begin with true or it will carry these too.
    EXPECT_EQ(host.LastValues, decoder.RequestValues());
    EXPECT_EQ(host.LastMode, 1);
    EXPECT_EQ(host.LastSender, &Window);

    // The exception handler is found for the window to install.
    Exception e(QStringLiteral("boom"));
    // OnAppExcep returns the host's handler without calling it; the second pair of brackets makes
    // the call.
    decoder.OnAppExcep()(static_cast<TObject*>(&Window), e);
    EXPECT_EQ(host.LastException, QStringLiteral("boom"));
}

// Each block sets up one relation between owner and main form and has its own host and decoder, so
// nothing found in one block carries over to the next.
TEST_F(DecoderTest, FindsTheHostWindowByTheMainForm)
{
    // No main form: the owner itself is asked.
    {
        TRecordingHost standAlone;
        TurDecoder decoder(&standAlone);
        EXPECT_EQ(decoder.HostWindow(), &standAlone);
        QString answer;
        decoder.GetMessageText(QStringLiteral("1"), answer);
        EXPECT_EQ(answer, QStringLiteral("answer 9"));
    }
    // The owner is the main form: no host window, no events, no answer.
    {
        TRecordingHost host;
        Application()->SetMainForm(&host);
        TurDecoder decoder(&host);
        EXPECT_EQ(decoder.HostWindow(), nullptr);
        // The old text shows that the answer is emptied even when there is no event to call.
        // Without that, a caller would take the previous reply for a new one. LastKind still at -1
        // confirms that the host was not reached.
        QString answer = QStringLiteral("stale");
        decoder.RunSql(QStringLiteral("select 1"), 0, answer);
        EXPECT_EQ(answer, QString());
        EXPECT_EQ(host.LastKind, -1);
        // The host ends with this block, so the main form is cleared here; TearDown would come too
        // late for the block that follows.
        Application()->SetMainForm(nullptr);
    }
    // A property of another kind under the event's name is no event.
    {
        TTextHost host;
        Application()->SetMainForm(&host);
        TurDecoder decoder(&Window);
        // The window itself is still accepted as host. Just the event comes out empty, and
        // OpenHostForm then clears the result as it does without a host.
        EXPECT_EQ(decoder.HostWindow(), &host);
        EXPECT_TRUE(decoder.OnLoadData().IsEmpty());
        QString result = QStringLiteral("stale");
        decoder.OpenHostForm(QStringLiteral("UWcommon"), result);
        EXPECT_EQ(result, QString());
        Application()->SetMainForm(nullptr);
    }
}
