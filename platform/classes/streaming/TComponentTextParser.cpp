// The component text parser: a recursive descent over the characters. Layer: platform/classes.
#include "platform/classes/streaming/TComponentTextParser.h"

#include "platform/rtl/Big5.h"

namespace {

// Turns component text into a tree of blocks, properties and values in one forward pass.
// ParseBytes decodes the bytes and hands the characters to Parse, which runs a Parser over them;
// ParseText reads the root block, and ParseBlock, ParseProperty and ParseValue call one another
// for whatever is nested. All of them share the position FPos and the line FLine: each method
// starts where the last one stopped and leaves FPos just after what it took. The first fault
// throws EParserError, so a caller gets a whole tree or none.
bool IsIdentStart(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
}

bool IsIdentChar(QChar c)
{
    return IsIdentStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
}

bool IsDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Gives -1 for anything but a hexadecimal digit, including the null character Peek returns at the
// end of the text, so digit loops stop there by themselves.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

class Parser {
public:
    Parser(QStringView text, const char* codePage)
        : FText(text)
        , FCodePage(codePage)
    {
    }

    TTextBlock ParseText()
    {
        SkipSpace();
        if (AtEnd())
            Fail(QStringLiteral("'object' expected"));
        TTextBlock root = ParseBlock(0);
        SkipSpace();
        // Only blanks may follow the root's "end"; a second block in the same text is an error.
        if (!AtEnd())
            Fail(QStringLiteral("End of text expected"));
        return root;
    }

private:
    // Reports the line reached so far, which for a value over several lines can be later than the
    // line it began on.
    [[noreturn]] void Fail(const QString& what) const { throw EParserError(what, FLine); }

    bool AtEnd() const { return FPos >= FText.size(); }
    // Past the end this gives a null character, which equals none of the characters the grammar
    // looks for, so callers can test it without asking AtEnd first.
    QChar Peek(qsizetype ahead = 0) const
    {
        return FPos + ahead < FText.size() ? FText.at(FPos + ahead) : QChar();
    }

    // Everything up to and including the space character counts as blank, control characters too.
    // This is the one place that moves FLine forward, so a line break must be passed here and not
    // by a plain ++FPos.
    void SkipSpace()
    {
        while (!AtEnd()) {
            const QChar c = FText.at(FPos);
            if (c.unicode() > u' ')
                return;
            // CR LF counts once, at the LF; a CR without an LF after it counts as a line end of
            // its own.
            if (c == u'\n' || (c == u'\r' && Peek(1) != u'\n'))
                ++FLine;
            ++FPos;
        }
    }

    void Expect(QChar c)
    {
        SkipSpace();
        if (Peek() != c)
            Fail(QStringLiteral("'%1' expected").arg(c));
        ++FPos;
    }

    // An identifier, with dots for paths and qualified names ("Font.Name", "DM.Q_Person").
    QString ReadIdent()
    {
        SkipSpace();
        if (!IsIdentStart(Peek()))
            Fail(QStringLiteral("Identifier expected"));
        const qsizetype start = FPos;
        for (;;) {
            while (IsIdentChar(Peek()))
                ++FPos;
            // A dot is taken only when an identifier goes on after it: "Font.Name" is one
            // identifier, while "Font.1" stops after "Font".
            if (Peek() == u'.' && IsIdentStart(Peek(1)))
                ++FPos;
            else
                break;
        }
        return FText.mid(start, FPos - start).toString();
    }

    // Looks at the next identifier without taking it.
    QString PeekIdent()
    {
        SkipSpace();
        const qsizetype pos = FPos;
        const int line = FLine;
        QString ident;
        if (IsIdentStart(Peek()))
            ident = ReadIdent();
        // Skipping blanks may have passed line ends, so the line goes back together with the
        // position; otherwise the next read would count them twice.
        FPos = pos;
        FLine = line;
        return ident;
    }

    // The whole dotted identifier is compared, so "Item.Count" is not the keyword "item". Case
    // does not matter: "END" closes a block as "end" does.
    static bool IsKeyword(const QString& ident, QStringView keyword)
    {
        return ident.compare(keyword, Qt::CaseInsensitive) == 0;
    }
    static bool IsBlockKeyword(const QString& ident)
    {
        return IsKeyword(ident, u"object") || IsKeyword(ident, u"inherited")
            || IsKeyword(ident, u"inline");
    }

    // Bounds the recursion. The root block has depth 0 and each nested block, list or property
    // value adds one; depth 100 still passes and 101 fails.
    void CheckDepth(int depth) const
    {
        if (depth > TComponentTextParser::MaxDepth)
            Fail(QStringLiteral("Nesting too deep"));
    }

