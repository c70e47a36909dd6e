// TDataPacketReader. Layer: platform/db.
#include "platform/db/client/TDataPacketReader.h"

#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/rtl/Big5.h"
#include "platform/rtl/XmlWellFormed.h"

#include <QDate>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Turns an XML data packet into a row store plus a change log. The bytes are first brought to
// UTF-8 and parsed; the field descriptions then become a tree of table plans, which a row reader
// uses to convert each attribute to its column's type. Pending changes are worked out only after
// all rows are in, because a log entry may name any row by number. A last pass sets each row's
// status, completes modified rows from their originals and builds the visible order. Faults it
// detects end in the exception raised here, so a caller never gets half a packet.
[[noreturn]] void Fail(const QString& message)
{
    throw EDatabaseError(QStringLiteral("Invalid data packet: %1").arg(message));
}

// Null means the attribute is absent, while an empty attribute gives "". The result points into
// the parsed document and is valid only as long as that document lives.
const char* AttrCI(const pugi::xml_node& n, const char* name)
{
    for (pugi::xml_attribute a : n.attributes())
        if (qstricmp(a.name(), name) == 0)
            return a.value();
    return nullptr;
}

bool IsTrue(const char* v) { return v && (qstricmp(v, "true") == 0 || std::strcmp(v, "1") == 0); }

// Lenient, unlike the parsing of field values: "12abc" gives 12, and a missing, non-numeric or
// overflowing text gives the fallback.
int ToInt(const char* v, int fallback = 0)
{
    if (!v || !*v)
        return fallback;
    int n = 0;
    auto r = std::from_chars(v, v + std::strlen(v), n);
    return r.ec == std::errc() ? n : fallback;
}

struct ColumnPlan {
    std::string Name;
    TFieldType Type = ftUnknown;
    int Decimals = 0;
};

// The three parts share one column index, which is also the column number in the row store. A
// column has to be added to all of them together.
struct TablePlan {
    std::shared_ptr<TStoreSchema> Schema;
    std::vector<ColumnPlan> Columns;
    std::vector<std::unique_ptr<TablePlan>> Nested; // per column, null unless nested
};

// Names are compared without case, and an unknown one stops the reading, since its values could
// not be converted. The unsigned 32-bit type becomes a large integer because its upper half does
// not fit a signed 32-bit one.
TFieldType TypeOf(const QString& fieldType, const QString& subType, int width)
{
    const QString t = fieldType.toLower();
    const QString sub = subType.toLower();
    if (t == u"string")
        return sub == u"guid" ? ftGuid : (sub == u"fixedchar" ? ftFixedChar : ftString);
    if (t == u"string.uni")
        return sub == u"fixedchar" ? ftFixedWideChar : ftWideString;
    if (t == u"i1" || t == u"i2")
        return ftSmallint;
    if (t == u"ui1" || t == u"ui2")
        return ftWord;
    if (t == u"i4")
        return sub == u"autoinc" ? ftAutoInc : ftInteger;
    if (t == u"ui4" || t == u"i8" || t == u"ui8")
        return ftLargeint;
    if (t == u"r8" || t == u"r4")
        return sub == u"money" ? ftCurrency : ftFloat;
    if (t == u"fixed")
        return ftBCD;
    if (t == u"fixedfmt")
        return ftFMTBcd;
    if (t == u"boolean")
        return ftBoolean;
    if (t == u"date")
        return ftDate;
    if (t == u"time")
        return ftTime;
    if (t == u"datetime")
        return ftDateTime;
    if (t == u"sqldatetime")
        return ftTimeStamp;
    if (t == u"nested")
        return ftDataSet;
    if (t == u"bin.hex") {
        if (sub == u"text")
            return ftMemo;
        if (sub == u"widetext")
            return ftWideMemo;
        if (sub == u"formatted")
            return ftFmtMemo;
        if (sub == u"graphics")
            return ftGraphic;
        // Without a subtype the width decides: bin.hex with WIDTH 16 is a fixed byte field, and
        // without a width it falls through to a blob.
        if (sub.isEmpty() && width > 0)
            return ftBytes;
        if (sub == u"varbytes")
            return ftVarBytes;
        return ftBlob;
    }
    Fail(QStringLiteral("unknown field type '%1'").arg(fieldType));
}

