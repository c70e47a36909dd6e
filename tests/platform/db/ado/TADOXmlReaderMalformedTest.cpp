// Recordsets that are not well-formed XML: the reader of bytes and the reader of text both
// refuse each one, naming the line and column of the fault.
#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/TADOXmlReader.h"

#include <gtest/gtest.h>

namespace {

QString Recordset(const char* row, const char* tail = "")
{
    return QStringLiteral(
        "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' "
        "xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882' "
        "xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n"
        "<s:Schema id='RowsetSchema'><s:ElementType name='row'><s:AttributeType name='n'>"
        "<s:datatype dt:type='string' "
        "dt:maxLength='20'/></s:AttributeType></s:ElementType></s:Schema>\n"
        "<rs:data>\n%1\n</rs:data></xml>%2")
        .arg(QString::fromUtf8(row), QString::fromUtf8(tail));
}

}

TEST(ADOXmlReaderMalformed, BothReadersRefuseEachFaultNamingLineAndColumn)
{
    ASSERT_EQ(TADOXmlReader::ReadText(Recordset("<z:row n='A &amp; B'/>"))->RowCount(), 1);
    const struct {
        const char* Row;
        const char* Tail;
        const char* Where;
    } cases[] = {
        { "<z:row n='A & B'/>", "", "line 4, column 13" },
        { "<z:row n='&nbsp;'/>", "", "line 4, column 11" },
        { "<z:row n='1' n='2'/>", "", "line 4, column 14" },
        { "<z:row n='a<b'/>", "", "line 4, column 12" },
        { "<z:row n='1'/>", "\n<xml/>", "line 6, column 1" },
    };
    for (const auto& c : cases) {
        const QString document = Recordset(c.Row, c.Tail);
        SCOPED_TRACE(document.toStdString());
        for (bool asText : { false, true }) {
            try {
                if (asText)
                    TADOXmlReader::ReadText(document);
                else
                    TADOXmlReader::Read(document.toUtf8());
                // Reached only if the reader did not throw; the failure is recorded and the other
                // cases still run.
                ADD_FAILURE() << "read " << (asText ? "as text" : "as bytes");
            } catch (const EDatabaseError& error) {
                EXPECT_TRUE(error.Message().contains(QLatin1String(c.Where)))
                    << error.Message().toStdString();
            }
        }
    }
}
