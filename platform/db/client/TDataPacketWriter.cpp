// TDataPacketWriter. Layer: platform/db.
#include "platform/db/client/TDataPacketWriter.h"

#include "platform/db/DBConvert.h"
#include "platform/rtl/Big5.h"

#include <QDateTime>

#include <charconv>
#include <climits>

namespace {

// Turns a row store, its row order and its change log into the bytes of one XML data packet. Write
// and WriteDelta first settle the format through Effective, then Assemble builds the packet as one
// QString and Encode converts it; both must get the same settled format, because Header declares
// what Encode produces. WriteRows numbers the rows as it emits them and returns a change log that
// refers to those numbers. Nested data sets recurse through WriteFields for their schema and
// WriteRow for their rows.
void Escape(QString& out, QStringView text)
{
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += u"&amp;";
            break;
        case '<':
            out += u"&lt;";
            break;
        case '>':
            out += u"&gt;";
            break;
        case '"':
            out += u"&quot;";
            break;
        case '\'':
            out += u"&apos;";
            break;
        // Carriage return, line feed and tab go out as character references because an XML parser
        // turns the literal characters into spaces when it normalises an attribute value; a memo
        // with line breaks would come back as one line.
        case '\r':
            out += u"&#013;";
            break;
        case '\n':
            out += u"&#010;";
            break;
        case '\t':
            out += u"&#009;";
            break;
        default:
            out += c;
            break;
        }
    }
}

// The fieldtype and SUBTYPE of a FIELD element. SubType is null when the type needs none, and
// WriteFields then omits the attribute.
struct TypeText {
    const char* Type;
    const char* SubType;
};

TypeText TypeOf(const TColumnInfo& c)
{
    switch (c.DataType) {
    case ftString:
        return { "string", nullptr };
    case ftFixedChar:
        return { "string", "FixedChar" };
    case ftGuid:
        return { "string", "Guid" };
    case ftWideString:
        return { "string.uni", nullptr };
    case ftFixedWideChar:
        return { "string.uni", "FixedChar" };
    case ftSmallint:
        return { "i2", nullptr };
    case ftWord:
        return { "ui2", nullptr };
    case ftInteger:
        return { "i4", nullptr };
    case ftAutoInc:
        return { "i4", "Autoinc" };
    case ftLargeint:
        return { "i8", nullptr };
    case ftFloat:
        return { "r8", nullptr };
    case ftCurrency:
        return { "r8", "Money" };
    case ftBCD:
        return { "fixed", nullptr };
    case ftFMTBcd:
        return { "fixedFMT", nullptr };
    case ftBoolean:
        return { "boolean", nullptr };
    case ftDate:
        return { "date", nullptr };
    case ftTime:
        return { "time", nullptr };
    case ftDateTime:
        return { "dateTime", nullptr };
    case ftTimeStamp:
        return { "SQLdateTime", nullptr };
    case ftMemo:
        return { "bin.hex", "Text" };
    case ftWideMemo:
        return { "bin.hex", "WideText" };
    case ftFmtMemo:
        return { "bin.hex", "Formatted" };
    case ftGraphic:
        return { "bin.hex", "Graphics" };
    case ftBytes:
        return { "bin.hex", nullptr };
    case ftVarBytes:
        return { "bin.hex", "VarBytes" };
    case ftDataSet:
        return { "nested", nullptr };
    // Types without a case of their own are described as binary. A new field type with another
    // storage kind needs its own case, or its FIELD would disagree with the text ValueText writes.
    default:
        return { "bin.hex", "Binary" };
    }
}

void WriteFields(QString& out, const TStoreSchema& schema)
{
    out += u"<FIELDS>";
    for (const TColumnInfo& c : schema.Columns) {
        const TypeText t = TypeOf(c);
        out += u"<FIELD attrname=\"";
        Escape(out, c.Name);
        out += u"\" fieldtype=\"" + QLatin1String(t.Type) + u'"';
        if (c.DataType == ftBCD || c.DataType == ftFMTBcd) {
            // A precision of 0 or less is written as 18 digits: Scale 4 with Precision 0 gives
            // DECIMALS 4 and WIDTH 18.
            out += u" DECIMALS=\"" + QString::number(c.Scale) + u"\" WIDTH=\""
                + QString::number(c.Precision > 0 ? c.Precision : 18) + u'"';
        } else if (c.DataType == ftWideString || c.DataType == ftFixedWideChar) {
            // WIDTH counts bytes here, two for each UTF-16 unit, so Size 20 gives WIDTH 40.
            out += u" WIDTH=\"" + QString::number(c.Size * 2) + u'"';
        } else if (c.Size > 0 && c.DataType != ftDataSet) {
            switch (StoreKindOf(c.DataType)) {
            case TStoreKind::Text:
            case TStoreKind::Bytes:
                out += u" WIDTH=\"" + QString::number(c.Size) + u'"';
                break;
            default:
                break;
            }
        }
        if (c.Required)
            out += u" required=\"true\"";
        if (c.ReadOnly)
            out += u" readonly=\"true\"";
        if (c.Hidden)
            out += u" hidden=\"true\"";
        if (t.SubType)
            out += u" SUBTYPE=\"" + QLatin1String(t.SubType) + u'"';
        if (c.DataType == ftDataSet) {
            out += u'>';
            // A nested column without a schema still gets an empty FIELDS element.
            WriteFields(out, c.Nested ? *c.Nested : TStoreSchema());
            out += u"<PARAMS/></FIELD>";
        } else {
            out += u"/>";
        }
    }
    out += u"</FIELDS>";
}