// Calls itself for each nested table, so the plan tree has the depth of the packet's FIELDS
// elements. Children with other names are skipped.
std::unique_ptr<TablePlan> PlanFields(const pugi::xml_node& fields)
{
    auto plan = std::make_unique<TablePlan>();
    plan->Schema = std::make_shared<TStoreSchema>();
    for (pugi::xml_node f : fields.children()) {
        if (qstricmp(f.name(), "FIELD") != 0)
            continue;
        const char* name = AttrCI(f, "attrname");
        const char* type = AttrCI(f, "fieldtype");
        if (!name || !*name || !type)
            Fail(QStringLiteral("a field without attrname or fieldtype"));
        const char* sub = AttrCI(f, "SUBTYPE");
        const int width = ToInt(AttrCI(f, "WIDTH"));
        // A size below nought has no meaning and could not be written back.
        if (width < 0 || ToInt(AttrCI(f, "DECIMALS")) < 0)
            Fail(QStringLiteral("a field with a negative WIDTH or DECIMALS"));
        TColumnInfo info;
        info.Name = QString::fromUtf8(name);
        info.SubType = QString::fromUtf8(sub ? sub : "");
        info.DataType = TypeOf(QString::fromUtf8(type), info.SubType, width);
        info.Required = IsTrue(AttrCI(f, "required"));
        info.ReadOnly = IsTrue(AttrCI(f, "readonly"));
        info.Hidden = IsTrue(AttrCI(f, "hidden"));
        info.AutoIncrement = info.DataType == ftAutoInc;
        ColumnPlan c;
        // Stored in the escaped form used in ROW attributes, so rows can be matched by plain
        // comparison: a field "Unit Price" is looked for as "Unit_x0020_Price".
        c.Name = PacketAttributeName(info.Name).toStdString();
        c.Type = info.DataType;
        switch (info.DataType) {
        case ftWideString:
        case ftFixedWideChar:
            // WIDTH counts bytes here and Size counts UTF-16 units: WIDTH 40 becomes Size 20.
            info.Size = width / 2;
            break;
        case ftBCD:
        case ftFMTBcd:
            // For decimals WIDTH is the number of digits and Size repeats the scale: WIDTH 18 with
            // DECIMALS 4 gives Precision 18, Scale 4 and Size 4.
            info.Precision = width;
            info.Scale = ToInt(AttrCI(f, "DECIMALS"));
            info.Size = info.Scale;
            c.Decimals = info.Scale;
            break;
        default:
            // Only texts and bytes have a size; a WIDTH on a number, date or Boolean means nothing.
            if (StoreKindOf(info.DataType) == TStoreKind::Text
                || StoreKindOf(info.DataType) == TStoreKind::Bytes)
                info.Size = width;
            break;
        }
        std::unique_ptr<TablePlan> nested;
        for (pugi::xml_node child : f.children()) {
            if (qstricmp(child.name(), "FIELDS") == 0 && info.DataType == ftDataSet) {
                nested = PlanFields(child);
                info.Nested = nested->Schema;
            } else if (qstricmp(child.name(), "PARAM") == 0
                && qstricmp(AttrCI(child, "Name") ? AttrCI(child, "Name") : "", "PROVFLAGS") == 0) {
                const int flags = ToInt(AttrCI(child, "Value"));
                info.Key = (flags & pfInKey) != 0;
                // Combined with the earlier value, so that a field hidden by its own attribute
                // stays hidden when the provider flags lack the bit.
                info.Hidden = info.Hidden || (flags & pfHidden) != 0;
            }
        }
        // A nested field without a FIELDS element still gets an empty plan, because the row reader
        // dereferences the plan of every data set column.
        if (info.DataType == ftDataSet && !info.Nested) {
            nested = std::make_unique<TablePlan>();
            nested->Schema = std::make_shared<TStoreSchema>();
            info.Nested = nested->Schema;
        }
        plan->Schema->Columns.push_back(info);
        plan->Columns.push_back(c);
        // Null is pushed for ordinary columns too; this keeps the index in step with Columns.
        plan->Nested.push_back(std::move(nested));
    }
    return plan;
}

