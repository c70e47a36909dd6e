// The report's expressions (TQRExpr.Expression, TQRGroup.Expression): literals ('text', 12.5),
// field references (NAME, DataSet.NAME), the report's functions (PAGENUMBER, REPORTTITLE,
// COLUMNNUMBER, DATE, TIME), + - * / with parentheses (+ joins texts), and the aggregates
// SUM(x), COUNT, MAX(x), MIN(x), AVERAGE(x) over the rows printed since the last reset.
// Layer: platform/report.
#pragma once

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

class TQRExpression {
public:
    TQRExpression();
    // Parses the text; a text that does not parse evaluates to an error text (IsValid false).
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
    // text "Error: " and the reason.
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