    TTextBlock ParseBlock(int depth)
    {
        CheckDepth(depth);
        TTextBlock block;
        block.Line = FLine;
        const QString keyword = ReadIdent();
        if (IsKeyword(keyword, u"object"))
            block.Kind = TTextBlockKind::Object;
        else if (IsKeyword(keyword, u"inherited"))
            block.Kind = TTextBlockKind::Inherited;
        else if (IsKeyword(keyword, u"inline"))
            block.Kind = TTextBlockKind::Inline;
        else
            Fail(QStringLiteral("'object' expected"));
        // Taken again because ReadIdent skips blanks before the keyword; only now is FLine the
        // line the keyword stands on.
        block.Line = FLine;
        const QString first = ReadIdent();
        SkipSpace();
        // The first identifier is a name only if a colon follows: "object A: TB" gives name A and
        // class TB, "object TB" gives the class alone.
        if (Peek() == u':') {
            ++FPos;
            block.Name = first;
            block.ClassName = ReadIdent();
        } else {
            block.ClassName = first;
        }
        SkipSpace();
        if (Peek() == u'[') {
            ++FPos;
            // ParseNumber does not skip blanks itself, so callers must stand on its first
            // character.
            SkipSpace();
            const TTextValue index = ParseNumber();
            if (index.Kind != TTextValueKind::Integer || index.Integer < 0)
                Fail(QStringLiteral("Invalid index"));
            block.Index = index.Integer;
            Expect(u']');
        }
        // Properties come first and end at "end" or at a block keyword, so a property cannot bear
        // one of those words as its whole name. Once the first nested block is read, the loop
        // below accepts no more properties.
        for (;;) {
            const QString ident = PeekIdent();
            if (ident.isEmpty())
                Fail(AtEnd() ? QStringLiteral("'end' expected")
                             : QStringLiteral("Identifier expected"));
            if (IsKeyword(ident, u"end") || IsBlockKeyword(ident))
                break;
            block.Properties.append(ParseProperty(depth));
        }
        for (;;) {
            const QString ident = PeekIdent();
            if (IsKeyword(ident, u"end"))
                break;
            if (!IsBlockKeyword(ident))
                Fail(AtEnd() ? QStringLiteral("'end' expected")
                             : QStringLiteral("'end' or a nested block expected"));
            block.Children.append(ParseBlock(depth + 1));
        }
        ReadIdent(); // end
        return block;
    }

    TTextProperty ParseProperty(int depth)
    {
        TTextProperty property;
        property.Line = FLine;
        property.Path = ReadIdent();
        property.Line = FLine;
        Expect(u'=');
        property.Value = ParseValue(depth + 1);
        return property;
    }

    // The first character alone decides the kind of value, so no branch ever has to back up.
    // ParseList and ParseCollection get the depth because they come back here for their contents.
    TTextValue ParseValue(int depth)
    {
        CheckDepth(depth);
        SkipSpace();
        const int line = FLine;
        TTextValue value;
        const QChar c = Peek();
        if (c == u'\'' || c == u'#')
            value = ParseString();
        else if (IsDigit(c) || c == u'-' || c == u'$')
            value = ParseNumber();
        else if (IsIdentStart(c))
            value = TTextValue::FromIdentifier(ReadIdent());
        else if (c == u'[')
            value = ParseSet();
        else if (c == u'(')
            value = ParseList(depth);
        else if (c == u'<')
            value = ParseCollection(depth);
        else if (c == u'{')
            value = ParseBinary();
        else
            Fail(AtEnd() ? QStringLiteral("Value expected")
                         : QStringLiteral("Invalid property value"));
        // Set last, because the branches above replace the whole value; the line kept is the one
        // where the value begins, even when it spans several.
        value.Line = line;
        return value;
    }

