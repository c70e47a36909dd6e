// TRowStore. Layer: platform/db.
#include "platform/db/store/TRowStore.h"

#include "platform/db/DBConvert.h"
#include "platform/rtl/Conversions.h"

#include <algorithm>
#include <cstring>

// Keeps cell values in one vector per column, chosen by the column's storage kind, with a Null
// flag beside each value. The kind is fixed when the store is built from its schema, and a row
// handle is the same index into the filled vector, the Null flags and the statuses. Typed setters
// write a value and clear its flag; the variant functions convert on top of them and pick the form
// from the field type. Text setters append to a pool, so a text view lasts only until that pool
// next grows.
TStoreKind StoreKindOf(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftBoolean:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftTimeStamp:
        return TStoreKind::Int;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return TStoreKind::Float;
    case ftString:
    case ftFixedChar:
    case ftWideString:
    case ftFixedWideChar:
    case ftMemo:
    case ftWideMemo:
    case ftFmtMemo:
    case ftGuid:
    case ftUnknown:
    case ftVariant:
        return TStoreKind::Text;
    case ftDataSet:
        return TStoreKind::Nested;
    default:
        return TStoreKind::Bytes;
    }
}

TRowStore::TRowStore(TStoreSchemaPtr schema)
    : FSchema(std::move(schema))
{
    if (!FSchema)
        FSchema = std::make_shared<TStoreSchema>();
    FColumns.resize(FSchema->Columns.size());
    for (size_t i = 0; i < FColumns.size(); ++i)
        FColumns[i].Kind = StoreKindOf(FSchema->Columns[i].DataType);
}

// Reserves capacity only: no row is added, and a negative count is taken as zero. Text columns get
// room for their references, while their characters need ReserveText.
void TRowStore::Reserve(int rows)
{
    const size_t n = size_t(std::max(rows, 0));
    FStatus.reserve(n);
    FOrder.reserve(n);
    for (Column& c : FColumns) {
        c.Null.reserve(n);
        switch (c.Kind) {
        case TStoreKind::Int:
            c.Ints.reserve(n);
            break;
        case TStoreKind::Float:
            c.Floats.reserve(n);
            break;
        case TStoreKind::Text:
            c.Texts.reserve(n);
            break;
        case TStoreKind::Bytes:
            c.Bytes.reserve(n);
            break;
        case TStoreKind::Nested:
            c.Nested.reserve(n);
            break;
        }
    }
}

void TRowStore::Resize(int rows)
{
    const size_t n = size_t(rows);
    FStatus.resize(n, quint8(usUnmodified));
    for (Column& c : FColumns) {
        c.Null.resize(n, 1);
        switch (c.Kind) {
        case TStoreKind::Int:
            c.Ints.resize(n, 0);
            break;
        case TStoreKind::Float:
            c.Floats.resize(n, 0);
            break;
        case TStoreKind::Text:
            c.Texts.resize(n, TextRef { 0, 0 });
            break;
        case TStoreKind::Bytes:
            c.Bytes.resize(n);
            break;
        case TStoreKind::Nested:
            c.Nested.resize(n);
            break;
        }
    }
    FRowCount = rows;
}

// Every column grows by one Null flag and one value in the vector of its kind, so all of them stay
// as long as FRowCount. A column left out would put later handles on the wrong cells.
int TRowStore::AddRow()
{
    const int row = FRowCount;
    FStatus.push_back(quint8(usUnmodified));
    for (Column& c : FColumns) {
        c.Null.push_back(1);
        switch (c.Kind) {
        case TStoreKind::Int:
            c.Ints.push_back(0);
            break;
        case TStoreKind::Float:
            c.Floats.push_back(0);
            break;
        case TStoreKind::Text:
            c.Texts.push_back(TextRef { 0, 0 });
            break;
        case TStoreKind::Bytes:
            c.Bytes.emplace_back();
            break;
        case TStoreKind::Nested:
            c.Nested.emplace_back();
            break;
        }
    }
    ++FRowCount;
    return row;
}

int TRowStore::CloneRow(int row)
{
    const int copy = AddRow();
    CopyRow(row, copy);
    return copy;
}

