// Writes rowsets in the ADO XML persistence format. Layer: peers/zamhost.
#include "peers/zamhost/AdoXmlWriter.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>

namespace {

// Turns a rowset into one XML string held in memory: a schema that describes the columns, then one
// element for each row with its values as attributes. Each column is typed first, from its
// declared type or, where that is empty or not recognised, from the values found in it. The
// resulting ColumnType supplies both the datatype attributes in the schema and the spelling of the
// cells, which keeps the two in step. Attribute names are settled during the schema pass and
// reused for the rows by column index. The helpers keep no state between calls.
const QString Eol = QStringLiteral("\r\n");

// Selects how ValueText spells a cell. Several declared types share one form: int, smallint,
// tinyint and bigint are all Integer and differ only in their datatype attributes.
enum class ValueForm { Text, Integer, Float, Currency, Numeric, Boolean, DateTime, Binary };

struct ColumnType {
    ValueForm Form = ValueForm::Text;
    // Digits after the decimal point, read only for the Numeric form; Currency has a fixed four.
    int Scale = 0;
    // The attributes of s:datatype, without rs:maybenull.
    QString DatatypeAttributes;
};

// The value is inserted as it stands between apostrophes, so the caller must pass it through
// EscapeValue unless it is known to be plain. The leading space lets calls be chained straight
// after an element name.
QString Quoted(const QString& name, const QString& value)
{
    return u' ' + name + QStringLiteral("='") + value + u'\'';
}

// Works in a single pass over the source text, so the ampersand that begins a replacement is not
// itself escaped again. The result is meant for an attribute value.
QString EscapeValue(const QString& text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QStringLiteral("&amp;");
            break;
        case '<':
            out += QStringLiteral("&lt;");
            break;
        case '>':
            out += QStringLiteral("&gt;");
            break;
        case '"':
            out += QStringLiteral("&quot;");
            break;
        case '\'':
            // Quoted delimits with apostrophes, so a raw one would end the attribute early.
            out += QStringLiteral("&#x27;");
            break;
        case '\t':
            // Tabs and line breaks go out as character references because an XML parser turns raw
            // ones inside an attribute into spaces, and multi-line text would lose its breaks.
            out += QStringLiteral("&#x09;");
            break;
        case '\n':
            out += QStringLiteral("&#x0a;");
            break;
        case '\r':
            out += QStringLiteral("&#x0d;");
            break;
        default:
            // The remaining control characters and these two code points are not allowed in XML
            // 1.0 even as references, so they are dropped. Surrogate halves pass through one after
            // the other, which keeps their pairs whole.
            if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF)
                out += c;
        }
    }
    return out;
}

// Tells whether a column name can serve directly as an attribute name. A colon is refused, since
// it would read as a namespace prefix, and so are names starting with "xml" in any case, which XML
// reserves. "Order No" fails on the space and "2nd" on its first character; Write then gives such
// columns an alias.
bool IsXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.at(0);
    if (!first.isLetter() && first != u'_')
        return false;
    for (QChar c : name)
        if (!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.')
            return false;
    return !name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive);
}

// The numbers in a declared type's parentheses: "numeric(12,2)" -> 12, 2.
QList<int> TypeArguments(const QString& declared)
{
    QList<int> numbers;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // The search starts at the parenthesis so that digits in the type's own name are not taken for
    // arguments: "int8" gives an empty list.
    const int open = int(declared.indexOf(u'('));
    if (open < 0)
        return numbers;
    auto it = digits.globalMatch(declared.mid(open));
    while (it.hasNext())
        numbers.append(it.next().captured().toInt());
    return numbers;
}

