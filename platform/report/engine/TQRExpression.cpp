// The report's expressions: a small recursive-descent parser and evaluator. Layer: platform/report.
#include "platform/report/engine/TQRExpression.h"

#include "platform/db/VariantKinds.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"

#include <QDateTime>

#include <vector>

struct TQRExpression::TNode {
    enum TKind { Literal, Field, Function, Binary, Negate } Kind = Literal;
    QVariant Value;
    QString Qualifier;
    QString Name;
    QChar Op;
    std::vector<std::unique_ptr<TNode>> Args;
    // Aggregate state.
    double Sum = 0;
    int Count = 0;
    QVariant Extreme;
};

namespace {

using TNode = TQRExpression::TNode;

using VariantKinds::IsNumber;

double ToNumber(const QVariant& v)
{
    if (IsNumber(v))
        return v.toDouble();
    double d = 0;
    if (v.typeId() == QMetaType::QString && TryStrToFloat(v.toString(), d))
        return d;
    return v.toDouble();
}

bool IsAggregateName(const QString& name)
{
    static const char* const names[] = { "SUM", "COUNT", "MAX", "MIN", "AVERAGE" };
    for (const char* n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class TParser {
public:
    explicit TParser(const QString& text) : FText(text) { }

    std::unique_ptr<TNode> Parse()
    {
        Skip();
        if (FPos >= FText.size())
            return nullptr;
        auto node = Sum();
        Skip();
        if (FPos < FText.size())
            Fail(QStringLiteral("unexpected '%1'").arg(FText.mid(FPos, 1)));
        return node;
    }
    bool Aggregate = false;

private:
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

    std::unique_ptr<TNode> Sum() { return Chain(u'+', u'-', &TParser::Product); }
    std::unique_ptr<TNode> Product() { return Chain(u'*', u'/', &TParser::Unary); }
    // A left-associative run of operands joined by either of two operators.
    std::unique_ptr<TNode> Chain(QChar op1, QChar op2, std::unique_ptr<TNode> (TParser::*operand)())
    {
        auto left = (this->*operand)();
        for (;;) {
            Skip();
            if (FPos >= FText.size() || (FText[FPos] != op1 && FText[FPos] != op2))
                return left;
            const QChar op = FText[FPos++];
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::Binary;
            node->Op = op;
            node->Args.push_back(std::move(left));
            node->Args.push_back((this->*operand)());
            left = std::move(node);
        }
    }
    std::unique_ptr<TNode> Unary()
    {
        if (Accept(u'-')) {
            auto node = std::make_unique<TNode>();
            node->Kind = TNode::Negate;
            node->Args.push_back(Unary());
            return node;
        }
        Accept(u'+');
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
            auto node = Sum();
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
        auto node = std::make_unique<TNode>();
        Skip();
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
            node->Kind = TNode::Function;
            node->Name = first.toUpper();
            if (!Accept(u')')) {
                do
                    node->Args.push_back(Sum());
                while (Accept(u','));
                if (!Accept(u')'))
                    Fail(QStringLiteral("')' expected"));
            }
            if (IsAggregateName(node->Name))
                Aggregate = true;
            return node;
        }
        if (first.compare(QLatin1String("COUNT"), Qt::CaseInsensitive) == 0) {
            node->Kind = TNode::Function;
            node->Name = QStringLiteral("COUNT");
            Aggregate = true;
            return node;
        }
        if (first.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || first.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
            node->Value = first.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
            return node;
        }
        node->Kind = TNode::Field;
        node->Name = first;
        return node;
    }

    const QString& FText;
    qsizetype FPos = 0;
};

QVariant Eval(const TNode& node, const TQRExprEnvironment& env);

QVariant Name(const TNode& node, const TQRExprEnvironment& env)
{
    bool found = false;
    QVariant v;
    if (env.Field)
        v = env.Field(node.Qualifier, node.Name, &found);
    if (!found && node.Qualifier.isEmpty() && env.Function) {
        v = env.Function(node.Name.toUpper(), &found);
        if (!found) {
            const QString upper = node.Name.toUpper();
            if (upper == QLatin1String("DATE"))
                return QDate::currentDate();
            if (upper == QLatin1String("TIME"))
                return QTime::currentTime();
            if (upper == QLatin1String("NOW"))
                return QDateTime::currentDateTime();
        }
    }
    return found ? v : QVariant();
}

QVariant Function(const TNode& node, const TQRExprEnvironment& env)
{
    const QString& name = node.Name;
    if (name == QLatin1String("SUM"))
        return node.Sum;
    if (name == QLatin1String("COUNT"))
        return node.Count;
    if (name == QLatin1String("AVERAGE"))
        return node.Count ? node.Sum / node.Count : 0.0;
    if (name == QLatin1String("MAX") || name == QLatin1String("MIN"))
        return node.Extreme;
    const auto arg = [&](size_t i) { return i < node.Args.size() ? Eval(*node.Args[i], env) : QVariant(); };
    if (name == QLatin1String("UPPER"))
        return QRValueToText(arg(0)).toUpper();
    if (name == QLatin1String("LOWER"))
        return QRValueToText(arg(0)).toLower();
    if (name == QLatin1String("STR"))
        return QRValueToText(arg(0));
    if (name == QLatin1String("INT"))
        return double(qint64(ToNumber(arg(0))));
    if (name == QLatin1String("COPY")) {
        const QString s = QRValueToText(arg(0));
        return s.mid(qMax(0, int(ToNumber(arg(1))) - 1), int(ToNumber(arg(2))));
    }
    bool found = false;
    QVariant v;
    if (env.Function)
        v = env.Function(name, &found);
    return found ? v : QVariant();
}

QVariant Eval(const TNode& node, const TQRExprEnvironment& env)
{
    switch (node.Kind) {
    case TNode::Literal:
        return node.Value;
    case TNode::Field:
        return Name(node, env);
    case TNode::Function:
        return Function(node, env);
    case TNode::Negate:
        return -ToNumber(Eval(*node.Args[0], env));
    case TNode::Binary: {
        const QVariant a = Eval(*node.Args[0], env);
        const QVariant b = Eval(*node.Args[1], env);
        if (node.Op == u'+') {
            if (IsNumber(a) && IsNumber(b))
                return a.toDouble() + b.toDouble();
            return QString(QRValueToText(a) + QRValueToText(b));
        }
        const double x = ToNumber(a);
        const double y = ToNumber(b);
        if (node.Op == u'-')
            return x - y;
        if (node.Op == u'*')
            return x * y;
        return y == 0 ? QVariant() : QVariant(x / y);
    }
    }
    return QVariant();
}

void Accumulate(TNode& node, const TQRExprEnvironment& env)
{
    if (node.Kind == TNode::Function && IsAggregateName(node.Name)) {
        ++node.Count;
        if (!node.Args.empty()) {
            const QVariant v = Eval(*node.Args[0], env);
            node.Sum += ToNumber(v);
            const bool max = node.Name == QLatin1String("MAX");
            if (node.Name == QLatin1String("MIN") || max) {
                if (!node.Extreme.isValid())
                    node.Extreme = v;
                else if (IsNumber(v) || IsNumber(node.Extreme)) {
                    if (max ? ToNumber(v) > ToNumber(node.Extreme) : ToNumber(v) < ToNumber(node.Extreme))
                        node.Extreme = v;
                } else if (max ? QRValueToText(v) > QRValueToText(node.Extreme)
                               : QRValueToText(v) < QRValueToText(node.Extreme)) {
                    node.Extreme = v;
                }
            }
        }
        return;
    }
    for (auto& a : node.Args)
        Accumulate(*a, env);
}

void Reset(TNode& node)
{
    node.Sum = 0;
    node.Count = 0;
    node.Extreme = QVariant();
    for (auto& a : node.Args)
        Reset(*a);
}

}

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
    } catch (const Exception& e) {
        FError = e.Message();
        FRoot.reset();
    }
}

TQRExpression::~TQRExpression() = default;
TQRExpression::TQRExpression(TQRExpression&&) noexcept = default;
TQRExpression& TQRExpression::operator=(TQRExpression&&) noexcept = default;

QVariant TQRExpression::Evaluate(const TQRExprEnvironment& environment) const
{
    if (!FError.isEmpty())
        return QString(QStringLiteral("Error: ") + FError);
    if (!FRoot)
        return QVariant();
    return Eval(*FRoot, environment);
}

void TQRExpression::Accumulate(const TQRExprEnvironment& environment)
{
    if (FRoot && FAggregate)
        ::Accumulate(*FRoot, environment);
}

void TQRExpression::Reset()
{
    if (FRoot)
        ::Reset(*FRoot);
}
