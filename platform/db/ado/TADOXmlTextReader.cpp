// TADOXmlReader::ReadText: a plain recordset read straight from UTF-16 text, without a UTF-8
// copy or a document tree for its rows. Layer: platform/db.
//
// The scanner checks what XML requires of the document (tags that nest and match, quoted
// attribute values without "<", references that name a character) and gives up on anything it
// does not expect in an ADO recordset; the general reader then decides, so both accept and
// refuse the same documents.
#include "platform/db/ado/TADOXmlReader.h"

#include "platform/db/EDatabaseError.h"
#include "platform/db/ado/ADOXmlDetail.h"
#include "platform/rtl/XmlWellFormed.h"

#include <QString>
#include <QStringDecoder>

using namespace ADOXmlDetail;

namespace {

// Reads a recordset in one forward pass over the caller's UTF-16 text and starts over with Read
// when that pass is abandoned. ReadText refuses text that is not well formed, then runs a
// TextScanner, which moves one cursor, FP, through the text. The root and the schema go into a
// small pugi tree, MakePlan turns that tree into a column plan and an empty store, and Rows fills
// the store without building nodes. The schema must therefore come before the data. GiveUp can be
// thrown at any depth, so no scanner method has to undo its work.
struct GiveUp { };

// Name and Raw are views into the scanned text, not copies, so an attribute is usable only while
// that text lives. Raw leaves out the quotes and still holds references as written; Value decodes
// them.
struct TAttr {
    QStringView Name;
    QStringView Raw;
    bool Plain = true; // no reference and no white space to normalise
};

// Good for one Run, which moves FP to the end and leaves its tree, plan and store behind. Between
// calls FP stands on the next unread character, and the text must stay alive and unchanged until
// Run returns.
class TextScanner {
public:
    explicit TextScanner(const QString& text)
        : FBegin(reinterpret_cast<const char16_t*>(text.utf16()))
        , FP(FBegin)
        , FEnd(FBegin + text.size())
    {
    }

    TRowStorePtr Run()
    {
        // One byte order mark is stepped over; a second one would fail the test for "<" below.
        if (FP < FEnd && *FP == 0xFEFF)
            ++FP;
        SkipMisc();
        if (FP >= FEnd || *FP != u'<')
            throw GiveUp();
        QStringView name;
        bool empty = false;
        StartTag(name, FAttrs, empty);
        if (name != u"xml")
            throw GiveUp();
        pugi::xml_node root = FDoc.append_child("xml");
        for (const TAttr& a : FAttrs)
            root.append_attribute(Utf8(a.Name).c_str()).set_value(Utf8(Value(a)).c_str());
        // The prefixes must be known before the content is read, because MakePlan passes them to
        // PlanElementType.
        FPrefixes.Read(root);
        if (!empty)
            RootContent(root);
        SkipMisc();
        // Anything but white space, comments and processing instructions after the root abandons
        // the pass, even though the rows have been read by then.
        if (FP != FEnd)
            throw GiveUp();
        if (!FStore) {
            // A schema without data: the columns and no rows.
            MakePlan(root);
        }
        return FStore;
    }

private:
    static bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }
    static std::string Utf8(QStringView s) { return s.toUtf8().toStdString(); }

    // Looks ahead without moving FP. Text that ends inside the literal is a mismatch, so after a
    // match the caller may step over the literal without testing FEnd.
    bool Starts(const char16_t* lit) const
    {
        const char16_t* q = FP;
        for (; *lit; ++lit, ++q)
            if (q >= FEnd || *q != *lit)
                return false;
        return true;
    }
    // Moves past the next occurrence of the terminator; gives up when there is none.
    void SkipPast(const char16_t* terminator)
    {
        const size_t n = std::char_traits<char16_t>::length(terminator);
        for (; FP + n <= FEnd; ++FP) {
            if (std::char_traits<char16_t>::compare(FP, terminator, n) == 0) {
                FP += n;
                return;
            }
        }
        throw GiveUp();
    }
    // White space, comments and processing instructions before and after the root.
    void SkipMisc()
    {
        // Loops because these items may follow one another in any order. The test for "<!--" has
        // to come before the one for "<!", which a comment would match too.
        for (;;) {
            while (FP < FEnd && IsSpace(*FP))
                ++FP;
            if (Starts(u"<?"))
                SkipPast(u"?>");
            else if (Starts(u"<!--"))
                SkipPast(u"-->");
            else if (Starts(u"<!"))
                throw GiveUp(); // a document type declaration
            else
                return;
        }
    }

