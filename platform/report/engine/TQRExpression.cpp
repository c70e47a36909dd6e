// The report's expressions: a recursive-descent parser with bounded nesting and its evaluator.
// Layer: platform/report.
#include "platform/report/engine/TQRExpression.h"

#include "platform/db/VariantKinds.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FloatFormat.h"

#include <QDateTime>
#include <cmath>
#include <vector>

// A Chain is a run of operands of one operator level: Args[0] Ops[0] Args[1] Ops[1] Args[2] ...
struct TQRExpression::TNode {
    // Expression text becomes a tree of these nodes, which is then evaluated as often as needed.
    // TParser builds the tree once, in the constructor of TQRExpression; TEvaluator walks it
    // against the fields and functions of an environment. Aggregates such as SUM keep their
    // running totals in their own nodes, so Accumulate has to run for each record before Evaluate
    // can read a total, and Reset starts a new run. Syntax errors are kept as text and come out as
    // the value, while too deep nesting and unknown functions throw.
    enum TKind { Literal, Field, Function, Chain, Negate, Not } Kind = Literal;
    QVariant Value;
    QString Qualifier;
    QString Name;
    std::vector<QString> Ops;
    std::vector<std::unique_ptr<TNode>> Args;
    // Aggregate state.
    double Sum = 0;
    // Counts the Accumulate calls that reached this node, and is also the divisor for AVERAGE.
    int Count = 0;
    // The largest or smallest value so far for MAX and MIN. It stays invalid until a value has
    // been accumulated, so an empty run gives no value instead of 0.
    QVariant Extreme;
};

