// TFilterExpression: parser and evaluator. Layer: platform/db.
#include "platform/db/filter/TFilterExpression.h"

#include "platform/db/DBConvert.h"
#include "platform/db/EDatabaseError.h"
#include "platform/db/VariantKinds.h"
#include "platform/rtl/Conversions.h"

#include <QDateTime>
#include <QList>
#include <cmath>
#include <vector>

namespace {

// Turns filter text into a tree once, then tests records against that tree. Parse has the Lexer
// build a token list closed by an End token; the Parser descends from OR through AND, NOT,
// predicates, sums and products to single values, resolving field names to indexes on the way.
// Matches walks the tree with an Eval that reads values by those indexes, so its reader must use
// the resolver's numbering. Within Eval, Truth answers conditions and Value yields values, each
// calling the other. Malformed text raises an error while parsing, before a record is tested.
enum class TokenKind { End, Name, Text, HashText, Number, LParen, RParen, Comma, Op };

// Parentheses, commas and End carry no Text. Pos counts from 0; error messages add 1.
struct Token {
    TokenKind Kind = TokenKind::End;
    QString Text;
    qsizetype Pos = 0;
};

// Keeps a reference to the text, so the string must outlive the lexer. Next leaves FPos just past
// the token it returns, and Tokens does not rewind it, so one lexer serves one pass.
class Lexer {
public:
    Lexer(const QString& text, TFilterSyntax syntax)
        : FText(text)
        , FSyntax(syntax)
    {
    }

    std::vector<Token> Tokens()
    {
        // The End token is stored too, because the parser clamps its reads to the last entry and
        // needs a list that is never empty.
        std::vector<Token> out;
        for (;;) {
            Token t = Next();
            out.push_back(t);
            if (t.Kind == TokenKind::End)
                break;
        }
        return out;
    }

private:
    [[noreturn]] void Fail(const QString& what, qsizetype pos)
    {
        DatabaseError(QStringLiteral("Invalid filter expression at position %1: %2 (%3)")
                          .arg(pos + 1)
                          .arg(what, FText));
    }

    Token Next()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
        Token t;
        t.Pos = FPos;
        if (FPos >= FText.size())
            return t;
        const QChar c = FText[FPos];
        // The syntax decides what a double quote means. In ADO it opens text; otherwise it falls
        // through to the delimited name below, so this test has to come first.
        if (c == u'\'' || (c == u'"' && FSyntax == TFilterSyntax::ADO)) {
            t.Kind = TokenKind::Text;
            t.Text = Quoted(c);
            return t;
        }
        // The content stays plain text here. Compare turns it into a date when the other side is
        // one.
        if (c == u'#') {
            t.Kind = TokenKind::HashText;
            t.Text = Quoted(c);
            return t;
        }
        if (c == u'[') {
            t.Kind = TokenKind::Name;
            t.Text = DelimitedName(u']', QStringLiteral("missing ]"));
            return t;
        }
        if (c == u'"') {
            t.Kind = TokenKind::Name;
            t.Text = DelimitedName(u'"', QStringLiteral("missing closing quote"));
            return t;
        }
        // A dot starts a number only when a digit follows, as in ".5".
        if (c.isDigit() || (c == u'.' && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
            qsizetype p = FPos;
            // Several dots are accepted at this stage: "1.2.3" becomes one Number token, which
            // Factor then refuses as a bad number.
            while (p < FText.size() && (FText[p].isDigit() || FText[p] == u'.'))
                ++p;
            if (p < FText.size() && (FText[p] == u'e' || FText[p] == u'E')) {
                qsizetype q = p + 1;
                if (q < FText.size() && (FText[q] == u'+' || FText[q] == u'-'))
                    ++q;
                // The exponent is taken only if a digit follows the "e" and its optional sign.
                // "1e5" is a number, while in "1e" the letter is left over and the next test makes
                // the whole thing a name.
                if (q < FText.size() && FText[q].isDigit()) {
                    p = q;
                    while (p < FText.size() && FText[p].isDigit())
                        ++p;
                }
            }
            // A name that starts with digits (ADO allows it in some columns) stays a name.
            if (p < FText.size() && (FText[p].isLetter() || FText[p] == u'_')) {
                while (p < FText.size() && (FText[p].isLetterOrNumber() || FText[p] == u'_'))
                    ++p;
                t.Kind = TokenKind::Name;
            } else {
                t.Kind = TokenKind::Number;
            }
            t.Text = FText.mid(FPos, p - FPos);
            FPos = p;
            return t;
        }
        if (c.isLetter() || c == u'_' || c.unicode() >= 0x80) {
            qsizetype p = FPos;
            // A dot belongs to the name, so "Orders.Total" is one token and reaches the resolver
            // whole.
            while (p < FText.size()
                && (FText[p].isLetterOrNumber() || FText[p] == u'_' || FText[p] == u'.'
                    || (FText[p].unicode() >= 0x80 && !FText[p].isSpace())))
                ++p;
            t.Kind = TokenKind::Name;
            t.Text = FText.mid(FPos, p - FPos);
            FPos = p;
            return t;
        }
        if (c == u'(') {
            ++FPos;
            t.Kind = TokenKind::LParen;
            return t;
        }
        if (c == u')') {
            ++FPos;
            t.Kind = TokenKind::RParen;
            return t;
        }
        if (c == u',') {
            ++FPos;
            t.Kind = TokenKind::Comma;
            return t;
        }
        // Two-character operators are tried before single characters, or "<=" would split into "<"
        // and "=". "!=" and "==" are rewritten, so the parser and evaluator have one spelling to
        // know for each.
        static const QString twoChar[] = { QStringLiteral("<>"), QStringLiteral("<="),
            QStringLiteral(">="), QStringLiteral("!="), QStringLiteral("==") };
        for (const QString& op : twoChar) {
            if (FText.mid(FPos, 2) == op) {
                FPos += 2;
                t.Kind = TokenKind::Op;
                t.Text
                    = op == u"!=" ? QStringLiteral("<>") : (op == u"==" ? QStringLiteral("=") : op);
                return t;
            }
        }
        if (QStringLiteral("=<>+-*/").contains(c)) {
            ++FPos;
            t.Kind = TokenKind::Op;
            t.Text = c;
            return t;
        }
        Fail(QStringLiteral("unexpected character '%1'").arg(c), FPos);
    }