// Status and natural order are left as they are; only cell values are copied. Null cells go
// through SetNull so that the target drops what it held before.
void TRowStore::CopyRow(int from, int to)
{
    if (from == to)
        return;
    for (int col = 0; col < ColumnCount(); ++col) {
        Column& c = FColumns[size_t(col)];
        if (c.Null[size_t(from)]) {
            SetNull(to, col);
            continue;
        }
        switch (c.Kind) {
        case TStoreKind::Int:
            SetInt(to, col, c.Ints[size_t(from)]);
            break;
        case TStoreKind::Float:
            SetFloat(to, col, c.Floats[size_t(from)]);
            break;
        case TStoreKind::Text: {
            // Copy through a temporary: the pool may move while it grows.
            const QString text = TextAt(from, col).toString();
            SetText(to, col, text);
            break;
        }
        case TStoreKind::Bytes:
            SetBytes(to, col, c.Bytes[size_t(from)]);
            break;
        // The target gets its own store, so later edits to one row's nested rows don't show in the
        // other. Only rows in the source's order are copied, and they get new handles: an order of
        // 5, 2 becomes handles 0, 1.
        case TStoreKind::Nested: {
            const TRowStorePtr& source = c.Nested[size_t(from)];
            auto target = std::make_shared<TRowStore>(source->SchemaPtr());
            for (int r : source->Order()) {
                const int nr = target->AddRow();
                // Values are copied across stores column by column.
                for (int nc = 0; nc < source->ColumnCount(); ++nc)
                    target->SetValue(nr, nc, source->Value(r, nc));
                target->Order().push_back(nr);
            }
            c.Nested[size_t(to)] = target;
            c.Null[size_t(to)] = 0;
            break;
        }
        }
    }
}

void TRowStore::Clear()
{
    FOrder.clear();
    FStatus.clear();
    for (Column& c : FColumns) {
        // Replacing the column frees its memory, pool included, but also resets Kind to Text, so
        // the kind is saved and put back.
        const TStoreKind kind = c.Kind;
        c = Column();
        c.Kind = kind;
    }
    FRowCount = 0;
}

// Searches from the front, so the cost grows with the live rows. A row that isn't in the order is
// ignored, and its values and status stay readable by handle.
void TRowStore::RemoveFromOrder(int row)
{
    auto it = std::find(FOrder.begin(), FOrder.end(), row);
    if (it != FOrder.end())
        FOrder.erase(it);
}

// Integers and floats keep their old number, which the Null flag hides, so readers must test the
// flag first. Bytes and nested rows are released, while the characters of a text stay in the pool
// until Clear.
void TRowStore::SetNull(int row, int col)
{
    Column& c = FColumns[size_t(col)];
    c.Null[size_t(row)] = 1;
    if (c.Kind == TStoreKind::Bytes)
        c.Bytes[size_t(row)] = QByteArray();
    else if (c.Kind == TStoreKind::Nested)
        c.Nested[size_t(row)].reset();
    else if (c.Kind == TStoreKind::Text)
        c.Texts[size_t(row)] = TextRef { 0, 0 };
}

// A later text written to the same column can leave the view dangling. A Null cell has length zero
// and reads as empty text.
QStringView TRowStore::TextAt(int row, int col) const
{
    const Column& c = FColumns[size_t(col)];
    const TextRef ref = c.Texts[size_t(row)];
    if (ref.Length == 0)
        return QStringView(u"", 0);
    return QStringView(c.Pool.data() + ref.Offset, qsizetype(ref.Length));
}

// The column must be of the Int kind, because the Ints vector of any other column is empty. The
// same holds for the other typed setters and their vectors.
void TRowStore::SetInt(int row, int col, qint64 value)
{
    Column& c = FColumns[size_t(col)];
    c.Ints[size_t(row)] = value;
    c.Null[size_t(row)] = 0;
}

void TRowStore::SetFloat(int row, int col, double value)
{
    Column& c = FColumns[size_t(col)];
    c.Floats[size_t(row)] = value;
    c.Null[size_t(row)] = 0;
}

// Appends the characters and points the cell at them; its earlier text stays in the pool unused.
// With 10 units in the pool, writing "abc" gives offset 10 and length 3. The value must not be a
// view into this same pool, because growing it can move the source.
void TRowStore::SetText(int row, int col, QStringView value)
{
    Column& c = FColumns[size_t(col)];
    const size_t offset = c.Pool.size();
    c.Pool.insert(c.Pool.end(), reinterpret_cast<const char16_t*>(value.utf16()),
        reinterpret_cast<const char16_t*>(value.utf16()) + value.size());
    c.Texts[size_t(row)] = TextRef { quint32(offset), quint32(value.size()) };
    c.Null[size_t(row)] = 0;
}