    // Names as the general reader takes them: a letter, "_", ":" or any character beyond ASCII,
    // then also digits, "-" and ".".
    static bool IsNameStart(char16_t c)
    {
        // Works on UTF-16 units. Both halves of a surrogate pair are above 0x80, so a character
        // beyond U+FFFF passes as two accepted units.
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':'
            || c >= 0x80;
    }
    static bool IsNameChar(char16_t c)
    {
        return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    }

    // Takes the longest run of name characters at FP and gives up on an empty one. The colon
    // counts as a name character, so "rs:data" comes back whole, prefix included.
    QStringView Name()
    {
        const char16_t* start = FP;
        if (FP >= FEnd || !IsNameStart(*FP))
            throw GiveUp();
        while (FP < FEnd && IsNameChar(*FP))
            ++FP;
        return QStringView(start, FP - start);
    }

    // A reference after "&" at FP; appends its character and moves past ";".
    void Reference(QString* out)
    {
        const char16_t* start = FP;
        // At most 12 characters may stand between "&" and ";", which keeps a stray "&" from being
        // followed through the rest of the text. "#x0010FFFF" has 10 and fits; one padded with
        // many more zeros is left to Read.
        while (FP < FEnd && *FP != u';' && FP - start < 12)
            ++FP;
        if (FP >= FEnd || *FP != u';')
            throw GiveUp();
        const QStringView ref(start, FP - start);
        ++FP;
        char32_t c = 0;
        if (ref == u"amp")
            c = u'&';
        else if (ref == u"lt")
            c = u'<';
        else if (ref == u"gt")
            c = u'>';
        else if (ref == u"apos")
            c = u'\'';
        else if (ref == u"quot")
            c = u'"';
        else if (ref.size() >= 2 && ref[0] == u'#') {
            // Digits only: decimal, or hexadecimal after "x".
            const bool hex = ref[1] == u'x';
            const QStringView digits = ref.mid(hex ? 2 : 1);
            if (digits.isEmpty())
                throw GiveUp();
            // The limit is tested after each digit, so v is at most 0x10FFFF before the next
            // multiplication and cannot overflow. For "#x41" v becomes 4, then 4 * 16 + 1 = 65,
            // the letter "A".
            quint64 v = 0;
            for (QChar d : digits) {
                int n;
                if (d >= u'0' && d <= u'9')
                    n = d.unicode() - u'0';
                else if (hex && d >= u'a' && d <= u'f')
                    n = d.unicode() - u'a' + 10;
                else if (hex && d >= u'A' && d <= u'F')
                    n = d.unicode() - u'A' + 10;
                else
                    throw GiveUp();
                v = v * (hex ? 16 : 10) + quint64(n);
                if (v > 0x10FFFF)
                    throw GiveUp();
            }
            // Zero and the surrogate range D800 to DFFF do not name a character.
            if (v == 0 || (v >= 0xD800 && v < 0xE000))
                throw GiveUp();
            c = char32_t(v);
        } else {
            throw GiveUp();
        }
        // With a null out the reference is only checked and stepped over, as StartTag and SkipText
        // need; Value passes a string. A character beyond U+FFFF is appended as two units, U+1F600
        // as D83D DE00.
        if (out) {
            if (c >= 0x10000) {
                out->append(QChar(QChar::highSurrogate(c)));
                out->append(QChar(QChar::lowSurrogate(c)));
            } else {
                out->append(QChar(char16_t(c)));
            }
        }
    }

