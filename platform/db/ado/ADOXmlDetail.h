// The pieces the ADO XML readers share: namespace prefixes, the column plan a schema gives,
// value parsing and the row reader. Internal to the ADO XML readers. Layer: platform/db.
#pragma once

#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/store/TRowStore.h"

#include <QDate>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ADOXmlDetail {

// Loads ADO rowset XML into a row store by way of a plan. Prefixes finds how the document spells
// the four namespaces, PlanElementType gives the TablePlan for a schema element, and a RowReader
// bound to that plan and a store converts each row's attributes by column type. Nested rowsets
// repeat this with their own plan and store. One column index addresses both the plan and the
// store, so the two must list their columns in the same order.
inline const char* const SchemaUri = "uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882";
inline const char* const DataTypeUri = "uuid:C2F41010-65B3-11d1-A29F-00AA00C14882";
inline const char* const RowsetUri = "urn:schemas-microsoft-com:rowset";
inline const char* const RowsetSchemaUri = "#RowsetSchema";

// Does not return, so the parsing code can go on after a failed test without an else branch.
[[noreturn]] void Fail(const QString& message);

// A name exactly as the document spells it: QString::fromUtf8 would drop a leading U+FEFF.
inline QString ExactName(const char* utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(decoder(QByteArrayView(utf8, qsizetype(std::strlen(utf8)))));
}
std::string_view LocalName(std::string_view name);
bool IsTrue(std::string_view v);

// The prefixes the document declares for the four namespaces; the customary ones when undeclared.
struct Prefixes {
    // The colon is part of each prefix, so a qualified name is prefix plus local name. A document
    // that declares xmlns:x for the rowset schema turns Z into "x:".
    std::string S = "s:", Dt = "dt:", Rs = "rs:", Z = "z:";

    void Read(const pugi::xml_node& root)
    {
        for (pugi::xml_attribute a : root.attributes()) {
            std::string_view name = a.name();
            // Skips ordinary attributes and also a plain "xmlns", which declares no prefix. substr
            // cuts short names without failing.
            if (name.substr(0, 6) != "xmlns:")
                continue;
            const std::string prefix = std::string(name.substr(6)) + ":";
            const std::string_view uri = a.value();
            if (uri == SchemaUri)
                S = prefix;
            else if (uri == DataTypeUri)
                Dt = prefix;
            else if (uri == RowsetUri)
                Rs = prefix;
            else if (uri == RowsetSchemaUri)
                Z = prefix;
        }
    }
};

struct ColumnPlan {
    std::string XmlName;
    TFieldType Type = ftUnknown;
    // Chooses how binary text is decoded: pairs of hex digits when set, base64 otherwise.
    bool Hex = false;
    int Number = 0;
};

struct TablePlan {
    std::shared_ptr<TStoreSchema> Schema;
    std::vector<ColumnPlan> Columns;
    // Nested rowsets by their element name.
    std::vector<std::pair<std::string, int>> Chapters;
    // Runs parallel to Chapters: entry k plans the rows of the element named in Chapters[k], whose
    // number is the column of this table that holds the nested store. Both vectors must grow
    // together.
    std::vector<std::unique_ptr<TablePlan>> ChapterPlans;
    std::string RowName;
};

std::unique_ptr<TablePlan> PlanElementType(
    const pugi::xml_node& elementType, const Prefixes& p, bool topLevel);

// ---- value parsing ----

inline bool ParseInt(std::string_view s, qint64& out)
{
    // from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars stops at the first character it cannot use, so "12abc" succeeds with 12; only the
    // end pointer shows that text was left over. On a false return, out may therefore hold such a
    // partial number.
    if (r.ec == std::errc() && r.ptr == s.data() + s.size())
        return true;
    // Unsigned 64-bit values above the signed range keep their bits.
    unsigned long long u = 0;
    auto ru = std::from_chars(s.data(), s.data() + s.size(), u);
    if (ru.ec == std::errc() && ru.ptr == s.data() + s.size()) {
        // 18446744073709551615 is stored as -1, the same 64 bits.
        out = qint64(u);
        return true;
    }
    return false;
}

inline bool ParseFloat(std::string_view s, double& out)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    // Reads a point as the decimal mark whatever the locale, unlike the conversions that follow
    // the workstation's notation.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Takes exactly count digits, where a shorter run is a failure: two digits from "07" give 7, from