// ---- values ----

bool Digits(std::string_view s, size_t pos, size_t count, int& out)
{
    // Checks the length itself, so callers may ask beyond the end of a short text. On failure out
    // keeps its former value.
    if (pos + count > s.size())
        return false;
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// hh:mm:ss followed by running milliseconds ("10:00:00000"), or ISO "10:00:00.5".
bool ParseClock(std::string_view s, qint64& ms)
{
    int h = 0, m = 0, sec = 0;
    // The length test stands before the first direct index. Digits alone guarantees two
    // characters, and the separators are read at positions 2 and 5.
    if (!Digits(s, 0, 2, h) || s.size() < 8 || s[2] != ':' || !Digits(s, 3, 2, m) || s[5] != ':'
        || !Digits(s, 6, 2, sec))
        return false;
    size_t p = 8;
    if (p < s.size() && s[p] == '.')
        ++p;
    int frac = 0, digits = 0;
    while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
        // Digits after the third are consumed but dropped, not rounded: ".1239" gives 123
        // milliseconds.
        if (digits < 3) {
            frac = frac * 10 + (s[p] - '0');
            ++digits;
        }
        ++p;
    }
    // A short fraction is scaled to milliseconds: ".5" is read as 5 and becomes 50, then 500. With
    // no digits at all the fraction stays 0.
    while (digits > 0 && digits < 3) {
        frac *= 10;
        ++digits;
    }
    // Anything left over, such as a zone suffix, makes the whole time invalid; so do hour 24 and
    // second 60.
    if (p != s.size() || h > 23 || m > 59 || sec > 59)
        return false;
    ms = ((qint64(h) * 60 + m) * 60 + sec) * 1000 + frac;
    return true;
}

// Takes "20240131" or "2024-01-31". The calendar is checked as well, so "20230229" fails although
// its form is right.
bool ParseDate(std::string_view s, QDate& date)
{
    int y = 0, m = 0, d = 0;
    if (s.size() == 8 && Digits(s, 0, 4, y) && Digits(s, 4, 2, m) && Digits(s, 6, 2, d)) {
        date = QDate(y, m, d);
        return date.isValid();
    }
    if (s.size() == 10 && Digits(s, 0, 4, y) && s[4] == '-' && Digits(s, 5, 2, m) && s[7] == '-'
        && Digits(s, 8, 2, d)) {
        date = QDate(y, m, d);
        return date.isValid();
    }
    return false;
}

// Fills the rows of one table. It keeps references, so the plan and the store must outlive it;
// each nested table gets a reader of its own with the matching plan.
class RowReader {
public:
    RowReader(const TablePlan& plan, TRowStore& store)
        : FPlan(plan)
        , FStore(store)
    {
    }

    // Marks, for the next rows read, which columns had an attribute.
    void SetPresence(std::vector<char>* present) { FPresent = present; }

    // The row must already exist under handle. Placing it in the visible order is left to the
    // caller, which may have to hide it.
    void ReadRow(const pugi::xml_node& row, int handle)
    {
        if (FPresent)
            FPresent->assign(FPlan.Columns.size(), 0);
        const size_t count = FPlan.Columns.size();
        // Attributes are expected in column order, so the next column is tried before a full
        // search. With columns A, B, C, D and attributes A, C, D, only C needs the search; it
        // moves the expectation on to D.
        size_t expected = 0;
        for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            int col = -1;
            if (expected < count && FPlan.Columns[expected].Name == name) {
                col = int(expected);
            } else {
                for (size_t i = 0; i < count; ++i)
                    if (FPlan.Columns[i].Name == name) {
                        col = int(i);
                        break;
                    }
            }
            // Attributes that match no column are passed over without error, which is also how
            // RowState gets by when no field bears that name.
            if (col < 0)
                continue;
            expected = size_t(col) + 1;
            // Marked before the value is looked at, so an empty number counts as listed. In a
            // modified row that means "changed to Null", and the original's value must not replace
            // it.
            if (FPresent)
                (*FPresent)[size_t(col)] = 1;
            SetValue(handle, col, a.value());
        }
        for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            for (size_t i = 0; i < count; ++i) {
                if (FPlan.Columns[i].Type != ftDataSet || FPlan.Columns[i].Name != child.name())
                    continue;
                // An element without rows gives no nested data, as one is written for none.
                if (!child.find_child(
                        [](pugi::xml_node r) { return r.type() == pugi::node_element; }))
                    break;
                // Nested rows are added straight to the order of their own store. Their RowState
                // is not evaluated, so they take no part in the change log.
                TRowStorePtr nested = FStore.NestedAt(handle, int(i));
                RowReader inner(*FPlan.Nested[i], *nested);
                for (pugi::xml_node r : child.children()) {
                    if (r.type() != pugi::node_element)
                        continue;
                    const int nr = nested->AddRow();
                    inner.ReadRow(r, nr);
                    nested->Order().push_back(nr);
                }
                break;
            }
        }
    }

