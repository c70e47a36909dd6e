// The XML well-formedness check, over UTF-8 (or ASCII-compatible) bytes and over UTF-16 text.
// Layer: platform/rtl.
#include "platform/rtl/XmlWellFormed.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

// Checks a document in one forward pass, with the same template for bytes and for UTF-16 units.
// XmlWellFormedError hands its argument to Check, which runs a TXmlChecker and turns the first
// TFault thrown into a message through Position; without a fault the answer is an empty string.
// The parsing methods share the cursor FP: they are called at the start of a construct and leave
// FP just past it, or throw. Names are kept as views into the input, so the caller's buffer must
// stay in place and unchanged during the check.
struct TFault {
    const void* At;
    const char* Reason;
};

// C is char or char16_t. Tests look at single units and nothing is decoded. An object serves for
// one Run, since neither FP nor the entity list is set back.
template <class C> class TXmlChecker {
public:
    using View = std::basic_string_view<C>;

    TXmlChecker(const C* begin, const C* end)
        : FBegin(begin)
        , FP(begin)
        , FEnd(end)
    {
    }

    // Throws TFault at the first fault.
    void Run()
    {
        SkipByteOrderMark();
        // Tried before any white space is skipped, so a declaration after a leading blank falls to
        // the loop below and is refused there. The test of FP[5] keeps "<?xml-stylesheet" an
        // ordinary processing instruction.
        if (Starts("<?xml") && FP + 5 < FEnd && IsSpace(FP[5]))
            ProcessingInstruction(true);
        bool doctype = false;
        for (;;) {
            SkipSpace();
            if (FP >= FEnd)
                Fail("the document has no root element");
            // The longer openings come before the bare "<", which ends the prolog with FP still on
            // it, as Element needs. "</a>" gets that far too and fails in Element, because "/"
            // starts no name.
            if (Starts("<!--"))
                Comment();
            else if (Starts("<?"))
                ProcessingInstruction(false);
            else if (Starts("<!DOCTYPE")) {
                if (doctype)
                    Fail("a second document type declaration");
                doctype = true;
                DocumentType();
            } else if (*FP == C('<'))
                break;
            else
                Fail("text before the root element");
        }
        Element();
        // FP is now just past the root element. White space, comments and processing instructions
        // may follow; the name test only chooses the message, so "<b>" is called a second root and
        // "</b>" text.
        for (;;) {
            SkipSpace();
            if (FP >= FEnd)
                return;
            if (Starts("<!--"))
                Comment();
            else if (Starts("<?"))
                ProcessingInstruction(false);
            else if (*FP == C('<') && FP + 1 < FEnd && IsNameStart(FP[1]))
                Fail("a second root element");
            else
                Fail("text after the root element");
        }
    }

    const C* Begin() const { return FBegin; }

private:
    // Reports the place FP stands at, so the caller must not have moved past the fault. FailAt is
    // for faults noticed only after reading on, such as a repeated attribute or an end tag that
    // does not match.
    [[noreturn]] void Fail(const char* reason) const { throw TFault { FP, reason }; }
    [[noreturn]] void FailAt(const C* at, const char* reason) const { throw TFault { at, reason }; }

    static bool IsSpace(C c) { return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\r'); }
    static bool IsNameStart(C c)
    {
        // Unsigned first: where char is signed, a byte such as 0xC3 is negative and would miss the
        // test for 0x80 and above. That test takes every non-ASCII unit, so a letter of several
        // bytes passes byte by byte.
        const auto u = static_cast<std::make_unsigned_t<C>>(c);
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':'
            || u >= 0x80;
    }
    static bool IsNameChar(C c)
    {
        const auto u = static_cast<std::make_unsigned_t<C>>(c);
        return IsNameStart(c) || (u >= '0' && u <= '9') || u == '-' || u == '.';
    }
    // A character XML does not allow anywhere: the controls but tab and the line ends (and,
    // in UTF-16, the two non-characters at the end of the first plane).
    static bool IsForbidden(C c)
    {
        // Without the cast a signed byte above 0x7F would compare as less than 0x20 and be refused
        // as a control.
        const auto u = static_cast<std::make_unsigned_t<C>>(c);
        if (u < 0x20)
            return u != '\t' && u != '\n' && u != '\r';
        if constexpr (sizeof(C) == 2)
            return u == 0xFFFE || u == 0xFFFF;
        return false;
    }

    bool Starts(const char* literal) const
    {
        // Only looks: FP stays where it is. A text that ends inside the literal does not match, so
        // the call is also allowed at the end of the input.
        const C* q = FP;
        for (; *literal; ++literal, ++q)
            if (q >= FEnd || *q != C(*literal))
                return false;
        return true;
    }
    void Expect(const char* literal, const char* reason)
    {
        if (!Starts(literal))
            Fail(reason);
        // Moved only after a match, so a fault is reported at the place where the literal was due.
        FP += std::char_traits<char>::length(literal);
    }
    void SkipByteOrderMark()
    {
        // The mark is three bytes in UTF-8 and one unit in UTF-16. It has to go first, because Run
        // looks for "<?xml" right at FP.
        if constexpr (sizeof(C) == 1) {
            if (FEnd - FP >= 3 && static_cast<unsigned char>(FP[0]) == 0xEF
                && static_cast<unsigned char>(FP[1]) == 0xBB
                && static_cast<unsigned char>(FP[2]) == 0xBF)
                FP += 3;
        } else {
            if (FP < FEnd && *FP == C(0xFEFF))
                ++FP;
        }
    }
    bool SkipSpace()
    {
        const C* start = FP;
        while (FP < FEnd && IsSpace(*FP))
            ++FP;
        // Callers use the answer where XML demands a separator and ignore it where white space is
        // optional.
        return FP != start;
    }
    View Name()
    {
        if (FP >= FEnd || !IsNameStart(*FP))
            Fail("a name was expected");
        const C* start = FP;
        while (FP < FEnd && IsNameChar(*FP))
            ++FP;
        // Never empty, as the first unit was tested above.
        return View(start, size_t(FP - start));
    }
    void CheckChar()
    {
        // Reads *FP, so the caller must have ruled out the end of the text; stepping on is the
        // caller's part too.
        if (IsForbidden(*FP))
            Fail("a control character");
    }
    static bool Equals(View name, const char* literal)
    {
        return name.size() == std::char_traits<char>::length(literal)
            && std::equal(name.begin(), name.end(), literal, [](C a, char b) { return a == C(b); });
    }

    // At "&": a character reference to an allowed character, a predefined entity, or an
    // entity the document type declares.
    void Reference()
    {
        // Remembers the "&", where every fault of this method is reported however far the reading
        // went. For the same reason the start of the name is tested before Name is called, whose
        // own fault would point elsewhere.
        const C* at = FP++;
        if (FP < FEnd && *FP == C('#')) {
            ++FP;
            const bool hex = FP < FEnd && *FP == C('x');
            if (hex)
                ++FP;
            unsigned long code = 0;
            const C* digits = FP;
            while (FP < FEnd && *FP != C(';')) {
                const auto u = static_cast<std::make_unsigned_t<C>>(*FP);
                int d = -1;
                if (u >= '0' && u <= '9')
                    d = int(u - '0');
                else if (hex && u >= 'a' && u <= 'f')
                    d = int(u - 'a' + 10);
                else if (hex && u >= 'A' && u <= 'F')
                    d = int(u - 'A' + 10);
                if (d < 0)
                    FailAt(at, "a character reference holds a character that is not a digit");
                // Capped at 0x110000, one past the last code point, so a long run of digits cannot
                // overflow and wrap round to an allowed value; the cap itself is refused below.
                // "&#x41;" gives 4, then 4 * 16 + 1 = 65.
                code = std::min<unsigned long>(code * (hex ? 16 : 10) + unsigned(d), 0x110000);
                ++FP;
            }
            // The loop stops at ";" or at the end of the text. "&#;" and "&#x;" have no digits and
            // fail here.
            if (FP >= FEnd || FP == digits)
                FailAt(at, "a bare '&' that starts no reference");
            ++FP;
            // The gap from 0xD800 to 0xDFFF is the surrogates, which are no characters by
            // themselves: "&#xD800;" is refused, as is "&#0;".
            const bool allowed = code == 0x9 || code == 0xA || code == 0xD
                || (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD)
                || (code >= 0x10000 && code <= 0x10FFFF);
            if (!allowed)
                FailAt(at, "a character reference names a character XML does not allow");
            return;
        }
        if (FP >= FEnd || !IsNameStart(*FP))
            FailAt(at, "a bare '&' that starts no reference");
        const View name = Name();
        if (FP >= FEnd || *FP != C(';'))
            FailAt(at, "a bare '&' that starts no reference");
        ++FP;
        static const char* const predefined[] = { "amp", "lt", "gt", "apos", "quot" };
        for (const char* p : predefined)
            if (Equals(name, p))
                return;
        // The declared names come from InternalSubset, which is done before the root element
        // starts. An external subset is not read, so an entity declared only there counts as
        // undefined.
        if (std::find(FEntities.begin(), FEntities.end(), name) == FEntities.end())
            FailAt(at, "a reference to an undefined entity");
    }

    void Comment()
    {
        FP += 4;
        for (;;) {
            if (FP >= FEnd)
                Fail("a comment that does not end");
            // Two hyphens are allowed only as the start of "-->". A comment ending in "--->"
            // therefore fails: its first "--" is followed by "-", not by ">".
            if (Starts("--")) {
                if (FP + 2 < FEnd && FP[2] == C('>')) {
                    FP += 3;
                    return;
                }
                Fail("\"--\" inside a comment");
            }
            CheckChar();
            ++FP;
        }
    }

    void ProcessingInstruction(bool declaration)
    {
        const C* start = FP;
        FP += 2;
        const View target = Name();
        // Setting bit 0x20 folds ASCII case ('X' is 0x58, 'x' 0x78), so the reserved target is
        // also caught as "XML" or "Xml". The size is tested first because the three indexes need
        // it.
        const bool xml = target.size() == 3 && (target[0] | 0x20) == C('x')
            && (target[1] | 0x20) == C('m') && (target[2] | 0x20) == C('l');
        if (xml && !declaration)
            FailAt(start, "an XML declaration that is not at the start of the document");
        if (xml) {
            Declaration();
            return;
        }
        // "<?a?>" needs no separator but "<?a b?>" does. In "<?a+b?>" the name stops at "+", which
        // is neither, so it fails.
        if (!Starts("?>") && !SkipSpace())
            Fail("a processing instruction's target runs into its text");
        for (;;) {
            if (FP >= FEnd)
                Fail("a processing instruction that does not end");
            if (Starts("?>")) {
                FP += 2;
                return;
            }
            CheckChar();
            ++FP;
        }
    }

    // The rest of the XML declaration after "<?xml": version, encoding and standalone, each at
    // most once, as quoted values, then "?>".
    void Declaration()
    {
        // The list is shared with StartTag; it is free here because no tag has been read yet.
        FAttributes.clear();
        for (;;) {
            const bool spaced = SkipSpace();
            if (Starts("?>")) {
                FP += 2;
                return;
            }
            if (FP >= FEnd)
                Fail("an XML declaration that does not end");
            if (!spaced)
                Fail("the XML declaration's values must be separated by white space");
            const C* at = FP;
            const View name = Name();
            if (!Equals(name, "version") && !Equals(name, "encoding")
                && !Equals(name, "standalone"))
                FailAt(at,
                    "the XML declaration holds a name other than version, encoding and standalone");
            if (std::find(FAttributes.begin(), FAttributes.end(), name) != FAttributes.end())
                FailAt(at, "an attribute given twice in one tag");
            FAttributes.push_back(name);
            SkipSpace();
            Expect("=", "an attribute without '=' and a value");
            SkipSpace();
            if (FP >= FEnd || (*FP != C('"') && *FP != C('\'')))
                Fail("an attribute value without quotes");
            const C quote = *FP++;
            while (FP < FEnd && *FP != quote) {
                if (*FP == C('<') || *FP == C('&') || IsForbidden(*FP))
                    Fail("the XML declaration's value holds a character it cannot");
                ++FP;
            }
            if (FP >= FEnd)
                Fail("an attribute value that does not end");
            ++FP;
        }
    }

    // A quoted text of a declaration; the quote is at FP.
    void QuotedLiteral()
    {
        // The opening quote decides the closing one, so the other kind may stand inside: "it's" is
        // one text.
        const C quote = *FP++;
        while (FP < FEnd && *FP != quote)
            ++FP;
        if (FP >= FEnd)
            Fail("a quoted text that does not end");
        ++FP;
    }

    // <!DOCTYPE name [SYSTEM "id" | PUBLIC "id" "id"] [[internal subset]] >: notes the general
    // entities the subset declares.
    void DocumentType()
    {
        FP += 9;
        if (!SkipSpace())
            Fail("a document type declaration without a name");
        Name();
        bool spaced = SkipSpace();
        if (spaced && (Starts("SYSTEM") || Starts("PUBLIC"))) {
            const bool isPublic = Starts("PUBLIC");
            // Fits both keywords, which have six letters each. SYSTEM then takes one quoted text
            // and PUBLIC two, each after white space; they are stepped over and nothing is loaded.
            FP += 6;
            for (int literal = 0; literal < (isPublic ? 2 : 1); ++literal) {
                if (!SkipSpace() || FP >= FEnd || (*FP != C('"') && *FP != C('\'')))
                    Fail("a document type's external identifier without its quoted text");
                QuotedLiteral();
            }
            spaced = SkipSpace();
        }
        if (FP < FEnd && *FP == C('[')) {
            ++FP;
            InternalSubset();
            SkipSpace();
        }
        if (FP >= FEnd || *FP != C('>'))
            Fail("a document type declaration that does not end with '>'");
        ++FP;
    }
    void InternalSubset()
    {
        for (;;) {
            SkipSpace();
            if (FP >= FEnd)
                Fail("a document type's internal subset that does not end");
            if (*FP == C(']')) {
                ++FP;
                return;
            }
            if (Starts("<!--")) {
                Comment();
                continue;
            }
            if (Starts("<?")) {
                ProcessingInstruction(false);
                continue;
            }
            if (Starts("<!ENTITY")) {
                FP += 8;
                SkipSpace();
                // A "%" here marks a parameter entity, which "&name;" cannot name, so it is not
                // noted. The name alone is kept; the loop below steps over the value.
                if (FP < FEnd && *FP != C('%'))
                    FEntities.push_back(Name());
            } else if (*FP == C('%')) {
                // A parameter entity reference is checked for its form only; whether the name was
                // declared is not asked. The continue keeps it away from the search for ">" below,
                // as it has none.
                ++FP;
                Name();
                Expect(";", "a parameter entity reference without ';'");
                continue;
            } else if (!Starts("<!")) {
                Fail("text inside a document type's internal subset");
            }
            // Quoted texts are taken whole, so that a ">" inside an entity's value does not end
            // the declaration early.
            while (FP < FEnd && *FP != C('>')) {
                if (*FP == C('"') || *FP == C('\''))
                    QuotedLiteral();
                else
                    ++FP;
            }
            if (FP >= FEnd)
                Fail("a declaration that does not end");
            ++FP;
        }
    }

    // A start tag at "<": its name, its attributes (each once), and "/>" or ">".
    // Answers whether the element was empty.
    bool StartTag(View& name)
    {
        ++FP;
        name = Name();
        // One list is enough for any depth: a tag's attributes are finished before the next tag
        // begins.
        FAttributes.clear();
        for (;;) {
            // Kept until the next unit is known, since white space is optional before ">" and "/>"
            // but required before an attribute: in <a b="1"c="2"> the fault is at c.
            const bool spaced = SkipSpace();
            if (FP >= FEnd)
                Fail("a tag that does not end");
            if (*FP == C('>')) {
                ++FP;
                return false;
            }
            if (Starts("/>")) {
                FP += 2;
                return true;
            }
            if (!spaced)
                Fail("attributes must be separated by white space");
            const C* at = FP;
            const View attribute = Name();
            // Names are compared as written, prefix included, so p:a and q:a are two attributes.
            if (std::find(FAttributes.begin(), FAttributes.end(), attribute) != FAttributes.end())
                FailAt(at, "an attribute given twice in one tag");
            FAttributes.push_back(attribute);
            SkipSpace();
            Expect("=", "an attribute without '=' and a value");
            SkipSpace();
            if (FP >= FEnd || (*FP != C('"') && *FP != C('\'')))
                Fail("an attribute value without quotes");
            const C quote = *FP++;
            for (;;) {
                if (FP >= FEnd)
                    Fail("an attribute value that does not end");
                if (*FP == quote) {
                    ++FP;
                    break;
                }
                if (*FP == C('<'))
                    Fail("'<' inside an attribute value");
                if (*FP == C('&')) {
                    Reference();
                    // Reference has already moved FP past the ";", so the step at the end of the
                    // loop must not run.
                    continue;
                }
                CheckChar();
                ++FP;
            }
        }
    }

    void Element()
    {
        // The names of the open elements, the innermost last. An empty root element pushes
        // nothing, so the loop below does not run; otherwise it ends when the root's end tag
        // empties the stack.
        std::vector<View> open;
        View name;
        if (!StartTag(name))
            open.push_back(name);
        while (!open.empty()) {
            if (FP >= FEnd)
                Fail("an element that does not end before the document does");
            const C c = *FP;
            if (c == C('<')) {
                // The order matters: comments and CDATA sections also begin with "<!" and must be
                // tried before the test that refuses declarations. What is left is taken as a
                // start tag.
                if (Starts("</")) {
                    const C* at = FP;
                    FP += 2;
                    const View closing = Name();
                    SkipSpace();
                    Expect(">", "an end tag without '>'");
                    // An end tag may close only the innermost element. In "<a><b></a>" the stack
                    // holds a and b, so "</a>" meets b and is the fault.
                    if (closing != open.back())
                        FailAt(at, "an end tag that does not match its start tag");
                    open.pop_back();
                } else if (Starts("<!--")) {
                    Comment();
                } else if (Starts("<![CDATA[")) {
                    FP += 9;
                    for (;;) {
                        if (FP >= FEnd)
                            Fail("a CDATA section that does not end");
                        if (Starts("]]>")) {
                            FP += 3;
                            break;
                        }
                        CheckChar();
                        ++FP;
                    }
                } else if (Starts("<?")) {
                    ProcessingInstruction(false);
                } else if (Starts("<!")) {
                    Fail("a declaration inside an element");
                } else if (!StartTag(name)) {
                    open.push_back(name);
                }
            } else if (c == C('&')) {
                Reference();
            } else {
                // Only the full "]]>" is refused; a single "]" or a "]]" before something else is
                // ordinary text.
                if (c == C(']') && Starts("]]>"))
                    Fail("\"]]>\" in text");
                CheckChar();
                ++FP;
            }
        }
    }

    const C* FBegin;
    const C* FP;
    const C* FEnd;
    // Names met so far in the current tag or XML declaration; each user clears it first.
    std::vector<View> FAttributes;
    // General entities of the internal subset, kept for the whole run because Reference looks them
    // up.
    std::vector<View> FEntities;
};

// Line and column (from 1) of the offset, columns counted in characters.
template <class C> QString Position(const C* begin, const C* at)
{
    // Only the line feed counts, so CR LF is one line end.
    int line = 1;
    const C* lineStart = begin;
    for (const C* p = begin; p < at; ++p)
        if (*p == C('\n')) {
            ++line;
            lineStart = p + 1;
        }
    int column = 1;
    for (const C* p = lineStart; p < at; ++p) {
        const auto u = static_cast<std::make_unsigned_t<C>>(*p);
        // UTF-8 continuation bytes and UTF-16 low surrogates do not start a character.
        if constexpr (sizeof(C) == 1) {
            // For the bytes 0xC3 0xA9, one letter, 0xC3 adds a column and 0xA9 does not, as 0xA9 &
            // 0xC0 is 0x80.
            if ((u & 0xC0) != 0x80)
                ++column;
        } else {
            if (u < 0xDC00 || u > 0xDFFF)
                ++column;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(column);
}

template <class C> QString Check(const C* begin, const C* end)
{
    TXmlChecker<C> checker(begin, end);
    try {
        checker.Run();
    } catch (const TFault& fault) {
        // At points into the caller's text and Reason to a string literal, so both are still valid
        // after the throw. The cast gives At back the type it had in the checker, which was made
        // with the same C.
        return Position(begin, static_cast<const C*>(fault.At)) + QStringLiteral(": ")
            + QString::fromLatin1(fault.Reason);
    }
    return QString();
}

}

QString XmlWellFormedError(QByteArrayView bytes)
{
    return Check<char>(bytes.data(), bytes.data() + bytes.size());
}

QString XmlWellFormedError(QStringView text)
{
    const auto* begin = reinterpret_cast<const char16_t*>(text.utf16());
    return Check<char16_t>(begin, begin + text.size());
}