    // A name between an opening character at FPos and the next close ("[Field Name]").
    QString DelimitedName(QChar close, const QString& missing)
    {
        // The first closing character ends the name; there is no way to escape it. Spaces inside
        // are kept.
        const qsizetype end = FText.indexOf(close, FPos + 1);
        if (end < 0)
            Fail(missing, FPos);
        QString name = FText.mid(FPos + 1, end - FPos - 1);
        FPos = end + 1;
        return name;
    }

    QString Quoted(QChar quote)
    {
        QString out;
        qsizetype p = FPos + 1;
        for (;;) {
            if (p >= FText.size())
                Fail(QStringLiteral("missing closing quote"), FPos);
            if (FText[p] == quote) {
                // Doubling works for the apostrophe alone: 'it''s' gives it's. With a double quote
                // or "#", the next one ends the text.
                if (quote == u'\'' && p + 1 < FText.size() && FText[p + 1] == quote) {
                    out += quote;
                    p += 2;
                    continue;
                }
                break;
            }
            out += FText[p++];
        }
        // FPos moves only now, so until here it marks the opening quote, which is where a missing
        // closing quote is reported.
        FPos = p + 1;
        return out;
    }

    const QString& FText;
    TFilterSyntax FSyntax;
    qsizetype FPos = 0;
};

// Binary holds a comparison (two operands) or a run of AND or of OR (any number of operands);
// Arithmetic a run of + - or * /: Args[0] Ops[0] Args[1] Ops[1] Args[2] ...
enum class NodeKind { Field, Literal, Null, Unary, Binary, Arithmetic, IsNull, Like, In, Function };

}

// Kind decides which members count. Field nodes use Field; literals use Value and TextLiteral;
// IsNull, Like and In use Negated; Unary, Binary and Function use Op; Arithmetic uses Ops, one
// entry fewer than Args. In Like and In, Args[0] is the tested value and the pattern or list items
// follow it.
struct TFilterExpression::Node {
    NodeKind Kind = NodeKind::Literal;
    QString Op;
    int Field = -1;
    QVariant Value;
    // Lets Equal tell quoted text from a field value or a computed one, since "*" has a special
    // meaning only in the former.
    bool TextLiteral = false;
    bool Negated = false;
    std::vector<QString> Ops;
    std::vector<std::unique_ptr<Node>> Args;
};

