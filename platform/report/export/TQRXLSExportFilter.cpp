// Excel export: a BIFF8 workbook of the pages' text lines in a compound file. Layer: platform/report.
#include "platform/report/export/TQRXLSExportFilter.h"

#include "platform/report/export/TCompoundFileWriter.h"
#include "platform/report/export/TQRPageTextRuns.h"

#include <QHash>
#include <QtEndian>

namespace {
// Largest body a BIFF8 record may have; WriteStrings splits the string table to keep to it.
constexpr int MaxRecordData = 8224;
// Sheet limits of the BIFF8 format; Write cuts off rows and columns beyond them.
constexpr int MaxRows = 65536;
constexpr int MaxColumns = 256;
// Index of the cell format among the Xf records: Write puts 15 style records, 0 to 14, before it.
constexpr int CellXf = 15;

class Biff {
public:
    QByteArray Data;

    // Appends type, body length and body, the numbers little-endian. The length has 16 bits and
    // nothing is split here, so the caller must keep the body within MaxRecordData.
    void Record(quint16 type, const QByteArray& body)
    {
        U16(Data, type);
        U16(Data, quint16(body.size()));
        Data += body;
    }
    static void U8(QByteArray& b, quint8 v) { b += char(v); }
    static void U16(QByteArray& b, quint16 v)
    {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    static void U32(QByteArray& b, quint32 v)
    {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    static void Utf16(QByteArray& b, const QString& s)
    {
        for (const QChar c : s)
            U16(b, c.unicode());
    }
    // ShortXLUnicodeString: 8-bit length, flags (1 = UTF-16), characters.
    static QByteArray ShortString(const QString& s)
    {
        QByteArray b;
        // Length and text are both cut at 255 UTF-16 units, so they agree for longer strings too.
        U8(b, quint8(qMin<qsizetype>(s.size(), 255)));
        U8(b, 1);
        Utf16(b, s.left(255));
        return b;
    }
};

// Body of the record that opens a substream. Write uses it twice, for the workbook part and for
// the sheet, with a different kind.
QByteArray Bof(quint16 kind)
{
    QByteArray b;
    Biff::U16(b, 0x0600);
    Biff::U16(b, kind);
    Biff::U16(b, 0x0DBB);
    Biff::U16(b, 0x07CC);
    Biff::U32(b, 0);
    Biff::U32(b, 0x06);
    return b;
}

QByteArray Font(const QString& name)
{
    QByteArray b;
    Biff::U16(b, 240); // 12 points, in twips
    Biff::U16(b, 0);
    Biff::U16(b, 0x7FFF);
    Biff::U16(b, 400);
    Biff::U16(b, 0);
    Biff::U8(b, 0);
    Biff::U8(b, 0);
    Biff::U8(b, 136); // Chinese Big5 character set: the face's script
    Biff::U8(b, 0);
    b += Biff::ShortString(name);
    return b;
}

QByteArray Xf(bool style)
{
    static const uchar styleXf[20]
        = { 0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20 };
    static const uchar cellXf[20]
        = { 0, 0, 0, 0, 0x01, 0x00, 0x20, 0, 0, 0xF8, 0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0x20 };
    // The length is passed explicitly because the tables contain zero bytes.
    return QByteArray(reinterpret_cast<const char*>(style ? styleXf : cellXf), 20);
}

// The shared string table as SST and CONTINUE records, with the EXTSST index after it.
void WriteStrings(Biff& biff, const QList<QString>& strings, quint32 total)
{
    // Grows with the table so that there are at most 128 buckets and the index fits one record:
    // 1000 strings give 8 a bucket, 5000 give 40.
    const int perBucket = qMax(8, int(strings.size() / 128) + 1);
    struct Where {
        quint32 Stream;
        quint16 InRecord;
    };
    QList<Where> buckets;

    QByteArray record;
    quint16 type = 0x00FC;
    Biff::U32(record, total);
    Biff::U32(record, quint32(strings.size()));
    // The first flush writes the SST record, later ones write CONTINUE records.
    const auto flush = [&] {
        biff.Record(type, record);
        record.clear();
        type = 0x003C;
    };
    for (qsizetype i = 0; i < strings.size(); ++i) {
        const QString& s = strings[i];
        // Keeps a string's 3-byte header together with its first character. At 8219 bytes both
        // just fit; at 8220 a new record starts.
        if (record.size() + 3 + 2 > MaxRecordData)
            flush();
        // Taken after a possible flush and before the string is added, so both offsets point at
        // its header. Data ends where the pending record will begin, and 4 is that record's own
        // header; the first string lies 12 bytes into its record.
        if (i % perBucket == 0)
            buckets.append(
                { quint32(biff.Data.size() + 4 + record.size()), quint16(4 + record.size()) });
        Biff::U16(record, quint16(s.size()));
        Biff::U8(record, 1);
        for (qsizetype c = 0; c < s.size(); ++c) {
            // Splits fall between 16-bit units, never inside one.
            if (record.size() + 2 > MaxRecordData) {
                flush();
                Biff::U8(record, 1); // a continued string restates its flags
            }
            Biff::U16(record, s[c].unicode());
        }
    }
    // Writes the last piece, or the bare counts when there are no strings.
    flush();

    QByteArray ext;
    Biff::U16(ext, quint16(perBucket));
    for (const Where& w : buckets) {
        Biff::U32(ext, w.Stream);
        Biff::U16(ext, w.InRecord);
        Biff::U16(ext, 0);
    }
    biff.Record(0x00FF, ext);
}
}

// A run's column is its place in the row, not its position on the page. The blank row between
// pages has no cells but still takes a row number.
QList<QStringList> TQRXLSExportFilter::Cells(const TQRPageStore& store, int first, int last)
{
    QList<QStringList> rows;
    for (int p = first; p <= last; ++p) {
        if (p > first)
            rows.append(QStringList()); // a blank row between pages
        for (const TQRTextRow& row : TQRPageTextRuns::Rows(store, p)) {
            QStringList cells;
            for (const TQRTextRun& run : row.Runs)
                cells << run.Text;
            rows.append(cells);
        }
    }
    return rows;
}

// Cuts the cells to the sheet limits and numbers the distinct texts, then builds the workbook part
// followed by the sheet. All of it is assembled in memory, and the device gets the finished file
// in one write.
void TQRXLSExportFilter::Write(const TQRPageStore& store, int first, int last, QIODevice& out)
{
    QList<QStringList> rows = Cells(store, first, last);
    if (rows.size() > MaxRows)
        rows.resize(MaxRows);

    QList<QString> strings;
    QHash<QString, quint32> index;
    quint32 total = 0;
    int columns = 0;
    for (QStringList& row : rows) {
        if (row.size() > MaxColumns)
            row.resize(MaxColumns);
        columns = qMax(columns, int(row.size()));
        for (QString& cell : row) {
            // Cuts the stored cell itself, before the lookup, so the sheet loop later finds the
            // same key. 32767 is Excel's limit for a cell's text and fits the 16-bit length in the
            // string table.
            cell.truncate(32767);
            // Counts every use of a string, repeats included, while the list holds each text once.
            ++total;
            if (!index.contains(cell)) {
                index.insert(cell, quint32(strings.size()));
                strings.append(cell);
            }
        }
    }

    Biff book;
    book.Record(0x0809, Bof(0x0005));
    {
        QByteArray b;
        Biff::U16(b, 1200); // UTF-16
        book.Record(0x0042, b);
    }
    {
        QByteArray b;
        for (quint16 v : { 0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258 })
            Biff::U16(b, v);
        book.Record(0x003D, b);
    }
    for (int i = 0; i < 5; ++i)
        book.Record(0x0031, Font(QStringLiteral("新細明體")));
    // The number of style records fixes the index of the cell format after them; change it
    // together with CellXf.
    for (int i = 0; i < 15; ++i)
        book.Record(0x00E0, Xf(true));
    book.Record(0x00E0, Xf(false));
    {
        QByteArray b;
        Biff::U16(b, 0x8000);
        Biff::U8(b, 0);
        Biff::U8(b, 0xFF);
        book.Record(0x0293, b);
    }
    // Position of the first body field of the next record, past its 4-byte header. No other record
    // may be added in between, or the patch below would hit the wrong bytes.
    const qsizetype sheetOffsetAt = book.Data.size() + 4;
    {
        QByteArray b;
        Biff::U32(b, 0); // patched below
        Biff::U16(b, 0);
        b += Biff::ShortString(QStringLiteral("Sheet1"));
        book.Record(0x0085, b);
    }
    WriteStrings(book, strings, total);
    book.Record(0x000A, QByteArray());

    // The workbook part is complete, so the current size is where the sheet's first record starts.
    // Anything added before this point is counted; anything added between here and that record
    // would make the offset wrong.
    qToLittleEndian(quint32(book.Data.size()), book.Data.data() + sheetOffsetAt);
    book.Record(0x0809, Bof(0x0010));
    {
        QByteArray b;
        Biff::U32(b, 0);
        // The bounds are exclusive, one past the last row and column. A full sheet gives 65536,
        // which needs the 32-bit field.
        Biff::U32(b, quint32(rows.size()));
        Biff::U16(b, 0);
        Biff::U16(b, quint16(columns));
        Biff::U16(b, 0);
        book.Record(0x0200, b);
    }
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            QByteArray b;
            Biff::U16(b, quint16(r));
            Biff::U16(b, quint16(c));
            Biff::U16(b, CellXf);
            // A missing key would silently give 0, the first string, so the texts must be
            // unchanged since they were numbered.
            Biff::U32(b, index.value(rows[r][c]));
            book.Record(0x00FD, b);
        }
    {
        QByteArray b;
        Biff::U16(b, 0x06B6);
        Biff::U16(b, 0);
        Biff::U16(b, 0);
        Biff::U16(b, 0x40);
        Biff::U16(b, 0);
        Biff::U16(b, 0);
        Biff::U32(b, 0);
        book.Record(0x023E, b);
    }
    book.Record(0x000A, QByteArray());

    TCompoundFileWriter compound;
    // Excel looks for a BIFF8 workbook under this stream name.
    compound.AddStream(QStringLiteral("Workbook"), book.Data);
    out.write(compound.Build());
}
