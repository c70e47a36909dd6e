// TADOXmlReader. Layer: platform/db.
#include "platform/db/ado/TADOXmlReader.h"

#include "platform/db/ado/ADOXmlDetail.h"

#include "platform/db/EDatabaseError.h"
#include "platform/rtl/XmlWellFormed.h"

#include <QDate>
#include <QHash>

#include <pugixml.hpp>

#include <cctype>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace ADOXmlDetail {

// Turns an ADO XML document into a row store in two stages: it first makes a plan of the columns,
// then reads the rows by that plan. Read checks and parses the bytes, finds the schema and data
// elements, and takes the plan from the schema through PlanElementType or, without one, from the
// attributes in the data through PlanFromRows. The plan's RowName decides which elements count as
// rows, and its schema becomes the store's. Rows go into the store in document order, and the
// store's Order list receives those that are not deleted. Faults found in the document leave
// through Fail as EDatabaseError.
[[noreturn]] void Fail(const QString& message)
{
    throw EDatabaseError(QStringLiteral("Recordset cannot be opened: %1").arg(message));
}

// Cuts at the first colon, so "rs:data" gives "data" and a name without a prefix comes back whole.
// The result is a view into the caller's characters and lives no longer than they do.
std::string_view LocalName(std::string_view name)
{
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The match is exact: other spellings, such as "yes" or an empty value, count as false. Callers
// test for a missing attribute first, because a string_view cannot be built from a null pointer.
bool IsTrue(std::string_view v)
{
    return v == "true" || v == "True" || v == "TRUE" || v == "1" || v == "-1";
}

// The prefixed name wins over the bare one. Null means the attribute is absent, while an empty
// attribute gives an empty string; callers rely on that difference. The pointer refers to the
// parsed document and is valid only while that exists.
const char* Attr(const pugi::xml_node& n, const std::string& prefix, const char* name)
{
    const std::string full = prefix + name;
    pugi::xml_attribute a = n.attribute(full.c_str());
    if (!a)
        a = n.attribute(name);
    return a ? a.value() : nullptr;
}

int ToInt(const char* text, int fallback = 0)
{
    if (!text || !*text)
        return fallback;
    long long v = 0;
    const char* end = text + std::strlen(text);
    // Parsing stops at the first character that is not part of the number, so "12abc" gives 12. A
    // leading space or plus sign is an error and gives the fallback.
    auto r = std::from_chars(text, end, v);
    if (r.ec != std::errc())
        return fallback;
    // A length such as 4294967295 is held at 2147483647 instead of turning negative; FieldTypeOf
    // then still sees it as above its limit for sized text.
    return int(std::min<long long>(v, 2147483647LL));
}

// Builds the schema and the matching column plans from one ElementType, and calls itself for an
// ElementType nested inside, which becomes a chapter column. Schema columns and plan columns are
// filled in step, so one index serves both.
std::unique_ptr<TablePlan> PlanElementType(
    const pugi::xml_node& elementType, const Prefixes& p, bool topLevel)
{
    auto plan = std::make_unique<TablePlan>();
    plan->Schema = std::make_shared<TStoreSchema>();
    const char* rowName = elementType.attribute("name").value();
    // Top-level row elements carry the row namespace prefix in the data; nested ones are matched
    // by their bare name.
    plan->RowName = topLevel ? p.Z + rowName : std::string(rowName);
    // Holds a column until its final place is known, since indexes can be given out only after
    // sorting. Chapter is set just for nested row types, and its unique_ptr makes the struct
    // move-only.
    struct Pending {
        TColumnInfo Info;
        ColumnPlan Plan;
        std::unique_ptr<TablePlan> Chapter;
        int Order;
    };
    std::vector<Pending> pending;
    int order = 0;
    for (pugi::xml_node child : elementType.children()) {
        const std::string_view local = LocalName(child.name());
        if (local == "AttributeType") {
            Pending c;
            c.Order = order++;
            const char* xmlName = child.attribute("name").value();
            const char* rsName = Attr(child, p.Rs, "name");
            c.Plan.XmlName = xmlName;
            // With name="c1" and rs:name="Unit Price" the column is called "Unit Price", while the
            // plan keeps "c1", the attribute name used in the rows.
            c.Info.Name = ExactName(rsName ? rsName : xmlName);
            if (rsName)
                c.Info.XmlName = ExactName(xmlName);
            c.Plan.Number = ToInt(Attr(child, p.Rs, "number"), 0);
            // These stay raw pointers because a missing attribute and one that says false lead to
            // different results below.
            const char* nullable = Attr(child, p.Rs, "nullable");
            const char* baseTable = Attr(child, p.Rs, "basetable");
            const char* baseColumn = Attr(child, p.Rs, "basecolumn");
            const char* key = Attr(child, p.Rs, "keycolumn");
            const char* autoInc = Attr(child, p.Rs, "autoincrement");
            const char* hidden = Attr(child, p.Rs, "hidden");
            const char* write = Attr(child, p.Rs, "write");
            const char* writeUnknown = Attr(child, p.Rs, "writeunknown");
            if (baseTable)
                c.Info.BaseTable = QString::fromUtf8(baseTable);
            if (baseColumn)
                c.Info.BaseColumn = QString::fromUtf8(baseColumn);
            c.Info.Key = key && IsTrue(key);
            c.Info.AutoIncrement = autoInc && IsTrue(autoInc);
            c.Info.Hidden = hidden && IsTrue(hidden);
            // A column that is neither writable nor of unknown writability is read-only.
            c.Info.ReadOnly = !(write && IsTrue(write)) && !(writeUnknown && IsTrue(writeUnknown));
            pugi::xml_node dt;
            for (pugi::xml_node d : child.children())
                if (LocalName(d.name()) == "datatype")
                    dt = d;
            // The type attributes may stand on a datatype child or directly on the AttributeType.
            const pugi::xml_node typeNode = dt ? dt : child;
            const char* dtType = Attr(typeNode, p.Dt, "type");
            const char* dbType = Attr(typeNode, p.Rs, "dbtype");
            const int maxLength = ToInt(Attr(typeNode, p.Dt, "maxLength"), 0);
            c.Info.Precision = ToInt(Attr(typeNode, p.Rs, "precision"), 0);
            c.Info.Scale = ToInt(Attr(typeNode, p.Rs, "scale"), 0);
            const char* fixed = Attr(typeNode, p.Rs, "fixedlength");
            const char* isLong = Attr(typeNode, p.Rs, "long");
            const char* maybeNull = Attr(typeNode, p.Rs, "maybenull");
            c.Info.FixedLength = fixed && IsTrue(fixed);
            c.Info.Long = isLong && IsTrue(isLong);
            // The maybenull attribute decides when it is present, and nullable counts only without
            // it: nullable="false" with maybenull="true" leaves the column optional. With neither,
            // the column is optional too.
            const bool notNull = (maybeNull && !IsTrue(maybeNull))
                || (nullable && !IsTrue(nullable) && !maybeNull);
            // An auto-increment column is not marked required, even when it cannot be null.
            c.Info.Required = notNull && !c.Info.AutoIncrement;
            const QString typeText = QString::fromUtf8(dtType ? dtType : "string");
            const QString dbText = QString::fromUtf8(dbType ? dbType : "");
            c.Info.DataType
                = TADOXmlReader::FieldTypeOf(typeText, dbText, maxLength, c.Info.Precision,
                    c.Info.Scale, c.Info.FixedLength, c.Info.Long, c.Info.AutoIncrement);
            c.Plan.Type = c.Info.DataType;
            // True for whatever is not bin.base64, including columns that hold no binary data.
            c.Plan.Hex = typeText.compare(u"bin.base64", Qt::CaseInsensitive) != 0;
            switch (c.Info.DataType) {
            case ftString:
            case ftFixedChar:
            case ftWideString:
            case ftFixedWideChar:
            case ftBytes:
            case ftVarBytes:
                // The declared length is kept just for sized text and bytes. A column that became
                // a memo or blob falls to the default and gets 0, whatever its maxLength said.
                c.Info.Size = maxLength;
                break;
            case ftGuid:
                c.Info.Size = 38;
                break;
            default:
                c.Info.Size = 0;
                break;
            }
            pending.push_back(std::move(c));
        } else if (local == "ElementType") {
            Pending c;
            c.Order = order++;
            c.Chapter = PlanElementType(child, p, false);
            const char* chapterName = Attr(child, p.Rs, "name");
            c.Info.Name = ExactName(chapterName ? chapterName : child.attribute("name").value());
            c.Info.DataType = ftDataSet;
            // The parent column shares the nested schema through its own pointer, so it remains
            // valid after the chapter plan is moved out below.
            c.Info.Nested = c.Chapter->Schema;
            c.Plan.XmlName = child.attribute("name").value();
            c.Plan.Type = ftDataSet;
            // Larger than the 1 << 29 that stands in for a missing number, which places chapters
            // behind unnumbered columns.
            c.Plan.Number = 1 << 30;
            pending.push_back(std::move(c));
        }
    }
    // Columns stand in rs:number order; chapters and unnumbered columns after them.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        // Columns numbered 2, none and 1 followed by a chapter come out as 1, 2, none, chapter.
        // The stable sort keeps document order among equal keys, so unnumbered columns and
        // chapters do not change places among themselves.
        const int x = a.Plan.Number > 0 ? a.Plan.Number : (1 << 29);
        const int y = b.Plan.Number > 0 ? b.Plan.Number : (1 << 29);
        return x < y;
    });
    for (Pending& c : pending) {
        // The index is taken before the push, so it is the place this column is about to get.
        // Chapters and ChapterPlans grow together, and the same position in both describes the
        // same chapter.
        const int col = int(plan->Columns.size());
        if (c.Chapter) {
            plan->Chapters.emplace_back(c.Plan.XmlName, col);
            plan->ChapterPlans.push_back(std::move(c.Chapter));
        }
        plan->Schema->Columns.push_back(c.Info);
        plan->Columns.push_back(c.Plan);
    }
    return plan;
}