using Node = TFilterExpression::Node;

namespace {

// Recursive descent: each rule consumes its own tokens and leaves FIndex on the first one it does
// not want. The text and the resolver are held by reference and must live until parsing ends; the
// finished tree refers to neither.
class Parser {
public:
    Parser(const QString& text, std::vector<Token> tokens,
        const TFilterExpression::FieldResolver& resolver)
        : FText(text)
        , FTokens(std::move(tokens))
        , FResolver(resolver)
    {
    }

    std::unique_ptr<Node> ParseAll()
    {
        // A complete expression must use up the whole text. "A < B < C" ends here, because a
        // predicate takes one comparison and leaves the second "<" behind.
        auto n = Or();
        if (Peek().Kind != TokenKind::End)
            Fail(QStringLiteral("unexpected '%1'")
                     .arg(Peek().Text.isEmpty() ? QStringLiteral(")") : Peek().Text));
        return n;
    }

private:
    [[noreturn]] void Fail(const QString& what)
    {
        DatabaseError(QStringLiteral("Invalid filter expression at position %1: %2 (%3)")
                          .arg(Peek().Pos + 1)
                          .arg(what, FText));
    }
    const Token& Peek(int ahead = 0) const
    {
        // Reading past the end yields the End token again, so lookahead needs no bounds check of
        // its own.
        const size_t i = std::min(FIndex + size_t(ahead), FTokens.size() - 1);
        return FTokens[i];
    }
    // FIndex advances even when the read is clamped, which lets Factor undo a Take with a plain
    // decrement.
    Token Take() { return FTokens[std::min(FIndex++, FTokens.size() - 1)]; }
    bool IsWord(const Token& t, const char* word) const
    {
        return t.Kind == TokenKind::Name
            && t.Text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool TakeWord(const char* word)
    {
        if (IsWord(Peek(), word)) {
            ++FIndex;
            return true;
        }
        return false;
    }
    static std::unique_ptr<Node> Make(NodeKind kind, QString op = QString())
    {
        auto n = std::make_unique<Node>();
        n->Kind = kind;
        n->Op = std::move(op);
        return n;
    }

    // Counts one level of nesting for as long as it lives.
    struct Level {
        explicit Level(Parser& parser)
            : Owner(parser)
        {
            // The limit bounds the recursion of the parser and, since the tree is no deeper than
            // the nesting allows, that of Eval and of node destruction. Parentheses, NOT, signs
            // and function calls count. Any new rule that calls itself needs a Level too.
            if (++Owner.FDepth > TFilterExpression::MaxNestingDepth)
                Owner.Fail(QStringLiteral("nested deeper than %1 levels")
                               .arg(TFilterExpression::MaxNestingDepth));
        }
        ~Level() { --Owner.FDepth; }
        Parser& Owner;
    };

    // A run of one keyword operator, "a or b or c", held as one node of all its operands.
    std::unique_ptr<Node> Chain(
        const char* word, const QString& op, std::unique_ptr<Node> (Parser::*operand)())
    {
        // A lone operand is returned without a wrapper. A long run stays flat: a thousand terms
        // joined by OR become one node with a thousand operands, not a thousand levels, so the run
        // needs no nesting count.
        auto first = (this->*operand)();
        if (!TakeWord(word))
            return first;
        auto n = Make(NodeKind::Binary, op);
        n->Args.push_back(std::move(first));
        do
            n->Args.push_back((this->*operand)());
        while (TakeWord(word));
        return n;
    }

    // OR calls AND for its operands, so AND binds tighter: "a or b and c" is a or (b and c).
    std::unique_ptr<Node> Or() { return Chain("or", QStringLiteral("OR"), &Parser::And); }
    std::unique_ptr<Node> And() { return Chain("and", QStringLiteral("AND"), &Parser::Not); }

    std::unique_ptr<Node> Not()
    {
        if (TakeWord("not")) {
            const Level level(*this);
            auto n = Make(NodeKind::Unary, QStringLiteral("NOT"));
            // NOT covers the whole predicate after it: "not A = 1" means not (A = 1). Calling
            // itself allows "not not A".
            n->Args.push_back(Not());
            return n;
        }
        return Predicate();
    }

    std::unique_ptr<Node> Predicate()
    {
        auto left = Additive();
        // The reference stays valid while FIndex moves, because the token list is not changed
        // during parsing. It keeps naming the token right after the left operand.
        const Token& t = Peek();
        if (IsWord(t, "is")) {
            ++FIndex;
            auto n = Make(NodeKind::IsNull);
            n->Negated = TakeWord("not");
            if (!TakeWord("null"))
                Fail(QStringLiteral("NULL expected"));
            n->Args.push_back(std::move(left));
            return n;
        }
        bool negated = false;
        // "not" is consumed only when LIKE or IN follows. Otherwise it stays in place and is
        // reported as unexpected.
        if (IsWord(t, "not") && (IsWord(Peek(1), "like") || IsWord(Peek(1), "in"))) {
            ++FIndex;
            negated = true;
        }
        if (TakeWord("like")) {
            auto n = Make(NodeKind::Like);
            n->Negated = negated;
            n->Args.push_back(std::move(left));
            n->Args.push_back(Additive());
            return n;
        }
        if (TakeWord("in")) {
            auto n = Make(NodeKind::In);
            n->Negated = negated;
            n->Args.push_back(std::move(left));
            if (Take().Kind != TokenKind::LParen)
                Fail(QStringLiteral("( expected"));
            // At least one item is required: for "in ()" Factor meets the closing parenthesis and
            // fails with "value expected".
            for (;;) {
                n->Args.push_back(Additive());
                const Token sep = Take();
                if (sep.Kind == TokenKind::RParen)
                    break;
                if (sep.Kind != TokenKind::Comma)
                    Fail(QStringLiteral(", or ) expected"));
            }
            return n;
        }
        if (t.Kind == TokenKind::Op
            && (t.Text == u"=" || t.Text == u"<>" || t.Text == u"<" || t.Text == u">"
                || t.Text == u"<=" || t.Text == u">=")) {
            const QString op = Take().Text;
            auto right = Additive();
            // "F = Null" and "F <> Null" ask whether the value is Null.
            if (right->Kind == NodeKind::Null && (op == u"=" || op == u"<>")) {
                // Truth makes a comparison with a Null operand false, so as a plain comparison
                // neither form could match a record.
                auto n = Make(NodeKind::IsNull);
                n->Negated = op == u"<>";
                n->Args.push_back(std::move(left));
                return n;
            }
            auto n = Make(NodeKind::Binary, op);
            n->Args.push_back(std::move(left));
            n->Args.push_back(std::move(right));
            return n;
        }
        // With no operator the left side stands alone, either as a bare value or as a condition in
        // parentheses.
        return left;
    }

    // A left-associative run of the two arithmetic operators of one precedence ("+" and "-"),
    // held as one node.
    std::unique_ptr<Node> OpChain(
        QStringView op1, QStringView op2, std::unique_ptr<Node> (Parser::*operand)())
    {
        auto first = (this->*operand)();
        const auto atOperator = [&] {
            return Peek().Kind == TokenKind::Op && (Peek().Text == op1 || Peek().Text == op2);
        };
        if (!atOperator())
            return first;
        // "10 - 4 - 3" gives Args 10, 4, 3 and Ops "-", "-". Folding from the left gives 6 and
        // then 3; grouping from the right would give 9.
        auto n = Make(NodeKind::Arithmetic);
        n->Args.push_back(std::move(first));
        while (atOperator()) {
            n->Ops.push_back(Take().Text);
            n->Args.push_back((this->*operand)());
        }
        return n;
    }

    // Sums take products as operands, so in "2 + 3 * 4" the second operand is the node for 3 * 4
    // and the result is 14.
    std::unique_ptr<Node> Additive() { return OpChain(u"+", u"-", &Parser::Term); }
    std::unique_ptr<Node> Term() { return OpChain(u"*", u"/", &Parser::Factor); }

    std::unique_ptr<Node> Factor()
    {
        // A copy, since the token's text is still needed after FIndex has moved on.
        const Token t = Take();
        switch (t.Kind) {
        case TokenKind::LParen: {
            // Parentheses start again at the loosest rule, so a full condition may stand where a
            // value is expected.
            const Level level(*this);
            auto n = Or();
            if (Take().Kind != TokenKind::RParen)
                Fail(QStringLiteral(") expected"));
            return n;
        }
        case TokenKind::Text:
        case TokenKind::HashText: {
            auto n = Make(NodeKind::Literal);
            n->Value = t.Text;
            n->TextLiteral = true;
            return n;
        }
        case TokenKind::Number: {
            auto n = Make(NodeKind::Literal);
            bool ok = false;
            const double d = t.Text.toDouble(&ok);
            if (!ok)
                Fail(QStringLiteral("bad number '%1'").arg(t.Text));
            n->Value = d;
            return n;
        }
        case TokenKind::Op:
            if (t.Text == u"-") {
                // The sign applies to the next factor alone: "-A * B" is (-A) * B.
                const Level level(*this);
                auto n = Make(NodeKind::Unary, QStringLiteral("-"));
                n->Args.push_back(Factor());
                return n;
            }
            if (t.Text == u"+") {
                // A plus sign leaves no node, yet it still counts as a level because each one is a
                // recursive call.
                const Level level(*this);
                return Factor();
            }
            break;
        case TokenKind::Name: {
            if (t.Text.compare(u"null", Qt::CaseInsensitive) == 0)
                return Make(NodeKind::Null);
            // A name the resolver knows wins over a function name, and likewise over True and
            // False below. A negative index means the name is not a field.
            if (Peek().Kind == TokenKind::LParen && FResolver(t.Text) < 0) {
                static const char* const functions[]
                    = { "upper", "lower", "trim", "trimleft", "trimright", "substring" };
                bool known = false;
                for (const char* f : functions)
                    known = known || t.Text.compare(QLatin1String(f), Qt::CaseInsensitive) == 0;
                if (!known)
                    Fail(QStringLiteral("unknown function '%1'").arg(t.Text));
                ++FIndex;
                const Level level(*this);
                // Stored in upper case because Eval::Function compares with upper-case names,
                // while the text may use any case.
                auto n = Make(NodeKind::Function, t.Text.toUpper());
                if (Peek().Kind != TokenKind::RParen) {
                    for (;;) {
                        // Arguments are parsed as sums, so a condition used as an argument needs
                        // its own parentheses.
                        n->Args.push_back(Additive());
                        const Token sep = Take();
                        if (sep.Kind == TokenKind::RParen)
                            break;
                        if (sep.Kind != TokenKind::Comma)
                            Fail(QStringLiteral(", or ) expected"));
                    }
                } else {
                    ++FIndex;
                }
                return n;
            }
            if (t.Text.compare(u"true", Qt::CaseInsensitive) == 0 && FResolver(t.Text) < 0) {
                auto n = Make(NodeKind::Literal);
                n->Value = true;
                return n;
            }
            if (t.Text.compare(u"false", Qt::CaseInsensitive) == 0 && FResolver(t.Text) < 0) {
                auto n = Make(NodeKind::Literal);
                n->Value = false;
                return n;
            }
            const int field = FResolver(t.Text);
            if (field < 0)
                DatabaseError(QStringLiteral("Field '%1' not found").arg(t.Text));
            auto n = Make(NodeKind::Field);
            n->Field = field;
            return n;
        }
        default:
            break;
        }
        // Steps back to the refused token, so that Fail reports its position and not the one after
        // it.
        --FIndex;
        Fail(QStringLiteral("value expected"));
    }

    const QString& FText;
    std::vector<Token> FTokens;
    size_t FIndex = 0;
    const TFilterExpression::FieldResolver& FResolver;
    int FDepth = 0;
};

// ---- evaluation ----

struct Eval {
    // Borrowed from the caller for a single Matches call; an Eval must not be kept longer.
    const TFilterExpression::ValueReader& Values;
    const TFilterSettings& Settings;
    TFilterSyntax Syntax;