namespace {

using TNode = TQRExpression::TNode;

using VariantKinds::IsNumber;

// Text that reads as a number counts as that number. Other text and missing values become 0, so
// arithmetic on them goes on without an error.
double ToNumber(const QVariant& v)
{
    if (IsNumber(v))
        return v.toDouble();
    double d = 0;
    if (v.typeId() == QMetaType::QString && TryStrToFloat(v.toString(), d))
        return d;
    return v.toDouble();
}

// The parser uses this to mark an expression as aggregate and Accumulate to find the nodes to
// update. A new aggregate needs its name here and its result in TEvaluator::Function.
bool IsAggregateName(const QString& name)
{
    static const char* const names[] = { "SUM", "COUNT", "MAX", "MIN", "AVERAGE" };
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsWord(const QString& text, const char* word)
{
    return text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// Recursive descent with one method for each precedence level. FPos is the only cursor: a method
// that accepts something moves it past that, and one that declines leaves it at most past white
// space. FText is a reference, so the text must outlive the parser.
class TParser {
public:
    explicit TParser(const QString& text)
        : FText(text)
    {
    }

    std::unique_ptr<TNode> Parse()
    {
        Skip();
        // Blank text is not an error: the tree stays empty and Evaluate returns an invalid value.
        if (FPos >= FText.size())
            return nullptr;
        auto node = Or();
        Skip();
        // Anything left after a complete expression is an error. In "1E5" the number ends at 1, so
        // this reports the E.
        if (FPos < FText.size())
            Fail(QStringLiteral("unexpected '%1'").arg(FText.mid(FPos, 1)));
        return node;
    }
    bool Aggregate = false;

private:
    // Counts one level of nesting for as long as it lives.
    struct TLevel {
        explicit TLevel(TParser& parser)
            : Parser(parser)
        {
            // The count goes up before the test, so exactly MaxNestingDepth levels are allowed.
            // The limit protects the call stack here and in the evaluator, which recurses along
            // the same tree. This error has its own type because the constructor lets it through
            // to the caller.
            if (++Parser.FDepth > TQRExpression::MaxNestingDepth)
                throw EQRExpressionError(
                    QStringLiteral("The expression nests deeper than %1 levels: %2")
                        .arg(TQRExpression::MaxNestingDepth)
                        .arg(Parser.FText.left(80)));
        }
        ~TLevel() { --Parser.FDepth; }
        TParser& Parser;
    };

    // Syntax errors use the plain Exception, which the constructor of TQRExpression catches and
    // stores as the error text.
    [[noreturn]] void Fail(const QString& why) { throw Exception(why); }
    void Skip()
    {
        while (FPos < FText.size() && FText[FPos].isSpace())
            ++FPos;
    }
    bool Accept(QChar c)
    {
        Skip();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }
    static bool IdentStart(QChar c) { return c.isLetter() || c == u'_'; }
    static bool IdentPart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

    // The keyword at the position, when the text has it there as a whole word.
    bool AcceptWord(const char* word)
    {
        Skip();
        const qsizetype n = qsizetype(qstrlen(word));
        if (FPos + n > FText.size() || !IsWord(FText.mid(FPos, n), word))
            return false;
        // A keyword must end where the word ends, so a field called ORDERS is not taken for OR
        // followed by DERS.
        if (FPos + n < FText.size() && IdentPart(FText[FPos + n]))
            return false;
        FPos += n;
        return true;
    }
    // The operator of a level at the position, or empty.
    QString AcceptOperator(const QStringList& ops)
    {
        Skip();
        for (const QString& op : ops) {
            // AcceptWord moves the position itself, while a symbol is only compared here and is
            // skipped below. The first match wins, so the order of the list matters.
            if (op.at(0).isLetter() ? AcceptWord(op.toLatin1().constData())
                                    : QStringView(FText).sliced(FPos).startsWith(op)) {
                if (!op.at(0).isLetter())
                    FPos += op.size();
                return op;
            }
        }
        return QString();
    }

    // A run of operands joined by the operators of one level, held as one node.
    std::unique_ptr<TNode> Chain(
        const QStringList& ops, std::unique_ptr<TNode> (TParser::*operand)())
    {
        // A single operand is returned as it is, so a plain field does not get wrapped in a node
        // for every level. Otherwise "10 - 4 - 3" becomes one node with Args 10, 4, 3 and Ops -,
        // -. A long run is therefore wide and not deep, and needs no TLevel.
        auto first = (this->*operand)();
        QString op = AcceptOperator(ops);
        if (op.isEmpty())
            return first;
        auto node = std::make_unique<TNode>();
        node->Kind = TNode::Chain;
        node->Args.push_back(std::move(first));
        while (!op.isEmpty()) {
            node->Ops.push_back(op.toUpper());
            node->Args.push_back((this->*operand)());
            op = AcceptOperator(ops);
        }
        return node;
    }
    // Each level calls the next tighter one: OR, AND, NOT, comparison, + and -, * and /, sign,
    // then a single operand. So "A + B * 2 = 10 AND C" reads as ((A + (B * 2)) = 10) AND C.
    std::unique_ptr<TNode> Or() { return Chain({ QStringLiteral("OR") }, &TParser::And); }
    std::unique_ptr<TNode> And() { return Chain({ QStringLiteral("AND") }, &TParser::Not); }
    std::unique_ptr<TNode> Not()
    {
        // NOT stands above the comparisons, so "NOT A = B" negates the whole comparison.
        if (!AcceptWord("NOT"))
            return Comparison();
        // NOT calls itself without any parentheses, so a long row of them must count towards the
        // nesting limit too. The same holds for the signs in Unary.
        const TLevel level(*this);
        auto node = std::make_unique<TNode>();
        node->Kind = TNode::Not;
        node->Args.push_back(Not());
        return node;
    }
    std::unique_ptr<TNode> Comparison()
    {
        // Two-character operators first, so that "<=" is not read as "<".
        static const QStringList ops { QStringLiteral("<>"), QStringLiteral("<="),
            QStringLiteral(">="), QStringLiteral("="), QStringLiteral("<"), QStringLiteral(">") };
        return Chain(ops, &TParser::Sum);
    }
    std::unique_ptr<TNode> Sum()
    {
        return Chain({ QStringLiteral("+"), QStringLiteral("-") }, &TParser::Product);
    }
    std::unique_ptr<TNode> Product()
    {
        return Chain({ QStringLiteral("*"), QStringLiteral("/") }, &TParser::Unary);
    }
    std::unique_ptr<TNode> Unary()
    {
        // A sign binds tighter than * and /, so "-A * B" is (-A) * B.
        if (Accept(u'-')) {
            const TLevel level(*this);
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::Negate;
            node->Args.push_back(Unary());
            return node;
        }
        // A leading plus leaves no node behind: the operand is returned unchanged, and text is not
        // turned into a number.
        if (Accept(u'+')) {
            const TLevel level(*this);
            return Unary();
        }
        return Primary();
    }
    std::unique_ptr<TNode> Primary()
    {
        Skip();
        if (FPos >= FText.size())
            Fail(QStringLiteral("unexpected end"));
        const QChar c = FText[FPos];
        if (c == u'(') {
            ++FPos;
            const TLevel level(*this);
            // Parentheses start again at the loosest level and leave no node of their own; the
            // shape of the tree keeps the grouping.
            auto node = Or();
            if (!Accept(u')'))
                Fail(QStringLiteral("')' expected"));
            return node;
        }
        if (c == u'\'' || c == u'"')
            return StringLiteral(c);
        if (c.isDigit() || c == u'.')
            return NumberLiteral();
        if (c == u'[')
            return BracketField();
        if (IdentStart(c))
            return Name();
        Fail(QStringLiteral("unexpected '%1'").arg(c));
    }
    std::unique_ptr<TNode> StringLiteral(QChar quote)
    {
        ++FPos;
        QString s;
        for (;;) {
            if (FPos >= FText.size())
                Fail(QStringLiteral("unterminated string"));
            const QChar ch = FText[FPos++];
            if (ch == quote) {
                // A doubled quote stands for one quote inside the string: 'It''s' gives It's. The
                // other kind of quote needs no doubling.
                if (FPos < FText.size() && FText[FPos] == quote) {
                    s += quote;
                    ++FPos;
                    continue;
                }
                break;
            }
            s += ch;
        }
        auto node = std::make_unique<TNode>();
        node->Value = s;
        return node;
    }
    std::unique_ptr<TNode> NumberLiteral()
    {
        const qsizetype start = FPos;
        // Digits and points are taken as one run and judged together by TryStrToFloat. A sign is
        // not part of the number; Unary handles it.
        while (FPos < FText.size() && (FText[FPos].isDigit() || FText[FPos] == u'.'))
            ++FPos;
        double d = 0;
        if (!TryStrToFloat(FText.mid(start, FPos - start), d))
            Fail(QStringLiteral("bad number"));
        auto node = std::make_unique<TNode>();
        node->Value = d;
        return node;
    }
    std::unique_ptr<TNode> BracketField()
    {
        ++FPos;
        // Everything up to the next ']' is the name, which allows spaces and operator characters,
        // as in [Unit Price]. The kind is always Field, so brackets also reach fields whose names
        // are otherwise taken as words, such as [COUNT] or [TRUE].
        const qsizetype close = FText.indexOf(u']', FPos);
        if (close < 0)
            Fail(QStringLiteral("']' expected"));
        auto node = std::make_unique<TNode>();
        node->Kind = TNode::Field;
        node->Name = FText.mid(FPos, close - FPos).trimmed();
        FPos = close + 1;
        return node;
    }
    QString Ident()
    {
        const qsizetype start = FPos;
        while (FPos < FText.size() && IdentPart(FText[FPos]))
            ++FPos;
        return FText.mid(start, FPos - start);
    }
    std::unique_ptr<TNode> Name()
    {
        QString first = Ident();
        // Reached when a keyword stands where an operand belongs, as in "A AND OR B".
        if (IsWord(first, "AND") || IsWord(first, "OR") || IsWord(first, "NOT"))
            Fail(QStringLiteral("unexpected '%1'").arg(first));
        auto node = std::make_unique<TNode>();
        Skip();
        // White space may stand before the point but not after it. The part after the point may be
        // bracketed, as in Orders.[Unit Price].
        if (FPos < FText.size() && FText[FPos] == u'.') {
            ++FPos;
            node->Kind = TNode::Field;
            node->Qualifier = first;
            if (FPos < FText.size() && FText[FPos] == u'[') {
                auto inner = BracketField();
                node->Name = inner->Name;
            } else {
                node->Name = Ident();
            }
            if (node->Name.isEmpty())
                Fail(QStringLiteral("field name expected"));
            return node;
        }
        if (Accept(u'(')) {
            const TLevel level(*this);
            node->Kind = TNode::Function;
            // Function names are stored in upper case, because the evaluator compares them
            // exactly.
            node->Name = first.toUpper();
            if (!Accept(u')')) {
                do
                    node->Args.push_back(Or());
                while (Accept(u','));
                if (!Accept(u')'))
                    Fail(QStringLiteral("')' expected"));
            }
            // IF is the one function whose argument count is checked while parsing. Elsewhere a
            // missing argument evaluates to an invalid value, which acts as empty text or 0.
            if (node->Name == QLatin1String("IF") && node->Args.size() != 3)
                Fail(QStringLiteral("IF takes a condition and two values"));
            if (IsAggregateName(node->Name))
                Aggregate = true;
            return node;
        }
        // COUNT works without parentheses, so a bare COUNT is the aggregate and not a field.
        if (IsWord(first, "COUNT")) {
            node->Kind = TNode::Function;
            node->Name = QStringLiteral("COUNT");
            Aggregate = true;
            return node;
        }
        if (IsWord(first, "TRUE") || IsWord(first, "FALSE")) {
            node->Value = IsWord(first, "TRUE");
            return node;
        }
        // Any other bare word is stored as a field. Whether it is really a field, a report
        // function or a clock name is decided at evaluation, when the environment is known.
        node->Kind = TNode::Field;
        node->Name = first;
        return node;
    }

    const QString& FText;
    qsizetype FPos = 0;
    int FDepth = 0;
};

// Evaluation; every recursion follows the tree, whose depth the parser bounds.
struct TEvaluator {
    const TQRExprEnvironment& Env;
    const QString& Text;

    QVariant Eval(const TNode& node) const
    {
        switch (node.Kind) {
        case TNode::Literal:
            return node.Value;
        case TNode::Field:
            return Name(node);
        case TNode::Function:
            return Function(node);
        case TNode::Negate:
            return -ToNumber(Eval(*node.Args[0]));
        case TNode::Not:
            return !Truth(Eval(*node.Args[0]));
        case TNode::Chain:
            return Chain(node);
        }
        return QVariant();
    }

    // Missing values are false and numbers are true unless 0. Text is read as a number first, so
    // "0" is false and "2" is true; of other text only TRUE and T, in either case, are true.
    static bool Truth(const QVariant& v)
    {
        if (!v.isValid() || v.isNull())
            return false;
        if (v.typeId() == QMetaType::Bool)
            return v.toBool();
        if (IsNumber(v))
            return v.toDouble() != 0;
        const QString s = v.toString();
        double d = 0;
        if (TryStrToFloat(s, d))
            return d != 0;
        return IsWord(s, "TRUE") || IsWord(s, "T");
    }

    // -1, 0 or 1: numbers as numbers, dates and times as such, everything else as text.
    static int Compare(const QVariant& a, const QVariant& b)
    {
        const auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
        double x = 0, y = 0;
        // At least one side must be a real number before text is read as one. The number 10
        // against the text "9" compares as numbers and is greater, but the texts "10" and "9"
        // compare as text, where "10" comes first. Here x and y only receive the trial
        // conversions.
        const bool numbers
            = (IsNumber(a) || (a.typeId() == QMetaType::QString && TryStrToFloat(a.toString(), x)))
            && (IsNumber(b) || (b.typeId() == QMetaType::QString && TryStrToFloat(b.toString(), y)))
            && (IsNumber(a) || IsNumber(b));
        if (numbers)
            return sign(ToNumber(a), ToNumber(b));
        if (a.typeId() == b.typeId()
            && (a.typeId() == QMetaType::QDate || a.typeId() == QMetaType::QTime
                || a.typeId() == QMetaType::QDateTime))
            return QVariant::compare(a, b) < 0 ? -1 : (QVariant::compare(a, b) > 0 ? 1 : 0);
        if (a.typeId() == QMetaType::Bool && b.typeId() == QMetaType::Bool)
            return sign(int(a.toBool()), int(b.toBool()));
        // Text comparison is case-sensitive. A missing value becomes empty text, so it equals an
        // empty string.
        return sign(QRValueToText(a).compare(QRValueToText(b)), 0);
    }

    QVariant Apply(const QString& op, const QVariant& a, const QVariant& b) const
    {
        if (op == u"+") {
            // Plus adds only when both sides are numbers and joins text otherwise: 3 + '5' gives
            // "35", whereas 3 - '5' gives -2.
            if (IsNumber(a) && IsNumber(b))
                return a.toDouble() + b.toDouble();
            return QString(QRValueToText(a) + QRValueToText(b));
        }
        if (op == u"-")
            return ToNumber(a) - ToNumber(b);
        if (op == u"*")
            return ToNumber(a) * ToNumber(b);
        // Dividing by zero gives an invalid value, which prints as empty text, instead of an error
        // or infinity.
        if (op == u"/")
            return ToNumber(b) == 0 ? QVariant() : QVariant(ToNumber(a) / ToNumber(b));
        const int r = Compare(a, b);
        if (op == u"=")
            return r == 0;
        if (op == u"<>")
            return r != 0;
        if (op == u"<")
            return r < 0;
        if (op == u">")
            return r > 0;
        if (op == u"<=")
            return r <= 0;
        return r >= 0;
    }

    // A run is folded from the left; AND and OR stop at the first operand that decides.
    QVariant Chain(const TNode& node) const
    {
        // AND and OR each have a level to themselves, so the first operator stands for the whole
        // run.
        const QString& op = node.Ops.front();
        if (op == u"AND" || op == u"OR") {
            // OR is settled by the first true operand and AND by the first false one; later
            // operands are not evaluated. If none decides, the result is the opposite value.
            const bool stopAt = op == u"OR";
            for (const auto& arg : node.Args)
                if (Truth(Eval(*arg)) == stopAt)
                    return stopAt;
            return !stopAt;
        }
        QVariant value = Eval(*node.Args.front());
        // Ops[i - 1] stands between Args[i - 1] and Args[i]. Folding from the left makes "10 - 4 -
        // 3" (10 - 4) - 3 = 3.
        for (size_t i = 1; i < node.Args.size(); ++i)
            value = Apply(node.Ops[i - 1], value, Eval(*node.Args[i]));
        return value;
    }

    QVariant Name(const TNode& node) const
    {
        bool found = false;
        QVariant v;
        if (Env.Field)
            v = Env.Field(node.Qualifier, node.Name, &found);
        // A field comes before a report function of the same name, and both come before the clock
        // names. A qualified name can only be a field. An unknown name gives an invalid value
        // here, while an unknown function call throws.
        if (!found && node.Qualifier.isEmpty()) {
            if (Env.Function)
                v = Env.Function(node.Name.toUpper(), &found);
            if (!found)
                return Clock(node.Name.toUpper());
        }
        return found ? v : QVariant();
    }

    static QVariant Clock(const QString& upper)
    {
        if (upper == QLatin1String("DATE"))
            return QDate::currentDate();
        if (upper == QLatin1String("TIME"))
            return QTime::currentTime();
        if (upper == QLatin1String("NOW"))
            return QDateTime::currentDateTime();
        return QVariant();
    }

    QVariant Function(const TNode& node) const
    {
        const QString& name = node.Name;
        // Aggregates return what Accumulate has gathered and do not evaluate their argument here.
        // Before the first record SUM, COUNT and AVERAGE give 0.
        if (name == QLatin1String("SUM"))
            return node.Sum;
        if (name == QLatin1String("COUNT"))
            return node.Count;
        if (name == QLatin1String("AVERAGE"))
            return node.Count ? node.Sum / node.Count : 0.0;
        if (name == QLatin1String("MAX") || name == QLatin1String("MIN"))
            return node.Extreme;
        const auto arg
            = [&](size_t i) { return i < node.Args.size() ? Eval(*node.Args[i]) : QVariant(); };
        // Only the chosen branch is evaluated, so an unknown function in the other one does not
        // throw.
        if (name == QLatin1String("IF"))
            return Truth(arg(0)) ? arg(1) : arg(2);
        if (name == QLatin1String("UPPER"))
            return QRValueToText(arg(0)).toUpper();
        if (name == QLatin1String("LOWER"))
            return QRValueToText(arg(0)).toLower();
        if (name == QLatin1String("STR"))
            return QRValueToText(arg(0));
        // The cast cuts towards zero, so INT(-2.7) is -2 and FRAC(-2.7) is about -0.7; the two
        // parts add up to the number again.
        if (name == QLatin1String("INT"))
            return double(qint64(ToNumber(arg(0))));
        if (name == QLatin1String("FORMATNUMERIC"))
            return FormatFloat(QRValueToText(arg(0)), ToNumber(arg(1)));
        // The mask is the first argument and the value the second, as in FORMATNUMERIC. A bare
        // time needs a date to become a QDateTime and gets day zero of the Delphi calendar. A
        // value that is no date gives empty text.
        if (name == QLatin1String("FORMATDATETIME")) {
            const QVariant v = arg(1);
            QDateTime at = v.toDateTime();
            if (v.typeId() == QMetaType::QDate)
                at = QDateTime(v.toDate(), QTime(0, 0));
            else if (v.typeId() == QMetaType::QTime)
                at = QDateTime(QDate(1899, 12, 30), v.toTime());
            return at.isValid() ? FormatDateTime(QRValueToText(arg(0)), at) : QString();
        }
        // Only the first letter of the whole text becomes a capital: "hELLO wORLD" gives "Hello
        // world".
        if (name == QLatin1String("PRETTY")) {
            const QString s = QRValueToText(arg(0)).toLower();
            return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1);
        }
        if (name == QLatin1String("FRAC")) {
            const double d = ToNumber(arg(0));
            return d - double(qint64(d));
        }
        if (name == QLatin1String("SQRT")) {
            const double d = ToNumber(arg(0));
            return d < 0 ? QVariant() : QVariant(std::sqrt(d));
        }
        if (name == QLatin1String("COPY")) {
            const QString s = QRValueToText(arg(0));
            // Positions count from 1 in expressions and from 0 in QString: COPY('ABCDE', 2, 3)
            // takes three characters from index 1 and gives "BCD". A start below 1 is moved to the
            // first character, and a missing length gives empty text.
            return s.mid(qMax(0, int(ToNumber(arg(1))) - 1), int(ToNumber(arg(2))));
        }
        // Allows DATE(), TIME() and NOW(). Written this way the clock comes before the
        // environment, the reverse of the order for a bare name.
        if (node.Args.empty()) {
            const QVariant clock = Clock(name);
            if (clock.isValid())
                return clock;
        }
        bool found = false;
        QVariant v;
        // The environment receives only the name, so arguments given to a report function are not
        // evaluated.
        if (Env.Function)
            v = Env.Function(name, &found);
        if (!found)
            throw EQRExpressionError(
                QStringLiteral("Unknown function %1 in the expression \"%2\"").arg(name, Text));
        return v;
    }

    void Accumulate(TNode& node) const
    {
        if (node.Kind == TNode::Function && IsAggregateName(node.Name)) {
            // The count goes up even when the argument is missing. Such a record adds 0 to the sum
            // and still lowers an AVERAGE: 10, nothing and 20 give 30 / 3 = 10.
            ++node.Count;
            if (!node.Args.empty()) {
                const QVariant v = Eval(*node.Args[0]);
                node.Sum += ToNumber(v);
                const bool max = node.Name == QLatin1String("MAX");
                if (node.Name == QLatin1String("MIN") || max) {
                    // The first value is taken as it is, since starting from 0 would give a wrong
                    // MAX for values that are all negative.
                    if (!node.Extreme.isValid())
                        node.Extreme = v;
                    else if (IsNumber(v) || IsNumber(node.Extreme)) {
                        if (max ? ToNumber(v) > ToNumber(node.Extreme)
                                : ToNumber(v) < ToNumber(node.Extreme))
                            node.Extreme = v;
                    } else if (max ? QRValueToText(v) > QRValueToText(node.Extreme)
                                   : QRValueToText(v) < QRValueToText(node.Extreme)) {
                        node.Extreme = v;
                    }
                }
            }
            // The walk ends at an aggregate, so its arguments are evaluated but not accumulated in
            // turn.
            return;
        }
        // Other nodes are only passed through, so "SUM(A) / COUNT" updates both aggregates in one
        // call.
        for (auto& a : node.Args)
            Accumulate(*a);
    }
};

void Reset(TNode& node)
{
    node.Sum = 0;
    node.Count = 0;
    node.Extreme = QVariant();
    for (auto& a : node.Args)
        Reset(*a);
}

}

// The one text form used for joining, comparing and text functions. Dates and times have fixed
// patterns, so results do not change with the user's regional settings. Missing values become
// empty text.
QString QRValueToText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    default:
        return value.toString();
    }
}