    // Reads a decimal or "$" hexadecimal integer, or a fraction with an optional suffix letter. A
    // leading minus is allowed, a leading plus is not.
    TTextValue ParseNumber()
    {
        const qsizetype start = FPos;
        bool negative = false;
        if (Peek() == u'-') {
            negative = true;
            ++FPos;
        }
        if (Peek() == u'$') {
            ++FPos;
            quint64 bits = 0;
            int digits = 0;
            for (int h; (h = HexValue(Peek())) >= 0; ++FPos, ++digits) {
                // Sixteen digits fill the 64 bits; a seventeenth would push the first one out.
                if (digits == 16)
                    Fail(QStringLiteral("Invalid integer"));
                bits = (bits << 4) | quint64(h);
            }
            if (digits == 0 || IsIdentChar(Peek()))
                Fail(QStringLiteral("Invalid integer"));
            const qint64 v = qint64(bits);
            // Negating the unsigned bits wraps instead of overflowing: "-$10" gives -16. Without a
            // minus the bits are taken as two's complement, so sixteen F digits give -1.
            return TTextValue::FromInteger(negative ? qint64(0 - bits) : v);
        }
        if (!IsDigit(Peek()))
            Fail(QStringLiteral("Number expected"));
        while (IsDigit(Peek()))
            ++FPos;
        bool isFloat = false;
        // The point needs a digit after it to belong to the number, and the exponent below needs
        // one after its optional sign.
        if (Peek() == u'.' && IsDigit(Peek(1))) {
            isFloat = true;
            ++FPos;
            while (IsDigit(Peek()))
                ++FPos;
        }
        if ((Peek() == u'e' || Peek() == u'E')
            && (IsDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDigit(Peek(2))))) {
            isFloat = true;
            // Passes the "e" and the sign or first digit after it; in "1e-3" the loop then takes
            // the 3, in "1e5" nothing is left for it.
            FPos += 2;
            while (IsDigit(Peek()))
                ++FPos;
        }
        const QStringView digits = FText.mid(start, FPos - start);
        bool ok = false;
        if (!isFloat) {
            if (IsIdentChar(Peek()))
                Fail(QStringLiteral("Invalid integer"));
            // The slice still holds the minus sign, so the lowest 64-bit value parses too; a
            // number out of range clears ok and fails.
            const qint64 v = digits.toLongLong(&ok);
            if (!ok)
                Fail(QStringLiteral("Invalid integer"));
            return TTextValue::FromInteger(v);
        }
        QChar suffix;
        const QChar s = Peek().toLower();
        // A suffix is reached only after a fraction or an exponent: "1.5d" is a number, "5d" has
        // already failed as an integer. The letter is kept in the case it was written in.
        if (s == u's' || s == u'c' || s == u'd') {
            suffix = Peek();
            ++FPos;
        }
        if (IsIdentChar(Peek()))
            Fail(QStringLiteral("Invalid floating point number"));
        const double v = digits.toDouble(&ok);
        if (!ok)
            Fail(QStringLiteral("Invalid floating point number"));
        return TTextValue::FromFloat(v, suffix);
    }

    // One string token: quoted runs and character codes with nothing between them, then any
    // further tokens joined with '+'.
    TTextValue ParseString()
    {
        QString text;
        for (;;) {
            ReadStringToken(text);
            // A "+" may stand on a later line, so blanks are passed before looking for it. Without
            // a "+" the string ends here, which makes 'a' 'b' inside a list two items.
            SkipSpace();
            if (Peek() != u'+')
                break;
            ++FPos;
            SkipSpace();
            if (Peek() != u'\'' && Peek() != u'#')
                Fail(QStringLiteral("String expected"));
        }
        return TTextValue::FromString(text);
    }

    // A character code is always a UTF-16 code unit, whatever the file's code page; raw bytes
    // between quotes were decoded with the file's code page before parsing.
    void ReadStringToken(QString& text)
    {
        for (;;) {
            const QChar c = Peek();
            if (c == u'\'') {
                ++FPos;
                for (;;) {
                    // A quoted run must close on its own line. That also keeps FLine right, since
                    // this loop does not count line ends.
                    if (AtEnd() || Peek() == u'\r' || Peek() == u'\n')
                        Fail(QStringLiteral("Unterminated string"));
                    const QChar ch = FText.at(FPos++);
                    if (ch == u'\'') {
                        // Two quotes in a row stand for one: 'it''s' gives it's. In '' the second
                        // quote closes the run at once and adds nothing.
                        if (Peek() != u'\'')
                            break;
                        ++FPos;
                    }
                    text += ch;
                }
            } else if (c == u'#') {
                ++FPos;
                text += QChar(ReadCharCode());
            } else {
                break;
            }
        }
    }

    // Reads the digits after "#", decimal or, after "$", hexadecimal: #65 and #$41 both give "A".
    // A character above U+FFFF takes two codes, #55357#56832, which land side by side in the text
    // as a surrogate pair.
    char16_t ReadCharCode()
    {
        quint32 code = 0;
        int digits = 0;
        if (Peek() == u'$') {
            ++FPos;
            for (int h; (h = HexValue(Peek())) >= 0; ++FPos, ++digits) {
                code = code * 16 + quint32(h);
                // Checked at every digit, so a long row of digits fails before code can overflow.
                if (code > 0xFFFF)
                    Fail(QStringLiteral("Invalid character code"));
            }
        } else {
            for (; IsDigit(Peek()); ++FPos, ++digits) {
                code = code * 10 + quint32(Peek().unicode() - u'0');
                if (code > 0xFFFF)
                    Fail(QStringLiteral("Invalid character code"));
            }
        }
        if (digits == 0)
            Fail(QStringLiteral("Invalid character code"));
        return char16_t(code);
    }