// "7:" nothing. On failure out keeps its value.
inline bool Digits(std::string_view s, size_t pos, size_t count, int& out)
{
    if (pos + count > s.size())
        return false;
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        const char c = s[i];
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

// hh:mm[:ss[.fff]] at pos; the milliseconds of the day.
inline bool ParseClock(std::string_view s, size_t pos, qint64& ms)
{
    int h = 0, m = 0, sec = 0, frac = 0;
    // The length is tested before the colon is read, so a text that ends after the hour fails
    // without reading past its end.
    if (!Digits(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':'
        || !Digits(s, pos + 3, 2, m))
        return false;
    size_t p = pos + 5;
    if (p < s.size() && s[p] == ':') {
        if (!Digits(s, p + 1, 2, sec))
            return false;
        p += 3;
        if (p < s.size() && s[p] == '.') {
            ++p;
            int digits = 0;
            while (p < s.size() && s[p] >= '0' && s[p] <= '9') {
                // Only the first three digits count and the others are skipped, so ".123456" gives
                // 123. The loop below fills up short fractions: ".5" goes from 5 through 50 to
                // 500.
                if (digits < 3) {
                    frac = frac * 10 + (s[p] - '0');
                    ++digits;
                }
                ++p;
            }
            while (digits < 3) {
                frac *= 10;
                ++digits;
            }
        }
    }
    // A time-zone designator is accepted and ignored: values are kept as the server wrote them.
    if (p < s.size() && s[p] != 'Z' && s[p] != '+' && s[p] != '-')
        return false;
    // Hour 24 and a leap second of 60 are refused.
    if (h > 23 || m > 59 || sec > 59)
        return false;
    // 10:20:30.5 becomes ((10 * 60 + 20) * 60 + 30) * 1000 + 500 = 37 230 500.
    ms = ((qint64(h) * 60 + m) * 60 + sec) * 1000 + frac;
    return true;
}

inline bool ParseDateTime(std::string_view s, TFieldType type, qint64& out)
{
    if (type == ftTime) {
        // A time alone, or a date-time whose time part is taken.
        const size_t t = s.find('T');
        // The result for a time column is the milliseconds of the day alone, with no Julian day in
        // it.
        return ParseClock(s, t == std::string_view::npos ? 0 : t + 1, out);
    }
    int y = 0, mo = 0, d = 0;
    // The length test stands before s[4] and s[7] are read, because the first Digits call vouches
    // for four characters only.
    if (!Digits(s, 0, 4, y) || s.size() < 10 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-'
        || !Digits(s, 8, 2, d))
        return false;
    const QDate date(y, mo, d);
    if (!date.isValid())
        return false;
    qint64 ms = 0;
    if (s.size() > 10) {
        if (s[10] != 'T' && s[10] != ' ')
            return false;
        if (!ParseClock(s, 11, ms))
            return false;
    }
    // A date column drops the clock, but a malformed clock has already failed the whole value.
    if (type == ftDate)
        ms = 0;
    out = DBConvert::DateToStamp(date) + ms;
    return true;
}

// Gives 0 to 15, or -1 for any other character, which the caller must test before joining two
// digits into a byte.
inline int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether a NUL-terminated name equals the column's name.
inline bool NameIs(const char* name, const std::string& wanted)
{
    const size_t n = wanted.size();
    const char* w = wanted.data();
    // A name shorter than the wanted one differs at its terminating NUL, so the loop stops there
    // and does not read beyond it.
    for (size_t i = 0; i < n; ++i)
        if (name[i] != w[i])
            return false;
    return name[n] == '\0';
}

// A decimal integer without a sign or with "-", read up to the terminating NUL; false when the
// text is anything else (the caller then tries the general forms).
inline bool QuickInt(const char* p, qint64& out)
{
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    quint64 v = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + quint64(*p - '0');
        // Eighteen digits always fit a signed 64-bit integer, so the sum needs no overflow test.
        // Longer numbers are left to ParseInt, which checks the range.
        if (++digits > 18)
            return false;
    }
    if (*p != '\0')
        return false;
    out = negative ? -qint64(v) : qint64(v);
    return true;
}

// Fills rows that the caller has already added to the store. It keeps references to the plan and
// the store, so both must outlive it.
class RowReader {
public:
    RowReader(const TablePlan& plan, TRowStore& store)
        : FPlan(plan)
        , FStore(store)
    {
    }

    void ReadRow(const pugi::xml_node& row, int handle)
    {
        size_t expected = 0;
        const size_t count = FPlan.Columns.size();
        for (pugi::xml_attribute a = row.first_attribute(); a; a = a.next_attribute()) {
            const char* name = a.name();
            int col = -1;
            // Tries the column after the last match first, so attributes written in column order
            // cost one comparison each. With columns A, B, C and a row holding only A and C, C
            // misses at B, is found by the search at index 2, and expected becomes 3, past the
            // end, which is why the bound is tested.
            if (expected < count && NameIs(name, FPlan.Columns[expected].XmlName)) {
                col = int(expected);
            } else {
                for (size_t i = 0; i < count; ++i) {
                    if (NameIs(name, FPlan.Columns[i].XmlName)) {
                        col = int(i);
                        break;
                    }
                }
            }
            // An attribute the plan does not know is ignored. A column without an attribute gets
            // no Set call and stays as AddRow left it.
            if (col < 0)
                continue;
            expected = size_t(col) + 1;
            SetValue(handle, col, a.value());
        }
        if (!FPlan.Chapters.empty())
            ReadChapters(row, handle);
    }

private:
    void ReadChapters(const pugi::xml_node& row, int handle)
    {
        for (pugi::xml_node child = row.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            for (size_t k = 0; k < FPlan.Chapters.size(); ++k) {
                if (FPlan.Chapters[k].first != child.name())
                    continue;
                const int col = FPlan.Chapters[k].second;
                TRowStorePtr nested = FStore.NestedAt(handle, col);
                RowReader inner(*FPlan.ChapterPlans[k], *nested);
                // Each matching child element adds one row to the nested store. ReadRow neither
                // creates the row nor enters it in the order, so both are done here, the order
                // last: a bad value ends the read before the row is listed.
                const int nrow = nested->AddRow();
                inner.ReadRow(child, nrow);
                nested->Order().push_back(nrow);
                break;
            }
        }
    }

public:
    [[noreturn]] void BadValue(int col, const char* text)
    {
        Fail(QStringLiteral("value '%1' does not fit column %2")
                 .arg(QString::fromUtf8(text), FStore.Schema().Columns[size_t(col)].Name));
    }

    // Stores an attribute's text as the column's type.
    void SetValue(int row, int col, const char* text)
    {
        const ColumnPlan& c = FPlan.Columns[size_t(col)];
        // This first switch handles integers and text straight from the NUL-terminated string,
        // without measuring it. An integer that QuickInt refuses, such as "+5" or "5.0", breaks
        // out and is tried again in the second switch.
        switch (c.Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: {
            qint64 v = 0;
            if (QuickInt(text, v)) {
                FStore.SetInt(row, col, v);
                return;
            }
            break;
        }
        case ftString:
        case ftFixedChar:
        case ftWideString:
        case ftFixedWideChar:
        case ftMemo:
        case ftWideMemo:
        case ftFmtMemo:
            FStore.SetTextUtf8(row, col, text);
            return;
        default:
            break;
        }
        const std::string_view s(text);
        switch (c.Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
        case ftLargeint: {
            qint64 v = 0;
            if (!ParseInt(s, v)) {
                // A whole number written with a fraction ("5.0") within the 64-bit range.
                double d = 0;
                // "5.0" and "1e3" pass, "5.5" fails the trunc test. The range is written as a
                // negated condition so that NaN fails too, and its limits lie inside the 64-bit
                // range, which keeps the cast below defined.
                if (!ParseFloat(s, d) || !(d >= -9.2e18 && d <= 9.2e18) || d != std::trunc(d))
                    BadValue(col, text);
                v = qint64(d);
            }
            FStore.SetInt(row, col, v);
            break;
        }
        case ftBoolean: {
            // Accepts these spellings only; -1 is how Variant Booleans represent True. Empty text
            // matches none of them and counts as a bad value.
            if (s == "True" || s == "true" || s == "TRUE" || s == "1" || s == "-1")
                FStore.SetInt(row, col, 1);
            else if (s == "False" || s == "false" || s == "FALSE" || s == "0")
                FStore.SetInt(row, col, 0);
            else
                BadValue(col, text);
            break;
        }
        case ftFloat:
        case ftCurrency:
        case ftBCD:
        case ftFMTBcd: {
            // Currency and BCD values pass through a double as well, so digits beyond its
            // precision of 15 to 17 are not kept.
            double d = 0;
            if (!ParseFloat(s, d))
                BadValue(col, text);
            FStore.SetFloat(row, col, d);
            break;
        }
        case ftDate:
        case ftTime:
        case ftDateTime:
        case ftTimeStamp: {
            qint64 v = 0;
            if (!ParseDateTime(s, c.Type, v))
                BadValue(col, text);
            FStore.SetInt(row, col, v);
            break;
        }
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic: {
            QByteArray bytes;
            if (c.Hex) {
                // Two digits make one byte, so an odd length cannot be right. "4A6F" gives two
                // bytes, the first 4 * 16 + 10 = 74.
                if (s.size() % 2 != 0)
                    BadValue(col, text);
                bytes.resize(qsizetype(s.size() / 2));
                for (size_t i = 0; i < s.size(); i += 2) {
                    const int hi = HexValue(s[i]), lo = HexValue(s[i + 1]);
                    if (hi < 0 || lo < 0)
                        BadValue(col, text);
                    bytes[qsizetype(i / 2)] = char(hi * 16 + lo);
                }
            } else {
                auto r = QByteArray::fromBase64Encoding(QByteArray(s.data(), qsizetype(s.size())));
                if (!r)
                    BadValue(col, text);
                bytes = *r;
            }
            FStore.SetBytes(row, col, bytes);
            break;
        }
        case ftGuid: {
            // Brings GUIDs to the braced form, so that the same GUID written with or without
            // braces is stored alike: 36 characters become 38. Empty text is stored as it is.
            if (!s.empty() && s.front() != '{') {
                std::string braced;
                braced.reserve(s.size() + 2);
                braced.push_back('{');
                braced.append(s.data(), s.size());
                braced.push_back('}');
                FStore.SetTextUtf8(row, col, braced.data(), braced.size());
            } else {
                FStore.SetTextUtf8(row, col, s.data(), s.size());
            }
            break;
        }
        default:
            // A type without a case of its own, ftUnknown among them, is stored as its text.
            FStore.SetTextUtf8(row, col, s.data(), s.size());
            break;
        }
    }

    const TablePlan& FPlan;
    TRowStore& FStore;
};

}