TQRExpression::TQRExpression() = default;

TQRExpression::TQRExpression(const QString& text)
    : FText(text)
{
    try {
        TParser parser(FText);
        FRoot = parser.Parse();
        FAggregate = parser.Aggregate;
    } catch (const EQRExpressionError&) {
        throw;
    } catch (const Exception& e) {
        FError = e.Message();
        FRoot.reset();
    }
}

// The destructor and the moves are defined here because TNode is complete only in this source, and
// deleting the tree needs the complete type.
TQRExpression::~TQRExpression() = default;
TQRExpression::TQRExpression(TQRExpression&&) noexcept = default;
TQRExpression& TQRExpression::operator=(TQRExpression&&) noexcept = default;

QVariant TQRExpression::Evaluate(const TQRExprEnvironment& environment) const
{
    // A syntax error becomes the value itself, so it shows up where the expression would have
    // printed.
    if (!FError.isEmpty())
        return QString(QStringLiteral("Error: ") + FError);
    if (!FRoot)
        return QVariant();
    return TEvaluator { environment, FText }.Eval(*FRoot);
}

void TQRExpression::Accumulate(const TQRExprEnvironment& environment)
{
    // Expressions without an aggregate skip the walk. Evaluate never accumulates, so it can be
    // called repeatedly for the same record without changing a total.
    if (FRoot && FAggregate)
        TEvaluator { environment, FText }.Accumulate(*FRoot);
}

void TQRExpression::Reset()
{
    // The leading :: reaches the free function above; inside the class the plain name means this
    // method, which takes no node. The tree itself is kept, so nothing is parsed again.
    if (FRoot)
        ::Reset(*FRoot);
}