    static bool IsNumber(const QVariant& v) { return VariantKinds::IsNumber(v); }
    static bool IsDate(const QVariant& v)
    {
        return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime
            || v.typeId() == QMetaType::QTime;
    }
    static bool ToDateTime(const QVariant& v, QDateTime& out)
    {
        switch (v.typeId()) {
        case QMetaType::QDate:
            // A bare date counts as midnight, so it equals a date-time only at the start of that
            // day.
            out = QDateTime(v.toDate(), QTime(0, 0));
            return true;
        case QMetaType::QDateTime:
            out = v.toDateTime();
            return true;
        case QMetaType::QTime:
            // A time gets the zero day of OLE Automation dates, so two times compare by their
            // clock value alone.
            out = QDateTime(QDate(1899, 12, 30), v.toTime());
            return true;
        default:
            return DBConvert::TryStrToDateTime(v.toString(), out);
        }
    }
    // Booleans count as 1 and 0, and text is tried as a number. On a false return the caller must
    // not use the output.
    static bool ToNumber(const QVariant& v, double& out)
    {
        if (IsNumber(v)) {
            out = v.toDouble();
            return true;
        }
        if (v.typeId() == QMetaType::Bool) {
            out = v.toBool() ? 1 : 0;
            return true;
        }
        return TryStrToFloat(v.toString(), out);
    }

