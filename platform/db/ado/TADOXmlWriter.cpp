// TADOXmlWriter. Layer: platform/db.
#include "platform/db/ado/TADOXmlWriter.h"

#include "platform/db/DBConvert.h"

#include <QDateTime>
#include <QSet>

#include <charconv>

namespace {

// Turns a row store into one ADO XML document by appending to a single byte array. Write emits the
// root and its namespaces, WriteSchema declares the columns and hands back their attribute names,
// and WriteRow uses those names by column index. XmlNames works from the schema alone, so WriteRow
// can call it again for a nested store and get the declared names, provided that store has the
// schema its column declares. ValueText turns a value into text, which Escape then fits for a
// single-quoted attribute.
void Escape(QByteArray& out, const QByteArray& utf8)
{
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '"':
            out += "&quot;";
            break;
        // A parser turns raw line breaks and tabs in an attribute value into blanks, so they are
        // written as references. Otherwise a two-line text would come back as one line.
        case '\r':
            out += "&#x0d;";
            break;
        case '\n':
            out += "&#x0a;";
            break;
        case '\t':
            out += "&#x09;";
            break;
        // Working byte by byte is enough for UTF-8: the bytes of a multi-byte character are all
        // 0x80 or above and cannot be taken for one of the cases.
        default:
            out += c;
            break;
        }
    }
}

// Names that are not XML names are written under an alias, with the real name in rs:name.
bool IsXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    // Narrower than XML itself: a colon is refused, and so is a letter beyond U+FFFF, whose halves
    // are not letters on their own. "Item2" passes, "2nd" fails at its first character and "Unit
    // Price" at the blank.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool ok
            = c.isLetter() || c == u'_' || (i > 0 && (c.isDigit() || c == u'-' || c == u'.'));
        if (!ok)
            return false;
    }
    // XML reserves names that begin with "xml" in any case, so "XmlData" gets an alias too.
    return !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// The attribute name of each column: its own when it is an XML name not taken yet, else an
// alias c<number> (with the real name in rs:name), as ADO writes them.
std::vector<QByteArray> XmlNames(const TStoreSchema& schema)
{
    std::vector<QByteArray> names;
    QSet<QByteArray> taken;
    for (size_t i = 0; i < schema.Columns.size(); ++i) {
        const TColumnInfo& c = schema.Columns[i];
        QString wanted = !c.XmlName.isEmpty() ? c.XmlName : c.Name;
        QByteArray name = wanted.toUtf8();
        if (!IsXmlName(wanted) || taken.contains(name)) {
            int n = int(i);
            // Numbering starts at the column's zero-based index and counts up past names already
            // taken. With the columns "Unit Price" and "c0", the first becomes "c0"; the second
            // finds its own name taken and becomes "c1".
            do
                name = "c" + QByteArray::number(n++);
            while (taken.contains(name));
        }
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}

// The attributes of one s:datatype. A null DbType, a Precision of 0 and a false flag each mean
// that the attribute is left out; MaxLength is written in any case.
struct TypeDecl {
    const char* Type;
    const char* DbType;
    int MaxLength;
    int Precision;
    bool Fixed;
    bool Long;
};

// Several field types share a declaration. ftAutoInc is declared like ftInteger, for example, and
// only the rs:autoincrement flag added by WriteSchema tells them apart.
TypeDecl DeclOf(const TColumnInfo& c)
{
    switch (c.DataType) {
    case ftString:
        return { "string", "str", c.Size, 0, false, false };
    case ftFixedChar:
        return { "string", "str", c.Size, 0, true, false };
    case ftWideString:
        return { "string", nullptr, c.Size, 0, false, false };
    case ftFixedWideChar:
        return { "string", nullptr, c.Size, 0, true, false };
    case ftMemo:
    case ftFmtMemo:
        return { "string", "str", 2147483647, 0, false, true };
    case ftWideMemo:
        return { "string", nullptr, 1073741823, 0, false, true };
    case ftSmallint:
        return { "i2", nullptr, 2, 5, true, false };
    case ftWord:
        return { "ui2", nullptr, 2, 5, true, false };
    case ftInteger:
    case ftAutoInc:
        return { "int", nullptr, 4, 10, true, false };
    case ftLargeint:
        return { "i8", nullptr, 8, 19, true, false };
    case ftBoolean:
        return { "boolean", nullptr, 2, 0, true, false };
    case ftFloat:
        return { "float", nullptr, 8, 15, true, false };
    case ftCurrency:
        return { "number", "currency", 8, 19, true, false };
    case ftBCD:
    case ftFMTBcd:
        return { "number", "numeric", 19, c.Precision, true, false };
    case ftDate:
        return { "date", nullptr, 6, 0, true, false };
    case ftTime:
        return { "time", nullptr, 6, 0, true, false };
    case ftDateTime:
    case ftTimeStamp:
        return { "dateTime", "timestamp", 16, 23, true, false };
    case ftGuid:
        return { "uuid", nullptr, 16, 0, true, false };
    case ftBytes:
        return { "bin.hex", nullptr, c.Size, 0, true, false };
    case ftVarBytes:
        return { "bin.hex", nullptr, c.Size, 0, false, false };
    // A type without a case of its own is declared as long binary. Nested rowsets do not get here,
    // because WriteSchema handles them first.
    default:
        return { "bin.hex", nullptr, 2147483647, 0, false, true };
    }
}

QByteArray Num(qint64 v) { return QByteArray::number(v); }

QByteArray FloatText(double v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), v);
    return QByteArray(buf, qsizetype(r.ptr - buf));
}