    // "<name attr='v' ...>" or ".../>" at FP (which stands on "<").
    void StartTag(QStringView& name, std::vector<TAttr>& attrs, bool& empty)
    {
        ++FP;
        name = Name();
        // Clearing keeps the vector's capacity, so Rows, which passes the same vector for each
        // row, seldom allocates here.
        attrs.clear();
        for (;;) {
            // Marks where the element name or the previous value ended. If FP has not moved past
            // it and the tag does not close, two attributes touch, as in a='1'b='2'.
            const char16_t* before = FP;
            while (FP < FEnd && IsSpace(*FP))
                ++FP;
            if (FP >= FEnd)
                throw GiveUp();
            if (*FP == u'/') {
                if (FP + 1 >= FEnd || FP[1] != u'>')
                    throw GiveUp();
                FP += 2;
                empty = true;
                return;
            }
            if (*FP == u'>') {
                ++FP;
                empty = false;
                return;
            }
            if (FP == before)
                throw GiveUp(); // attributes are separated by white space
            TAttr a;
            a.Name = Name();
            while (FP < FEnd && IsSpace(*FP))
                ++FP;
            if (FP >= FEnd || *FP != u'=')
                throw GiveUp();
            ++FP;
            while (FP < FEnd && IsSpace(*FP))
                ++FP;
            if (FP >= FEnd || (*FP != u'"' && *FP != u'\''))
                throw GiveUp();
            // Either quote may open the value, and only the same one closes it, so an apostrophe
            // can stand inside double quotes.
            const char16_t quote = *FP++;
            const char16_t* start = FP;
            while (FP < FEnd && *FP != quote) {
                const char16_t c = *FP;
                if (c == u'<')
                    throw GiveUp();
                // The reference is checked now and decoded only if Value is called. Reference has
                // already moved FP past the ";", so the step at the end of the loop must be
                // skipped.
                if (c == u'&') {
                    a.Plain = false;
                    ++FP;
                    Reference(nullptr);
                    continue;
                }
                if (c == u'\t' || c == u'\n' || c == u'\r')
                    a.Plain = false;
                ++FP;
            }
            if (FP >= FEnd)
                throw GiveUp();
            a.Raw = QStringView(start, FP - start);
            ++FP;
            attrs.push_back(a);
        }
    }

    // The attribute's value: references replaced, white space characters made blanks.
    QString Value(const TAttr& a)
    {
        if (a.Plain)
            return a.Raw.toString();
        QString out;
        out.reserve(a.Raw.size());
        // Reference reads through FP, so Value borrows the cursor and puts it back at the end.
        // Without that, the scan would resume inside this attribute instead of after its tag.
        // StartTag has already checked the same references, so none of them gives up here.
        const char16_t* saved = FP;
        const char16_t* end = a.Raw.utf16() + a.Raw.size();
        FP = reinterpret_cast<const char16_t*>(a.Raw.utf16());
        while (FP < end) {
            const char16_t c = *FP;
            // A character given as a reference is kept as it is, while a raw one is normalised:
            // "&#x0a;" stays a line break, but a raw line break becomes a blank. A raw CR LF pair
            // gives one blank, not two.
            if (c == u'&') {
                ++FP;
                Reference(&out);
            } else if (c == u'\r') {
                out.append(u' ');
                ++FP;
                if (FP < end && *FP == u'\n')
                    ++FP;
            } else {
                out.append(c == u'\t' || c == u'\n' ? QChar(u' ') : QChar(c));
                ++FP;
            }
        }
        FP = saved;
        return out;
    }

    // Text, comments, CDATA and processing instructions up to the next tag; references checked.
    void SkipText()
    {
        for (;;) {
            while (FP < FEnd && *FP != u'<') {
                if (*FP == u'&') {
                    ++FP;
                    Reference(nullptr);
                } else {
                    ++FP;
                }
            }
            // Callers are inside an open element and expect a child or an end tag, so the text
            // must not end here. On return FP stands on the "<" of one of the two.
            if (FP >= FEnd)
                throw GiveUp();
            if (Starts(u"<!--"))
                SkipPast(u"-->");
            else if (Starts(u"<![CDATA["))
                SkipPast(u"]]>");
            else if (Starts(u"<?"))
                SkipPast(u"?>");
            else if (Starts(u"<!"))
                throw GiveUp();
            else
                return;
        }
    }

    void EndTag(QStringView name)
    {
        // Callers have matched "</" with Starts, so two units can be skipped without a bounds
        // test. The names are compared as spelled, prefix included.
        FP += 2;
        const QStringView closing = Name();
        if (closing != name)
            throw GiveUp();
        while (FP < FEnd && IsSpace(*FP))
            ++FP;
        if (FP >= FEnd || *FP != u'>')
            throw GiveUp();
        ++FP;
    }

    // An element's children built into the tree (the schema and anything else but the rows).
    void TreeContent(pugi::xml_node node, QStringView name)
    {
        for (;;) {
            SkipText();
            if (Starts(u"</")) {
                EndTag(name);
                return;
            }
            QStringView childName;
            bool empty = false;
            std::vector<TAttr> attrs;
            StartTag(childName, attrs, empty);
            pugi::xml_node child = node.append_child(Utf8(childName).c_str());
            for (const TAttr& a : attrs)
                child.append_attribute(Utf8(a.Name).c_str()).set_value(Utf8(Value(a)).c_str());
            // An element closed with "/>" has no end tag; reading content for it would take its
            // parent's end tag and fail on the name.
            if (!empty)
                TreeContent(child, childName);
        }
    }

