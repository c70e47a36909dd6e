// TRowStore: the rows of a data set, kept column by column. Layer: platform/db.
//
// A row is a handle (an index into every column); handles stay valid for the store's life, so
// they serve as bookmarks. Deleted rows keep their values (a change log may need them) and only
// leave the natural order. Integers, Booleans, dates and times share one 64-bit column form;
// texts live in one UTF-16 pool per column, so reading a packet allocates no string per cell.
#pragma once

#include "platform/db/store/TStoreSchema.h"

#include <QByteArray>
#include <QStringView>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

enum class TStoreKind : quint8 { Int, Float, Text, Bytes, Nested };

TStoreKind StoreKindOf(TFieldType type);

class TRowStore {
public:
    explicit TRowStore(TStoreSchemaPtr schema);
    TRowStore(const TRowStore&) = delete;
    TRowStore& operator=(const TRowStore&) = delete;

    const TStoreSchema& Schema() const { return *FSchema; }
    const TStoreSchemaPtr& SchemaPtr() const { return FSchema; }
    int ColumnCount() const { return int(FColumns.size()); }
    TStoreKind KindOf(int col) const { return FColumns[size_t(col)].Kind; }
    TFieldType TypeOf(int col) const { return FSchema->Columns[size_t(col)].DataType; }

    // Handles allocated so far (live and deleted).
    int RowCount() const { return FRowCount; }
    void Reserve(int rows);
    // A new row, every value Null, not yet in the natural order.
    int AddRow();
    // A copy of a row's values (nested rows copied deeply), not in the natural order.
    int CloneRow(int row);
    // Copies every value of one row over another.
    void CopyRow(int from, int to);
    // Frees every row.
    void Clear();

    // The live rows in their natural order (the order they were read or appended in).
    const std::vector<int>& Order() const { return FOrder; }
    std::vector<int>& Order() { return FOrder; }
    int LiveCount() const { return int(FOrder.size()); }
    void RemoveFromOrder(int row);

    TUpdateStatus Status(int row) const { return TUpdateStatus(FStatus[size_t(row)]); }
    void SetStatus(int row, TUpdateStatus status) { FStatus[size_t(row)] = quint8(status); }

    bool IsNull(int row, int col) const { return FColumns[size_t(col)].Null[size_t(row)] != 0; }
    void SetNull(int row, int col);
    // The value in the form its field type reads it (int, qlonglong, bool, double, QDate,
    // QTime, QDateTime, QString, QByteArray); Null is an invalid QVariant.
    QVariant Value(int row, int col) const;
    // Stores a value of any convertible type; an invalid QVariant stores Null.
    void SetValue(int row, int col, const QVariant& value);
    // The value as the platform's variant-to-text conversion writes it; Null gives empty text.
    QString Text(int row, int col) const;

    // Typed access for readers and scans; the row must not be Null.
    qint64 IntAt(int row, int col) const { return FColumns[size_t(col)].Ints[size_t(row)]; }
    double FloatAt(int row, int col) const { return FColumns[size_t(col)].Floats[size_t(row)]; }
    QStringView TextAt(int row, int col) const;
    const QByteArray& BytesAt(int row, int col) const
    {
        return FColumns[size_t(col)].Bytes[size_t(row)];
    }
    void SetInt(int row, int col, qint64 value);
    void SetFloat(int row, int col, double value);
    void SetText(int row, int col, QStringView value);
    // Decodes UTF-8 straight into the column's pool (malformed bytes become U+FFFD).
    void SetTextUtf8(int row, int col, const char* data, size_t size);
    // The same for NUL-terminated text.
    void SetTextUtf8(int row, int col, const char* text);
    // Makes room for about that many more UTF-16 code units in a text column's pool.
    void ReserveText(int col, size_t units);
    size_t TextUnits(int col) const { return FColumns[size_t(col)].Pool.size(); }
    void SetBytes(int row, int col, const QByteArray& value);
    // The nested rows of a row, made empty on first use.
    std::shared_ptr<TRowStore> NestedAt(int row, int col);
    std::shared_ptr<TRowStore> NestedIfAny(int row, int col) const;

    // Orders two rows by one column: Null first, texts by code unit (optionally ignoring case).
    int Compare(int a, int b, int col, bool caseInsensitive) const;

    // Bytes held by the rows, for memory accounting.
    size_t MemoryUsage() const;

private:
    struct TextRef {
        quint32 Offset;
        quint32 Length;
    };
    struct Column {
        TStoreKind Kind = TStoreKind::Text;
        std::vector<quint8> Null;
        std::vector<qint64> Ints;
        std::vector<double> Floats;
        std::vector<TextRef> Texts;
        std::vector<char16_t> Pool;
        std::vector<QByteArray> Bytes;
        std::vector<std::shared_ptr<TRowStore>> Nested;
    };
    void Resize(int rows);

    TStoreSchemaPtr FSchema;
    std::vector<Column> FColumns;
    std::vector<quint8> FStatus;
    std::vector<int> FOrder;
    int FRowCount = 0;
};

using TRowStorePtr = std::shared_ptr<TRowStore>;
