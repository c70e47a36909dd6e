// The report's expressions (TQRExpr.Expression, TQRGroup.Expression): literals ('text', 12.5,
// TRUE), field references (NAME, DataSet.NAME), the report's functions (PAGENUMBER, REPORTTITLE,
// COLUMNNUMBER, DATE, TIME), + - * / with parentheses (+ joins texts), the comparisons
// = <> < > <= >=, AND, OR, NOT, IF(condition, a, b), the functions UPPER, LOWER, PRETTY, STR,
// INT, FRAC, SQRT, COPY(text, from, count), FORMATNUMERIC(mask, number) and
// FORMATDATETIME(mask, date), and the aggregates SUM(x), COUNT, MAX(x), MIN(x), AVERAGE(x) over
// the rows printed since the last reset. Layer: platform/report.
//
// Runs of one operator level ("1+1+1...", "a OR b OR c ...") are held as one node each, so long
// runs cost no depth; what nests (parentheses, signs, NOT, function arguments) is limited to
// TQRExpression::MaxNestingDepth levels, so parsing, evaluating and freeing never run out of
// stack whatever the text.
#pragma once

#include "platform/rtl/Exceptions.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

// Answers the names an expression refers to: a field (qualifier = the data set's name, empty when
// the reference has none) or a function of the report. Sets found to false for an unknown name.
struct TQRExprEnvironment {
    std::function<QVariant(const QString& qualifier, const QString& name, bool* found)> Field;
    std::function<QVariant(const QString& name, bool* found)> Function;
};

// An expression nests too deeply, or calls a function the report does not know.
ZAM_EXCEPTION(EQRExpressionError, Exception)

class TQRExpression {
public:
    // The deepest nesting of parentheses, signs, NOT and function calls a text may have.
    static constexpr int MaxNestingDepth = 128;

    TQRExpression();
    // Parses the text; a text that does not parse evaluates to an error text (IsValid false).
    // Raises EQRExpressionError, naming the expression, when it nests deeper than
    // MaxNestingDepth: such a text is refused, not kept.
    explicit TQRExpression(const QString& text);
    ~TQRExpression();
    TQRExpression(TQRExpression&&) noexcept;
    TQRExpression& operator=(TQRExpression&&) noexcept;

    const QString& Text() const { return FText; }
    bool IsValid() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }
    bool IsEmpty() const { return !FRoot; }
    // Whether it holds an aggregate (SUM, COUNT, ...), which needs Accumulate for every row.
    bool IsAggregate() const { return FAggregate; }

    // The value; an unknown name evaluates to an empty value. An invalid expression gives the
    // text "Error: " and the reason. A call of a function that neither the expression language
    // nor the environment knows raises EQRExpressionError naming the function and the text.
    QVariant Evaluate(const TQRExprEnvironment& environment) const;
    // Adds the current row to the aggregates.
    void Accumulate(const TQRExprEnvironment& environment);
    // Starts the aggregates afresh.
    void Reset();

    struct TNode;

private:
    QString FText;
    QString FError;
    std::unique_ptr<TNode> FRoot;
    bool FAggregate = false;
};

// A value as the report prints it: numbers in their shortest form, dates and times as the
// platform shows them.
QString QRValueToText(const QVariant& value);
