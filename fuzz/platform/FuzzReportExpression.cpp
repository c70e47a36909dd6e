// libFuzzer target: any text as a report expression (TQRExpr.Expression). A text that parses is
// evaluated, accumulated over rows and reset; an unknown function raises its own error. Nothing
// may crash, overflow the stack, leak or trip the sanitizers.
#include "platform/report/engine/TQRExpression.h"

#include <QDate>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    TQRExprEnvironment env;
    int row = 0;
    env.Field = [&row](const QString&, const QString& name, bool* found) -> QVariant {
        *found = true;
        if (name.compare(QLatin1String("QTY"), Qt::CaseInsensitive) == 0)
            return row;
        if (name.compare(QLatin1String("NAME"), Qt::CaseInsensitive) == 0)
            return row % 2 ? QVariant(QStringLiteral("王小明")) : QVariant();
        if (name.compare(QLatin1String("DAY"), Qt::CaseInsensitive) == 0)
            return QDate(2024, 2, 29).addDays(row);
        *found = false;
        return {};
    };
    env.Function = [](const QString& name, bool* found) -> QVariant {
        *found = name == QLatin1String("PAGENUMBER");
        return *found ? QVariant(1) : QVariant();
    };
    try {
        TQRExpression expression(text);
        for (row = 0; row < 3; ++row) {
            expression.Accumulate(env);
            QRValueToText(expression.Evaluate(env));
        }
        expression.Reset();
        QRValueToText(expression.Evaluate(env));
    } catch (const EQRExpressionError&) {
    }
    return 0;
}