// Picks a type from the kinds of value present, ignoring nulls. Integers alone give Integer, and a
// single double among them makes the column Float. Byte arrays give Binary only when nothing else
// occurs; mixed with any other kind, the column becomes text, which can hold them all.
ColumnType TypeOfValues(const THostRowset& rowset, int column)
{
    ColumnType type;
    int longest = 0;
    bool sawInteger = false, sawReal = false, sawBlob = false, sawText = false;
    for (const QVariantList& row : rowset.Rows) {
        const QVariant& v = row.at(column);
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            sawInteger = true;
            break;
        case QMetaType::Double:
            sawReal = true;
            break;
        case QMetaType::QByteArray:
            sawBlob = true;
            break;
        default:
            sawText = true;
        }
        longest = qMax(longest, int(v.toString().size()));
    }
    if (!sawText && !sawBlob && sawInteger && !sawReal) {
        type.Form = ValueForm::Integer;
        type.DatatypeAttributes = QStringLiteral(
            " dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'");
    } else if (!sawText && !sawBlob && sawReal) {
        type.Form = ValueForm::Float;
        type.DatatypeAttributes = QStringLiteral(
            " dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'");
    } else if (sawBlob && !sawText && !sawInteger && !sawReal) {
        type.Form = ValueForm::Binary;
        type.DatatypeAttributes
            = QStringLiteral(" dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'");
    } else {
        // Text, a mixture, or no value at all.
        const bool anyValue = sawText || sawBlob || sawInteger || sawReal;
        // The longest value sets the length, with 1 as the minimum when all values are empty
        // strings. A column without any value has nothing to measure and gets 255.
        type.DatatypeAttributes = QStringLiteral(" dt:type='string' dt:maxLength='%1'")
                                      .arg(anyValue ? qMax(longest, 1) : 255);
    }
    return type;
}

// Matches the trimmed, lower-case name before the parenthesis, so "VARCHAR(40)" is looked up as
// "varchar" with the argument 40. The order of the tests matters, because some match a part of the
// name and would catch types meant for an exact test.
ColumnType TypeOf(const THostRowset& rowset, int column)
{
    const QString declared = rowset.Columns.at(column).DeclaredType.trimmed().toLower();
    if (declared.isEmpty())
        return TypeOfValues(rowset, column);
    const QString base = declared.section(u'(', 0, 0).trimmed();
    const QList<int> args = TypeArguments(declared);
    ColumnType type;
    // Leaves Scale alone, so a branch may set it before the call.
    auto set = [&](ValueForm form, const QString& attributes) {
        type.Form = form;
        type.DatatypeAttributes = attributes;
    };
    // The fixed-length names must come before the test for "char" anywhere in the name, which
    // would otherwise claim them as variable-length. Without an argument the length is 1 here and
    // 255 there.
    if (base == QLatin1String("char") || base == QLatin1String("nchar")
        || base == QLatin1String("character")) {
        set(ValueForm::Text,
            QStringLiteral(" dt:type='string' dt:maxLength='%1' rs:fixedlength='true'")
                .arg(args.value(0, 1)));
    } else if (base.contains(QLatin1String("char"))) {
        set(ValueForm::Text,
            QStringLiteral(" dt:type='string' dt:maxLength='%1'").arg(args.value(0, 255)));
    } else if (base == QLatin1String("text") || base == QLatin1String("ntext")
        || base == QLatin1String("memo") || base == QLatin1String("clob")) {
        set(ValueForm::Text,
            QStringLiteral(" dt:type='string' dt:maxLength='2147483647' rs:long='true'"));
    } else if (base == QLatin1String("int") || base == QLatin1String("integer")) {
        set(ValueForm::Integer,
            QStringLiteral(
                " dt:type='int' dt:maxLength='4' rs:precision='10' rs:fixedlength='true'"));
    } else if (base == QLatin1String("smallint")) {
        set(ValueForm::Integer,
            QStringLiteral(
                " dt:type='i2' dt:maxLength='2' rs:precision='5' rs:fixedlength='true'"));
    } else if (base == QLatin1String("tinyint")) {
        set(ValueForm::Integer,
            QStringLiteral(
                " dt:type='ui1' dt:maxLength='1' rs:precision='3' rs:fixedlength='true'"));
    } else if (base == QLatin1String("bigint")) {
        set(ValueForm::Integer,
            QStringLiteral(
                " dt:type='i8' dt:maxLength='8' rs:precision='19' rs:fixedlength='true'"));
    } else if (base == QLatin1String("bit") || base == QLatin1String("boolean")) {
        set(ValueForm::Boolean,
            QStringLiteral(" dt:type='boolean' dt:maxLength='2' rs:fixedlength='true'"));
    } else if (base == QLatin1String("money") || base == QLatin1String("smallmoney")) {
        set(ValueForm::Currency,
            QStringLiteral(" dt:type='number' rs:dbtype='currency' dt:maxLength='8' "
                           "rs:precision='19' rs:fixedlength='true'"));
    } else if (base == QLatin1String("numeric") || base == QLatin1String("decimal")) {
        // "numeric(12,2)" gives scale 2 and precision 12; a bare "numeric" gives 0 and 18. The
        // scale is kept in the type as well as in the attributes because ValueText rounds to it.
        type.Scale = args.value(1, 0);
        set(ValueForm::Numeric,
            QStringLiteral(" dt:type='number' rs:dbtype='numeric' dt:maxLength='19' rs:scale='%1' "
                           "rs:precision='%2' rs:fixedlength='true'")
                .arg(type.Scale)
                .arg(args.value(0, 18)));
    } else if (base == QLatin1String("real")) {
        set(ValueForm::Float,
            QStringLiteral(
                " dt:type='r4' dt:maxLength='4' rs:precision='7' rs:fixedlength='true'"));
    } else if (base == QLatin1String("float") || base.startsWith(QLatin1String("double"))) {
        set(ValueForm::Float,
            QStringLiteral(
                " dt:type='float' dt:maxLength='8' rs:precision='15' rs:fixedlength='true'"));
    } else if (base.startsWith(QLatin1String("datetime")) || base == QLatin1String("date")
        || base == QLatin1String("smalldatetime") || base == QLatin1String("timestamp")) {
        set(ValueForm::DateTime,
            QStringLiteral(" dt:type='dateTime' dt:maxLength='16' rs:scale='3' rs:precision='23' "
                           "rs:fixedlength='true'"));
    } else if (base == QLatin1String("blob") || base == QLatin1String("image")
        || base.contains(QLatin1String("binary"))) {
        set(ValueForm::Binary,
            QStringLiteral(" dt:type='bin.hex' dt:maxLength='2147483647' rs:long='true'"));
    } else {
        // An unknown type name is treated like an empty one: the values decide.
        return TypeOfValues(rowset, column);
    }
    return type;
}

