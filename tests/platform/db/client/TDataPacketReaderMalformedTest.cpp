// Data packets that are not well-formed XML: refused, read as bytes or as text, naming the line
// and column of the fault (the DOM underneath would take each of them silently).
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TDataPacketReader.h"

#include <gtest/gtest.h>

namespace {

QString Packet(const char* row, const char* tail = "")
{
    return QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"n\" fieldtype=\"string\" "
        "WIDTH=\"20\"/></FIELDS><PARAMS/></METADATA>\n<ROWDATA>\n%1\n</ROWDATA></DATAPACKET>%2")
        .arg(QString::fromUtf8(row), QString::fromUtf8(tail));
}

}

TEST(DataPacketReaderMalformed, RefusesEachFaultNamingLineAndColumn)
{
    // The frame with an escaped ampersand must read first, so a later refusal is due to the fault
    // put in and not to the frame.
    ASSERT_EQ(TDataPacketReader::ReadText(Packet("<ROW n=\"A &amp; B\"/>")).Rows->RowCount(), 1);
    // Columns count from 1: in the first case the opening quote is at 8, A at 9, the space at 10
    // and the bare ampersand at 11.
    const struct {
        const char* Row;
        const char* Tail;
        const char* Where;
    } cases[] = {
        { "<ROW n=\"A & B\"/>", "", "line 4, column 11" },
        { "<ROW n=\"&nbsp;\"/>", "", "line 4, column 9" },
        { "<ROW n=\"1\" n=\"2\"/>", "", "line 4, column 12" },
        { "<ROW n=\"a<b\"/>", "", "line 4, column 10" },
        { "<ROW n=\"1\"/>", "\n<DATAPACKET/>", "line 6, column 1" },
    };
    for (const auto& c : cases) {
        const QString packet = Packet(c.Row, c.Tail);
        SCOPED_TRACE(packet.toStdString());
        for (bool asText : { false, true }) {
            try {
                if (asText)
                    TDataPacketReader::ReadText(packet);
                else
                    TDataPacketReader::Read(packet.toUtf8());
                // Reached only when the read did not throw; it does not end the test, so the
                // remaining cases still run.
                ADD_FAILURE() << "read " << (asText ? "as text" : "as bytes");
            } catch (const EDatabaseError& error) {
                EXPECT_TRUE(error.Message().contains(QLatin1String(c.Where)))
                    << error.Message().toStdString();
            }
        }
    }
}