private:
    [[noreturn]] void Bad(int col, const char* text)
    {
        Fail(QStringLiteral("value '%1' does not fit field %2")
                 .arg(QString::fromUtf8(text), FStore.Schema().Columns[size_t(col)].Name));
    }

    void SetValue(int row, int col, const char* text)
    {
        const ColumnPlan& c = FPlan.Columns[size_t(col)];
        const std::string_view s(text);
        // Has to come before the switch: the numeric cases call front(), which is undefined on an
        // empty view. Empty texts go on and are stored as texts.
        if (s.empty() && StoreKindOf(c.Type) != TStoreKind::Text)
            return; // an empty number or date stays Null
        switch (c.Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: {
            qint64 v = 0;
            // std::from_chars does not accept a leading plus sign, so it is cut off here.
            std::string_view t = s.front() == '+' ? s.substr(1) : s;
            auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            // The whole text must be consumed: "12a" is refused, as is a number beyond the 64-bit
            // range.
            if (r.ec != std::errc() || r.ptr != t.data() + t.size())
                Bad(col, text);
            FStore.SetInt(row, col, v);
            break;
        }
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd: {
            double d = 0;
            std::string_view t = s.front() == '+' ? s.substr(1) : s;
            // Independent of the locale: the decimal separator is a point whatever the system's
            // settings are.
            auto r = std::from_chars(t.data(), t.data() + t.size(), d);
            if (r.ec != std::errc() || r.ptr != t.data() + t.size())
                Bad(col, text);
            FStore.SetFloat(row, col, d);
            break;
        }
        case ftBoolean:
            if (qstricmp(text, "TRUE") == 0 || s == "1" || s == "-1")
                FStore.SetInt(row, col, 1);
            else if (qstricmp(text, "FALSE") == 0 || s == "0")
                FStore.SetInt(row, col, 0);
            else
                Bad(col, text);
            break;
        case ftDate: {
            QDate d;
            // Without a "T", find gives npos and the minimum takes the whole text. With one, the
            // time part is dropped without being checked.
            if (!ParseDate(s.substr(0, std::min<size_t>(s.size(), s.find('T'))), d))
                Bad(col, text);
            FStore.SetInt(row, col, DBConvert::DateToStamp(d));
            break;
        }
        case ftTime: {
            qint64 ms = 0;
            // A time may come with a date before the "T"; only the clock part is kept, as
            // milliseconds since midnight.
            const size_t t = s.find('T');
            if (!ParseClock(t == std::string_view::npos ? s : s.substr(t + 1), ms))
                Bad(col, text);
            FStore.SetInt(row, col, ms);
            break;
        }
        case ftDateTime:
        case ftTimeStamp: {
            const size_t t = s.find('T');
            QDate d;
            qint64 ms = 0;
            if (!ParseDate(s.substr(0, t == std::string_view::npos ? s.size() : t), d))
                Bad(col, text);
            // A date without a "T" is midnight, since ms is still 0. A "T" with a bad or missing
            // clock is an error.
            if (t != std::string_view::npos && !ParseClock(s.substr(t + 1), ms))
                Bad(col, text);
            FStore.SetInt(row, col, DBConvert::DateToStamp(d) + ms);
            break;
        }
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic: {
            auto r = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())));
            if (!r)
                Bad(col, text);
            if (!r.decoded.isEmpty()) // no bytes at all stay Null, as an empty value does
                FStore.SetBytes(row, col, *r);
            break;
        }
        // The rows of a nested table come from child elements, so an attribute of that name
        // carries nothing to store.
        case ftDataSet:
            break;
        default:
            // Strings, GUIDs and memos end here and are passed on as the UTF-8 bytes the parser
            // delivered.
            FStore.SetTextUtf8(row, col, s.data(), s.size());
            break;
        }
    }

    const TablePlan& FPlan;
    TRowStore& FStore;
    std::vector<char>* FPresent = nullptr;
};