// Strips zeros only behind a decimal point: "12.5000" becomes "12.5" and "3.0000" becomes "3",
// while "100" keeps its zeros.
QString TrimmedDecimal(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative number rounded to "-0.0000" is down to "-0" by now; the sign is dropped.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Tries each pattern against the whole text and rewrites the first match in the ISO form with a T.
// A plain yyyy-MM-dd value gets midnight, T00:00:00, and fractions of a second are not written.
// Text that fits no pattern is returned trimmed but otherwise unchanged.
QString DateTimeText(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    static const char* const formats[]
        = { "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
              "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyyMMdd" };
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    }
    return text;
}

// Expects a value that is not null: the numeric conversions would turn a null into 0, which is why
// Write skips nulls before calling. The result is not yet escaped.
QString ValueText(const QVariant& value, const ColumnType& type)
{
    switch (type.Form) {
    case ValueForm::Integer:
        return QString::number(value.toLongLong());
    case ValueForm::Float:
        // Uses the fewest digits that still read back as the same double, so 0.1 is written as
        // "0.1".
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case ValueForm::Currency:
        return TrimmedDecimal(QString::number(value.toDouble(), 'f', 4));
    case ValueForm::Numeric:
        return TrimmedDecimal(QString::number(value.toDouble(), 'f', qMax(type.Scale, 0)));
    case ValueForm::Boolean: {
        const QString t = value.toString().trimmed().toLower();
        // The conversion gives 0 for text that is not a number, so besides the listed words only
        // non-zero integers such as "1" or "-1" count as true.
        const bool on = t == QLatin1String("true") || t == QLatin1String("t")
            || t == QLatin1String("y") || (t.toLongLong() != 0);
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    case ValueForm::DateTime:
        return DateTimeText(value);
    case ValueForm::Binary:
        return QString::fromLatin1(value.toByteArray().toHex().toUpper());
    case ValueForm::Text:
        break;
    }
    // A text column may hold other kinds of value, since a mixture is typed as text. Bytes are
    // read as UTF-8 and doubles get the same shortest form as in a Float column.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    return value.toString();
}

}