    // Null is an invalid QVariant. Conditions go to Truth, which in turn sends plain values here.
    // The two must not pass the same node back and forth, so a new node kind needs a real case in
    // one of them.
    QVariant Value(const Node& n) const
    {
        switch (n.Kind) {
        case NodeKind::Field:
            return Values(n.Field);
        case NodeKind::Literal:
            return n.Value;
        case NodeKind::Null:
            return QVariant();
        case NodeKind::Unary:
            if (n.Op == u"-") {
                const QVariant v = Value(*n.Args[0]);
                double d = 0;
                // Negating Null, or text that is no number, gives Null and not an error.
                if (DBConvert::IsNull(v) || !ToNumber(v, d))
                    return QVariant();
                return -d;
            }
            return Truth(n);
        case NodeKind::Function:
            return Function(n);
        case NodeKind::Arithmetic:
            return Arithmetic(n);
        default:
            return Truth(n);
        }
    }

    QVariant Function(const Node& n) const
    {
        std::vector<QVariant> args;
        for (const auto& a : n.Args)
            args.push_back(Value(*a));
        // A Null first argument, or none at all, makes the result Null. Argument counts are not
        // checked by the parser, so later arguments are looked up only after a size test.
        if (args.empty() || DBConvert::IsNull(args[0]))
            return QVariant();
        const QString s = DBConvert::VarToStr(args[0]);
        if (n.Op == u"UPPER")
            return s.toUpper();
        if (n.Op == u"LOWER")
            return s.toLower();
        if (n.Op == u"TRIM")
            return s.trimmed();
        if (n.Op == u"TRIMLEFT") {
            qsizetype i = 0;
            while (i < s.size() && s[i].isSpace())
                ++i;
            return s.mid(i);
        }
        if (n.Op == u"TRIMRIGHT") {
            qsizetype i = s.size();
            while (i > 0 && s[i - 1].isSpace())
                --i;
            return s.left(i);
        }
        if (n.Op == u"SUBSTRING") {
            // Positions count from 1: SUBSTRING('abcdef', 2, 3) calls mid(1, 3) and gives "bcd". A
            // start below 1 is treated as 1, and without a length the rest of the text is taken.
            const int start = args.size() > 1 ? args[1].toInt() : 1;
            const int length = args.size() > 2 ? args[2].toInt() : int(s.size());
            return s.mid(std::max(start, 1) - 1, length);
        }
        return QVariant();
    }