// A fragment without a schema: every attribute name seen becomes a text column.
std::unique_ptr<TablePlan> PlanFromRows(const pugi::xml_node& data, const Prefixes& p)
{
    auto plan = std::make_unique<TablePlan>();
    plan->Schema = std::make_shared<TStoreSchema>();
    plan->RowName = p.Z + "row";
    // Maps an attribute name to its column index. The lookup respects case, so "Id" and "id" make
    // two columns.
    QHash<QByteArray, int> seen;
    std::vector<int> lengths;
    // Walks the siblings from the given node and goes down into elements that are not rows, so
    // rows wrapped in insert, delete or update elements add their attributes too. The lambda takes
    // itself as an argument because it cannot otherwise name itself.
    auto visit = [&](const pugi::xml_node& row, auto& self) -> void {
        for (pugi::xml_node n = row; n; n = n.next_sibling()) {
            if (n.type() != pugi::node_element)
                continue;
            if (plan->RowName == n.name()) {
                for (pugi::xml_attribute a : n.attributes()) {
                    const QByteArray name(a.name());
                    auto it = seen.find(name);
                    int col;
                    if (it == seen.end()) {
                        col = int(plan->Columns.size());
                        seen.insert(name, col);
                        ColumnPlan c;
                        c.XmlName = a.name();
                        c.Type = ftWideString;
                        plan->Columns.push_back(c);
                        TColumnInfo info;
                        info.Name = ExactName(a.name());
                        info.DataType = ftWideString;
                        plan->Schema->Columns.push_back(info);
                        lengths.push_back(0);
                    } else {
                        col = it.value();
                    }
                    // Length is counted in UTF-16 units after decoding, not in UTF-8 bytes, and
                    // the longest value seen sets the column size.
                    const int len = int(QString::fromUtf8(a.value()).size());
                    lengths[size_t(col)] = std::max(lengths[size_t(col)], len);
                }
            } else {
                self(n.first_child(), self);
            }
        }
    };
    visit(data.first_child(), visit);
    for (size_t i = 0; i < lengths.size(); ++i)
        plan->Schema->Columns[i].Size = std::max(lengths[i], 1);
    return plan;
}