// The schema loop fills types and attributeNames with one entry a column, and the row loop reads
// them at the same index. A rowset without rows still gives a complete document with its schema
// and an empty data section.
QString TAdoXmlWriter::Write(const THostRowset& rowset)
{
    QString xml;
    xml += QStringLiteral("<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882'") + Eol
        + QStringLiteral("\txmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'") + Eol
        + QStringLiteral("\txmlns:rs='urn:schemas-microsoft-com:rowset'") + Eol
        + QStringLiteral("\txmlns:z='#RowsetSchema'>") + Eol
        + QStringLiteral("<s:Schema id='RowsetSchema'>") + Eol
        + QStringLiteral("\t<s:ElementType name='row' content='eltOnly' rs:updatable='true'>")
        + Eol;

    const int count = int(rowset.Columns.size());
    QList<ColumnType> types;
    QStringList attributeNames;
    QSet<QString> used;
    for (int i = 0; i < count; ++i) {
        const THostColumn& column = rowset.Columns.at(i);
        types.append(TypeOf(rowset, i));
        QString name = column.Name;
        // Names are compared in lower case, so "ID" after "Id" counts as a duplicate. At index 2
        // it becomes "c2", and rs:name carries the real name "ID".
        const bool alias = !IsXmlName(name) || used.contains(name.toLower());
        if (alias)
            name = QStringLiteral("c%1").arg(i);
        used.insert(name.toLower());
        attributeNames.append(name);

        xml += QStringLiteral("\t\t<s:AttributeType")
            + Quoted(QStringLiteral("name"), EscapeValue(name));
        if (alias)
            xml += Quoted(QStringLiteral("rs:name"), EscapeValue(column.Name));
        // The ordinal counts from 1 while the alias uses the index from 0, so alias "c2" goes with
        // number 3.
        xml += Quoted(QStringLiteral("rs:number"), QString::number(i + 1));
        if (!column.NotNull)
            xml += Quoted(QStringLiteral("rs:nullable"), QStringLiteral("true"));
        xml += Quoted(QStringLiteral("rs:writeunknown"), QStringLiteral("true"));
        // The base column and the key mark are written only when a base table is known; a primary
        // key flag without one is left out.
        if (!column.BaseTable.isEmpty()) {
            xml += Eol + QStringLiteral("\t\t\trs:basetable='") + EscapeValue(column.BaseTable)
                + u'\'' + Quoted(QStringLiteral("rs:basecolumn"), EscapeValue(column.BaseColumn));
            if (column.PrimaryKey)
                xml += Quoted(QStringLiteral("rs:keycolumn"), QStringLiteral("true"));
        }
        xml += u'>' + Eol;
        xml += QStringLiteral("\t\t\t<s:datatype") + types.last().DatatypeAttributes;
        if (column.NotNull)
            xml += Quoted(QStringLiteral("rs:maybenull"), QStringLiteral("false"));
        xml += QStringLiteral("/>") + Eol + QStringLiteral("\t\t</s:AttributeType>") + Eol;
    }
    xml += QStringLiteral("\t\t<s:extends type='rs:rowbase'/>") + Eol
        + QStringLiteral("\t</s:ElementType>") + Eol + QStringLiteral("</s:Schema>") + Eol
        + QStringLiteral("<rs:data>") + Eol;
    for (const QVariantList& row : rowset.Rows) {
        xml += QStringLiteral("\t<z:row");
        // Cells beyond the last column have no attribute name or type, so they are left out.
        for (int i = 0; i < count && i < row.size(); ++i) {
            // A null is expressed by leaving its attribute out; an empty string that is not null
            // still gets an attribute with an empty value, which keeps the two apart.
            if (row.at(i).isNull())
                continue;
            xml += Quoted(attributeNames.at(i), EscapeValue(ValueText(row.at(i), types.at(i))));
        }
        xml += QStringLiteral("/>") + Eol;
    }
    xml += QStringLiteral("</rs:data>") + Eol + QStringLiteral("</xml>") + Eol;
    return xml;
}