    // A run folded from the left; Null anywhere makes it Null.
    QVariant Arithmetic(const Node& n) const
    {
        QVariant a = Value(*n.Args[0]);
        // Ops[i - 1] stands between Args[i - 1] and Args[i]. Once the running result is Null, the
        // remaining operands are not evaluated.
        for (size_t i = 1; i < n.Args.size() && !DBConvert::IsNull(a); ++i)
            a = Apply(n.Ops[i - 1], a, Value(*n.Args[i]));
        return a;
    }

    static QVariant Apply(const QString& op, const QVariant& a, const QVariant& b)
    {
        if (DBConvert::IsNull(a) || DBConvert::IsNull(b))
            return QVariant();
        double x = 0, y = 0;
        // Plus adds when both sides read as numbers and joins them as text otherwise: 'AB' + 'CD'
        // gives "ABCD". The other operators have no text meaning and give Null.
        if (op == u"+" && (!ToNumber(a, x) || !ToNumber(b, y)))
            return QString(DBConvert::VarToStr(a) + DBConvert::VarToStr(b));
        if (!ToNumber(a, x) || !ToNumber(b, y))
            return QVariant();
        if (op == u"+")
            return x + y;
        if (op == u"-")
            return x - y;
        if (op == u"*")
            return x * y;
        // Division by zero gives Null, so a comparison using it is false for that record and the
        // filter goes on.
        if (y == 0)
            return QVariant();
        return x / y;
    }

