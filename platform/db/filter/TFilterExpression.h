// TFilterExpression: the filter expressions of the data sets, parsed once and evaluated per row.
// Layer: platform/db.
//
// Forms read: comparisons (= <> < > <= >=) between fields and literals, IS [NOT] NULL,
// [NOT] LIKE, [NOT] IN (...), AND / OR / NOT, parentheses, + - * /, UPPER, LOWER, TRIM,
// SUBSTRING. Fields are written plainly or in brackets ([Customer Name]); texts in single quotes
// with doubled inner quotes; ADO also quotes with "#" (dates, or texts holding a quote) and
// writes NULL as a value (F = Null). A text literal ending in "*" compared with "=" matches
// every value that starts with the rest, unless partial comparison is switched off.
//
// Runs of AND, of OR and of one arithmetic level are held as one node each, so a long run costs
// no depth; nesting (parentheses, NOT, signs, function arguments) deeper than MaxNestingDepth
// levels is refused, so parsing, matching and freeing never run out of stack.
#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

enum class TFilterSyntax { ClientDataSet, ADO };

struct TFilterSettings {
    bool CaseInsensitive = false;
    bool PartialCompare = true;
};

class TFilterExpression {
public:
    // Answers the number of the named field, or -1 when the data set has none.
    using FieldResolver = std::function<int(const QString& name)>;
    // Answers the current value of a field number the resolver gave.
    using ValueReader = std::function<QVariant(int field)>;

    // The deepest nesting of parentheses, NOT, signs and function calls a filter may have.
    static constexpr int MaxNestingDepth = 128;

    ~TFilterExpression();
    // Raises EDatabaseError for a malformed expression, an unknown field, or nesting deeper
    // than MaxNestingDepth.
    static std::unique_ptr<TFilterExpression> Parse(const QString& text,
        const FieldResolver& resolver, TFilterSyntax syntax = TFilterSyntax::ClientDataSet);

    bool Matches(const ValueReader& values, const TFilterSettings& settings) const;
    const QString& Text() const { return FText; }

    struct Node;

private:
    TFilterExpression() = default;
    QString FText;
    TFilterSyntax FSyntax = TFilterSyntax::ClientDataSet;
    std::unique_ptr<Node> FRoot;
};

// Matches a text against a LIKE pattern: "%" and "*" any run, "_" one character (not for ADO).
bool MatchLikePattern(
    QStringView text, QStringView pattern, bool caseInsensitive, bool underscoreWildcard);