// The packet as UTF-8: a declared UTF-8 stays as it is, UTF-16 is converted, and anything
// else is the ANSI code page.
QByteArray ToUtf8(const QByteArray& bytes)
{
    // A byte order mark is the one sign by which UTF-16 is recognised, and it takes precedence
    // over any declaration.
    if (bytes.size() >= 2
        && ((uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
            || (uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF))) {
        const bool little = uchar(bytes[0]) == 0xFF;
        QString text(qsizetype((bytes.size() - 2) / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar a = uchar(bytes[2 + 2 * i]), b = uchar(bytes[3 + 2 * i]);
            // Joined by hand so that the result does not depend on the machine's byte order: 41 00
            // in a little-endian packet gives U+0041. An odd last byte is left out by the halved
            // length.
            text[i] = QChar(little ? char16_t(a | (b << 8)) : char16_t(b | (a << 8)));
        }
        return text.toUtf8();
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return bytes.mid(3);
    const qsizetype declEnd = bytes.startsWith("<?xml") ? bytes.indexOf("?>") : -1;
    if (declEnd > 0) {
        // Searched only within the XML declaration, so the word "encoding" in the data has no
        // effect. Lower case makes "UTF-8" and "utf-8" equal.
        const QByteArray decl = bytes.left(declEnd).toLower();
        const qsizetype enc = decl.indexOf("encoding");
        if (enc >= 0) {
            const QByteArray rest = decl.mid(enc);
            if (rest.contains("utf-8") || rest.contains("utf8"))
                return bytes;
        }
    }
    bool ascii = true;
    for (char c : bytes) {
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Plain ASCII reads the same either way and skips the conversion. Other bytes without a mark
    // or a UTF-8 declaration are decoded as Big5.
    return ascii ? bytes : Big5::Decode(bytes).toUtf8();
}

}

namespace TDataPacketReader {

TDataPacket ReadUtf8(QByteArray utf8);

TDataPacket Read(const QByteArray& bytes) { return ReadUtf8(ToUtf8(bytes)); }

// A QString is already decoded, so the detection of the encoding is skipped.
TDataPacket ReadText(const QString& text) { return ReadUtf8(text.toUtf8()); }

// Takes its own array because the parser writes into the buffer and its nodes point there; the
// array must live as long as the document.
TDataPacket ReadUtf8(QByteArray utf8)
{
    // pugixml takes some faults silently (a duplicated attribute, an undefined entity, a
    // second root element).
    const QString fault = XmlWellFormedError(QByteArrayView(utf8));
    if (!fault.isEmpty())
        Fail(QStringLiteral("not well-formed XML (%1)").arg(fault));
    pugi::xml_document doc;
    // The encoding is fixed, because a converted packet may still declare its former one.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        utf8.data(), size_t(utf8.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed)
        Fail(QStringLiteral("not well-formed XML (%1 at offset %2)")
                 .arg(QString::fromLatin1(parsed.description()))
                 .arg(parsed.offset));
    const pugi::xml_node root = doc.document_element();
    if (qstricmp(root.name(), "DATAPACKET") != 0)
        Fail(QStringLiteral("the document is not a DATAPACKET"));
    pugi::xml_node metadata, rowdata;
    for (pugi::xml_node c : root.children()) {
        if (qstricmp(c.name(), "METADATA") == 0)
            metadata = c;
        else if (qstricmp(c.name(), "ROWDATA") == 0)
            rowdata = c;
    }
    if (!metadata)
        Fail(QStringLiteral("no METADATA"));
    pugi::xml_node fields, params;
    for (pugi::xml_node c : metadata.children()) {
        if (qstricmp(c.name(), "FIELDS") == 0)
            fields = c;
        else if (qstricmp(c.name(), "PARAMS") == 0)
            params = c;
    }
    if (!fields)
        Fail(QStringLiteral("no FIELDS"));
    std::unique_ptr<TablePlan> plan = PlanFields(fields);

    TDataPacket packet;
    packet.Rows = std::make_shared<TRowStore>(plan->Schema);
    QString changeLog;
    std::vector<int> keyColumns;
    for (pugi::xml_attribute a : params.attributes()) {
        const QString name = QString::fromUtf8(a.name());
        const QString value = QString::fromUtf8(a.value());
        // Kept out of Params, as the log is returned in its parsed form. PRIMARY_KEY, by contrast,
        // is both evaluated and passed on.
        if (name.compare(u"CHANGE_LOG", Qt::CaseInsensitive) == 0) {
            changeLog = value;
            continue;
        }
        // Column numbers count from 1: "1 3" marks columns 0 and 2. A part that is no number
        // becomes -1 and drops out in the range check below.
        if (name.compare(u"PRIMARY_KEY", Qt::CaseInsensitive) == 0)
            for (const QString& n : value.split(u' ', Qt::SkipEmptyParts))
                keyColumns.push_back(n.toInt() - 1);
        packet.Params.emplace_back(name, value);
    }
    auto schema = std::const_pointer_cast<TStoreSchema>(plan->Schema);
    for (int col : keyColumns)
        if (col >= 0 && col < schema->ColumnCount())
            schema->Columns[size_t(col)].Key = true;

    TRowStore& store = *packet.Rows;
    std::vector<int> handles;
    std::vector<int> states;
    // For modified rows, which columns they list; the others keep the original's values.
    std::vector<std::vector<char>> present;
    if (rowdata) {
        int count = 0;
        for (pugi::xml_node r = rowdata.first_child(); r; r = r.next_sibling())
            if (r.type() == pugi::node_element)
                ++count;
        store.Reserve(count);
        RowReader reader(*plan, store);
        for (pugi::xml_node r = rowdata.first_child(); r; r = r.next_sibling()) {
            if (r.type() != pugi::node_element)
                continue;
            const int h = store.AddRow();
            const int state = ToInt(AttrCI(r, "RowState"));
            present.emplace_back();
            // Set anew for each row, even to null: the emplace_back above may have moved the
            // vector's elements, and a pointer from an earlier row would dangle.
            reader.SetPresence((state & 8) ? &present.back() : nullptr);
            reader.ReadRow(r, h);
            handles.push_back(h);
            states.push_back(state);
        }
    }
    // Change log numbers count from 1 over all rows of the packet, hidden ones included. 0 and
    // numbers out of range give -1, meaning no row.
    auto handleOf = [&](int number) {
        return number >= 1 && number <= int(handles.size()) ? handles[size_t(number - 1)] : -1;
    };

    std::vector<int> originalOf(handles.size(), -1);
    if (!changeLog.trimmed().isEmpty()) {
        const QStringList parts = changeLog.split(u' ', Qt::SkipEmptyParts);
        // "1 0 4 3 2 8" reads as two entries: row 1 inserted, and row 3 modified with row 2 as its
        // original. An incomplete triple at the end is ignored.
        for (qsizetype i = 0; i + 2 < parts.size(); i += 3) {
            const int n = parts[i].toInt(), o = parts[i + 1].toInt(), kind = parts[i + 2].toInt();
            TChangeEntry e;
            e.Row = handleOf(n);
            if (e.Row < 0)
                Fail(QStringLiteral("the change log names row %1 that the packet lacks").arg(n));
            if (!(kind & (4 | 8 | 2)))
                continue;
            // Where the entry and the row's RowState disagree, the RowState wins: it decides how the
            // row was read (a modified row lists only what changed) and whether it is shown, so the
            // rows and their change marks stay the same when the packet is written again.
            const int st = states[size_t(n - 1)];
            if (st & 4)
                e.Kind = usInserted;
            else if (st & 8)
                e.Kind = usModified;
            else if (st & 2)
                e.Kind = usDeleted;
            else
                continue;
            e.Original = handleOf(o);
            if (e.Kind == usModified) {
                // A modified row's other values come from a row marked as an original; without
                // one the row is read as it stands, unchanged, since nothing could undo it.
                if (o == n || e.Original < 0 || !(states[size_t(o - 1)] & 1)) {
                    // Clearing the bit makes every later step treat the row as unmodified;
                    // otherwise it would get a modified status without an entry in the log.
                    states[size_t(n - 1)] &= ~8;
                    continue;
                }
                originalOf[size_t(n - 1)] = e.Original;
            }
            packet.ChangeLog.push_back(e);
        }
        // A row marked modified that no entry gives an original is read as it stands.
        for (size_t i = 0; i < states.size(); ++i)
            if ((states[i] & 8) && !(states[i] & 4) && originalOf[i] < 0)
                states[i] &= ~8;
    } else {
        // Without a log the entries are derived from RowState, and a modified row takes the
        // nearest preceding original. States 1, 8, 0, 4, 2 give row 2 modified from row 1, row 4
        // inserted and row 5 deleted.
        int lastOriginal = -1;
        for (size_t i = 0; i < handles.size(); ++i) {
            const int st = states[i];
            TChangeEntry e;
            e.Row = handles[i];
            if (st & 4) {
                e.Kind = usInserted;
            } else if ((st & 8) && lastOriginal < 0) {
                states[i] &= ~8; // no original to undo it: read as it stands
                continue;
            } else if (st & 8) {
                e.Kind = usModified;
                e.Original = lastOriginal;
                originalOf[i] = lastOriginal;
            } else if (st & 2) {
                e.Kind = usDeleted;
                // A deleted row still holds its old values, so it serves as its own original.
                e.Original = handles[i];
            } else {
                if (st & 1)
                    lastOriginal = handles[i];
                continue;
            }
            packet.ChangeLog.push_back(e);
        }
    }
    // Deleted rows stand where they stood among the visible rows.
    int visibleBefore = 0;
    // An original and its modified row count as one place: with states 1, 8, 2, 0 the deleted row
    // gets position 1, after the modified row and before the last.
    for (size_t i = 0; i < handles.size(); ++i) {
        const int st = states[i];
        if ((st & 2) && !(st & 4)) {
            for (TChangeEntry& e : packet.ChangeLog)
                if (e.Row == handles[i] && e.Kind == usDeleted)
                    e.OrderPos = visibleBefore;
        } else if (!(st & 1)) {
            ++visibleBefore;
        }
    }
    // Runs after every row has been read and all marks are settled, so a modified row finds its
    // original complete even when that stands later in the packet.
    for (size_t i = 0; i < handles.size(); ++i) {
        const int st = states[i];
        const int h = handles[i];
        if (st & 4)
            store.SetStatus(h, usInserted);
        else if (st & 8)
            store.SetStatus(h, usModified);
        else if (st & 2)
            store.SetStatus(h, usDeleted);
        if ((st & 1) || ((st & 2) && !(st & 4)))
            continue; // originals and deleted rows are not shown
        // A row both inserted and deleted leaves nothing to show, but it stays in the store, where
        // its handle remains valid.
        if ((st & 2) && (st & 4))
            continue;
        // A modified row lists only what changed; the rest comes from its original.
        const int orig = originalOf[i];
        // If the original has Name "A" and Qty 5 and the modified row lists only an empty Qty,
        // Name is copied and Qty stays Null. Nested tables are not copied.
        if (orig >= 0)
            for (int col = 0; col < store.ColumnCount(); ++col)
                if (store.KindOf(col) != TStoreKind::Nested
                    && !(present[i].size() > size_t(col) && present[i][size_t(col)])
                    && !store.IsNull(orig, col))
                    store.SetValue(h, col, store.Value(orig, col));
        // Order holds the visible rows in packet order. Originals and deleted rows are absent from
        // it and are reached through the handles in the change log.
        store.Order().push_back(h);
    }
    return packet;
}

}