namespace {

// Decodes UTF-8 into out (room for size units), stopping at size bytes; answers the units
// written. Malformed or overlong sequences and surrogates become U+FFFD, one per bad byte.
size_t DecodeUtf8(const unsigned char* p, size_t size, char16_t* out)
{
    size_t i = 0, o = 0;
    while (i < size) {
        const unsigned c = p[i];
        if (c < 0x80) {
            out[o++] = char16_t(c);
            ++i;
            continue;
        }
        unsigned need = 0;
        char32_t cp = 0;
        // The smallest code point that needs this length; a lower result is an overlong form. The
        // bytes C0 80 decode to 0, below 0x80, and so give two U+FFFD.
        char32_t min = 0;
        if ((c & 0xE0) == 0xC0) {
            need = 1;
            cp = c & 0x1F;
            min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            need = 2;
            cp = c & 0x0F;
            min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            need = 3;
            cp = c & 0x07;
            min = 0x10000;
        } else {
            out[o++] = 0xFFFD;
            ++i;
            continue;
        }
        // Checked before the loop so that a sequence cut off at the end isn't read past size.
        bool ok = i + need < size;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 41 = 233,
        // which is U+00E9.
        for (unsigned k = 1; ok && k <= need; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000)) {
            // Moves on by one byte, not by the whole sequence, so a valid character right after a
            // broken lead byte is still read.
            out[o++] = 0xFFFD;
            ++i;
            continue;
        }
        i += need + 1;
        if (cp >= 0x10000) {
            out[o++] = QChar::highSurrogate(cp);
            out[o++] = QChar::lowSurrogate(cp);
        } else {
            out[o++] = char16_t(cp);
        }
    }
    return o;
}

}

void TRowStore::SetTextUtf8(int row, int col, const char* data, size_t size)
{
    Column& c = FColumns[size_t(col)];
    const size_t offset = c.Pool.size();
    // One byte of UTF-8 gives at most one UTF-16 unit, since even a four-byte sequence makes only
    // two. Room for size units is therefore enough, and the rest is cut off after decoding.
    c.Pool.resize(offset + size);
    const size_t units
        = DecodeUtf8(reinterpret_cast<const unsigned char*>(data), size, c.Pool.data() + offset);
    c.Pool.resize(offset + units);
    c.Texts[size_t(row)] = TextRef { quint32(offset), quint32(units) };
    c.Null[size_t(row)] = 0;
}

void TRowStore::SetTextUtf8(int row, int col, const char* text)
{
    SetTextUtf8(row, col, text, std::strlen(text));
}

void TRowStore::ReserveText(int col, size_t units)
{
    Column& c = FColumns[size_t(col)];
    // The vector's reserve takes a total, so the current size is added: 1000 units in use and 500
    // asked for make 1500. Columns of other kinds are ignored.
    if (c.Kind == TStoreKind::Text)
        c.Pool.reserve(c.Pool.size() + units);
}

void TRowStore::SetBytes(int row, int col, const QByteArray& value)
{
    Column& c = FColumns[size_t(col)];
    c.Bytes[size_t(row)] = value;
    c.Null[size_t(row)] = 0;
}

// Asking changes the cell: it is no longer Null afterwards, even when no nested row is added.
// NestedIfAny looks without that effect and gives a null pointer where nothing was made.
std::shared_ptr<TRowStore> TRowStore::NestedAt(int row, int col)
{
    Column& c = FColumns[size_t(col)];
    TRowStorePtr& nested = c.Nested[size_t(row)];
    if (!nested)
        nested = std::make_shared<TRowStore>(FSchema->Columns[size_t(col)].Nested);
    c.Null[size_t(row)] = 0;
    return nested;
}

std::shared_ptr<TRowStore> TRowStore::NestedIfAny(int row, int col) const
{
    return FColumns[size_t(col)].Nested[size_t(row)];
}

QVariant TRowStore::Value(int row, int col) const
{
    const Column& c = FColumns[size_t(col)];
    if (c.Null[size_t(row)])
        return QVariant();
    switch (c.Kind) {
    case TStoreKind::Int: {
        const qint64 v = c.Ints[size_t(row)];
        // The same 64-bit form reads back by field type: 5400000 in a time column is milliseconds
        // since midnight, 01:30, while types without a case of their own are narrowed to int.
        switch (TypeOf(col)) {
        case ftBoolean:
            return QVariant(v != 0);
        case ftLargeint:
            return QVariant(qlonglong(v));
        case ftDate:
            return QVariant(DBConvert::StampToDate(v));
        case ftTime:
            return QVariant(QTime::fromMSecsSinceStartOfDay(int(v)));
        case ftDateTime:
        case ftTimeStamp:
            return QVariant(DBConvert::StampToDateTime(v));
        default:
            return QVariant(int(v));
        }
    }
    case TStoreKind::Float:
        return QVariant(c.Floats[size_t(row)]);
    case TStoreKind::Text:
        return QVariant(TextAt(row, col).toString());
    case TStoreKind::Bytes:
        return QVariant(c.Bytes[size_t(row)]);
    case TStoreKind::Nested:
        return QVariant();
    }
    return QVariant();
}