    void RootContent(pugi::xml_node root)
    {
        for (;;) {
            SkipText();
            if (Starts(u"</")) {
                EndTag(u"xml");
                return;
            }
            QStringView name;
            bool empty = false;
            std::vector<TAttr> attrs;
            StartTag(name, attrs, empty);
            const std::string utf8Name = Utf8(name);
            // The data element is not added to the tree. Its local name is compared, so the prefix
            // does not matter, and the plan is made from the children read so far. An empty data
            // element still leaves a store with columns and no rows.
            if (LocalName(utf8Name) == "data" && !FStore) {
                MakePlan(root);
                if (!empty)
                    Rows(name);
                continue;
            }
            pugi::xml_node child = root.append_child(utf8Name.c_str());
            for (const TAttr& a : attrs)
                child.append_attribute(Utf8(a.Name).c_str()).set_value(Utf8(Value(a)).c_str());
            if (!empty)
                TreeContent(child, name);
        }
    }

    // Builds FPlan and an empty FStore from the root's first Schema and that schema's first
    // ElementType. A set FStore is what tells Run and RootContent that the plan has been made.
    void MakePlan(const pugi::xml_node& root)
    {
        pugi::xml_node schema;
        for (pugi::xml_node c : root.children())
            if (LocalName(c.name()) == "Schema" && !schema)
                schema = c;
        if (!schema)
            throw GiveUp(); // rows without a schema come before it, or there is none
        pugi::xml_node rowType;
        for (pugi::xml_node c : schema.children())
            if (LocalName(c.name()) == "ElementType" && !rowType)
                rowType = c;
        if (!rowType)
            throw GiveUp();
        FPlan = PlanElementType(rowType, FPrefixes, true);
        // Child rowsets arrive as elements inside a row, which Rows does not read.
        if (!FPlan->Chapters.empty())
            throw GiveUp();
        FStore = std::make_shared<TRowStore>(FPlan->Schema);
        // The names exactly as the document spells them (a leading U+FEFF included).
        auto exact = [](const std::string& utf8) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            return QString(decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size()))));
        };
        // The plan holds UTF-8 names. Converting them once lets Rows compare them with views of
        // the text, without a conversion for each attribute.
        FRowName = exact(FPlan->RowName);
        for (const ColumnPlan& c : FPlan->Columns)
            FColumnNames << exact(c.XmlName);
    }

    // Values of these types go into the store as UTF-16 text without conversion; the others pass
    // through RowReader as UTF-8.
    static bool IsDirectText(TFieldType t)
    {
        switch (t) {
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftFixedWideChar:
        case ftMemo:
        case ftWideMemo:
        case ftFmtMemo:
            return true;
        default:
            return false;
        }
    }

    // Reads up to the end tag of the data element and adds one store row for each row element.
    // Columns without an attribute stay as AddRow left them. Giving up halfway is harmless,
    // because the partly filled store is dropped with the scanner.
    void Rows(QStringView dataName)
    {
        RowReader reader(*FPlan, *FStore);
        const int count = int(FColumnNames.size());
        std::vector<TFieldType> types;
        for (const ColumnPlan& c : FPlan->Columns)
            types.push_back(c.Type);
        std::vector<TAttr> attrs;
        int rows = 0;
        const char16_t* firstRow = nullptr;
        for (;;) {
            SkipText();
            if (Starts(u"</")) {
                EndTag(dataName);
                return;
            }
            QStringView name;
            bool empty = false;
            if (rows == 0)
                firstRow = FP;
            StartTag(name, attrs, empty);
            if (name != FRowName)
                throw GiveUp(); // pending changes and anything else: the general reader
            if (!empty) {
                SkipText();
                if (!Starts(u"</"))
                    throw GiveUp(); // a row with children
                EndTag(name);
            }
            if (rows == 0) {
                // The first row's length tells roughly how many there are.
                const qsizetype per = std::max<qsizetype>(FP - firstRow, 16);
                // With a first row of 200 units and 1,000,000 units left, this reserves 1,000,000
                // / 200 + 16 = 5016 rows. The floor of 16 units per row and the cap keep the guess
                // within bounds and within int.
                FStore->Reserve(int(std::min<qsizetype>((FEnd - FP) / per + 16, 50'000'000)));
            } else if (rows == 256) {
                // FP is past the 257th row while the store holds 256, hence the two divisors. A
                // column with 2560 units so far averages 10; with 1000 more rows expected it asks
                // for 10 * 1000 * 11 / 10 = 11000 units, a tenth to spare.
                const qsizetype per = (FP - firstRow) / 257;
                const size_t expected
                    = size_t(std::max<qsizetype>((FEnd - FP) / std::max<qsizetype>(per, 16), 0));
                for (int col = 0; col < FStore->ColumnCount(); ++col)
                    FStore->ReserveText(col, FStore->TextUnits(col) / 256 * expected * 11 / 10);
            }
            const int row = FStore->AddRow();
            int expected = 0;
            for (const TAttr& a : attrs) {
                int col = -1;
                // Attributes in column order are found with one comparison each; the search runs
                // only on a miss. With columns A, B and C and a Null B, A matches at once, C is
                // searched for, and expected moves on to 3.
                if (expected < count && a.Name == FColumnNames[expected]) {
                    col = expected;
                } else {
                    for (int i = 0; i < count; ++i)
                        if (a.Name == FColumnNames[i]) {
                            col = i;
                            break;
                        }
                }
                // An attribute that names no column is ignored.
                if (col < 0)
                    continue;
                expected = col + 1;
                if (IsDirectText(types[size_t(col)])) {
                    if (a.Plain)
                        FStore->SetText(row, col, a.Raw);
                    else
                        FStore->SetText(row, col, Value(a));
                } else {
                    reader.SetValue(row, col, Ascii(a));
                }
            }
            // Code that walks Order(), as the writer does for nested rows, would miss a row left
            // out here.
            FStore->Order().push_back(row);
            ++rows;
        }
    }

    // A value as NUL-terminated UTF-8 in a buffer that is reused.
    const char* Ascii(const TAttr& a)
    {
        // Plain ASCII is narrowed unit by unit. The first unit of 0x80 or more sends the whole
        // value through toUtf8 instead, replacing what was copied so far.
        if (a.Plain) {
            const qsizetype n = a.Raw.size();
            FBuffer.resize(size_t(n));
            const char16_t* s = reinterpret_cast<const char16_t*>(a.Raw.utf16());
            for (qsizetype i = 0; i < n; ++i) {
                if (s[i] >= 0x80) {
                    FBuffer = a.Raw.toUtf8().toStdString();
                    return FBuffer.c_str();
                }
                FBuffer[size_t(i)] = char(s[i]);
            }
            return FBuffer.c_str();
        }
        FBuffer = Value(a).toUtf8().toStdString();
        return FBuffer.c_str();
    }

    // Backs the pointer Ascii returns, which is good only until the next call.
    std::string FBuffer;
    const char16_t* FBegin;
    const char16_t* FP;
    const char16_t* FEnd;
    std::vector<TAttr> FAttrs;
    pugi::xml_document FDoc;
    Prefixes FPrefixes;
    std::unique_ptr<TablePlan> FPlan;
    // Null until MakePlan has run.
    TRowStorePtr FStore;
    QString FRowName;
    QStringList FColumnNames;
};

}

namespace TADOXmlReader {

TRowStorePtr ReadText(const QString& text)
{
    // A document that is not XML is refused here as the general reader refuses it.
    const QString fault = XmlWellFormedError(QStringView(text));
    // Raised outside the try block, so this error reaches the caller instead of being caught below
    // and the document read a second time.
    if (!fault.isEmpty())
        throw EDatabaseError(
            QStringLiteral("Recordset cannot be opened: the document is not well-formed XML (%1)")
                .arg(fault));
    try {
        // A NUL ends the general reader's text; such a document is left to it.
        if (text.contains(QChar(u'\0')))
            throw GiveUp();
        TextScanner scanner(text);
        return scanner.Run();
    } catch (const GiveUp&) {
    } catch (const EDatabaseError&) {
        // A value that does not fit its column: the general reader says so.
    }
    // Reached only when the fast pass was abandoned. Its scanner and store are gone by now, so
    // Read starts again from the whole document and its result or its error is the one the caller
    // gets.
    return Read(text.toUtf8());
}

}