    // Members are kept as text in the order written, duplicates included. After a comma another
    // member must follow, so "[a,]" fails while "[]" is the empty set.
    TTextValue ParseSet()
    {
        ++FPos; // [
        QStringList members;
        SkipSpace();
        if (Peek() == u']') {
            ++FPos;
            return TTextValue::FromSet(members);
        }
        for (;;) {
            SkipSpace();
            if (IsIdentStart(Peek())) {
                members.append(ReadIdent());
            } else if (IsDigit(Peek()) || Peek() == u'-' || Peek() == u'$') {
                const TTextValue n = ParseNumber();
                if (n.Kind != TTextValueKind::Integer)
                    Fail(QStringLiteral("Invalid set member"));
                // Numbers are stored in decimal whatever their notation: "$10" becomes "16".
                members.append(QString::number(n.Integer));
            } else {
                Fail(QStringLiteral("Identifier expected"));
            }
            SkipSpace();
            if (Peek() == u']') {
                ++FPos;
                break;
            }
            if (Peek() != u',')
                Fail(QStringLiteral("',' or ']' expected"));
            ++FPos;
        }
        return TTextValue::FromSet(members);
    }

    // Items are separated by blanks alone; a comma reaches ParseValue and fails there as an
    // invalid value.
    TTextValue ParseList(int depth)
    {
        ++FPos; // (
        QList<TTextValue> items;
        for (;;) {
            SkipSpace();
            if (Peek() == u')') {
                ++FPos;
                break;
            }
            if (AtEnd())
                Fail(QStringLiteral("')' expected"));
            items.append(ParseValue(depth + 1));
        }
        return TTextValue::FromList(items);
    }

    TTextValue ParseCollection(int depth)
    {
        ++FPos; // <
        QList<TTextCollectionItem> items;
        for (;;) {
            SkipSpace();
            if (Peek() == u'>') {
                ++FPos;
                break;
            }
            TTextCollectionItem item;
            item.Line = FLine;
            if (Peek() == u'[') {
                ++FPos;
                SkipSpace();
                const TTextValue index = ParseNumber();
                if (index.Kind != TTextValueKind::Integer || index.Integer < 0)
                    Fail(QStringLiteral("Invalid index"));
                item.Index = index.Integer;
                Expect(u']');
            }
            // The end of the text also ends up here, because PeekIdent then gives an empty
            // identifier.
            if (!IsKeyword(PeekIdent(), u"item"))
                Fail(QStringLiteral("'item' expected"));
            item.Line = FLine;
            ReadIdent();
            for (;;) {
                const QString ident = PeekIdent();
                if (ident.isEmpty())
                    Fail(QStringLiteral("'end' expected"));
                if (IsKeyword(ident, u"end"))
                    break;
                // ParseProperty adds one level for its value, so collections nested in items count
                // towards MaxDepth.
                item.Properties.append(ParseProperty(depth));
            }
            ReadIdent(); // end
            items.append(item);
        }
        return TTextValue::FromCollection(items);
    }

    TTextValue ParseBinary()
    {
        ++FPos; // {
        QByteArray bytes;
        // Holds the first digit of a byte until the second arrives, -1 when none is waiting.
        // Blanks and line ends may fall anywhere, even between the two: "4A" gives 4 * 16 + 10 =
        // 74.
        int high = -1;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                Fail(QStringLiteral("'}' expected"));
            const QChar c = Peek();
            if (c == u'}') {
                ++FPos;
                break;
            }
            const int h = HexValue(c);
            if (h < 0)
                Fail(QStringLiteral("Invalid binary value"));
            ++FPos;
            if (high < 0) {
                high = h;
            } else {
                bytes.append(char((high << 4) | h));
                high = -1;
            }
        }
        // A digit left waiting means an odd number of digits.
        if (high >= 0)
            Fail(QStringLiteral("Invalid binary value"));
        return TTextValue::FromBinary(bytes);
    }

    // A view, not a copy: the text must outlive the parser. The tree does not depend on it, since
    // identifiers and strings are copied out.
    QStringView FText;
    const char* FCodePage;
    qsizetype FPos = 0;
    int FLine = 1;
};

}

TTextBlock TComponentTextParser::ParseBytes(const QByteArray& bytes, const char* codePage)
{
    bool ascii = true;
    for (char b : bytes) {
        // The cast matters where char is signed: there 0xA4 would be negative and pass for ASCII.
        // The code page is needed only when such a byte occurs.
        if (uchar(b) >= 0x80) {
            ascii = false;
            break;
        }
    }
    const QString text = ascii ? QString::fromLatin1(bytes) : DecodeCodePage(bytes, codePage);
    return Parse(text, codePage);
}

TTextBlock TComponentTextParser::Parse(const QString& text, const char* codePage)
{
    Parser parser(text, codePage);
    return parser.ParseText();
}