void TRowStore::SetValue(int row, int col, const QVariant& value)
{
    if (DBConvert::IsNull(value)) {
        SetNull(row, col);
        return;
    }
    const Column& c = FColumns[size_t(col)];
    switch (c.Kind) {
    case TStoreKind::Int: {
        const TFieldType type = TypeOf(col);
        qint64 v = 0;
        // A time without a date is placed on 30 December 1899, and text that can't be read becomes
        // midnight of that day instead of Null.
        if (type == ftDate || type == ftDateTime || type == ftTimeStamp) {
            QDateTime dt;
            if (value.typeId() == QMetaType::QDate)
                dt = QDateTime(value.toDate(), QTime(0, 0));
            else if (value.typeId() == QMetaType::QDateTime)
                dt = value.toDateTime();
            else if (value.typeId() == QMetaType::QTime)
                dt = QDateTime(QDate(1899, 12, 30), value.toTime());
            else if (!DBConvert::TryStrToDateTime(value.toString(), dt))
                dt = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
            // Drops the time of day, so values from the same day compare equal in a date column.
            if (type == ftDate)
                dt.setTime(QTime(0, 0));
            v = DBConvert::DateTimeToStamp(dt);
        } else if (type == ftTime) {
            QTime t;
            if (value.typeId() == QMetaType::QTime)
                t = value.toTime();
            else if (value.typeId() == QMetaType::QDateTime)
                t = value.toDateTime().time();
            else if (!DBConvert::TryStrToTime(value.toString(), t))
                t = QTime(0, 0);
            v = t.msecsSinceStartOfDay();
        } else if (type == ftBoolean) {
            bool b = false;
            // A string goes through TryStrToBool because QVariant's own conversion takes every
            // text except an empty one, "0" and "false" as true, so "no" would come out true.
            if (value.typeId() == QMetaType::QString)
                TryStrToBool(value.toString(), b);
            else
                b = value.toBool();
            v = b ? 1 : 0;
        } else {
            // A value that can't be converted is stored as 0, not as Null.
            v = value.toLongLong();
        }
        SetInt(row, col, v);
        break;
    }
    case TStoreKind::Float:
        SetFloat(row, col, value.toDouble());
        break;
    case TStoreKind::Text: {
        const QString s
            = value.typeId() == QMetaType::QString ? value.toString() : DBConvert::VarToStr(value);
        SetText(row, col, s);
        break;
    }
    case TStoreKind::Bytes:
        SetBytes(row, col, value.toByteArray());
        break;
    case TStoreKind::Nested:
        break;
    }
}

QString TRowStore::Text(int row, int col) const
{
    if (IsNull(row, col))
        return QString();
    if (KindOf(col) == TStoreKind::Text)
        return TextAt(row, col).toString();
    return DBConvert::VarToStr(Value(row, col));
}

int TRowStore::Compare(int a, int b, int col, bool caseInsensitive) const
{
    const Column& c = FColumns[size_t(col)];
    const bool na = c.Null[size_t(a)] != 0;
    const bool nb = c.Null[size_t(b)] != 0;
    // Two Nulls count as equal, so the next sort key decides between them.
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    switch (c.Kind) {
    case TStoreKind::Int: {
        const qint64 x = c.Ints[size_t(a)], y = c.Ints[size_t(b)];
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TStoreKind::Float: {
        const double x = c.Floats[size_t(a)], y = c.Floats[size_t(b)];
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TStoreKind::Text: {
        const int r = TextAt(a, col).compare(
            TextAt(b, col), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case TStoreKind::Bytes: {
        const QByteArray& x = c.Bytes[size_t(a)];
        const QByteArray& y = c.Bytes[size_t(b)];
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case TStoreKind::Nested:
        return 0;
    }
    return 0;
}

// Counts capacity, not size, so reserved but unused room is included. Copied byte arrays can share
// one buffer, which is then counted once for each cell holding it.
size_t TRowStore::MemoryUsage() const
{
    size_t total = FStatus.capacity() + FOrder.capacity() * sizeof(int);
    for (const Column& c : FColumns) {
        total += c.Null.capacity() + c.Ints.capacity() * sizeof(qint64)
            + c.Floats.capacity() * sizeof(double) + c.Texts.capacity() * sizeof(TextRef)
            + c.Pool.capacity() * sizeof(char16_t) + c.Bytes.capacity() * sizeof(QByteArray)
            + c.Nested.capacity() * sizeof(TRowStorePtr);
        for (const QByteArray& b : c.Bytes)
            total += size_t(b.capacity());
        for (const TRowStorePtr& n : c.Nested)
            if (n)
                total += n->MemoryUsage();
    }
    return total;
}
