// Data packets whose rows' RowState and change log disagree: the row's own mark wins, the rows
// show the values the packet gives them, and writing the data and reading it again gives the
// same rows, values and change marks in both encodings. Also what else must survive that trip:
// field sizes (a negative one is refused) and nested elements without rows.
#include "platform/db/EDatabaseError.h"
#include "platform/db/client/TClientDataSet.h"
#include "platform/db/client/TDataPacketReader.h"
#include "platform/db/client/TDataPacketWriter.h"
#include "platform/db/fields/TField.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QByteArray Packet(const char* changeLog, const char* rows)
{
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET "
                      "Version=\"2.0\"><METADATA><FIELDS>"
                      "<FIELD attrname=\"a\" fieldtype=\"i4\"/><FIELD attrname=\"b\" "
                      "fieldtype=\"string\" WIDTH=\"20\"/>"
                      "</FIELDS><PARAMS CHANGE_LOG=\"")
        + changeLog + "\"/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// The shown rows as "a|b|status" joined by "; ", Null written as "-".
std::string Shown(TClientDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList values;
        for (const char* name : { "a", "b" }) {
            TField* f = ds.FieldByName(QString::fromUtf8(name));
            values << (f->IsNull() ? QStringLiteral("-") : f->AsString());
        }
        values << QString::number(int(ds.UpdateStatus()));
        out << values.join(u'|');
    }
    return out.join(QStringLiteral("; ")).toStdString();
}

QString Row(const char* a, const char* b, TUpdateStatus status)
{
    return QStringLiteral("%1|%2|%3")
        .arg(QString::fromUtf8(a), QString::fromUtf8(b))
        .arg(int(status));
}

struct MarksCase {
    const char* Name;
    const char* ChangeLog;
    const char* Rows;
    QStringList Expected;
    int Changes;
};

}

TEST(DataPacketChangeMarks, RowStateWinsAndTheDataReadsBackTheSame)
{
    const MarksCase cases[] = {
        // Modified row naming itself as its original while the log calls it inserted: with no
        // original to undo it, it is read as it stands.
        { "modified row, log says inserted, no original", "1 1 4", "<ROW RowState=\"8\" b=\"x\"/>",
            { Row("-", "x", usUnmodified) }, 0 },
        { "modified row without an entry", "1 0 4",
            "<ROW RowState=\"4\" a=\"1\"/><ROW RowState=\"8\" b=\"y\"/>",
            { Row("1", "-", usInserted), Row("-", "y", usUnmodified) }, 1 },
        // The unlisted value comes from the original even though the log calls the row inserted.
        { "modified row, log says inserted, with original", "2 1 4",
            "<ROW RowState=\"1\" a=\"1\" b=\"old\"/><ROW RowState=\"8\" b=\"new\"/>",
            { Row("1", "new", usModified) }, 1 },
        // An unchanged row keeps its own values although the log names an original for it.
        { "unchanged row, log says modified", "2 1 8",
            "<ROW RowState=\"1\" a=\"1\" b=\"old\"/><ROW a=\"2\" b=\"own\"/>",
            { Row("2", "own", usUnmodified) }, 0 },
        { "unchanged row, log says inserted", "1 0 4 2 0 4",
            "<ROW a=\"1\" b=\"p\"/><ROW RowState=\"4\" a=\"2\" b=\"q\"/>",
            { Row("1", "p", usUnmodified), Row("2", "q", usInserted) }, 1 },
        { "inserted row, log says modified", "1 0 8", "<ROW RowState=\"4\" a=\"3\" b=\"z\"/>",
            { Row("3", "z", usInserted) }, 1 },
        // An agreeing packet is read as it always was.
        { "agreeing marks", "2 1 8 3 0 4",
            "<ROW RowState=\"1\" a=\"1\" b=\"old\"/><ROW RowState=\"8\" b=\"new\"/><ROW "
            "RowState=\"4\" a=\"5\" b=\"n\"/>",
            { Row("1", "new", usModified), Row("5", "n", usInserted) }, 2 },
    };
    for (const MarksCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TClientDataSet ds;
        ds.SetData(Packet(c.ChangeLog, c.Rows));
        EXPECT_EQ(Shown(ds), c.Expected.join(QStringLiteral("; ")).toStdString());
        EXPECT_EQ(ds.ChangeCount(), c.Changes);
        for (TDataPacketFormat format : { TDataPacketFormat::XML, TDataPacketFormat::XMLUTF8 }) {
            SCOPED_TRACE(format == TDataPacketFormat::XML ? "Big5" : "UTF-8");
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            ds.SaveToStream(&buffer, format);
            TClientDataSet back;
            back.SetData(buffer.data());
            EXPECT_EQ(Shown(back), c.Expected.join(QStringLiteral("; ")).toStdString())
                << buffer.data().toStdString();
            EXPECT_EQ(back.ChangeCount(), c.Changes);
        }
    }
}

TEST(DataPacketChangeMarks, UndoingAModifiedRowWhoseLogSaysInsertedBringsTheOriginalBack)
{
    TClientDataSet ds;
    ds.SetData(
        Packet("2 1 4", "<ROW RowState=\"1\" a=\"1\" b=\"old\"/><ROW RowState=\"8\" b=\"new\"/>"));
    ds.CancelUpdates();
    EXPECT_EQ(Shown(ds), Row("1", "old", usUnmodified).toStdString());
}
TEST(DataPacketChangeMarks, AFieldWithANegativeSizeIsRefused)
{
    const char* const fields[] = {
        "<FIELD attrname=\"b\" fieldtype=\"string\" WIDTH=\"-1\"/>",
        "<FIELD attrname=\"w\" fieldtype=\"string.uni\" WIDTH=\"-4\"/>",
        "<FIELD attrname=\"p\" fieldtype=\"fixed\" DECIMALS=\"-2\" WIDTH=\"10\"/>",
    };
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        TClientDataSet ds;
        EXPECT_THROW(ds.SetData(QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>") + field
                         + "</FIELDS><PARAMS/></METADATA><ROWDATA/></DATAPACKET>"),
            EDatabaseError);
        EXPECT_FALSE(ds.Active());
    }
}

TEST(DataPacketChangeMarks, ANestedElementWithoutRowsReadsAsNoNestedRowsAndStaysSo)
{
    const QByteArray packet
        = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"id\" fieldtype=\"i4\"/>"
          "<FIELD attrname=\"Lines\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"n\" "
          "fieldtype=\"string\" WIDTH=\"8\"/>"
          "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS/></METADATA><ROWDATA>"
          "<ROW id=\"1\"><Lines>text, no rows</Lines></ROW><ROW id=\"2\"><Lines><ROWLines "
          "n=\"a\"/></Lines></ROW>"
          "</ROWDATA></DATAPACKET>";
    // Per shown row: how many nested rows it has, -1 for none.
    const auto nestedCounts = [](const TDataPacket& p) {
        std::vector<int> out;
        for (int row : p.Rows->Order()) {
            const TRowStorePtr nested = p.Rows->NestedIfAny(row, 1);
            out.push_back(nested ? int(nested->Order().size()) : -1);
        }
        return out;
    };
    const TDataPacket first = TDataPacketReader::Read(packet);
    EXPECT_EQ(nestedCounts(first), (std::vector<int> { -1, 1 }));
    const TDataPacket back = TDataPacketReader::Read(TDataPacketWriter::Write(
        *first.Rows, first.Rows->Order(), first.ChangeLog, first.Params, TDataPacketFormat::XML));
    EXPECT_EQ(nestedCounts(back), nestedCounts(first));
}