// Formats milliseconds since midnight, with the milliseconds joined straight to the seconds and
// padded to three digits: 45296007 is 12:34:56 and 7 ms, and gives 12:34:56007.
QString ClockText(qint64 ms)
{
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(ms));
    return t.toString(QStringLiteral("HH:mm:ss"))
        + QString::number(t.msec()).rightJustified(3, u'0');
}

// Gives the unescaped text of one value; WriteRow rules out Null first and passes the result
// through Escape. The store keeps booleans, dates, times and stamps as integers, so the storage
// kind picks the branch and the field type picks the format.
QString ValueText(const TRowStore& store, int row, int col)
{
    const TFieldType type = store.TypeOf(col);
    switch (store.KindOf(col)) {
    case TStoreKind::Int: {
        const qint64 v = store.IntAt(row, col);
        switch (type) {
        case ftBoolean:
            return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        case ftDate:
            return DBConvert::StampToDate(v).toString(QStringLiteral("yyyyMMdd"));
        case ftTime:
            return ClockText(v);
        case ftDateTime:
        case ftTimeStamp: {
            // A stamp counts milliseconds, so the remainder by the 86400000 of a day is the time
            // part. A remainder of 3600000 adds T01:00:00000 to the date, and 0 adds nothing.
            const qint64 ms = v % 86400000LL;
            const QString day = DBConvert::StampToDate(v).toString(QStringLiteral("yyyyMMdd"));
            return ms == 0 ? day : day + u'T' + ClockText(ms);
        }
        default:
            return QString::number(v);
        }
    }
    case TStoreKind::Float: {
        const double d = store.FloatAt(row, col);
        if (type == ftBCD || type == ftFMTBcd) {
            // The field's decimals, unless the value holds more (a packet may carry them): a
            // written value never loses digits.
            const QString fixed
                = QString::number(d, 'f', std::max(0, store.Schema().Columns[size_t(col)].Scale));
            // Reading the text back shows whether rounding lost anything. With Scale 2, 1.5 gives
            // 1.50, which reads back equal and is used; 1.255 rounded to two decimals reads back
            // different and takes the shortest form below.
            if (fixed.toDouble() == d)
                return fixed;
        }
        // Without a precision, to_chars gives the shortest text that reads back as the same
        // double. That is far less than 64 characters, so r.ec needs no check.
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof(buf), d);
        return QString::fromLatin1(buf, qsizetype(r.ptr - buf));
    }
    case TStoreKind::Text:
        return store.TextAt(row, col).toString();
    case TStoreKind::Bytes:
        return QString::fromLatin1(store.BytesAt(row, col).toBase64());
    case TStoreKind::Nested:
        return QString();
    }
    return QString();
}

// Writes one row as an element, its values as attributes and its nested rows as children. A
// rowState of 0 leaves the RowState attribute out. When original is given, the row holds only
// differences and can be understood only together with the original row written before it.
void WriteRow(QString& out, const TRowStore& store, int row, const QString& element, int rowState,
    const TRowStore* original = nullptr, int originalRow = -1)
{
    out += u'<' + element;
    if (rowState)
        out += u" RowState=\"" + QString::number(rowState) + u'"';
    QList<int> nestedCols;
    for (int col = 0; col < store.ColumnCount(); ++col) {
        if (store.KindOf(col) == TStoreKind::Nested) {
            // Nested columns are set aside because child elements can follow only once the start
            // tag is complete. A Null or empty nested set writes nothing. The comparison with the
            // original does not cover nested columns, so a modified row carries its nested rows in
            // full.
            if (!store.IsNull(row, col) && store.NestedIfAny(row, col)
                && store.NestedIfAny(row, col)->LiveCount() > 0)
                nestedCols << col;
            continue;
        }
        const bool isNull = store.IsNull(row, col);
        if (original) {
            // A modified row lists what changed; a value that became Null is written empty.
            const bool wasNull = original->IsNull(originalRow, col);
            if (isNull && wasNull)
                continue;
            if (!isNull && !wasNull && store.Compare(row, originalRow, col, false) == 0)
                continue;
        } else if (isNull) {
            continue;
        }
        out += u' ' + PacketAttributeName(store.Schema().Columns[size_t(col)].Name) + u"=\"";
        if (!isNull)
            Escape(out, ValueText(store, row, col));
        out += u'"';
    }
    if (nestedCols.isEmpty()) {
        out += u"/>";
        return;
    }
    out += u'>';
    for (int col : nestedCols) {
        const QString name = PacketAttributeName(store.Schema().Columns[size_t(col)].Name);
        out += u'<' + name + u'>';
        const TRowStorePtr nested = store.NestedIfAny(row, col);
        // Nested rows follow their own store's order and carry no RowState; the row numbers in the
        // change log do not count them.
        for (int r : nested->Order())
            WriteRow(out, *nested, r, u"ROW" + name, 0);
        out += u"</" + name + u'>';
    }
    out += u"</" + element + u'>';
}