// Counts direct children only. Rows inside insert, delete or update elements are left out, which
// is acceptable because the result serves just to reserve space.
int CountRows(const pugi::xml_node& data, const std::string& rowName)
{
    int n = 0;
    for (pugi::xml_node c = data.first_child(); c; c = c.next_sibling())
        if (rowName == c.name())
            ++n;
    return n;
}

}

using namespace ADOXmlDetail;

namespace TADOXmlReader {

// Maps the XML type name, refined by the database type, to a field type; both names are compared
// in lower case. The order of the tests matters where one type name has several outcomes, as with
// long text before sized text.
TFieldType FieldTypeOf(const QString& dtType, const QString& dbType, int maxLength, int precision,
    int scale, bool fixedLength, bool isLong, bool autoIncrement)
{
    const QString t = dtType.toLower();
    const QString db = dbType.toLower();
    if (t == u"string" || t == u"char") {
        const bool ansi = db == u"str";
        // Long text is settled before fixedLength is looked at, so a long column becomes a memo
        // even when it is marked fixed.
        if (isLong || maxLength > 1073741823 || maxLength < 0)
            return ansi ? ftMemo : ftWideMemo;
        if (ansi)
            return fixedLength ? ftFixedChar : ftString;
        return fixedLength ? ftFixedWideChar : ftWideString;
    }
    if (t == u"i1" || t == u"i2" || t == u"ui1")
        return autoIncrement ? ftAutoInc : (t == u"ui1" ? ftWord : ftSmallint);
    if (t == u"ui2")
        return ftWord;
    if (t == u"int" || t == u"i4")
        return autoIncrement ? ftAutoInc : ftInteger;
    // Unsigned 32-bit values go to the large type because their upper half does not fit a signed
    // 32-bit integer.
    if (t == u"ui4" || t == u"i8" || t == u"ui8")
        return ftLargeint;
    if (t == u"r4" || t == u"r8" || t == u"float")
        return ftFloat;
    if (t == u"number" || t == u"fixed.14.4") {
        if (db == u"currency" || t == u"fixed.14.4")
            return ftCurrency;
        // Precision 19 with scale 2, or precision 10 with scale 6, gives ftFMTBcd; precision 18
        // with scale 4 stays ftBCD. A precision of 0, which is also what a missing attribute
        // gives, means ftBCD whatever the scale.
        if (db == u"decimal" || db == u"numeric" || db == u"varnumeric" || db.isEmpty())
            return (precision > 18 || scale > 4) && precision > 0 ? ftFMTBcd : ftBCD;
        return ftFloat;
    }
    if (t == u"boolean")
        return ftBoolean;
    if (t == u"date")
        return ftDate;
    if (t == u"time")
        return ftTime;
    if (t == u"datetime" || t == u"datetime.tz" || t == u"time.tz")
        return ftDateTime;
    if (t == u"uuid")
        return ftGuid;
    if (t == u"bin.hex" || t == u"bin.base64") {
        if (isLong || maxLength > 8000 || maxLength < 0)
            return ftBlob;
        return fixedLength ? ftBytes : ftVarBytes;
    }
    // A type ADO does not write is read as text.
    return FieldTypeOf(QStringLiteral("string"), dbType, maxLength, precision, scale, fixedLength,
        isLong, autoIncrement);
}

TRowStorePtr Read(QByteArray data)
{
    pugi::xml_document doc;
    if (data.isEmpty())
        Fail(QStringLiteral("the document is empty"));
    // Documents saved as UTF-16 are read as UTF-8, the form the checks below expect.
    if (data.size() >= 2
        && ((uchar(data[0]) == 0xFF && uchar(data[1]) == 0xFE)
            || (uchar(data[0]) == 0xFE && uchar(data[1]) == 0xFF))) {
        // The byte order mark tells which byte of a pair is the low one: FF FE 41 00 and FE FF 00
        // 41 both give "A". The mark itself is skipped by the offset of 2.
        const bool little = uchar(data[0]) == 0xFF;
        QString text(qsizetype((data.size() - 2) / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const uchar a = uchar(data[2 + 2 * i]), b = uchar(data[3 + 2 * i]);
            text[i] = QChar(little ? char16_t(a | (b << 8)) : char16_t(b | (a << 8)));
        }
        data = text.toUtf8();
    }
    // pugixml takes some faults silently (a duplicated attribute, an undefined entity).
    const QString fault = XmlWellFormedError(QByteArrayView(data));
    if (!fault.isEmpty())
        Fail(QStringLiteral("the document is not well-formed XML (%1)").arg(fault));
    // The nodes point into data's buffer, so data must stay unchanged and alive for as long as doc
    // is used.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        data.data(), size_t(data.size()), pugi::parse_default, pugi::encoding_auto);
    if (!parsed)
        Fail(QStringLiteral("the document is not well-formed XML (%1 at offset %2)")
                 .arg(QString::fromLatin1(parsed.description()))
                 .arg(parsed.offset));
    // One root element and nothing but markup around it, as XML wants.
    int roots = 0;
    for (pugi::xml_node n : doc.children()) {
        if (n.type() == pugi::node_element)
            ++roots;
        else if (n.type() == pugi::node_pcdata
            && std::string_view(n.value()).find_first_not_of(" \t\r\n") != std::string_view::npos)
            Fail(QStringLiteral("the document has text outside its root element"));
    }
    // pugixml accepts several top-level elements, and document_element() would then quietly take
    // the first.
    if (roots != 1)
        Fail(QStringLiteral("the document does not have exactly one root element"));
    const pugi::xml_node root = doc.document_element();
    Prefixes p;
    p.Read(root);
    pugi::xml_node schema;
    pugi::xml_node rows;
    // A bare data element is accepted under any prefix and has no schema, so its columns come from
    // the rows themselves.
    if (LocalName(root.name()) == "data") {
        rows = root;
    } else if (std::strcmp(root.name(), "xml") == 0) {
        for (pugi::xml_node c : root.children()) {
            const std::string_view local = LocalName(c.name());
            if (local == "Schema" && !schema)
                schema = c;
            else if (local == "data" && !rows)
                rows = c;
        }
    } else {
        Fail(QStringLiteral("the document is not a recordset"));
    }

    std::unique_ptr<TablePlan> plan;
    if (schema) {
        pugi::xml_node rowType;
        for (pugi::xml_node c : schema.children())
            if (LocalName(c.name()) == "ElementType" && !rowType)
                rowType = c;
        if (!rowType)
            Fail(QStringLiteral("the schema declares no row"));
        plan = PlanElementType(rowType, p, true);
    } else if (rows) {
        plan = PlanFromRows(rows, p);
    } else {
        Fail(QStringLiteral("the document holds neither schema nor data"));
    }

    auto store = std::make_shared<TRowStore>(plan->Schema);
    // A schema without data is a valid empty recordset: it has its columns and no rows.
    if (!rows)
        return store;
    const int expectedRows = CountRows(rows, plan->RowName);
    store->Reserve(expectedRows);
    RowReader reader(*plan, *store);
    const std::string& rowName = plan->RowName;
    // Counts nodes passed, for the sizing step at 256. If a column holds 2560 units by then and
    // 1000 rows are expected, the request is 10 * 744 * 11 / 10 = 8184 units, a tenth above the
    // average.
    int read = 0;
    for (pugi::xml_node n = rows.first_child(); n; n = n.next_sibling()) {
        // After the first rows, the text pools are sized for all of them at once.
        if (read == 256 && expectedRows > 512)
            for (int col = 0; col < store->ColumnCount(); ++col)
                store->ReserveText(
                    col, store->TextUnits(col) / 256 * size_t(expectedRows - 256) * 11 / 10);
        ++read;
        if (n.type() != pugi::node_element)
            continue;
        const char* name = n.name();
        if (std::strcmp(rowName.c_str(), name) == 0) {
            const int row = store->AddRow();
            reader.ReadRow(n, row);
            store->Order().push_back(row);
            continue;
        }
        const std::string_view local = LocalName(name);
        if (local == "insert" || local == "delete") {
            const bool inserted = local == "insert";
            for (pugi::xml_node r : n.children()) {
                if (rowName != r.name())
                    continue;
                const int row = store->AddRow();
                reader.ReadRow(r, row);
                // A deleted row is stored with its status but kept out of Order, so cursors, which
                // build their view from Order, do not show it.
                store->SetStatus(row, inserted ? usInserted : usDeleted);
                if (inserted)
                    store->Order().push_back(row);
            }
        } else if (local == "update") {
            // The original row, then its changed values: the row shows the changed values over
            // the original ones.
            int row = -1;
            for (pugi::xml_node r : n.children()) {
                if (LocalName(r.name()) == "original") {
                    for (pugi::xml_node o : r.children()) {
                        if (rowName != o.name())
                            continue;
                        row = store->AddRow();
                        // The original must be read before the changed values, because both go
                        // into the same store row and the later reading lies on top.
                        reader.ReadRow(o, row);
                        store->SetStatus(row, usModified);
                        store->Order().push_back(row);
                    }
                } else if (rowName == r.name()) {
                    // An update without an original still yields a row, made from the changed
                    // values alone.
                    if (row < 0) {
                        row = store->AddRow();
                        store->SetStatus(row, usModified);
                        store->Order().push_back(row);
                    }
                    reader.ReadRow(r, row);
                }
            }
        }
    }
    return store;
}

}