// Returns plain text that the caller must still escape. Nulls have to be left out beforehand,
// since the result has no way to express them.
QByteArray ValueText(const TRowStore& store, int row, int col)
{
    const TFieldType type = store.TypeOf(col);
    switch (store.KindOf(col)) {
    case TStoreKind::Int: {
        const qint64 v = store.IntAt(row, col);
        if (type == ftBoolean)
            return v ? "True" : "False";
        if (type == ftDate)
            return DBConvert::StampToDate(v).toString(Qt::ISODate).toLatin1();
        // The value counts milliseconds from midnight, and the fraction is written only when there
        // is one: 45296500 gives "12:34:56.500" and 45296000 gives "12:34:56".
        if (type == ftTime)
            return QTime::fromMSecsSinceStartOfDay(int(v))
                .toString(v % 1000 ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"))
                .toLatin1();
        if (type == ftDateTime || type == ftTimeStamp) {
            const QDateTime dt = DBConvert::StampToDateTime(v);
            return dt
                .toString(v % 1000 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")
                                   : QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
                .toLatin1();
        }
        return Num(v);
    }
    case TStoreKind::Float:
        return FloatText(store.FloatAt(row, col));
    case TStoreKind::Text:
        return store.TextAt(row, col).toUtf8();
    case TStoreKind::Bytes:
        return store.BytesAt(row, col).toHex().toUpper();
    // Nested rows are written by WriteRow as child elements, not as an attribute value.
    case TStoreKind::Nested:
        return QByteArray();
    }
    return QByteArray();
}

// Appends one entry to xmlNames for each column, nested ones included, so that the list can be
// indexed by store column. A nested column calls this again with its own schema and one more tab
// of indent.
void WriteSchema(QByteArray& out, const TStoreSchema& schema, const QByteArray& rowName,
    const QByteArray& indent, std::vector<QByteArray>& xmlNames,
    const QString& realName = QString())
{
    out += indent + "<s:ElementType name='" + rowName + "'";
    // A null realName marks the top-level row, which has no column name to record. A nested rowset
    // gets rs:name only when its element name is an alias.
    if (!realName.isNull() && realName.toUtf8() != rowName) {
        QByteArray real;
        Escape(real, realName.toUtf8());
        out += " rs:name='" + real + "'";
    }
    out += " content='eltOnly' rs:updatable='true'>\n";
    const std::vector<QByteArray> names = XmlNames(schema);
    for (size_t i = 0; i < schema.Columns.size(); ++i) {
        const TColumnInfo& c = schema.Columns[i];
        const QByteArray xmlName = names[i];
        xmlNames.push_back(xmlName);
        if (c.DataType == ftDataSet) {
            // Filled by the call below and then dropped, because WriteRow works the nested names
            // out again. A column without a nested schema is declared with no columns.
            std::vector<QByteArray> nestedNames;
            WriteSchema(out, c.Nested ? *c.Nested : TStoreSchema(), xmlName, indent + "\t",
                nestedNames, c.Name);
            continue;
        }
        QByteArray attrs;
        Escape(attrs, xmlName);
        out += indent + "\t<s:AttributeType name='" + attrs + "'";
        if (xmlName != c.Name.toUtf8()) {
            QByteArray real;
            Escape(real, c.Name.toUtf8());
            out += " rs:name='" + real + "'";
        }
        // Ordinals start at 1 and count nested columns too: if the second column is a rowset, the
        // one after it is written with 3.
        out += " rs:number='" + QByteArray::number(qsizetype(i + 1)) + "'";
        if (!c.Required)
            out += " rs:nullable='true'";
        if (!c.ReadOnly)
            out += " rs:writeunknown='true'";
        if (!c.BaseTable.isEmpty()) {
            QByteArray t;
            Escape(t, c.BaseTable.toUtf8());
            out += " rs:basetable='" + t + "'";
        }
        if (!c.BaseColumn.isEmpty()) {
            QByteArray t;
            Escape(t, c.BaseColumn.toUtf8());
            out += " rs:basecolumn='" + t + "'";
        }
        if (c.Key)
            out += " rs:keycolumn='true'";
        if (c.AutoIncrement || c.DataType == ftAutoInc)
            out += " rs:autoincrement='true'";
        if (c.Hidden)
            out += " rs:hidden='true'";
        out += ">\n";
        const TypeDecl d = DeclOf(c);
        out += indent + "\t\t<s:datatype dt:type='" + d.Type + "'";
        if (d.DbType)
            out += QByteArray(" rs:dbtype='") + d.DbType + "'";
        out += " dt:maxLength='" + QByteArray::number(d.MaxLength) + "'";
        if (d.Precision > 0)
            out += " rs:precision='" + QByteArray::number(d.Precision) + "'";
        if ((c.DataType == ftBCD || c.DataType == ftFMTBcd) && c.Scale > 0)
            out += " rs:scale='" + QByteArray::number(c.Scale) + "'";
        if (d.Fixed)
            out += " rs:fixedlength='true'";
        if (d.Long)
            out += " rs:long='true'";
        if (c.Required)
            out += " rs:maybenull='false'";
        out += "/>\n";
        out += indent + "\t</s:AttributeType>\n";
    }
    out += indent + "\t<s:extends type='rs:rowbase'/>\n";
    out += indent + "</s:ElementType>\n";
}

// Attributes must all stand inside the start tag, so the first pass writes the plain values and
// collects the nested columns in chapters. Their rows follow as child elements once the tag is
// closed. A row without chapters ends in "/>".
void WriteRow(QByteArray& out, const TRowStore& store, int row, const QByteArray& rowName,
    const std::vector<QByteArray>& xmlNames, const QByteArray& indent)
{
    out += indent + "<" + rowName;
    QList<int> chapters;
    for (int col = 0; col < store.ColumnCount(); ++col) {
        if (store.KindOf(col) == TStoreKind::Nested) {
            if (!store.IsNull(row, col))
                chapters << col;
            continue;
        }
        // Null is expressed by leaving the attribute out. An empty text is still written, as
        // name='', so the two stay distinct.
        if (store.IsNull(row, col))
            continue;
        out += ' ';
        out += xmlNames[size_t(col)];
        out += "='";
        Escape(out, ValueText(store, row, col));
        out += '\'';
    }
    if (chapters.isEmpty()) {
        out += "/>\n";
        return;
    }
    out += ">\n";
    for (int col : chapters) {
        const TRowStorePtr nested = store.NestedIfAny(row, col);
        const std::vector<QByteArray> names = XmlNames(nested->Schema());
        // Child rows go out in the nested store's own order, under the column's XML name, while
        // top-level rows follow the order the caller gave.
        for (int r : nested->Order())
            WriteRow(out, *nested, r, xmlNames[size_t(col)], names, indent + "\t");
    }
    out += indent + "</" + rowName + ">\n";
}

}

namespace TADOXmlWriter {

QByteArray Write(const TRowStore& store, const std::vector<int>& rows)
{
    QByteArray out;
    // A starting size only, at 24 bytes per value: 100 rows of 5 columns reserve 1024 + 12000 =
    // 13024 bytes, and the array grows if that is too little.
    out.reserve(qsizetype(1024 + rows.size() * size_t(store.ColumnCount()) * 24));
    // The z prefix is bound to "#RowsetSchema", which refers to the id of the s:Schema element, so
    // the two must change together.
    out += "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'\n"
           "\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
           "\txmlns:rs='urn:schemas-microsoft-com:rowset'\n"
           "\txmlns:z='#RowsetSchema'>\n"
           "<s:Schema id='RowsetSchema'>\n";
    std::vector<QByteArray> xmlNames;
    WriteSchema(out, store.Schema(), "row", "\t", xmlNames);
    out += "</s:Schema>\n<rs:data>\n";
    for (int row : rows)
        WriteRow(out, store, row, "z:row", xmlNames, "\t");
    out += "</rs:data>\n</xml>\n";
    return out;
}

}