QByteArray Encode(const QString& text, TDataPacketFormat format)
{
    if (format == TDataPacketFormat::XMLUTF8)
        return text.toUtf8();
    if (Big5::CanEncode(text))
        return Big5::Encode(text);
    // Characters Big5 lacks go as character references, so nothing is lost.
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            safe += c;
            continue;
        }
        char32_t cp = c.unicode();
        QString one(c);
        // A surrogate pair is read as one code point and the loop steps over its second half:
        // U+1F600 becomes the single reference 128512, not two references to halves, which XML
        // does not allow.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            one += text[++i];
        }
        if (!c.isSurrogate() && Big5::CanEncode(one))
            safe += one;
        else
            safe += u"&#" + QString::number(uint(cp)) + u';';
    }
    return Big5::Encode(safe);
}

QString Header(TDataPacketFormat format)
{
    return format == TDataPacketFormat::XMLUTF8
        ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>  "
                         "<DATAPACKET Version=\"2.0\">")
        : QStringLiteral(
            "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">");
}

// Writes rows with their change states and answers the change-log text.
QString WriteRows(QString& out, const TRowStore& rows, const std::vector<int>& order,
    const std::vector<TChangeEntry>& log, bool changedOnly)
{
    // Row numbers in ROWDATA, from 1, of each written row and each written original.
    QHash<int, int> number;
    // Kept apart from number because a modified row takes two numbers, one for its original and
    // one for its new values.
    QHash<int, int> originalNumber;
    // The change each written row is marked with; a log entry is written only where it agrees.
    QHash<int, TUpdateStatus> markOf;
    QHash<int, const TChangeEntry*> entryOf;
    // A later insert replaces an earlier one, so if the log names a row twice, the last entry
    // decides how the row is marked.
    for (const TChangeEntry& e : log)
        entryOf.insert(e.Row, &e);
    int n = 0;
    out += u"<ROWDATA>";
    // Deleted rows go where they stood, so that undoing the delete puts them back there.
    std::vector<const TChangeEntry*> deleted;
    for (const TChangeEntry& e : log)
        if (e.Kind == usDeleted)
            deleted.push_back(&e);
    std::stable_sort(
        deleted.begin(), deleted.end(), [](const TChangeEntry* a, const TChangeEntry* b) {
            // An entry without a position sorts behind the placed ones, and equal positions keep
            // their log order. writeDeleted depends on this sorting, since it stops at the first
            // entry that is not yet due.
            const int x = a->OrderPos < 0 ? INT_MAX : a->OrderPos;
            const int y = b->OrderPos < 0 ? INT_MAX : b->OrderPos;
            return x < y;
        });
    size_t nextDeleted = 0;
    // Writes the deleted rows due by position upTo; a negative upTo writes all that remain. If the
    // order is rows 5 and 6 and a deleted row has OrderPos 1, the call with 0 writes nothing, row
    // 5 becomes number 1, the call with 1 writes the deleted row as number 2, and row 6 becomes
    // number 3.
    auto writeDeleted = [&](int upTo) {
        while (nextDeleted < deleted.size()
            && (upTo < 0
                || (deleted[nextDeleted]->OrderPos >= 0
                    && deleted[nextDeleted]->OrderPos <= upTo))) {
            const TChangeEntry* e = deleted[nextDeleted++];
            // The saved original, if there is one, is written instead of the row itself, but the
            // number is filed under e->Row, the key by which the log is looked up below.
            WriteRow(out, rows, e->Original >= 0 ? e->Original : e->Row, QStringLiteral("ROW"), 2);
            number.insert(e->Row, ++n);
            markOf.insert(e->Row, usDeleted);
        }
    };
    int position = 0;
    for (int row : order) {
        writeDeleted(position++);
        const TChangeEntry* e = entryOf.value(row, nullptr);
        const TUpdateStatus status = rows.Status(row);
        // Row status and log entry must agree before a row is marked. If they do not, the row is
        // written as a plain one, or left out of a delta, and its log entry is dropped below.
        if (status == usModified && e && e->Kind == usModified && e->Original >= 0
            && e->Original != row) {
            WriteRow(out, rows, e->Original, QStringLiteral("ROW"), 1);
            originalNumber.insert(row, ++n);
            WriteRow(out, rows, row, QStringLiteral("ROW"), 8, &rows, e->Original);
            number.insert(row, ++n);
            markOf.insert(row, usModified);
        } else if (status == usInserted && e && e->Kind == usInserted) {
            WriteRow(out, rows, row, QStringLiteral("ROW"), 4);
            number.insert(row, ++n);
            markOf.insert(row, usInserted);
        } else if (!changedOnly) {
            WriteRow(out, rows, row, QStringLiteral("ROW"), 0);
            number.insert(row, ++n);
        }
    }
    // Deleted rows placed past the last row, and those without a position, are written here.
    writeDeleted(-1);
    out += u"</ROWDATA>";
    QStringList triples;
    for (const TChangeEntry& e : log) {
        const int rowNumber = number.value(e.Row, 0);
        if (rowNumber == 0 || markOf.value(e.Row, usUnmodified) != e.Kind)
            continue;
        // Each entry becomes three numbers: the row, its original (0 for none) and the kind of
        // change. A modified first row gives 2 1 8, and a deleted row written third gives 3 0 2.
        const int kind = e.Kind == usInserted ? 4 : (e.Kind == usModified ? 8 : 2);
        const int orig = e.Kind == usModified ? originalNumber.value(e.Row, 0) : 0;
        triples << QString::number(rowNumber) << QString::number(orig) << QString::number(kind);
    }
    return triples.join(u' ');
}