    // Three-way comparison; false in ok when the values cannot be compared (Null).
    int Compare(const QVariant& a, const QVariant& b, bool& ok) const
    {
        ok = true;
        // The order of attempts matters: number, date, Boolean, then text. One numeric side is
        // enough to try numbers, so 10 against '9' compares as 10 > 9, whereas text order would
        // put "10" first. If the other side does not convert, the next kind is tried.
        if (IsNumber(a) || IsNumber(b)) {
            double x = 0, y = 0;
            if (ToNumber(a, x) && ToNumber(b, y))
                return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (IsDate(a) || IsDate(b)) {
            QDateTime x, y;
            if (ToDateTime(a, x) && ToDateTime(b, y)) {
                // Both sides become whole-number stamps first, so equality is decided at the
                // precision of the stamp.
                const qint64 sx = DBConvert::DateTimeToStamp(x), sy = DBConvert::DateTimeToStamp(y);
                return sx < sy ? -1 : (sx > sy ? 1 : 0);
            }
        }
        // False sorts before True, as 0 before 1. Text on the other side has to read as a Boolean,
        // or the comparison falls through to text.
        if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool) {
            bool x = false, y = false;
            const bool okA = a.typeId() == QMetaType::Bool ? (x = a.toBool(), true)
                                                           : TryStrToBool(a.toString(), x);
            const bool okB = b.typeId() == QMetaType::Bool ? (y = b.toBool(), true)
                                                           : TryStrToBool(b.toString(), y);
            if (okA && okB)
                return int(x) - int(y);
        }
        // The last resort, and the one place in this method where the case setting counts.
        const QString x = DBConvert::VarToStr(a);
        const QString y = DBConvert::VarToStr(b);
        const int r
            = x.compare(y, Settings.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }

    // With PartialCompare on, F = 'Sm*' accepts "Smith". The right-hand node is passed along with
    // its value because only a literal gets this treatment: a field whose content ends in "*" is
    // compared as it is. IN items and "<>" come through here too, so they follow the same rule.
    // Callers rule out Null beforehand.
    bool Equal(const QVariant& a, const Node& rightNode, const QVariant& b) const
    {
        // A text literal ending in "*" matches the values that start with the rest.
        if (Settings.PartialCompare && rightNode.Kind == NodeKind::Literal
            && rightNode.TextLiteral) {
            const QString pattern = b.toString();
            if (pattern.endsWith(u'*')) {
                const QString prefix = pattern.left(pattern.size() - 1);
                return DBConvert::VarToStr(a).startsWith(
                    prefix, Settings.CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
            }
        }
        bool ok = true;
        return Compare(a, b, ok) == 0 && ok;
    }

    // Logic here has two values, not three: a comparison, LIKE or IN on a Null value is false, in
    // its negated form too. NOT simply inverts that answer, so for a Null F "F <> 1" is false
    // while "not F = 1" is true.
    bool Truth(const Node& n) const
    {
        switch (n.Kind) {
        case NodeKind::IsNull: {
            const bool isNull = DBConvert::IsNull(Value(*n.Args[0]));
            return n.Negated ? !isNull : isNull;
        }
        case NodeKind::Like: {
            const QVariant a = Value(*n.Args[0]);
            const QVariant p = Value(*n.Args[1]);
            if (DBConvert::IsNull(a) || DBConvert::IsNull(p))
                return false;
            // "_" is a wildcard in the ClientDataSet syntax alone; elsewhere it matches itself.
            const bool m = MatchLikePattern(DBConvert::VarToStr(a), DBConvert::VarToStr(p),
                Settings.CaseInsensitive, Syntax == TFilterSyntax::ClientDataSet);
            return n.Negated ? !m : m;
        }
        case NodeKind::In: {
            const QVariant a = Value(*n.Args[0]);
            if (DBConvert::IsNull(a))
                return false;
            bool found = false;
            // The search stops at the first match. Null items are skipped, so they neither match
            // nor affect NOT IN.
            for (size_t i = 1; i < n.Args.size() && !found; ++i) {
                const QVariant b = Value(*n.Args[i]);
                if (!DBConvert::IsNull(b) && Equal(a, *n.Args[i], b))
                    found = true;
            }
            return n.Negated ? !found : found;
        }
        case NodeKind::Unary:
            if (n.Op == u"NOT")
                return !Truth(*n.Args[0]);
            break;
        case NodeKind::Binary: {
            if (n.Op == u"AND" || n.Op == u"OR") {
                // The first operand that decides the run ends it.
                const bool decides = n.Op == u"OR";
                // For AND the deciding value is false, for OR it is true. If no operand decides,
                // the result is the opposite: an AND run with no false operand is true. Later
                // operands are not evaluated once the result is known.
                for (const auto& arg : n.Args)
                    if (Truth(*arg) == decides)
                        return decides;
                return !decides;
            }
            const QVariant a = Value(*n.Args[0]);
            const QVariant b = Value(*n.Args[1]);
            // Has to come before the operators, or "<>" would accept records whose value is Null.
            if (DBConvert::IsNull(a) || DBConvert::IsNull(b))
                return false;
            if (n.Op == u"=")
                return Equal(a, *n.Args[1], b);
            if (n.Op == u"<>")
                return !Equal(a, *n.Args[1], b);
            bool ok = true;
            const int r = Compare(a, b, ok);
            if (!ok)
                return false;
            if (n.Op == u"<")
                return r < 0;
            if (n.Op == u">")
                return r > 0;
            if (n.Op == u"<=")
                return r <= 0;
            if (n.Op == u">=")
                return r >= 0;
            break;
        }
        default:
            break;
        }
        // A bare value as a condition: a true Boolean or a non-zero number.
        const QVariant v = Value(n);
        // Null and text that is no number count as false.
        if (DBConvert::IsNull(v))
            return false;
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        double d = 0;
        return ToNumber(v, d) && d != 0;
    }
};

}

// Defined here because destroying the tree needs the complete Node type, which is declared in this
// file.
TFilterExpression::~TFilterExpression() = default;

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(
    const QString& text, const FieldResolver& resolver, TFilterSyntax syntax)
{
    std::unique_ptr<TFilterExpression> e(new TFilterExpression());
    // The text is stored first and the stored copy is passed on, since the lexer and the parser
    // hold references to it. Empty text is no valid expression: it fails in Factor with "value
    // expected".
    e->FText = text;
    e->FSyntax = syntax;
    Lexer lexer(e->FText, syntax);
    Parser parser(e->FText, lexer.Tokens(), resolver);
    e->FRoot = parser.ParseAll();
    return e;
}

bool TFilterExpression::Matches(const ValueReader& values, const TFilterSettings& settings) const
{
    // An expression without a tree accepts every record. Parse itself returns one with a tree or
    // raises an error.
    if (!FRoot)
        return true;
    Eval eval { values, settings, FSyntax };
    return eval.Truth(*FRoot);
}

// The pattern has to cover the whole text: "abc" does not match "ab" but does match "ab%". Both
// "%" and "*" stand for any run of characters, including none.
bool MatchLikePattern(
    QStringView text, QStringView pattern, bool caseInsensitive, bool underscoreWildcard)
{
    // Iterative wildcard match with backtracking to the last run.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    auto same = [&](QChar a, QChar b) {
        return caseInsensitive ? a.toCaseFolded() == b.toCaseFolded() : a == b;
    };
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'%' || pattern[p] == u'*')) {
            // Notes where the wildcard is and lets it match nothing at first. Only the latest one
            // is remembered, because giving more text to an earlier one could not help.
            starP = p++;
            starT = t;
        } else if (p < pattern.size()
            && ((underscoreWildcard && pattern[p] == u'_') || same(pattern[p], text[t]))) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            // On a mismatch the last wildcard swallows one more character and matching resumes
            // behind it. For "abcbd" and "a%bd", the first "b" fits but "c" does not fit "d"; the
            // wildcard grows to "b", then to "bc", and the remaining "bd" matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Wildcards left at the end match nothing, so "ab" fits "ab%". Anything else left over means
    // the text was too short.
    while (p < pattern.size() && (pattern[p] == u'%' || pattern[p] == u'*'))
        ++p;
    return p == pattern.size();
}