QString Assemble(const TRowStore& rows, const std::vector<int>& order,
    const std::vector<TChangeEntry>& log, const std::vector<std::pair<QString, QString>>& params,
    TDataPacketFormat format, bool changedOnly)
{
    QString out = Header(format);
    out += u"<METADATA>";
    WriteFields(out, rows.Schema());
    QString body;
    // The rows go to a separate string first: CHANGE_LOG stands in the metadata, ahead of the
    // rows, but depends on the numbers they receive.
    const QString changeLog = WriteRows(body, rows, order, log, changedOnly);
    out += u"<PARAMS";
    for (const auto& p : params) {
        out += u' ' + p.first + u"=\"";
        Escape(out, p.second);
        out += u'"';
    }
    if (!changeLog.isEmpty())
        out += u" CHANGE_LOG=\"" + changeLog + u'"';
    out += u"/></METADATA>";
    out += body;
    out += u"</DATAPACKET>";
    return out;
}

}

namespace TDataPacketWriter {

// Whether every name that becomes markup (fields, nested rows, params) has a Big5 form; a
// character reference cannot stand in a name.
static bool NamesFitBig5(const TStoreSchema& schema)
{
    for (const TColumnInfo& c : schema.Columns) {
        if (!Big5::CanEncode(c.Name))
            return false;
        if (c.Nested && !NamesFitBig5(*c.Nested))
            return false;
    }
    return true;
}

// One field or param name that does not fit Big5 turns the whole packet to UTF-8. Values are not
// checked here, since Encode can write their characters as references.
static TDataPacketFormat Effective(const TStoreSchema& schema,
    const std::vector<std::pair<QString, QString>>& params, TDataPacketFormat format)
{
    if (format == TDataPacketFormat::XMLUTF8)
        return format;
    bool fits = NamesFitBig5(schema);
    for (const auto& p : params)
        fits = fits && Big5::CanEncode(p.first);
    // Names Big5 cannot hold are kept by writing the packet as UTF-8.
    return fits ? format : TDataPacketFormat::XMLUTF8;
}

QByteArray Write(const TRowStore& rows, const std::vector<int>& order,
    const std::vector<TChangeEntry>& changeLog,
    const std::vector<std::pair<QString, QString>>& params, TDataPacketFormat format)
{
    format = Effective(rows.Schema(), params, format);
    return Encode(Assemble(rows, order, changeLog, params, format, false), format);
}

QByteArray WriteDelta(
    const TRowStore& rows, const std::vector<TChangeEntry>& changeLog, TDataPacketFormat format)
{
    std::vector<int> order;
    // A row named by several entries is taken once, at its first place in the log. Deleted rows
    // stay out of the order because WriteRows takes them from the log itself.
    for (const TChangeEntry& e : changeLog)
        if (e.Kind != usDeleted && std::find(order.begin(), order.end(), e.Row) == order.end())
            order.push_back(e.Row);
    format = Effective(rows.Schema(), {}, format);
    return Encode(Assemble(rows, order, changeLog, {}, format, true), format);
}

}
